// The prompt screen's controller over its elements: what each record shows, the buttons' rules, the input limit
// in UTF-16 code units, and the ready-made prompts.

#include "ui/screens/PromptScreenController.h"

#include "core/StaticCh.h"
#include "core/tests/LogCapture.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/framework/elements/TextInputElement.h"
#include "ui/framework/tests/ScreenRecordingUI.h"
#include "ui/screens/Prompts.h"
#include "ui/screens/tests/ScreensTestKit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::UI::Screens
{
namespace
{

using Framework::LocaleWrapper;
using Testing::Click;

// Drives a prompt controller through the same channels the game code would use: a test sends an
// open or close event, clicks a button or enters text, then reads the elements back. The
// expectations follow directly after each send, so they rely on the controller handling the event
// before Send returns. Stage is declared before Controller, so it is built first and destroyed
// last, and the controller lives wholly within it. Later suites add parameters to this fixture,
// while those for the ready-made friend prompts build the records alone and need no controller.
class PromptScreenControllerTest : public testing::Test
{
protected:
    // Both arguments are moved into the event. The record may be null, which one test uses, and
    // the callback is empty unless a test passes one.
    void Open(std::shared_ptr<const GenericPromptData> data, std::function<void()> onOpened = {})
    {
        Core::StaticCh<EvtOpenPrompt>::Send(
            EvtOpenPrompt{.Data = std::move(data), .OnPromptOpened = std::move(onOpened)});
    }
    // Returns a new record on each call, so a test can change its copy freely and two calls give
    // two distinct prompts even though their texts match.
    static std::shared_ptr<GenericPromptData> Plain()
    {
        auto data = std::make_shared<GenericPromptData>();
        data->HeaderLiteral = "Leave the team?";
        data->DescriptionLiteral = "You can join again later.";
        return data;
    }
    // A null list and an empty one both give an empty vector, so a case without tokens needn't
    // care which of the two the element holds.
    static std::vector<std::string> Tokens(const Framework::TextReferenceList& references)
    {
        std::vector<std::string> values;
        if (references != nullptr)
            for (const auto& reference : *references)
                values.push_back(reference.Key());
        return values;
    }
    // Hands the whole text to the input in one interaction, not character by character, so a
    // listener hears it once.
    void Type(const std::string& text) { Controller.Input().OnInteraction(text); }
    // Besides returning whether the button can be pressed, each call checks that its colour agrees
    // with that state. A button that is greyed but still clickable, or the reverse, therefore
    // fails in whichever test asks.
    [[nodiscard]] bool FirstButtonEnabled() const
    {
        const auto data = Controller.FirstButton().Data();
        if (data._isInteractable)
            EXPECT_EQ(data._color, Stage.Ui.Colors.ButtonActivePrimary);
        else
            EXPECT_EQ(data._color, Stage.Ui.Colors.ButtonInactivePrimary);
        return data._isInteractable;
    }

    Testing::ScreenStage Stage;
    PromptScreenController Controller;
};

// The vector comparison fixes the order of the elements as well as their ids, so adding, removing
// or reordering one in the controller needs a change here.
TEST_F(PromptScreenControllerTest, StartsHiddenWithItsTwelveElements)
{
    std::vector<std::string> ids;
    for (const auto& element : Controller.FieldElements())
        ids.push_back(element->Id());
    EXPECT_EQ(ids, (std::vector<std::string>{"prompt_rect", "description_rect", "message_rect", "title_txt",
                                             "description_txt", "message_txt", "body_bg", "prompt_img", "first_btn",
                                             "second_btn", "optional_btn", "input"}));
    EXPECT_FALSE(Controller.PromptRect().Visible());
    EXPECT_FALSE(Controller.IsOpen());
}

// The UI manager replaces its colour table when the asset loads again; the prompt greys its button from the table
// held then, never from one it was handed earlier (which may be gone).
TEST(PromptScreenColours, ComeFromTheTableTheUIManagerHoldsWhenThePromptOpens)
{
    Testing::ScreenStage stage;
    stage.Ui.Colors.ButtonActivePrimary = Engine::Color(1.0f, 0.0f, 0.0f, 1.0f);
    // Built while the stage's red table is in place. A controller that kept the colour from this
    // moment would show red below instead of green.
    PromptScreenController controller;
    Framework::Testing::ScreenRecordingUI reloaded;
    reloaded.Colors.ButtonActivePrimary = Engine::Color(0.0f, 1.0f, 0.0f, 1.0f);
    // The object Temp returns is kept in a local declared after reloaded, so it is destroyed first
    // and the replacement manager outlives it.
    const auto swap = Core::Singleton<Framework::IUIManager>::Temp(reloaded);

    auto data = std::make_shared<GenericPromptData>();
    data->HeaderLiteral = "Leave the team?";
    data->FirstButton = ButtonData{.DisplayNameLiteral = "Leave", .DisplayName = {}, .OnClickButton = {}};
    Core::StaticCh<EvtOpenPrompt>::Send(EvtOpenPrompt{.Data = data, .OnPromptOpened = {}});
    EXPECT_EQ(controller.FirstButton().Data()._color, reloaded.Colors.ButtonActivePrimary);
}

// Literal and Key are what the record is given; Shown and Tokens are what the elements must then
// hold. An empty Literal is what lets the key through.
struct TextCase
{
    const char* Name;
    std::string Literal;
    std::optional<LocaleWrapper> Key;
    std::string Shown;
    std::vector<std::string> Tokens;
};

// Joins the fixture with WithParamInterface, because the fixture derives from testing::Test and a
// TEST_P needs GetParam as well. The other parameterised suites over the controller do the same.
class PromptTexts : public PromptScreenControllerTest, public testing::WithParamInterface<TextCase>
{
};

// Title and description get the same literal and key, so each row checks both paths at once.
TEST_P(PromptTexts, TheLiteralWinsWhenItIsNotEmpty)
{
    auto data = std::make_shared<GenericPromptData>();
    data->HeaderLiteral = GetParam().Literal;
    data->Header = GetParam().Key;
    data->DescriptionLiteral = GetParam().Literal;
    data->Description = GetParam().Key;
    Open(data);
    EXPECT_TRUE(Controller.IsOpen());
    EXPECT_EQ(Controller.Title().Data()._text, GetParam().Shown);
    EXPECT_EQ(Tokens(Controller.Title().Data()._references), GetParam().Tokens);
    EXPECT_EQ(Controller.Description().Data()._text, GetParam().Shown);
    EXPECT_EQ(Tokens(Controller.Description().Data()._references), GetParam().Tokens);
    // Holds for the "Neither" row too: without an input the description and its background are
    // shown even when the text is empty.
    EXPECT_TRUE(Controller.Description().Data()._isActive);
    EXPECT_TRUE(Controller.DescriptionRect().Visible());
    EXPECT_TRUE(Controller.BodyBackground().Visible());
    EXPECT_FALSE(Controller.Input().GetData()._isActive);
}

// The elements hold the locale key itself, not a translation, so the expected text of a keyed row
// is the key and its parameters appear separately as tokens. In "LiteralOverKey" the key is
// ignored altogether.
INSTANTIATE_TEST_SUITE_P(
    Cases, PromptTexts,
    testing::Values(TextCase{"LiteralOnly", "Hello", std::nullopt, "Hello", {}},
                    TextCase{"LiteralOverKey", "Hello", LocaleWrapper{"UI.Prompt.x", {}}, "Hello", {}},
                    TextCase{"KeyWithTokens",
                             "",
                             LocaleWrapper{"Errors.error_title_code.Name",
                                           {Framework::TextReference(Framework::TokenTypeEnum::Number, "2100")}},
                             "Errors.error_title_code.Name",
                             {"2100"}},
                    TextCase{"Neither", "", std::nullopt, "", {}}),
    [](const auto& info) { return std::string(info.param.Name); });

// The callback records the title as it stands when it runs. On a new controller that is empty; on
// the second open it is still the first prompt's "Leave the team?", which shows that the old text
// is not cleared before the callback.
TEST_F(PromptScreenControllerTest, OnPromptOpenedRunsOnceBeforeTheTextsAreSet)
{
    std::vector<std::string> titlesSeen;
    Open(Plain(), [&] { titlesSeen.push_back(Controller.Title().Data()._text); });
    // An ASSERT, because the next line indexes the first entry and would read past the end if the
    // callback had not run.
    ASSERT_EQ(titlesSeen.size(), 1u);
    EXPECT_EQ(titlesSeen[0], "") << "the callback ran after the title was set";
    EXPECT_EQ(Controller.Title().Data()._text, "Leave the team?");

    auto second = Plain();
    second->HeaderLiteral = "Second";
    Open(second, [&] { titlesSeen.push_back(Controller.Title().Data()._text); });
    EXPECT_EQ(titlesSeen, (std::vector<std::string>{"", "Leave the team?"}));
    EXPECT_EQ(Controller.Title().Data()._text, "Second");
}

// The second button: the record's own, a cancel button, or none.
struct SecondButtonCase
{
    const char* Name;
    bool HasSecond;
    // Decides the outcome only when the record has no second button of its own; the first two rows
    // differ in this flag and expect the same result.
    bool ShowClose;
    bool Shown;
    std::string Label;
    // Whether a click must run the record's own action. It is false for the cancel button, which
    // just closes the prompt.
    bool RunsAction;
};

class SecondButtonRules : public PromptScreenControllerTest, public testing::WithParamInterface<SecondButtonCase>
{
};

// The counter tells the two visible variants apart: both close the prompt, but only the record's
// own button raises it to 1.
TEST_P(SecondButtonRules, ShownLabelledAndClosing)
{
    int actions = 0;
    auto data = Plain();
    data->ShowClosePromptButton = GetParam().ShowClose;
    if (GetParam().HasSecond)
        data->SecondButton = ButtonData{.DisplayNameLiteral = "Later",
                                        .DisplayName = {},
                                        .OnClickButton = [&]
                                        {
                                            ++actions;
                                        }};
    Open(data);
    EXPECT_EQ(Controller.SecondButton().Visible(), GetParam().Shown);
    // A hidden button has no label or click to check, so the "None" row ends here.
    if (!GetParam().Shown)
        return;
    EXPECT_EQ(Controller.SecondButton().Data()._text, GetParam().Label);
    ASSERT_TRUE(Click(Controller.SecondButton()));
    EXPECT_EQ(actions, GetParam().RunsAction ? 1 : 0);
    EXPECT_FALSE(Controller.IsOpen()) << "the second button closes the prompt";
}

// Covers the four combinations of the two flags. The record's own button takes precedence; the
// cancel button appears when there is none and closing is allowed.
INSTANTIATE_TEST_SUITE_P(Cases, SecondButtonRules,
                         testing::Values(SecondButtonCase{"OwnButton", true, true, true, "Later", true},
                                         SecondButtonCase{"OwnButtonWithoutClose", true, false, true, "Later", true},
                                         SecondButtonCase{"Cancel", false, true, true, "UI.Common.cancel_txt", false},
                                         SecondButtonCase{"None", false, false, false, "", false}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The action notes whether the prompt is open at the moment it runs. "open" proves that it runs
// before the close, so an action may still read the prompt's state, such as the text in its input.
TEST_F(PromptScreenControllerTest, TheFirstButtonRunsItsActionThenCloses)
{
    std::vector<std::string> order;
    auto data = Plain();
    // The literal is empty, so the label comes from the key, by the same rule as the title and
    // description.
    data->FirstButton = ButtonData{.DisplayNameLiteral = "",
                                   .DisplayName = LocaleWrapper{"UI.Common.confirm_txt", {}},
                                   .OnClickButton = [&]
                                   {
                                       order.push_back(Controller.IsOpen() ? "open" : "closed");
                                   }};
    Open(data);
    EXPECT_TRUE(Controller.FirstButton().Visible());
    EXPECT_EQ(Controller.FirstButton().Data()._text, "UI.Common.confirm_txt");
    ASSERT_TRUE(Click(Controller.FirstButton()));
    EXPECT_EQ(order, (std::vector<std::string>{"open"}));
    EXPECT_FALSE(Controller.IsOpen());
}

// Unlike the other two buttons this one must not close the prompt: its action sends a generated
// alias, which the controller writes into the input while the player is still looking at it.
TEST_F(PromptScreenControllerTest, TheOptionalButtonRunsItsActionAndThePromptStaysOpen)
{
    auto data = Plain();
    // The default input is enough here; the test only needs a field for the alias to land in.
    data->Input = InputData{};
    data->OptionalButton =
        ButtonData{.DisplayNameLiteral = "Random",
                   .DisplayName = {},
                   .OnClickButton = []
                   {
                       Core::StaticCh<EvtAliasNameGenerated>::Send(EvtAliasNameGenerated{.Alias = "NightOwl"});
                   }};
    Open(data);
    EXPECT_TRUE(Controller.OptionalButton().Visible());
    EXPECT_EQ(Controller.OptionalButton().Data()._text, "Random");
    ASSERT_TRUE(Click(Controller.OptionalButton()));
    EXPECT_TRUE(Controller.IsOpen());
    EXPECT_EQ(Controller.Input().GetInputText(), "NightOwl");

    // Without a label of its own it keeps the label it has; without the button it is hidden.
    auto unlabelled = Plain();
    // Has neither a literal nor a key, so "Random" from the earlier prompt remains. A caller who
    // wants another label has to set one.
    unlabelled->OptionalButton = ButtonData{};
    Open(unlabelled);
    EXPECT_EQ(Controller.OptionalButton().Data()._text, "Random");
    Open(Plain());
    EXPECT_FALSE(Controller.OptionalButton().Visible());
}

// The record still carries a description, but an input takes its place. The input starts with the
// resolved display name as its text, not as a separate hint, so GetInputText returns it before
// anything is entered.
TEST_F(PromptScreenControllerTest, AnInputReplacesTheDescriptionAndTheBodyBackground)
{
    auto data = Plain();
    data->Input = InputData{.DisplayNameLiteral = "",
                            .DisplayName = LocaleWrapper{"UI.Prompt.alias_hint", {}},
                            .OnInputText = {},
                            .CharacterLimit = 12,
                            .CharacterLimitReachedMessage = "Too long"};
    Open(data);
    EXPECT_TRUE(Controller.Input().GetData()._isActive);
    EXPECT_EQ(Controller.Input().GetInputText(), "UI.Prompt.alias_hint");
    EXPECT_FALSE(Controller.Description().Data()._isActive);
    EXPECT_FALSE(Controller.DescriptionRect().Visible());
    EXPECT_FALSE(Controller.BodyBackground().Visible());

    // The same record is changed and opened again. The key is still set, so "Sam" shows that a
    // literal wins for the input as it does for the other texts.
    data->Input->DisplayNameLiteral = "Sam";
    Open(data);
    EXPECT_EQ(Controller.Input().GetInputText(), "Sam");
}

// The limit counts UTF-16 code units: "😀" (U+1F600) is a surrogate pair, two units.
struct LimitCase
{
    const char* Name;
    std::string Text;
    bool Exceeded;
};

class InputLimit : public PromptScreenControllerTest, public testing::WithParamInterface<LimitCase>
{
};

// A text over the limit is not cut or withheld: the listener hears it in full, and the block
// consists of the message and the disabled first button.
TEST_P(InputLimit, PastTheLimitShowsTheMessageAndGreysTheFirstButton)
{
    std::vector<std::string> heard;
    auto data = Plain();
    data->FirstButton = ButtonData{.DisplayNameLiteral = "OK", .DisplayName = {}, .OnClickButton = {}};
    data->Input = InputData{.DisplayNameLiteral = "",
                            .DisplayName = {},
                            .OnInputText = [&](const std::string& text) { heard.push_back(text); },
                            .CharacterLimit = 5,
                            .CharacterLimitReachedMessage = "Five at most"};
    Open(data);
    Type(GetParam().Text);
    // Exactly one entry also proves that opening the prompt does not report the initial text to
    // the listener.
    EXPECT_EQ(heard, (std::vector<std::string>{GetParam().Text}));
    EXPECT_EQ(Controller.MessageRect().Visible(), GetParam().Exceeded);
    EXPECT_EQ(FirstButtonEnabled(), !GetParam().Exceeded);
    if (GetParam().Exceeded)
        EXPECT_EQ(Controller.Message().Data()._text, "Five at most");
    // The direct call takes the text and the record, and must give the same answer the screen has
    // just shown.
    EXPECT_EQ(Controller.CheckCharacterLimit(GetParam().Text, *data), GetParam().Exceeded);

    // Back to the limit: the message goes and the button comes back.
    Type("abcde");
    // The text is now five units against a limit of five. Reaching the limit is allowed; the state
    // changes only past it.
    EXPECT_FALSE(Controller.MessageRect().Visible());
    EXPECT_TRUE(FirstButtonEnabled());
}

// The rows tell apart the ways of counting. "abc" plus the pair is 3 + 2 = 5 units but 7 bytes, so
// a byte count would wrongly reject it. "abcd" plus the pair is 4 + 2 = 6 units but 5 code points,
// so a code point count would wrongly accept it. The last row is 15 bytes and 5 units.
INSTANTIATE_TEST_SUITE_P(Cases, InputLimit,
                         testing::Values(LimitCase{"Empty", "", false}, LimitCase{"AtTheLimit", "abcde", false},
                                         LimitCase{"OnePast", "abcdef", true},
                                         LimitCase{"PairEndsAtTheLimit", "abc\xF0\x9F\x98\x80", false},
                                         LimitCase{"PairCrossesTheLimit", "abcd\xF0\x9F\x98\x80", true},
                                         LimitCase{"ThreeByteCharactersAreOneUnit",
                                                   "\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC"
                                                   "\xE2\x82\xAC\xE2\x82\xAC",
                                                   false}),
                         [](const auto& info) { return std::string(info.param.Name); });

// An empty std::function throws when called, so the controller has to skip the listener and still
// go on to the limit check.
TEST_F(PromptScreenControllerTest, TheLimitIsCheckedEvenWhenNoOneListensToTheText)
{
    auto data = Plain();
    data->FirstButton = ButtonData{.DisplayNameLiteral = "OK", .DisplayName = {}, .OnClickButton = {}};
    data->Input = InputData{.DisplayNameLiteral = "",
                            .DisplayName = {},
                            .OnInputText = {},
                            .CharacterLimit = 2,
                            .CharacterLimitReachedMessage = "Two at most"};
    Open(data);
    Type("abc");
    EXPECT_TRUE(Controller.MessageRect().Visible());
    EXPECT_FALSE(FirstButtonEnabled());
}

// Nothing of one prompt carries into the next: its button actions, its limit message, its greyed first button.
TEST_F(PromptScreenControllerTest, EachOpenResetsTheButtonsAndTheLimitState)
{
    // One counter for each button's old action. They must all still be 0 after the next prompt's
    // buttons have been clicked.
    int removals = 0;
    int logouts = 0;
    int randoms = 0;
    // The constructor puts the removal action on the first button; the other two buttons and the
    // input are added below so that every kind of state is in use.
    auto remove = std::make_shared<RemoveFriendConfirmationPrompt>([&] { ++removals; });
    remove->HeaderLiteral = "Agent Nine";
    remove->SecondButton = ButtonData{.DisplayNameLiteral = "Log out",
                                      .DisplayName = {},
                                      .OnClickButton = [&]
                                      {
                                          ++logouts;
                                      }};
    remove->OptionalButton = ButtonData{.DisplayNameLiteral = "Random",
                                        .DisplayName = {},
                                        .OnClickButton = [&]
                                        {
                                            ++randoms;
                                        }};
    // With a limit of 1, the text entered below is far past it, which leaves the message shown and
    // the first button greyed.
    remove->Input = InputData{.DisplayNameLiteral = "",
                              .DisplayName = {},
                              .OnInputText = {},
                              .CharacterLimit = 1,
                              .CharacterLimitReachedMessage = "One at most"};
    Open(remove);
    Type("too long");
    // These two are ASSERTs because the rest of the test means nothing unless the first prompt
    // really left this state behind.
    ASSERT_TRUE(Controller.MessageRect().Visible());
    ASSERT_FALSE(FirstButtonEnabled());

    // The next prompt shows all three buttons, none of them with an action of its own.
    auto next = Plain();
    // The three buttons have labels but empty actions. If the controller set a handler only when a
    // record supplies an action, the previous prompt's handler would still be there and a counter
    // would rise.
    next->FirstButton = ButtonData{.DisplayNameLiteral = "OK", .DisplayName = {}, .OnClickButton = {}};
    next->SecondButton = ButtonData{.DisplayNameLiteral = "No", .DisplayName = {}, .OnClickButton = {}};
    next->OptionalButton = ButtonData{.DisplayNameLiteral = "More", .DisplayName = {}, .OnClickButton = {}};
    Open(next);
    EXPECT_FALSE(Controller.MessageRect().Visible());
    // The text is cleared as well as hidden, so an old limit message can't reappear with a later
    // prompt.
    EXPECT_EQ(Controller.Message().Data()._text, "");
    EXPECT_TRUE(FirstButtonEnabled());

    // The result of Click is not checked here; what matters is that the optional button leaves the
    // prompt open even without an action.
    Click(Controller.OptionalButton());
    EXPECT_TRUE(Controller.IsOpen());
    ASSERT_TRUE(Click(Controller.SecondButton()));
    EXPECT_FALSE(Controller.IsOpen()) << "a button without an action still closes";
    // The click on the second button closed the prompt, so it has to be opened again before the
    // first button can be tried.
    Open(next);
    ASSERT_TRUE(Click(Controller.FirstButton()));
    EXPECT_FALSE(Controller.IsOpen());
    EXPECT_EQ(removals, 0);
    EXPECT_EQ(logouts, 0);
    EXPECT_EQ(randoms, 0);

    // A prompt without buttons leaves no handler behind on the hidden ones either.
    Open(std::make_shared<NeedLocationServicesPrompt>());
    // Being hidden is not enough: the handlers themselves must be empty, since they may capture
    // objects of a caller that has moved on.
    EXPECT_FALSE(Controller.FirstButton().Data()._actionClick);
    EXPECT_FALSE(Controller.SecondButton().Data()._actionClick);
    EXPECT_FALSE(Controller.OptionalButton().Data()._actionClick);
}

// Closing leaves the texts in their elements, so the title can still be read afterwards. Opening
// with a null record must neither crash nor bring that old content back into view.
TEST_F(PromptScreenControllerTest, ClosingHidesOnlyAndARecordlessOpenShowsNothing)
{
    Open(Plain());
    PromptScreenController::ClosePrompt();
    EXPECT_FALSE(Controller.IsOpen());
    EXPECT_EQ(Controller.Title().Data()._text, "Leave the team?");
    Open(nullptr);
    EXPECT_FALSE(Controller.IsOpen());
}

// The close event carries the record that was opened, and the controller compares it with the one
// it shows. This lets a caller withdraw its own prompt late without knowing whether another has
// replaced it.
TEST_F(PromptScreenControllerTest, ANamedCloseTakesDownOnlyThatPrompt)
{
    const auto first = Plain();
    Open(first);
    Core::StaticCh<EvtClosePrompt>::Send(EvtClosePrompt{.Prompt = first});
    EXPECT_FALSE(Controller.IsOpen());

    // A later prompt replaced the named one: closing the earlier one leaves the later one shown.
    Open(first);
    const auto second = Plain();
    second->HeaderLiteral = "Rename the team";
    Open(second);
    // The current prompt is the second one, so this event must change nothing: not the visibility,
    // the current record or the title.
    Core::StaticCh<EvtClosePrompt>::Send(EvtClosePrompt{.Prompt = first});
    EXPECT_TRUE(Controller.IsOpen());
    EXPECT_EQ(Controller.Current(), second);
    EXPECT_EQ(Controller.Title().Data()._text, "Rename the team");

    // The plain close still closes whatever is shown.
    Core::StaticCh<EvtClosePrompt>::Send(EvtClosePrompt{});
    EXPECT_FALSE(Controller.IsOpen());
}

// The order matters: opening a prompt with a picture first proves that the next open hides it, not
// merely that it starts hidden.
TEST_F(PromptScreenControllerTest, APictureShowsOnlyWhenNamed)
{
    Open(std::make_shared<SpeedWarningPrompt>());
    EXPECT_TRUE(Controller.Picture().Visible());
    EXPECT_EQ(Controller.Picture().Data()._imagePath, "ui_alert_icon_header");
    Open(Plain());
    EXPECT_FALSE(Controller.Picture().Visible());
}

// The warnings: the speed and health-and-safety ones have exactly one button, which closes; the location one none.
struct WarningCase
{
    const char* Name;
    // A function instead of a record, so the prompt is built when the test runs and not when the
    // cases are registered. The result converts to the base type, which lets one table hold all
    // four classes.
    std::function<std::shared_ptr<GenericPromptData>()> Make;
    std::string Title;
    std::string Code;
    std::string Description;
    std::string Button; // empty: no button at all
    // Whether the second button appears as a cancel button; it is independent of Button, which
    // describes the first one.
    bool Cancel;
};

class Warnings : public PromptScreenControllerTest, public testing::WithParamInterface<WarningCase>
{
};

TEST_P(Warnings, ShowTheirCodeAndTheirButtons)
{
    Open(GetParam().Make());
    EXPECT_EQ(Controller.Title().Data()._text, GetParam().Title);
    // The error code must be the title's single token. The location and GPS rows share one title
    // key, so the code is what tells their titles apart.
    EXPECT_EQ(Tokens(Controller.Title().Data()._references), (std::vector<std::string>{GetParam().Code}));
    EXPECT_EQ(Controller.Description().Data()._text, GetParam().Description);
    EXPECT_FALSE(Controller.OptionalButton().Visible());
    EXPECT_EQ(Controller.SecondButton().Visible(), GetParam().Cancel);
    if (GetParam().Cancel)
        EXPECT_EQ(Controller.SecondButton().Data()._text, "UI.Common.cancel_txt");
    EXPECT_EQ(Controller.FirstButton().Visible(), !GetParam().Button.empty());
    // Rows without a first button end here; the others go on to click it and see the prompt close.
    if (GetParam().Button.empty())
        return;
    EXPECT_EQ(Controller.FirstButton().Data()._text, GetParam().Button);
    ASSERT_TRUE(Click(Controller.FirstButton()));
    EXPECT_FALSE(Controller.IsOpen());
}

// BadGPSSignal is the one row with a cancel button. NeedLocationServices has no button of any
// kind, so the player can't dismiss it and it has to be closed by an event or replaced.
INSTANTIATE_TEST_SUITE_P(
    Cases, Warnings,
    testing::Values(WarningCase{"NeedLocationServices", [] { return std::make_shared<NeedLocationServicesPrompt>(); },
                                "Errors.error_title_code.Name", "2100", "Errors.error_location.Description", "", false},
                    WarningCase{"BadGPSSignal", [] { return std::make_shared<BadGPSSignalPrompt>(); },
                                "Errors.error_title_code.Name", "2200", "Errors.error_gps_signal.Description", "",
                                true},
                    WarningCase{"SpeedWarning", [] { return std::make_shared<SpeedWarningPrompt>(); },
                                "Errors.error_speed_warning.Name", "2300", "Errors.error_speed_warning.Description",
                                "Errors.error_speed_warning_button.Name", false},
                    WarningCase{"HealthAndSafety", [] { return std::make_shared<HealthAndSafetyWarningPrompt>(); },
                                "Errors.health_safety_warning.Name", "2400", "Errors.health_safety_warning.Description",
                                "Errors.health_safety_warning_button.Name", false}),
    [](const auto& info) { return std::string(info.param.Name); });

// Result is a plain integer so that rows can hold values outside the known results, such as 12 and
// -1, and the test casts it to the enum.
struct FriendResultCase
{
    std::int32_t Result;
    std::string_view Title;
    std::string_view Description;
};

class FriendResults : public testing::TestWithParam<FriendResultCase>
{
};

// Builds the record alone and reads its fields. The invitee's name travels as a String token of
// the description, so the translated text decides where it stands.
TEST_P(FriendResults, EachResultHasItsTextsWithTheInviteeAsToken)
{
    const SendFriendRequestPrompt prompt("Agent Nine", static_cast<SendFriendInviteResult>(GetParam().Result));
    ASSERT_TRUE(prompt.Header.has_value());
    ASSERT_TRUE(prompt.Description.has_value());
    EXPECT_EQ(prompt.Header->Key, GetParam().Title);
    EXPECT_EQ(prompt.Description->Key, GetParam().Description);
    // Guards the two index reads that follow.
    ASSERT_EQ(prompt.Description->LocaleParameters.size(), 1u);
    EXPECT_EQ(prompt.Description->LocaleParameters[0].Type(), Framework::TokenTypeEnum::String);
    EXPECT_EQ(prompt.Description->LocaleParameters[0].Key(), "Agent Nine");
    EXPECT_TRUE(prompt.ShowClosePromptButton);
    EXPECT_FALSE(prompt.FirstButton.has_value());
}

using P = SendFriendRequestPrompt;
// Results 0, 2, 12 and -1 all read as the unknown error, so an unexpected result still gives a
// usable prompt. Rows 1 and 2 write both keys out and row 11 its description key, so a change to
// those texts fails here; rows that use the constants follow such a change. A minus sign is not
// allowed in a test name, hence "Negative", which leaves room for one negative row.
INSTANTIATE_TEST_SUITE_P(
    Results, FriendResults,
    testing::Values(FriendResultCase{0, P::HEADER_FAILURE_KEY, P::DESCRIPTION_FAILURE_ERROR_UNKNOWN_KEY},
                    FriendResultCase{1, "UI.Prompt.send_friend_invite_title_txt.success",
                                     "UI.Prompt.send_friend_invite_description_txt.success"},
                    FriendResultCase{2, "UI.Prompt.send_friend_invite_title_txt.failure",
                                     "UI.Prompt.send_friend_invite_description_txt.failure.error_unknown"},
                    FriendResultCase{3, P::HEADER_FAILURE_KEY, P::DESCRIPTION_FAILURE_ALREADY_FRIEND_KEY},
                    FriendResultCase{4, P::HEADER_FAILURE_KEY, P::DESCRIPTION_FAILURE_PLAYER_DELETED_KEY},
                    FriendResultCase{5, P::HEADER_FAILURE_KEY, P::DESCRIPTION_FAILURE_INBOX_FULL_KEY},
                    FriendResultCase{6, P::HEADER_FAILURE_KEY, P::DESCRIPTION_FAILURE_OUTBOX_FULL_KEY},
                    FriendResultCase{7, P::HEADER_FAILURE_KEY, P::DESCRIPTION_FAILURE_SENDER_MAX_FRIENDS_KEY},
                    FriendResultCase{8, P::HEADER_FAILURE_KEY, P::DESCRIPTION_FAILURE_INVITE_ALREADY_SENT_KEY},
                    FriendResultCase{9, P::HEADER_FAILURE_KEY, P::DESCRIPTION_FAILURE_SENT_YOURSELF_KEY},
                    FriendResultCase{10, P::HEADER_FAILURE_KEY, P::DESCRIPTION_FAILURE_INVITE_RECEIVED_KEY},
                    FriendResultCase{11, P::HEADER_FAILURE_KEY,
                                     "UI.Prompt.send_friend_invite_description_txt.failure.receiver_max_friends"},
                    FriendResultCase{12, P::HEADER_FAILURE_KEY, P::DESCRIPTION_FAILURE_ERROR_UNKNOWN_KEY},
                    FriendResultCase{-1, P::HEADER_FAILURE_KEY, P::DESCRIPTION_FAILURE_ERROR_UNKNOWN_KEY}),
    [](const auto& info)
    { return info.param.Result < 0 ? std::string("Negative") : "Result" + std::to_string(info.param.Result); });

struct MaxFriendsCase
{
    std::int32_t Type;
    std::string_view Description;
};

class MaxFriends : public testing::TestWithParam<MaxFriendsCase>
{
};

// An unknown type must not fail: it gives the "both" text and logs exactly one complaint naming
// the value, while the types 0 to 2 log none.
TEST_P(MaxFriends, TheTypeChoosesTheTextAndAnUnknownTypeReadsAsBoth)
{
    // Has to exist before the prompt, because the complaint is logged while the prompt is being
    // constructed.
    const Core::Testing::LogCapture log;
    const MaxFriendsPrompt prompt(static_cast<MaxFriendsPrompt::PromptTypeMaxFriends>(GetParam().Type));
    const bool known = GetParam().Type >= 0 && GetParam().Type <= 2;
    std::size_t complaints = 0;
    // Searches for the number together with its surrounding words, so unrelated log lines are not
    // counted. For type 3 the text is "promptType 3 is out of range".
    for (const auto& line : log.Texts())
        if (line.find("promptType " + std::to_string(GetParam().Type) + " is out of range") != std::string::npos)
            ++complaints;
    EXPECT_EQ(complaints, known ? 0u : 1u) << testing::PrintToString(log.Texts());
    ASSERT_TRUE(prompt.Header.has_value());
    EXPECT_EQ(prompt.Header->Key, "UI.Prompt.max_friends_title");
    ASSERT_TRUE(prompt.Description.has_value());
    EXPECT_EQ(prompt.Description->Key, GetParam().Description);
    EXPECT_TRUE(prompt.ShowClosePromptButton);
}

// Rows 2, 3 and -7 expect the same text; the log count in the test is what separates the valid
// type from the two fallbacks.
INSTANTIATE_TEST_SUITE_P(Types, MaxFriends,
                         testing::Values(MaxFriendsCase{0, "UI.Prompt.max_friends_description.host"},
                                         MaxFriendsCase{1, "UI.Prompt.max_friends_description.inviter"},
                                         MaxFriendsCase{2, "UI.Prompt.max_friends_description.both"},
                                         MaxFriendsCase{3, "UI.Prompt.max_friends_description.both"},
                                         MaxFriendsCase{-7, "UI.Prompt.max_friends_description.both"}),
                         [](const auto& info) {
                             return info.param.Type < 0 ? std::string("Negative")
                                                        : "Type" + std::to_string(info.param.Type);
                         });

// Works on the record without a screen: the constructor supplies the description, the confirm
// button and the action, and leaves the title for the caller to fill in before opening.
TEST(RemoveFriendConfirmation, ConfirmsWithTheCallersActionUnderTheCallersTitle)
{
    int removals = 0;
    RemoveFriendConfirmationPrompt prompt([&] { ++removals; });
    EXPECT_TRUE(prompt.HeaderLiteral.empty()) << "the caller sets the code name";
    ASSERT_TRUE(prompt.Description.has_value());
    EXPECT_EQ(prompt.Description->Key, "UI.Prompt.remove_friend_description_txt");
    ASSERT_TRUE(prompt.FirstButton.has_value());
    EXPECT_EQ(prompt.FirstButton->DisplayName.Key, "UI.Common.confirm_txt");
    // Called directly, so the count of 1 shows that the stored action is the one passed to the
    // constructor.
    prompt.FirstButton->OnClickButton();
    EXPECT_EQ(removals, 1);
    EXPECT_TRUE(prompt.ShowClosePromptButton);
}

} // namespace
} // namespace Ruvadi::UI::Screens
