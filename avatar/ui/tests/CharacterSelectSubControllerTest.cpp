/*
 * Checks the small controller that ties one button to one character: the button's id, its label
 * and what a press hands on. Each test first creates a SelectStage, which swaps in the fakes, and
 * then builds the controller, so the controller is destroyed before the fakes are.
 */
#include "avatar/ui/CharacterSelectSubController.h"

#include "core/Singleton.h"
#include "core/tests/FakeFrameLoop.h"
#include "ui/framework/api/ITextManager.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/tests/ElementTestKit.h"
#include "ui/framework/text/TextManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Ruvadi::Avatar::UI
{
namespace
{

namespace F = Ruvadi::UI::Framework;

struct SelectStage
{
    F::Testing::ListingRegistry Registry;
    Core::Singleton<F::IElementRegistry>::Restore RegistrySwap = Core::Singleton<F::IElementRegistry>::Temp(Registry);
    F::Testing::RecordingTriggers Triggers;
    Core::Singleton<State::Rules::ITriggerManager>::Restore TriggersSwap =
        Core::Singleton<State::Rules::ITriggerManager>::Temp(Triggers);
    Core::Testing::FakeFrameLoop Loop;
};

TEST(CharacterSelectSubController, PressingTheButtonNamesItsCharacter)
{
    SelectStage stage;
    std::vector<std::string> pressed;
    // The first argument becomes the prefix of the button's id, "slot2" giving "slot2.char_btn",
    // which keeps the buttons of several slots apart.
    CharacterSelectSubController select("slot2", "AwayMission_Controller", "Vexa",
                                        [&](const std::string& id) { pressed.push_back(id); });
    EXPECT_EQ(select.Button().Id(), "slot2.char_btn");
    EXPECT_EQ(select.Button().ControllerId(), "AwayMission_Controller");
    // Runs the click action stored in the button's data, with no input event.
    select.Button().Data()._actionClick();
    EXPECT_EQ(pressed, std::vector<std::string>{"Vexa"});
}

TEST(CharacterSelectSubController, TheButtonIsLabelledWithTheCharactersNameKey)
{
    SelectStage stage;
    {
        // The block ends this controller before a text manager is installed, so the case without
        // texts stays separate from the one below.
        CharacterSelectSubController unlabelled("slot0", "AwayMission_Controller", "Vexa", {});
        EXPECT_EQ(unlabelled.Button().Data()._text, "") << "without texts there is no key to give";
    }
    Ruvadi::UI::Framework::Text::TextManager texts;
    Core::Singleton<F::ITextManager>::Restore textsSwap = Core::Singleton<F::ITextManager>::Temp(texts);
    CharacterSelectSubController select("slot1", "AwayMission_Controller", "Torrin", {});
    // The label is a text key built around the character's id, not the translated name.
    EXPECT_EQ(select.Button().Data()._text, "CharacterInfo.Torrin.HeroName");
}

TEST(CharacterSelectSubController, AButtonWithoutAnActionDoesNothing)
{
    SelectStage stage;
    // The empty braces make an empty std::function, and calling one throws. Both ways of pressing
    // are tried below, and neither may reach it.
    CharacterSelectSubController select("slot1", "AwayMission_Controller", "Vexa", {});
    select.OnPressed();
    select.Button().Data()._actionClick();
    EXPECT_EQ(select.CharacterId(), "Vexa");
}

} // namespace
} // namespace Ruvadi::Avatar::UI
