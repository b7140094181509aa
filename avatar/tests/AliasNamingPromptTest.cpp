/*
 * Checks the dialog in which a player types or generates an alias. The prompt reads the current
 * alias and the length limit from a stub avatar system, draws random names from a real generator
 * and sends the chosen text back as a request. The stub records the requests and a subscription
 * records the published aliases, so the tests press buttons and compare both records.
 */
#include "avatar/AliasNamingPrompt.h"

#include "avatar/AliasNameGenerator.h"
#include "avatar/api/IAvatarManager.h"
#include "avatar/tests/StubAvatarManager.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "ui/screens/api/PromptEvents.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Avatar
{
namespace
{

// The avatar system as the prompt reads it: the alias held, the length limit and the requests.
class AliasAvatars final : public Testing::StubAvatarManager
{
public:
    [[nodiscard]] std::optional<std::string> PlayerAlias() const override { return Alias; }
    [[nodiscard]] const Protos::Gmt::AvatarUIConfigProto* UIConfig() const override { return &Config; }
    // Only records the request. The callback is dropped, so nothing that waits for the server's
    // answer runs in these tests.
    void SetAliasName(const std::string& desiredAlias, Callback) override { Asked.push_back(desiredAlias); }

    std::optional<std::string> Alias;
    Protos::Gmt::AvatarUIConfigProto Config;
    std::vector<std::string> Asked;
};

class AliasPrompt : public testing::Test
{
protected:
    AliasAvatars Avatars;
    Core::Singleton<IAvatarManager>::Restore m_avatarsSwap = Core::Singleton<IAvatarManager>::Temp(Avatars);
    std::shared_ptr<AliasNameGenerator> Names = std::make_shared<AliasNameGenerator>();
    Core::Singleton<IAliasNameGenerator>::Restore m_namesSwap = Core::Singleton<IAliasNameGenerator>::Temp(Names);
    std::vector<std::string> Generated;
    // Declared after the vector its handler writes to, so the subscription ends before the vector
    // is destroyed.
    Core::ChList m_generated = Core::StaticCh<UI::Screens::EvtAliasNameGenerated>::Subscribe(
        [this](const UI::Screens::EvtAliasNameGenerated& evt) { Generated.push_back(evt.Alias); });
};

TEST_F(AliasPrompt, APlayerWithoutAliasStartsWithAnEmptyInputLimitedByTheConfiguration)
{
    // Set before the prompt is built, because the finished prompt is expected to carry the limit
    // already.
    Avatars.Config.AliasNameCharacterLimit = 12;
    const AliasNamingPrompt prompt;
    ASSERT_TRUE(prompt.Input.has_value());
    EXPECT_EQ(prompt.Input->DisplayNameLiteral, "");
    EXPECT_EQ(prompt.Input->CharacterLimit, 12);
    ASSERT_TRUE(prompt.Header.has_value());
    EXPECT_EQ(prompt.Header->Key, AliasNamingPrompt::TitleKey);
}

TEST_F(AliasPrompt, EnterAsksForTheTypedAliasAsItStands)
{
    Avatars.Alias = "Nightingale";
    const AliasNamingPrompt prompt;
    EXPECT_EQ(prompt.Input->DisplayNameLiteral, "Nightingale");
    // The text looks like markup and like a format placeholder. It must reach the request
    // unchanged, neither escaped, stripped nor filled in.
    prompt.Input->OnInputText("<b>{0}</b>");
    prompt.FirstButton->OnClickButton();
    EXPECT_EQ(Avatars.Asked, (std::vector<std::string>{"<b>{0}</b>"}));
}

TEST_F(AliasPrompt, EnterWithoutAnEditAsksForTheAliasTheFieldShows)
{
    // An alias that is present but empty is covered too; unlike the first test, the optional holds
    // a value here. Enter still sends a request in that case, with an empty text.
    for (const char* alias : {"Nightingale", ""})
    {
        SCOPED_TRACE(alias);
        Avatars.Alias = alias;
        Avatars.Asked.clear();
        const AliasNamingPrompt prompt;
        EXPECT_EQ(prompt.Input->DisplayNameLiteral, alias);
        EXPECT_EQ(prompt.AliasInput(), alias);
        prompt.FirstButton->OnClickButton();
        EXPECT_EQ(Avatars.Asked, (std::vector<std::string>{alias}));
    }
}

TEST_F(AliasPrompt, TheRandomButtonFillsTheInputOrClearsItWithoutLists)
{
    AliasNamingPrompt prompt;
    // No word lists are loaded yet, so the generator gives an empty text. The prompt passes it on
    // like any other result: the input is cleared and an event with an empty alias is published.
    prompt.OptionalButton->OnClickButton();
    EXPECT_EQ(prompt.AliasInput(), "");
    ASSERT_TRUE(Names->LoadFromText(R"({"firstNames": ["Red"], "lastNames": ["Fox"]})"));
    prompt.OnGenerateRandomAliasName();
    EXPECT_EQ(prompt.AliasInput(), "Red Fox");
    EXPECT_EQ(Generated, (std::vector<std::string>{"", "Red Fox"}));
    // The generated alias was never typed, yet submitting sends it, so a random name replaces the
    // input's value and not just the shown text.
    prompt.OnAliasEditSubmitted();
    EXPECT_EQ(Avatars.Asked, (std::vector<std::string>{"Red Fox"}));
}

} // namespace
} // namespace Ruvadi::Avatar
