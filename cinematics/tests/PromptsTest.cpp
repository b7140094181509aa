// The cutscene prompts and choices over the app's own documents: the choice panel, its option buttons and banner,
// the skip button, the tap-to-continue prompt, the two portal gestures and the outlined image.

#include "cinematics/BranchingDialogChoice.h"
#include "cinematics/CutscenePlayer.h"
#include "cinematics/api/CinematicEvents.h"
#include "cinematics/api/CutsceneInstanceContext.h"
#include "cinematics/ui/BranchingChoiceSelectNotificationUI.h"
#include "cinematics/ui/BranchingChoicesUI.h"
#include "cinematics/ui/DialogControllers.h"
#include "cinematics/ui/DialogueOptionUI.h"
#include "cinematics/ui/OpenPortalUI_CircleGesture.h"
#include "cinematics/ui/OpenPortalUI_Tap.h"
#include "cinematics/ui/SkipCinematicUI.h"
#include "cinematics/ui/TapToContinueUI.h"
#include "cinematics/ui/UIImageOutlineShaderController.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/ShaderGlobals.h"
#include "engine/Transform.h"
#include "engine/render/tests/LayoutScreenTest.h"
#include "engine/ui/Button.h"
#include "engine/ui/Finger.h"
#include "engine/ui/GestureSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutContent.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "map/api/IARManager.h"
#include "map/ar/ARCameraActor.h"
#include "map/ar/ARManager.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "state/api/IGmtManager.h"
#include "state/rules/GmtStore.h"
#include "ui/framework/UILocsHelpers.h"
#include "ui/framework/api/ITextManager.h"
#include "ui/framework/text/TextManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace Ruvadi::Cinematics::UI
{
namespace
{

using Engine::LayoutScreenTest;

// Counts the events of one channel while it lives.
template <class Event> struct Heard
{
    // Count and Last are declared before Subscription, so they are ready before the handler can
    // run and are destroyed after it. The handler captures this, so the object has to stay where
    // it was made.
    int Count = 0;
    Event Last{};
    Core::ChList Subscription = Core::StaticCh<Event>::Subscribe(
        [this](const Event& event)
        {
            ++Count;
            Last = event;
        });
};

// A text table in the manager's JSON form.
std::string Table(const std::vector<std::pair<std::string, std::string>>& rows)
{
    // Rows are joined with commas and pasted in unescaped, so keys and values must hold no quote
    // or backslash. Two rows give two objects with one comma between them, and no rows give an
    // empty ValueTable.
    std::string json = R"({"ValueTable":[)";
    for (std::size_t i = 0; i < rows.size(); ++i)
        json += (i == 0 ? "" : ",") + std::string(R"({"Key":")") + rows[i].first + R"(","Value":")" + rows[i].second +
                R"(","TextMetaData":{"Gender":0}})";
    return json + "]}";
}

// Tests written on this fixture run on every size in kPhoneScreens; the fixtures derived from it
// further down run on the first size alone.
class PromptScreens : public LayoutScreenTest
{
protected:
    // Loads a layout document, instantiates it in the test's runtime and hands the root object to
    // the component's own Attach. A null result has to be checked by the caller before use.
    template <class Component> Component* Build(const char* document, Component* (*attach)(Engine::GameObject&))
    {
        std::string error;
        const auto layout = Engine::LayoutContent::Load(*Runtime, document, &error);
        if (layout == nullptr)
        {
            // ADD_FAILURE is used because the ASSERT macros return without a value and so cannot
            // stand in a function that returns a pointer.
            ADD_FAILURE() << error;
            return nullptr;
        }
        return attach(layout->Instantiate(*Runtime));
    }
    BranchingChoicesUI* Panel() { return Build("ui/cinematics/DecideOption.layout", &BranchingChoicesUI::Attach); }
};

