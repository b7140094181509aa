// The button element: its first record, each operation's field and notification, the record's copies against its
// shared reference list, and its interactions with the tutorial gate and the UI interaction triggers.

#include "ui/framework/elements/ButtonElement.h"

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/tests/LogCapture.h"
#include "engine/Runtime.h"
#include "ui/framework/tests/ElementOperationTable.h"
#include "ui/framework/tests/ElementProbe.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::UI::Framework
{
namespace
{

using Testing::ElementFixture;
using Testing::GateTutorials;
using Testing::Notified;
using Testing::OperationRow;
using Strings = std::vector<std::string>;

// Every line of the button's group is written, so that the interaction's trace line is seen (the first creation of
// a name decides its level).
[[maybe_unused]] const Core::LogGroup& s_buttonLog = Core::LogGroup::Create("ui.element.button", Core::LogLevel::Trace);

// Each call builds a new list of one reference. Records are compared by the list's pointer, so a
// test that checks for the same list has to keep the one it passed in.
TextReferenceList References(const std::string& key)
{
    return std::make_shared<const std::vector<TextReference>>(
        std::vector<TextReference>{TextReference(TokenTypeEnum::Character, key)});
}

// Builds the button that most tests here start from. Without a click argument the click action is
// empty, and the test sets its own afterwards.
std::shared_ptr<ButtonElement> MakeBuy(ElementFixture& fixture, std::function<void()> click = {})
{
    return fixture.Make<ButtonElement>("btn_buy", std::string("store-buy"), std::string("icons/coin"), std::move(click),
                                       References("ch_ruvadi"));
}

TEST(ButtonElement, StartsWithItsConstructorValuesAndTellsTheControlNothing)
{
    ElementFixture fixture;
    int clicks = 0;
    const TextReferenceList references = References("ch_ruvadi");
    auto button = fixture.Make<ButtonElement>(
        "btn_buy", std::string("store-buy"), std::string("icons/coin"), [&clicks] { ++clicks; }, references);
    // Runs the first pass before the record is read, to show that the constructor's values cause
    // no notification by themselves.
    const auto first = Testing::RunFirstPass(fixture, button);
    EXPECT_TRUE(first.Kinds.empty());

    const ButtonElementData data = button->GetData();
    EXPECT_EQ(data._elementId, "btn_buy");
    EXPECT_EQ(data._text, "store-buy");
    EXPECT_EQ(data._imagePath, "icons/coin");
    EXPECT_EQ(data._atlasPath, "");
    // Compares the shared pointers, so the record must hold the very list that was passed in, not
    // an equal copy.
    EXPECT_EQ(data._references, references);
    ASSERT_TRUE(static_cast<bool>(data._actionClick));
    // Functions cannot be compared, so the stored action is run and its effect counted.
    data._actionClick();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(static_cast<bool>(data._actionFingerDown));
    EXPECT_FALSE(static_cast<bool>(data._actionFingerUp));
    EXPECT_FALSE(static_cast<bool>(data._loadCompleteAction));
    EXPECT_TRUE(data._isActive);
    EXPECT_TRUE(data._isEnabled);
    EXPECT_TRUE(data._isInteractable);
    // The starting colour is Clear, the same value that ClearColor restores; the ClearColor row
    // below depends on this.
    EXPECT_EQ(data._color, Engine::Color::Clear());
    EXPECT_FALSE(data._grayscaleEnabled);
    EXPECT_FALSE(data._shadowEnabled);
    EXPECT_EQ(data._interactionFactor, 0.0f);
    EXPECT_TRUE(button->Visible());
}

// The operations move a field away from its starting value, for instance _isEnabled from true to
// false and _shadowEnabled from false to true, so that an operation that did nothing would fail
// its row.
TEST(ButtonElement, EachOperationWritesItsFieldAndTellsTheControlInTheNextPass)
{
    const Engine::Color tint(0.25f, 0.5f, 0.75f, 1.0f);
    const TextReferenceList references = References("ch_mirrin");
    // Shared between the operations, which store callbacks that write to it, and the checks that
    // run those callbacks. The callbacks hold it by shared pointer, so it lives as long as any of
    // them.
    auto ran = std::make_shared<Strings>();
    // The callback rows run the callback the control read, to see that it is the one set.
    auto runs = [ran](const std::function<void()>& action, const std::string& expected)
    {
        // Three rows use the same list, so it is emptied first; otherwise the "down" row would
        // also find the "click" of the row before.
        ran->clear();
        // The assertion leaves this lambda before the call, because calling an empty std::function
        // throws.
        ASSERT_TRUE(static_cast<bool>(action));
        action();
        EXPECT_EQ(*ran, Strings{expected});
    };
    using Row = OperationRow<ButtonElement>;
    using Data = ButtonElementData;
    // Each row names the operation, runs it, says how the control is told and checks the record
    // the control read. The checks capture locals by reference, which holds because the table is
    // run within this call.
    Testing::RunOperationTable<ButtonElement>(
        [](ElementFixture& fixture) { return MakeBuy(fixture); },
        std::vector<Row>{
            {"SetActive", [](ButtonElement& e) { e.SetActive(false); }, Notified::Deferred,
             [](ButtonElement& e, const Data& seen)
             {
                 EXPECT_FALSE(seen._isActive);
                 // The element's own answer has to follow the record: Visible() is true at the
                 // start and turns false with _isActive.
                 EXPECT_FALSE(e.Visible());
             }},
            {"SetText", [&](ButtonElement& e) { e.SetText("store-sold", references); }, Notified::Deferred,
             [&](ButtonElement& e, const Data& seen)
             {
                 EXPECT_EQ(seen._text, "store-sold");
                 // Text and references are replaced together by one call; the new list is again
                 // compared by pointer, so the constructor's list must be gone.
                 EXPECT_EQ(seen._references, references);
                 EXPECT_EQ(e.Data()._text, "store-sold");
             }},
            {"SetButtonEventOnClick",
             [ran](ButtonElement& e) { e.SetButtonEventOnClick([ran] { ran->push_back("click"); }); },
             Notified::Deferred,
             [&](ButtonElement&, const Data& seen)
             {
                 runs(seen._actionClick, "click");
             }},
            {"SetButtonEventOnFingerDown",
             [ran](ButtonElement& e) { e.SetButtonEventOnFingerDown([ran] { ran->push_back("down"); }); },
             Notified::Deferred,
             [&](ButtonElement&, const Data& seen)
             {
                 runs(seen._actionFingerDown, "down");
             }},
            {"SetButtonEventOnFingerUp",
             [ran](ButtonElement& e) { e.SetButtonEventOnFingerUp([ran] { ran->push_back("up"); }); },
             Notified::Deferred,
             [&](ButtonElement&, const Data& seen)
             {
                 runs(seen._actionFingerUp, "up");
             }},
            {"SetImage after an atlas: the atlas stays",
             [](ButtonElement& e)
             {
                 // The atlas is set first because the atlas path starts empty: SetImage on a fresh
                 // button could not show whether it keeps the path or clears it.
                 e.SetImageFromAtlas("coin", "atlases/store");
                 e.SetImage("icons/gem");
             },
             Notified::Deferred,
             [](ButtonElement&, const Data& seen)
             {
                 EXPECT_EQ(seen._imagePath, "icons/gem");
                 EXPECT_EQ(seen._atlasPath, "atlases/store");
             }},
            {"SetImageFromAtlas", [](ButtonElement& e) { e.SetImageFromAtlas("gem", "atlases/store"); },
             Notified::Deferred,
             [](ButtonElement&, const Data& seen)
             {
                 // The image name comes first and the atlas second; the name goes into the same
                 // field that SetImage uses for a path, so the atlas path is what tells the two
                 // cases apart.
                 EXPECT_EQ(seen._imagePath, "gem");
                 EXPECT_EQ(seen._atlasPath, "atlases/store");
             }},
            {"SetColor", [&](ButtonElement& e) { e.SetColor(tint); }, Notified::Deferred,
             [&](ButtonElement&, const Data& seen)
             {
                 EXPECT_EQ(seen._color, tint);
             }},
            {"ClearColor after a colour",
             [&](ButtonElement& e)
             {
                 // A colour is set first because the button already starts at Clear; without it, a
                 // ClearColor that did nothing would pass.
                 e.SetColor(tint);
                 e.ClearColor();
             },
             Notified::Deferred,
             [](ButtonElement&, const Data& seen)
             {
                 EXPECT_EQ(seen._color, Engine::Color::Clear());
             }},
            {"SetEnabled", [](ButtonElement& e) { e.SetEnabled(false); }, Notified::Deferred,
             [](ButtonElement&, const Data& seen)
             {
                 EXPECT_FALSE(seen._isEnabled);
             }},
            {"SetInteractable", [](ButtonElement& e) { e.SetInteractable(false); }, Notified::Deferred,
             [](ButtonElement&, const Data& seen)
             {
                 EXPECT_FALSE(seen._isInteractable);
             }},
            {"SetInteractionNeeded", [](ButtonElement& e) { e.SetInteractionNeeded(1.5f); }, Notified::Deferred,
             [](ButtonElement&, const Data& seen)
             {
                 // The factor is stored as given: 1.5 is not cut to 1. It is exact in binary, so
                 // plain equality is enough.
                 EXPECT_EQ(seen._interactionFactor, 1.5f);
             }},
            {"EnableGrayscale", [](ButtonElement& e) { e.EnableGrayscale(true); }, Notified::Deferred,
             [](ButtonElement&, const Data& seen)
             {
                 EXPECT_TRUE(seen._grayscaleEnabled);
             }},
            {"EnableShadow", [](ButtonElement& e) { e.EnableShadow(true); }, Notified::Deferred,
             [](ButtonElement&, const Data& seen)
             {
                 EXPECT_TRUE(seen._shadowEnabled);
             }},
            {"EnableTutorialInteractionTrigger",
             [](ButtonElement& e) { e.EnableTutorialInteractionTrigger(false); },
             Notified::None,
             {}},
        });
}

TEST(ButtonElement, ARecordReadIsACopyThatSharesItsReferenceList)
{
    ElementFixture fixture;
    // The test keeps a pointer through which the list can be changed, while the element sees the
    // same list as const.
    auto list = std::make_shared<std::vector<TextReference>>();
    auto button = fixture.Make<ButtonElement>("btn_buy", std::string("store-buy"), std::string(),
                                              std::function<void()>(), TextReferenceList(list));
    ButtonElementData first = button->GetData();
    const ButtonElementData second = button->GetData();
    // Changes one copy only. The copy read beside it and a fresh read must both keep "store-buy",
    // so a caller cannot alter the element through a record it has read.
    first._text = "changed";
    first._isActive = false;
    EXPECT_EQ(second._text, "store-buy");
    EXPECT_EQ(button->GetData()._text, "store-buy");
    EXPECT_TRUE(button->GetData()._isActive);

    // Appends through the test's own pointer. No operation is called on the element, yet the new
    // reference appears in a fresh read and in the copy taken earlier, because copying a record
    // copies the pointer and not the list.
    list->emplace_back(TokenTypeEnum::Faction, "fac_order");
    ASSERT_EQ(button->GetData()._references->size(), 1U);
    EXPECT_EQ(button->GetData()._references->front().Key(), "fac_order");
    EXPECT_EQ(second._references->size(), 1U);
}

// One interaction on a button with click, finger-down and finger-up actions (the click one left out where a row
// says so), the gate answering as the row says.
struct InteractionCase
{
    const char* Name;
    InteractionType Type;
    // Matters for clicks alone: the finger rows and the unknown kind do not ask the gate, whatever
    // answer is prepared here.
    GateTutorials::Answer Answer;
    bool Triggers; // EnableTutorialInteractionTrigger
    bool ClickSet; // a click action is set
    Strings Ran;   // the actions that ran
    Strings Lines; // the UI interaction triggers
    Strings Asked; // the gates asked
};

// Shows which part of an interaction depends on what: the gate decides about clicks, the flag
// decides about the trigger lines, and the action runs between them if there is one.
TEST(ButtonElement, RunsEachInteractionThroughTheGateOnClicksOnlyBetweenTheTriggers)
{
    using Answer = GateTutorials::Answer;
    // The trigger lines name the element under its controller, whereas the gate is asked with the
    // control name given to OnInteraction, here ctl_buy.
    const Strings around = {"before Test_Controller.btn_buy", "after Test_Controller.btn_buy"};
    const Strings none;
    // Drop and Keep hold back the triggers together with the click action, so both lists stay
    // empty. A click without an action still passes the gate and still fires both triggers. The
    // finger rows prepare Drop to prove the gate is bypassed: the action runs all the same and
    // Asked stays empty. The kind 7 matches no action, but the triggers still fire.
    const std::vector<InteractionCase> cases = {
        {"click", InteractionType::Click, Answer::RunAtOnce, true, true, {"click"}, around, {"ctl_buy/-1"}},
        {"click while another step resolves",
         InteractionType::Click,
         Answer::Drop,
         true,
         true,
         none,
         none,
         {"ctl_buy/-1"}},
        {"click kept by the tutorial", InteractionType::Click, Answer::Keep, true, true, none, none, {"ctl_buy/-1"}},
        {"click without an action",
         InteractionType::Click,
         Answer::RunAtOnce,
         true,
         false,
         none,
         around,
         {"ctl_buy/-1"}},
        {"click without triggers",
         InteractionType::Click,
         Answer::RunAtOnce,
         false,
         true,
         {"click"},
         none,
         {"ctl_buy/-1"}},
        {"finger down while another step resolves",
         InteractionType::FingerDown,
         Answer::Drop,
         true,
         true,
         {"down"},
         around,
         none},
        {"finger up", InteractionType::FingerUp, Answer::Drop, true, true, {"up"}, around, none},
        {"finger down without triggers",
         InteractionType::FingerDown,
         Answer::RunAtOnce,
         false,
         true,
         {"down"},
         none,
         none},
        {"an unknown kind: the triggers alone", static_cast<InteractionType>(7), Answer::Drop, true, true, none, around,
         none},
    };
    for (const InteractionCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // A new fixture for each row, so that the gates asked, the kept click and the trigger
        // lines of one row do not reach the next.
        ElementFixture fixture;
        Strings ran;
        auto button = MakeBuy(fixture);
        if (c.ClickSet)
            button->SetButtonEventOnClick([&ran] { ran.push_back("click"); });
        else
            button->SetButtonEventOnClick({});
        button->SetButtonEventOnFingerDown([&ran] { ran.push_back("down"); });
        button->SetButtonEventOnFingerUp([&ran] { ran.push_back("up"); });
        button->EnableTutorialInteractionTrigger(c.Triggers);
        // Has to be set before the interaction, because the gate answers while OnInteraction runs.
        fixture.Tutorials().Given = c.Answer;

        // No pass follows: the action, the triggers and the question to the gate have all happened
        // when this call returns.
        button->OnInteraction("ctl_buy", c.Type);
        EXPECT_EQ(ran, c.Ran);
        EXPECT_EQ(fixture.TriggerLines(), c.Lines);
        EXPECT_EQ(fixture.Tutorials().Asked, c.Asked);
        // The gate holds a callback in the Keep row and in no other; a dropped click leaves
        // nothing that could run later.
        EXPECT_EQ(static_cast<bool>(fixture.Tutorials().Kept), c.Answer == Answer::Keep);
    }
}

// The click action is fixed at the moment of the click. If the kept callback looked the action up
// when it ran, the player would get the second action for a click made on the first.
TEST(ButtonElement, AKeptClickRunsTheActionThatWasSetWhenThePlayerClicked)
{
    ElementFixture fixture;
    Strings ran;
    auto button = MakeBuy(fixture, [&ran] { ran.push_back("first"); });
    fixture.Tutorials().Given = GateTutorials::Answer::Keep;
    button->OnInteraction("ctl_buy", InteractionType::Click);
    // Replaces the action while the click is waiting; neither action has run yet, which the empty
    // list confirms.
    button->SetButtonEventOnClick([&ran] { ran.push_back("second"); });
    EXPECT_TRUE(ran.empty());

    const std::function<void()> kept = fixture.Tutorials().Kept;
    ASSERT_TRUE(static_cast<bool>(kept));
    // Stands for the tutorial letting the click go on. The kept callback carries the triggers as
    // well as the action.
    kept();
    EXPECT_EQ(ran, Strings{"first"});
    // The lines cover the whole test, so exactly one pair also means that no trigger fired when
    // the click was held back.
    EXPECT_EQ(fixture.TriggerLines(), (Strings{"before Test_Controller.btn_buy", "after Test_Controller.btn_buy"}));
}

TEST(ButtonElement, AnActionMayReplaceItselfWhileItRuns)
{
    ElementFixture fixture;
    Strings ran;
    auto button = MakeBuy(fixture);
    // The action owns its note, which lives inside the stored std::function. Replacing that
    // function from within would destroy the note in mid-call if the element ran the stored object
    // itself, so it must run something that stays alive, such as a copy.
    button->SetButtonEventOnFingerDown(
        [&ran, &button, note = std::string("first")]
        {
            button->SetButtonEventOnFingerDown([&ran] { ran.push_back("second"); });
            ran.push_back(note); // the running action's own state is still there
        });
    button->OnInteraction("ctl_buy", InteractionType::FingerDown);
    // The first press runs the original action, which swaps itself out; the second press runs the
    // replacement. The swap therefore takes effect for the next interaction, not for the one in
    // progress.
    button->OnInteraction("ctl_buy", InteractionType::FingerDown);
    EXPECT_EQ(ran, (Strings{"first", "second"}));
}

TEST(ButtonElement, TracesEachInteractionWithTheFrame)
{
    Core::Testing::LogCapture log;
    ElementFixture fixture;
    // Makes the fixture's runtime the one found through the singleton, which is where the frame
    // number comes from. The result is kept in a named variable declared after the fixture, so it
    // lasts to the end of the test and is destroyed before the runtime it lends.
    const auto runtimeSlot = Core::Singleton<Engine::Runtime>::Lend(fixture.Runtime());
    // Two ticks bring the frame to 2, the number both expected lines contain; a frame that was not
    // read would be unlikely to match.
    fixture.Runtime().Tick();
    fixture.Runtime().Tick();
    auto button = MakeBuy(fixture);
    button->OnInteraction("ctl_buy", InteractionType::FingerUp);
    // A kind without a name is still traced, with its number in place of the name.
    button->OnInteraction("ctl_buy", static_cast<InteractionType>(7));
    // Counts by the common beginning first, so a doubled or extra trace line is noticed even when
    // the two exact lines below are found.
    EXPECT_EQ(log.Containing("Interaction on Button Element").size(), 2U);
    EXPECT_EQ(
        log.Containing("Interaction on Button Element with id btn_buy and interaction type FingerUp at frame 2").size(),
        1U);
    EXPECT_EQ(log.Containing("Interaction on Button Element with id btn_buy and interaction type 7 at frame 2").size(),
              1U);
}

} // namespace
} // namespace Ruvadi::UI::Framework
