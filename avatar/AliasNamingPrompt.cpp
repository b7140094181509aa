/*
 * Fills in a generic prompt whose text field, enter button and random button all work on one
 * shared string. Typing overwrites that string, enter hands it to the avatar manager, and the
 * random button replaces it and announces the new text by event. The public methods take the same
 * paths as the field and the buttons.
 */
#include "avatar/AliasNamingPrompt.h"

#include "avatar/AliasNameGenerator.h"
#include "avatar/api/IAvatarManager.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "state/api/IPlayerManager.h"
#include "ui/framework/LocaleWrapper.h"
#include "ui/screens/api/PromptEvents.h"

#include <limits>

namespace Ruvadi::Avatar
{

namespace
{

void Submit(const std::string& alias)
{
    auto* avatars = Core::Singleton<IAvatarManager>::Get(); // absent: nothing to ask, logged
    if (avatars == nullptr)
    {
        AliasNameGenerator::Log().Error("the alias {0} cannot be set: no avatar system", alias);
        return;
    }
    // The callback holds its own copy of the alias, so the warning names the text that was
    // submitted even if the input has changed since.
    avatars->SetAliasName(alias, [alias] { AliasNameGenerator::Log().Warning("the alias {0} was refused", alias); });
}

void Generate(std::string& aliasInput)
{
    const auto* names = Core::Singleton<IAliasNameGenerator>::Get(); // absent: no lists, so the empty alias
    if (names == nullptr)
        AliasNameGenerator::Log().Error("no alias names found, make sure the asset was properly loaded");
    aliasInput = names != nullptr ? names->GenerateRandomName() : std::string();
    // Sent even when the alias is empty, so listeners get the same text that the input now holds.
    Core::StaticCh<UI::Screens::EvtAliasNameGenerated>::Send(UI::Screens::EvtAliasNameGenerated{aliasInput});
}

} // namespace

AliasNamingPrompt::AliasNamingPrompt()
{
    Header = UI::Framework::LocaleWrapper{TitleKey, {}};
    ShowClosePromptButton = true;
    UI::Screens::ButtonData enter;
    enter.DisplayName = UI::Framework::LocaleWrapper{kEnterKey, {}};
    // Captures the shared string and not this, so the action still works in a copy of the prompt
    // data that outlives this object.
    enter.OnClickButton = [input = _aliasInput]
    {
        Submit(*input);
    };
    FirstButton = std::move(enter);
    UI::Screens::ButtonData random;
    random.OnClickButton = [input = _aliasInput]
    {
        Generate(*input);
    };
    OptionalButton = std::move(random);

    const auto* avatars = Core::Singleton<IAvatarManager>::Get(); // absent before boot: no alias, no limit
    std::string alias = avatars != nullptr ? avatars->PlayerAlias().value_or(std::string()) : std::string();
    // A missing alias and an empty one both fall back to the player manager's.
    if (alias.empty())
        if (const auto* players = Core::Singleton<State::IPlayerManager>::Get()) // absent before boot: empty
            alias = players->PlayerAlias();
    const auto* config = avatars != nullptr ? avatars->UIConfig() : nullptr;
    // The input starts as the field shows it: enter without an edit asks for the alias on screen, not for none.
    *_aliasInput = alias;
    UI::Screens::InputData input;
    input.DisplayNameLiteral = alias;
    input.OnInputText = [stored = _aliasInput](const std::string& text)
    {
        *stored = text;
    };
    // A limit of 0 or less means unlimited, expressed here as the largest 32-bit value; a
    // configured 12 stays 12.
    input.CharacterLimit = config != nullptr && config->AliasNameCharacterLimit > 0
                               ? config->AliasNameCharacterLimit
                               : std::numeric_limits<std::int32_t>::max();
    input.CharacterLimitReachedMessage = kLimitKey;
    Input = std::move(input);
}

void AliasNamingPrompt::OnAliasEditInput(const std::string& alias)
{
    *_aliasInput = alias;
}

void AliasNamingPrompt::OnAliasEditSubmitted()
{
    Submit(*_aliasInput);
}

void AliasNamingPrompt::OnGenerateRandomAliasName()
{
    Generate(*_aliasInput);
}

} // namespace Ruvadi::Avatar