TEST_P(PromptScreens, ThePanelWithTwoChoicesTheBannerTheSkipButtonAndThePromptAreLegible)
{
    // The prompt shows its hint through the text tables, as in the game.
    auto texts = std::make_shared<Ruvadi::UI::Framework::Text::TextManager>();
    std::string error;
    ASSERT_TRUE(texts->AddTable("UI", Table({{"TapToContinue", "Tap to continue"}}), error)) << error;
    // The slot has to be held in a variable for as long as the tables are needed, and it is filled
    // before the prompt is built, because the prompt looks up its hint when it becomes enabled.
    auto slot = Core::Singleton<Ruvadi::UI::Framework::ITextManager>::Temp(texts);
    BranchingChoicesUI* panel = Panel();
    auto* skip = Build("ui/cinematics/SkipCinematic.layout", &SkipCinematicUI::Attach);
    auto* tap = Build("ui/cinematics/TapToContinue.layout", &TapToContinueUI::Attach);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(skip, nullptr);
    ASSERT_NE(tap, nullptr);
    const std::vector<BranchingDialogChoice> choices{{"a", 2}, {"b", 3}};
    panel->Init(choices, "gate", nullptr);
    // The index is that of the choice, not of the button: choice 0 of two sits on the third
    // button.
    panel->SetText(0, "Open the gate now");
    panel->SetText(1, "Wait for the others");
    tap->SetVisibility(true);
    auto* banner = panel->ChoiceSelectNotificationUI.Get();
    ASSERT_NE(banner, nullptr);
    banner->_notificationText.Get()->SetText("This choice will be remembered.");
    banner->Play();
    // The banner moves over several frames, so some are run before the screen is checked;
    // otherwise the check would see it where Play first put it.
    for (int i = 0; i < 12; ++i)
        Frame();
    const auto shown = CheckScreen();
    EXPECT_TRUE(shown.Report.Passed()) << shown.Describe();
    KeepPicture(shown, "CutscenePrompts");
}

TEST_P(PromptScreens, TheFlatSpeechBoxIsLegible)
{
    std::string error;
    const auto layout = Engine::LayoutContent::Load(*Runtime, "ui/cinematics/DialogBox2D.layout", &error);
    ASSERT_NE(layout, nullptr) << error;
    Engine::GameObject& canvas = layout->Instantiate(*Runtime);
    // The controller belongs on the child named Box, not on the canvas root, so this test cannot
    // go through Build, which attaches to the root.
    Engine::Transform* box = canvas.GetTransform().Find("Box");
    ASSERT_NE(box, nullptr);
    Dialog2DController* controller = Dialog2DController::Attach(box->Owner());
    ASSERT_NE(controller, nullptr);
    controller->CharacterNameText.Get()->SetText("Mirel");
    controller->UpdateDialogText("Whatever you pick, I will follow you. The watchers are waiting past the gate.");
    // No portrait is given in this test, so its image is switched off before the screen is
    // checked.
    controller->CharacterPortrait.Get()->SetEnabled(false);
    const auto shown = CheckScreen();
    EXPECT_TRUE(shown.Report.Passed()) << shown.Describe();
    KeepPicture(shown, "FlatSpeechBox");
}

INSTANTIATE_TEST_SUITE_P(Phones, PromptScreens, testing::ValuesIn(LayoutScreenTest::kPhoneScreens),
                         LayoutScreenTest::SizeName);

// An empty subclass gives the behaviour tests a suite of their own. gtest does not run a base
// fixture's TEST_P bodies again for a derived one, so the legibility tests are not repeated here.
class Prompts : public PromptScreens
{
};

// Choices are aligned to the end of the button list. With four buttons and two choices the first
// used button is 4 - 2 = 2, so choice 0 goes to button 2, choice 1 to button 3, and buttons 0 and
// 1 are switched off.
TEST_P(Prompts, TwoChoicesOnFourButtonsFillTheLastTwo)
{
    BranchingChoicesUI* panel = Panel();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->_dialogueOptionUI.size(), 4u);
    const std::vector<BranchingDialogChoice> choices{{"a", 2}, {"b", 3}};
    panel->Init(choices, "gate", nullptr);
    panel->SetText(0, "First");
    EXPECT_FALSE(panel->_dialogueOptionUI[0].Get()->Owner().ActiveSelf());
    EXPECT_FALSE(panel->_dialogueOptionUI[1].Get()->Owner().ActiveSelf());
    EXPECT_TRUE(panel->_dialogueOptionUI[2].Get()->Owner().ActiveSelf());
    EXPECT_EQ(panel->_dialogueOptionUI[2].Get()->Text(), "First") << "choice 0 sits on button 2";
    // The option's object takes the choice's id as its name, which lets a test tell which choice
    // landed on which button.
    EXPECT_EQ(panel->_dialogueOptionUI[2].Get()->Owner().Name(), "a");
    EXPECT_EQ(panel->_dialogueOptionUI[3].Get()->Owner().Name(), "b");
    EXPECT_EQ(panel->FirstChoiceIndex(), 2);
}

// The shown count is capped at the number of buttons. Five choices on four buttons show 4,
// starting at button 4 - 4 = 0, so "a" to "d" are placed and the fifth, "e", has no option at all.
TEST_P(Prompts, MoreChoicesThanButtonsShowAsManyAsThereAreButtons)
{
    BranchingChoicesUI* panel = Panel();
    ASSERT_NE(panel, nullptr);
    const std::vector<BranchingDialogChoice> choices{{"a", 1}, {"b", 1}, {"c", 1}, {"d", 1}, {"e", 1}};
    panel->Init(choices, "crowded", nullptr);
    EXPECT_EQ(panel->ShownChoices(), 4);
    EXPECT_EQ(panel->FirstChoiceIndex(), 0);
    // Asking for a choice that did not fit gives null rather than the last button, so callers must
    // check the result.
    EXPECT_EQ(panel->OptionFor(4), nullptr);
    EXPECT_EQ(panel->_dialogueOptionUI[3].Get()->Owner().Name(), "d");
}

// A panel is initialised again for a later playback, and its buttons are reused. The second Init
// has to replace the context and must not add a second press handler: a stacked one would make the
// count below 2 and could record into the first context.
TEST_P(Prompts, AReusedOptionRecordsOnePickIntoTheLatestPlaybacksContext)
{
    BranchingChoicesUI* panel = Panel();
    ASSERT_NE(panel, nullptr);
    const std::vector<BranchingDialogChoice> choices{{"a", 2}, {"b", 3}};
    auto first = std::make_shared<CutsceneInstanceContext>();
    auto second = std::make_shared<CutsceneInstanceContext>();
    // Only the second context is marked complete, so the flag carried by the event shows which of
    // the two the option consulted.
    second->CinematicComplete = true;
    panel->Init(choices, "gate", first);
    panel->Init(choices, "gate", second);
    Heard<EvtChoicesPressed> pressed;
    // OptionFor takes the choice index, so 1 is "b", which sits on button 3. The event reports the
    // same index, 1, and not the button's.
    panel->OptionFor(1)->_button.Get()->Press();
    EXPECT_EQ(pressed.Count, 1);
    EXPECT_EQ(pressed.Last.ChoiceIdx, 1);
    EXPECT_TRUE(pressed.Last.CineCompleted);
    EXPECT_TRUE(first->ChoicesSelected().empty());
    ASSERT_EQ(second->ChoicesSelected().size(), 1u);
    // A recorded pick pairs the key given to Init with the id of the chosen option.
    EXPECT_EQ(second->ChoicesSelected()[0], (ChoiceSelected{"gate", "b"}));
}

TEST_P(Prompts, AnOptionWhosePlaybackHasGoneStillSendsItsPick)
{
    BranchingChoicesUI* panel = Panel();
    ASSERT_NE(panel, nullptr);
    const std::vector<BranchingDialogChoice> choices{{"a", 2}};
    auto gone = std::make_shared<CutsceneInstanceContext>();
    panel->Init(choices, "gate", gone);
    // The test gives up its pointer before the press. The pick must still be sent without relying
    // on a live playback, and its completed flag then reads false.
    gone.reset();
    Heard<EvtChoicesPressed> pressed;
    panel->OptionFor(0)->_button.Get()->Press();
    EXPECT_EQ(pressed.Count, 1);
    EXPECT_FALSE(pressed.Last.CineCompleted);
}

TEST_P(Prompts, TheSkipButtonAndThePromptReportTheirPresses)
{
    auto* skip = Build("ui/cinematics/SkipCinematic.layout", &SkipCinematicUI::Attach);
    auto* tap = Build("ui/cinematics/TapToContinue.layout", &TapToContinueUI::Attach);
    ASSERT_NE(skip, nullptr);
    ASSERT_NE(tap, nullptr);
    Heard<EvtSkipCinematicPressed> skipped;
    Heard<EvtTapToContinuePressed> tapped;
    Frame(); // the skip button's handler is added when it starts
    skip->_skipButton.Get()->Press();
    tap->_inputButton.Get()->Press();
    EXPECT_EQ(skipped.Count, 1);
    EXPECT_EQ(tapped.Count, 1);
    // Both are hidden only after their presses have been counted, so the press further down tests
    // the hidden prompt alone.
    tap->SetVisibility(false);
    skip->SetVisibility(false);
    EXPECT_FALSE(tap->IsVisible());
    EXPECT_FALSE(skip->IsVisible());
    // Press is called directly on the button, so it is the hidden state that must stop the event,
    // not the lack of a visible target for a finger.
    tap->_inputButton.Get()->Press();
    EXPECT_EQ(tapped.Count, 1) << "a hidden prompt takes no tap";
}

TEST_P(Prompts, ThePromptShowsTheDefaultHintEveryTimeItIsEnabled)
{
    auto texts = std::make_shared<Ruvadi::UI::Framework::Text::TextManager>();
    std::string error;
    ASSERT_TRUE(texts->AddTable("UI", Table({{"TapToContinue", "Tap to continue"}, {"other", "Other hint"}}), error))
        << error;
    // The text manager goes in before the prompt is built, since the first expectation reads the
    // hint that was filled in when the prompt came up.
    auto slot = Core::Singleton<Ruvadi::UI::Framework::ITextManager>::Temp(texts);
    auto* tap = Build("ui/cinematics/TapToContinue.layout", &TapToContinueUI::Attach);
    ASSERT_NE(tap, nullptr);
    // The label is looked up again on each call, so the expectations read the text as it is now
    // and not a copy from the start.
    const auto shown = [tap]
    {
        return tap->_textRectTransform.Get()->Owner().GetComponent<Engine::Text>()->GetText();
    };
    EXPECT_EQ(shown(), "Tap to continue");
    // The key is the table name, a dot and the row key, so this finds the row "other" in the table
    // "UI".
    tap->SetText("UI.other");
    EXPECT_EQ(shown(), "Other hint");
    // Switching the object off and on runs the enable step again, which puts the default hint back
    // over the one set before. Code that wants its own hint has to set it after enabling the
    // prompt.
    tap->Owner().SetActive(false);
    tap->Owner().SetActive(true);
    EXPECT_EQ(shown(), "Tap to continue");
}

// Counts what the road hears of the prompts.
struct PromptsHeard final : ICutscenePlayerObserver
{
    void OnSegmentStart(const CutscenePlayer&, int, float) override {}
    void OnActionState(const CutscenePlayer&, const AbstractActorInstance&, const AbstractActionInstance&, ActionState,
                       float) override
    {
    }
    void OnTapPromptShown() override { ++Shown; }
    int Shown = 0;
};

// The prompt's visibility is compared from one frame's end to the next, and only a change from off
// screen to on screen is reported. Toggling it between two frames therefore counts for nothing,
// while a frame spent hidden makes the next showing count.
TEST_P(Prompts, TheRoadHearsOfAPromptEachTimeItHasComeOnScreenByTheFramesEnd)
{
    PromptsHeard road;
    // The observer is set on the class and not on one player, and it points at a local of this
    // test, so it has to be cleared before the test ends.
    CutscenePlayer::SetObserver(&road);
    auto* tap = Build("ui/cinematics/TapToContinue.layout", &TapToContinueUI::Attach);
    ASSERT_NE(tap, nullptr);
    Frame();
    EXPECT_EQ(road.Shown, 1) << "made on screen";
    Frame();
    EXPECT_EQ(road.Shown, 1) << "still on screen is nothing new";
    // No frame runs between these two calls, so the frame's end finds the prompt on screen just as
    // it was before.
    tap->SetVisibility(false);
    tap->SetVisibility(true);
    Frame();
    EXPECT_EQ(road.Shown, 1) << "hidden and shown again within a frame was never off screen";
    // Here a frame does end while the prompt is hidden, which is what turns the next showing into
    // the second report.
    tap->SetVisibility(false);
    Frame();
    tap->SetVisibility(true);
    Frame();
    EXPECT_EQ(road.Shown, 2);
    // Deactivating the object must count as leaving the screen too, although SetVisibility is not
    // called.
    tap->Owner().SetActive(false);
    Frame();
    tap->Owner().SetActive(true);
    Frame();
    EXPECT_EQ(road.Shown, 3) << "its object switched off and on again";

    auto* hidden = Build("ui/cinematics/TapToContinue.layout", &TapToContinueUI::Attach);
    ASSERT_NE(hidden, nullptr);
    // Hidden before its first frame ends, the prompt has never been on screen at a frame's end, so
    // the count stays at 3.
    hidden->SetVisibility(false);
    Frame();
    EXPECT_EQ(road.Shown, 3) << "a prompt made hidden, as the dialogue makes it, was not shown";
    // Clears the pointer to the local observer, which would otherwise dangle for the tests that
    // run afterwards.
    CutscenePlayer::SetObserver(nullptr);
}

// Both overrides place by the local position: the pivot lands on the point whatever the anchors are (the hint is
// anchored at the bottom, the group at the middle).
TEST_P(Prompts, ThePositionOverridesSetTheLocalPosition)
{
    auto* tap = Build("ui/cinematics/TapToContinue.layout", &TapToContinueUI::Attach);
    BranchingChoicesUI* panel = Panel();
    ASSERT_NE(tap, nullptr);
    ASSERT_NE(panel, nullptr);
    tap->OverrideTextPosition(40.0f, -300.0f);
    panel->OverrideChoiceRectTransformPosition(-20.0f, 150.0f);
    // A frame runs before the check, so the positions must also hold once the layout has been
    // updated.
    Frame();
    EXPECT_EQ(tap->_textRectTransform.Get()->Owner().GetTransform().LocalPosition,
              (Engine::Vector3{40.0f, -300.0f, 0.0f}));
    EXPECT_EQ(panel->_choicesRectTransform.Get()->Owner().GetTransform().LocalPosition,
              (Engine::Vector3{-20.0f, 150.0f, 0.0f}));
}

// The circle gesture, driven by fingers around the portal's point.
class Circle : public Prompts
{
protected:
    void SetUp() override
    {
        Prompts::SetUp();
        m_portal = &Runtime->CreateObject("Portal").AddComponent<OpenPortalUI_CircleGesture>();
        // The threshold is in degrees: 1800 is five full turns of 360.
        m_portal->Initialize(1800.0f);
    }
    // Turns one finger about the portal's point by degrees (counter-clockwise positive), in steps of 30°.
    void Turn(float degrees)
    {
        auto& gestures = Runtime->Extension<Engine::GestureSystem>();
        // The centre is read from the portal, so the finger circles the very point about which the
        // portal measures its angle.
        const Engine::Vector2 centre = m_portal->ScreenMiddle();
        const float step = degrees > 0.0f ? 30.0f : -30.0f;
        // The counter carries the sign of the turn, so magnitudes are compared. The 0.01 margin
        // keeps float rounding from adding a step: 360 degrees takes 12 steps, and -360 takes 12
        // the other way.
        for (float done = 0.0f; std::fabs(done) < std::fabs(degrees) - 0.01f; done += step)
        {
            Engine::Finger finger;
            const float from = (m_angle)*std::numbers::pi_v<float> / 180.0f;
            // The angle is a member and carries over between calls, so the next Turn starts where
            // the finger stopped and the path has no jump in it.
            m_angle += step;
            const float to = m_angle * std::numbers::pi_v<float> / 180.0f;
            // Each update carries both ends of its step. The first one goes from (300, 0) to about
            // (259.8, 150) relative to the centre, which is 30 degrees counter-clockwise.
            finger.LastScreenPosition = centre + Engine::Vector2{300.0f * std::cos(from), 300.0f * std::sin(from)};
            finger.ScreenPosition = centre + Engine::Vector2{300.0f * std::cos(to), 300.0f * std::sin(to)};
            // The update event is raised by hand, so no touch input is needed and the size of each
            // step is exact.
            gestures.OnFingerUpdate().Invoke(finger);
            Frame();
        }
    }

    OpenPortalUI_CircleGesture* m_portal = nullptr;
    float m_angle = 0.0f;
};

// The portal adds up signed angles and compares the size of the sum with the threshold, so five
// turns either way will do, and it reports completion once.
TEST_P(Circle, FiveTurnsEitherWayOpenThePortalOnce)
{
    for (const float way : {1800.0f, -1800.0f})
    {
        Heard<EvtOpenPortalCompleted> opened;
        // Starts the portal afresh for each direction. Without it the second pass would begin with
        // the completed turns of the first.
        m_portal->Initialize(1800.0f);
        // Goes to 1770 degrees, or -1770 on the second pass, in 59 steps; the single step that
        // follows reaches the threshold exactly.
        Turn(way - (way > 0 ? 30.0f : -30.0f));
        EXPECT_EQ(opened.Count, 0) << "one step short of " << way;
        Turn(way > 0 ? 30.0f : -30.0f);
        EXPECT_EQ(opened.Count, 1) << way;
        EXPECT_NEAR(m_portal->CurAngleCompleted(), way, 0.5f);
        Turn(way > 0 ? 360.0f : -360.0f);
        EXPECT_EQ(opened.Count, 1) << "circling on past the threshold opens nothing more";
    }
}

// Thirty steps forward and thirty back sum to zero. A portal that added up distance travelled,
// whatever its direction, would reach 1800 here and open.
TEST_P(Circle, HalfTheTurnsThereAndBackLeaveNothing)
{
    Heard<EvtOpenPortalCompleted> opened;
    Turn(900.0f);
    Turn(-900.0f);
    EXPECT_NEAR(m_portal->CurAngleCompleted(), 0.0f, 0.5f);
    EXPECT_EQ(opened.Count, 0);
}

// The finger's effect follows it in front of the AR camera, and no longer once that camera has gone.
TEST_P(Circle, TheEffectFollowsTheFingerInFrontOfTheARCameraUntilTheCameraGoes)
{
    // The AR manager's slot is held for the whole test, because the portal has to find the camera
    // while the finger turns.
    const auto ar = Core::Singleton<Map::IARManager>::Temp(std::make_shared<Map::AR::ARManager>(*Runtime));
    Map::AR::ARCameraActor& camera = Core::Singleton<Map::IARManager>::Require().CreateARCamera(false);
    Engine::GameObject& effect = Runtime->CreateObject("FingerDownVFX");
    m_portal->FingerDownVFX = &effect;
    m_portal->Initialize(1800.0f);
    Turn(30.0f);
    EXPECT_NE(effect.GetTransform().Position(), Engine::Vector3{}) << "a unit in front of the camera";

    Runtime->Destroy(camera.Owner());
    Frame();
    // The effect is put back at the origin after the camera has gone, so a later move by the
    // portal would show in the check below.
    effect.GetTransform().LocalPosition = Engine::Vector3{};
    Turn(30.0f);
    EXPECT_EQ(effect.GetTransform().Position(), Engine::Vector3{}) << "the camera gone is not read";
    // The steps of 30 degrees before and after the camera's end add up to 60, so losing the camera
    // stops the effect but not the gesture.
    EXPECT_NEAR(m_portal->CurAngleCompleted(), 60.0f, 0.5f) << "the turns still count";
}

TEST_P(Prompts, TheTapPortalOpensOnTheFirstTapOnly)
{
    auto& portal = Runtime->CreateObject("Portal").AddComponent<OpenPortalUI_Tap>();
    // An angle is passed as for the circle, yet a single tap completes this portal.
    portal.Initialize(360.0f);
    Heard<EvtOpenPortalCompleted> opened;
    auto& gestures = Runtime->Extension<Engine::GestureSystem>();
    gestures.OnFingerDown().Invoke(Engine::Finger{});
    // The second tap comes after completion and must not send the event again.
    gestures.OnFingerDown().Invoke(Engine::Finger{});
    EXPECT_EQ(opened.Count, 1);
    EXPECT_TRUE(portal.IsComplete());
    // The gesture system outlives the portal, so the tap after the portal's destruction must not
    // call a handler on an object that no longer exists.
    Runtime->Destroy(portal.Owner());
    Frame();
    gestures.OnFingerDown().Invoke(Engine::Finger{});
    EXPECT_EQ(opened.Count, 1);
}

// The banner's texts, from a text table and the templates.
class Banner : public Prompts
{
protected:
    // The base set-up runs first because it provides the runtime. The templates and tables are put
    // in place before the panel is built, so the banner finds them from the start.
    void SetUp() override
    {
        Prompts::SetUp();
        m_gold.MutablePlayerVaultItem().RefViId = "gold";
        m_gem.MutablePlayerVaultItem().RefViId = "gem";
        std::vector<Protos::Gmt::RuvadiGMTProto> templates;
        // Template ids get the prefix "RB_", while the tests ask the banner for the bare id: "two"
        // is stored as "RB_two".
        auto box = [&templates](const char* id, std::vector<const Protos::Inventory::RuvadiInventoryItemProto*> items)
        {
            Protos::Gmt::RuvadiGMTProto made;
            made.TemplateId = std::string("RB_") + id;
            for (const auto* item : items)
                made.MutableRewardBox().Items.emplace_back().SetItem(*item);
            templates.push_back(std::move(made));
        };
        // The order of items matters: the first test expects gold before gem in the text.
        box("two", {&m_gold, &m_gem});
        box("one", {&m_gem});
        auto store = std::make_shared<State::Rules::GmtStore>();
        store->SetTemplates(std::move(templates));
        m_templatesSlot = Core::Singleton<State::IGmtManager>::Temp(store);
        std::string error;
        ASSERT_TRUE(m_texts->AddTable("Cinematic",
                                      Table({{"notif_obtain_rewards", "You obtained {0}"},
                                             {"default_character_notif_branching_dialog", "{0} noticed."},
                                             {"angry", "{0} will not forget this."}}),
                                      error))
            << error;
        const std::string goldKey = Ruvadi::UI::Framework::UILocsHelpers::GetNameLocsKey(&m_gold);
        const std::string gemKey = Ruvadi::UI::Framework::UILocsHelpers::GetNameLocsKey(&m_gem);
        // A name key is split at its first dot into table and row, as "T.k" would give row "k" of
        // table "T". The position found in the gold key is used for the gem key as well, so both
        // keys need the same table name.
        const auto dot = goldKey.find('.');
        ASSERT_NE(dot, std::string::npos) << goldKey;
        ASSERT_TRUE(m_texts->AddTable(
            goldKey.substr(0, dot), Table({{goldKey.substr(dot + 1), "Gold"}, {gemKey.substr(dot + 1), "<b>Gem</b>"}}),
            error))
            << error;
        BranchingChoicesUI* panel = Panel();
        ASSERT_NE(panel, nullptr);
        Shown = panel->ChoiceSelectNotificationUI.Get();
        ASSERT_NE(Shown, nullptr);
    }

    Protos::Inventory::RuvadiInventoryItemProto m_gold;
    Protos::Inventory::RuvadiInventoryItemProto m_gem;
    // Declared before its slot, because members are initialised in order and the slot's
    // initialiser passes this pointer on. The text manager is therefore in place before SetUp
    // runs.
    std::shared_ptr<Ruvadi::UI::Framework::Text::TextManager> m_texts =
        std::make_shared<Ruvadi::UI::Framework::Text::TextManager>();
    Core::Singleton<Ruvadi::UI::Framework::ITextManager>::Restore m_textsSlot =
        Core::Singleton<Ruvadi::UI::Framework::ITextManager>::Temp(m_texts);
    // Filled in SetUp, not here, since the store needs its templates first.
    Core::Singleton<State::IGmtManager>::Restore m_templatesSlot;
    BranchingChoiceSelectNotificationUI* Shown = nullptr;
};

TEST_P(Banner, ARewardBoxNamesItsItemsInOrderAndTheirTagsStayText)
{
    Shown->SetRewardNotificationText(0, "two");
    EXPECT_EQ(Shown->Text(), "You obtained Gold, <b>Gem</b>");
    Shown->SetRewardNotificationText(0, "one");
    EXPECT_EQ(Shown->Text(), "You obtained <b>Gem</b>");
    // An id without a box returns early, so the text of the last box stays rather than being
    // blanked.
    Shown->SetRewardNotificationText(0, "missing");
    EXPECT_EQ(Shown->Text(), "You obtained <b>Gem</b>") << "no box changes nothing";
}

TEST_P(Banner, ACrucialDecisionUsesTheDefaultTextForAnEmptyKeyAndKeepsItsTextForAnUnknownOne)
{
    Shown->SetCharacterNotificationText("", "");
    EXPECT_EQ(Shown->Text(), "{0} noticed.") << "without a hero the template shows as it is";
    Shown->SetCharacterNotificationText("no_such_key", "");
    EXPECT_EQ(Shown->Text(), "{0} noticed.");
    // This hero id resolves to no name, so the placeholder is replaced with nothing and the space
    // after it is left at the front.
    Shown->SetCharacterNotificationText("angry", "hero_without_name");
    EXPECT_EQ(Shown->Text(), " will not forget this.") << "an unresolved hero name is empty";
}

TEST_P(Banner, PlaySlidesTheBannerInThenOutThenHidesIt)
{
    Shown->Play();
    EXPECT_TRUE(Shown->_bannerRect.Get()->ActiveSelf());
    // The cap of 90 frames makes a banner that never finishes fail the check below instead of
    // hanging the test.
    for (int i = 0; i < 90 && Shown->IsPlaying(); ++i)
        Frame();
    EXPECT_FALSE(Shown->IsPlaying());
    EXPECT_FALSE(Shown->_bannerRect.Get()->ActiveSelf());
}

// gtest ties an instantiation to one suite, so each derived fixture needs its own line; the one
// for PromptScreens does not cover them.
INSTANTIATE_TEST_SUITE_P(OnePhone, Prompts, testing::Values(LayoutScreenTest::kPhoneScreens[0]),
                         LayoutScreenTest::SizeName);
INSTANTIATE_TEST_SUITE_P(OnePhone, Circle, testing::Values(LayoutScreenTest::kPhoneScreens[0]),
                         LayoutScreenTest::SizeName);
INSTANTIATE_TEST_SUITE_P(OnePhone, Banner, testing::Values(LayoutScreenTest::kPhoneScreens[0]),
                         LayoutScreenTest::SizeName);

// These tests need a runtime but no laid-out screen, so they skip the phone sizes altogether.
class Outline : public Engine::TestRuntime
{
};

TEST_F(Outline, AWritableControllerWritesItsOwnCopyAndAReadOnlyOneOnlyReads)
{
    auto base = std::make_shared<Engine::Material>("outlined");
    base->SetFloat("_Distance", 3.0f);
    auto& object = Runtime->CreateObject("Image");
    auto& image = object.AddComponent<Engine::Image>();
    auto& writable = object.AddComponent<UIImageOutlineShaderController>();
    // The keywords are global shader state and are switched on by adding the component, before a
    // material has been given.
    EXPECT_TRUE(Runtime->Extension<Engine::ShaderGlobals>().IsKeywordEnabled("_DSHADOW_ON"));
    EXPECT_TRUE(Runtime->Extension<Engine::ShaderGlobals>().IsKeywordEnabled("_HARDOUTLINE"));
    // Set before InitMaterial, which is where the choice is made between copying the material and
    // sharing it.
    writable._isWritable = true;
    writable.InitMaterial(base);
    ASSERT_NE(writable.Material(), nullptr);
    EXPECT_NE(writable.Material(), base);
    // The copy also has to reach the image, or the writes that follow would change nothing on
    // screen.
    EXPECT_EQ(image.GetMaterial(), writable.Material());
    writable.OutlineWidth(2.0f);
    writable.ShadowOffsetX(5.0f);
    EXPECT_FLOAT_EQ(writable.Material()->GetFloat("_InnerDistance"), 2.0f);
    EXPECT_FLOAT_EQ(writable.BaseShadowOffsetX(), 5.0f);
    // Other images may share the base material, so the writes must land in the copy: the base
    // keeps its 3 while the copy's shadow offset reads 5.
    EXPECT_FLOAT_EQ(base->GetFloat("_Distance"), 3.0f) << "the base material is left alone";
    // Dispose drops the copy and takes it off the image too, so the image is not left with a
    // material that its controller has given up.
    writable.Dispose();
    EXPECT_EQ(writable.Material(), nullptr);
    EXPECT_EQ(image.GetMaterial(), nullptr);

    auto& other = Runtime->CreateObject("Other");
    other.AddComponent<Engine::Image>();
    auto& readOnly = other.AddComponent<UIImageOutlineShaderController>();
    // The writable flag is left at its default here, so the controller shares the base itself. The
    // write of 9 is then ignored, and the offset still reads the base's _Distance of 3.
    readOnly.InitMaterial(base);
    readOnly.ShadowOffsetX(9.0f);
    EXPECT_EQ(readOnly.Material(), base);
    EXPECT_FLOAT_EQ(readOnly.BaseShadowOffsetX(), 3.0f);
}

} // namespace
} // namespace Ruvadi::Cinematics::UI
