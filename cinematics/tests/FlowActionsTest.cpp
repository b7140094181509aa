// The actions that steer a playback: the end of the whole cutscene and the skip button offered for a while.

#include "cinematics/CutsceneKinds.h"
#include "cinematics/CutscenePlayer.h"
#include "cinematics/EndCutsceneAction.h"
#include "cinematics/FlowActionKinds.h"
#include "cinematics/HeroicChoiceAction.h"
#include "cinematics/ShowSkipCinematicUIAction.h"
#include "cinematics/api/CinematicEvents.h"
#include "cinematics/tests/CutsceneTestKit.h"
#include "core/StaticCh.h"
#include "core/tests/LogCapture.h"
#include "engine/ManualClock.h"
#include "engine/ObjectTemplate.h"
#include "ui/framework/api/IUIControl.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Cinematics
{
namespace
{

using Testing::CutsceneBuilder;

// Drives a real runtime by hand, frame by frame. The member order matters: the runtime needs the
// clock, and the loop component lives on an object of the runtime. The loop stands in as the
// update manager while m_loopSwap lives; as a later member, m_loopSwap is destroyed before the
// runtime and the clock.
class FlowActionsTest : public testing::Test
{
protected:
    // Plays whole frames of 1/30 second. The clock moves before the runtime ticks, so the tick
    // already sees the new time, and the update loop passes last with the same step.
    void Frames(int count)
    {
        for (; count > 0; --count)
        {
            m_clock->Advance(1.0 / 30.0);
            m_runtime.Tick();
            m_loop.Pass(1.0f / 30.0f);
        }
    }
    // Puts the action on an object of its own below the actor's object. The segment id is set
    // before the actor receives the action, so the actor does not take it with a default segment.
    template <class T> T& AddAction(AbstractActor& actor, const std::string& name, int segment)
    {
        auto& object = m_runtime.CreateObject(name);
        object.GetTransform().SetParent(&actor.Owner().GetTransform());
        auto& action = object.AddComponent<T>();
        action.SegmentId(segment);
        actor.AddAction(action);
        return action;
    }
    // Sends on the static channel, so a press reaches whoever is subscribed at that moment and
    // needs no player or instance to address.
    static void PressSkip() { Core::StaticCh<EvtSkipCinematicPressed>::Send(EvtSkipCinematicPressed{}); }

    Core::Testing::LogCapture m_log;
    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime m_runtime{m_clock, Testing::NoFirstScene(), Engine::DeviceInfo{}};
    Testing::TestFrameLoop& m_loop = m_runtime.CreateObject("loop").AddComponent<Testing::TestFrameLoop>();
    Core::Singleton<Core::IUpdateManager>::Restore m_loopSwap = Core::Singleton<Core::IUpdateManager>::Temp(m_loop);
    CutsceneBuilder m_cine{m_runtime};
};

// Plays through a real CutscenePlayer. An end action at relative frame 5 of segment 1 must finish
// the playback, although a second segment is defined.
TEST_F(FlowActionsTest, EndCutsceneInSegmentOneOfTwoEndsThePlayback)
{
    auto& actor = m_cine.Actor("A");
    m_cine.Cutscene.DefaultNextId = 1;
    m_cine.Cutscene.Segments = {{1, "one", 0, 2}, {2, "two", 1, 0}};
    // Hold reaches to frame 1000, far past the 30 frames the loop below allows, so segment 1
    // cannot simply run out and complete the playback by itself.
    m_cine.Action(actor, "Hold", 1, 0, 1000.0f);
    auto& end = AddAction<EndCutsceneAction>(actor, "End", 1);
    end.RelStartFrame(5);
    auto& later = m_cine.Action(actor, "Later", 2, 0, 3.0f);
    // A counter, not a flag: a completion reported twice within one frame would read 2 and fail
    // the test.
    int completed = 0;
    int segmentsSeen = 0;
    auto player = CutscenePlayer::Create(m_cine.Cutscene, {}, nullptr);
    player->AddOnPlayComplete([&completed](ICinematicPlayer&) { ++completed; });
    // The limit of 30 frames keeps a playback that does not end from hanging the test; completed
    // then stays 0 and the check below fails.
    for (int frame = 0; frame < 30 && completed == 0; ++frame)
    {
        Frames(1);
        // Keeps the highest segment id sampled after each frame, so a visit to segment 2 still
        // shows after the playback has moved on. A visit that begins and ends within one frame
        // would escape this; the steps recorded by Later cover that case.
        segmentsSeen = std::max(segmentsSeen, player->SegmentId());
    }
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(segmentsSeen, 1);
    EXPECT_TRUE(later.Steps.empty()) << "segment 2 never starts";
    player->Dispose();
}

// Steps one skip action's instance directly, without a player. The test context takes the player's
// place and records in EndedSegments which segments the action asked to end.
class SkipButtonTest : public FlowActionsTest
{
protected:
    void SetUp() override
    {
        auto& button = m_runtime.CreateObject("SkipTemplate");
        // The template is inactive, so the button that the tests find active must have been
        // switched on by the action.
        button.SetActive(false);
        m_actor = &m_cine.Actor("A");
        m_skip = &AddAction<ShowSkipCinematicUIAction>(*m_actor, "Skip", 0);
        m_skip->_duration = 60;
        m_skip->_skipCinematicUIPrefab = &button;
        m_dest = std::make_unique<Testing::PlainActorInstance>(*m_actor);
        m_instance = m_skip->InstantiateAction();
        // The instance gets its context here, before the first Step; a later press is recorded in
        // that context.
        m_instance->Fixup(m_context);
    }
    // Frames are passed in directly, so a test may jump from 10 to 50 without playing what lies
    // between.
    ActionState Step(float frame) { return Testing::Step(*m_instance, *m_dest, frame); }

    AbstractActor* m_actor = nullptr;
    ShowSkipCinematicUIAction* m_skip = nullptr;
    // Declared ahead of m_instance, so the context outlives the instance that was fixed up with
    // it.
    Testing::TestPlaybackContext m_context{/*simulation=*/true};
    std::unique_ptr<Testing::PlainActorInstance> m_dest;
    std::unique_ptr<AbstractActionInstance> m_instance;
};

TEST_F(SkipButtonTest, OffersTheButtonFromItsFirstStepForItsDuration)
{
    // The first step comes at frame 10, not 0, which shows that the duration counts from the first
    // step: 10 + 60 = 70 is the last frame of the offer.
    EXPECT_EQ(Step(10.0f), ActionState::Running);
    Engine::GameObject* shown = m_skip->SkipCinematicUI();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->ActiveSelf());
    EXPECT_EQ(shown->GetTransform().Parent(), &m_actor->Owner().GetTransform()) << "a simulation's parent";
    EXPECT_EQ(Step(50.0f), ActionState::Running);
    EXPECT_EQ(Step(70.0f), ActionState::Running) << "frame 70 is not past 10 + 60";
    EXPECT_NE(m_skip->SkipCinematicUI(), nullptr);
    // Half a frame past 70 is enough to end the offer, and the button goes in that same step.
    EXPECT_EQ(Step(70.5f), ActionState::Done);
    EXPECT_EQ(m_skip->SkipCinematicUI(), nullptr);
    PressSkip();
    EXPECT_TRUE(m_context.EndedSegments.empty()) << "the button is gone with its subscription";
}

// No step follows the press, so the request to end must come from the event itself and not from
// the next frame.
TEST_F(SkipButtonTest, APressEndsThePlayback)
{
    EXPECT_EQ(Step(10.0f), ActionState::Running);
    EXPECT_EQ(Step(50.0f), ActionState::Running);
    PressSkip();
    // Exactly one entry: a single press asks once. The 0 equals the segment id the action was
    // given in SetUp.
    EXPECT_EQ(m_context.EndedSegments, std::vector<int>{0});
}

TEST_F(SkipButtonTest, ADisposedInstanceTakesTheButtonAndItsSubscriptionAlong)
{
    EXPECT_EQ(Step(0.0f), ActionState::Running);
    ASSERT_NE(m_skip->SkipCinematicUI(), nullptr);
    // Disposed in the middle of the offer, with the 60 frames still to run, so the cleanup cannot
    // come from the duration running out.
    m_instance->Dispose();
    EXPECT_EQ(m_skip->SkipCinematicUI(), nullptr);
    PressSkip();
    EXPECT_TRUE(m_context.EndedSegments.empty()) << "a press after the playback went reaches nothing";
}

TEST_F(SkipButtonTest, OnCutsceneSavedClearsTheButton)
{
    EXPECT_EQ(Step(0.0f), ActionState::Running);
    // The call goes to the action, not to the instance that was stepped, and still has to remove
    // the button and end the reaction to a press.
    m_skip->OnCutsceneSaved();
    EXPECT_EQ(m_skip->SkipCinematicUI(), nullptr);
    PressSkip();
    EXPECT_TRUE(m_context.EndedSegments.empty());
}

// Builds actions by kind name from JSON. Each call gets a fresh object, so a refused action cannot
// affect the next case.
TEST(FlowActionKinds, ReadTheirFieldsAndRefuseOthers)
{
    Engine::Runtime runtime(std::make_shared<Engine::ManualClock>(), Testing::NoFirstScene(), Engine::DeviceInfo{});
    CutsceneKinds kinds;
    ASSERT_TRUE(AddFlowActionKinds(kinds, nullptr));
    EXPECT_FALSE(AddFlowActionKinds(kinds, nullptr)) << "a name is registered once";
    const KindReadScope scope{};
    auto& skipObject = runtime.CreateObject("skip");
    auto skip = kinds.MakeAction("ShowSkipCinematicUIAction", skipObject, nlohmann::json{{"duration", 60}}, scope);
    ASSERT_TRUE(skip);
    EXPECT_EQ(dynamic_cast<ShowSkipCinematicUIAction*>(skip.Value())->_duration, 60);
    auto& badObject = runtime.CreateObject("bad");
    // The field name is known here; the value is what gets refused, since a duration of -1 is out
    // of range.
    EXPECT_FALSE(kinds.MakeAction("ShowSkipCinematicUIAction", badObject, nlohmann::json{{"duration", -1}}, scope));
    auto& endObject = runtime.CreateObject("end");
    EXPECT_TRUE(kinds.MakeAction("EndCutsceneAction", endObject, nlohmann::json::object(), scope));
    auto& extraObject = runtime.CreateObject("extra");
    // The same kind was accepted above with an empty object, so it is the extra field that makes
    // this fail: a field the kind does not have is an error and is not skipped silently.
    EXPECT_FALSE(kinds.MakeAction("EndCutsceneAction", extraObject, nlohmann::json{{"duration", 1}}, scope));
}

} // namespace
} // namespace Ruvadi::Cinematics

namespace Ruvadi::Cinematics
{
namespace
{

// A control that counts its registrations.
class CountingControl final : public Engine::Component, public Ruvadi::UI::Framework::IUIControl
{
public:
    void Dispose() override {}
    [[nodiscard]] std::string OriginalId() override { return "choice"; }
    [[nodiscard]] std::string Id() const override { return "choice"; }
    void SetId(std::string) override {}
    [[nodiscard]] Ruvadi::UI::Framework::UIControlType UIType() const override
    {
        return Ruvadi::UI::Framework::UIControlType::Default;
    }
    // Succeeds on each call and just counts, so a second registration shows up as 2 instead of
    // being hidden.
    Core::Result<void> Register(bool) override
    {
        ++Registered;
        return Core::Result<void>::Ok();
    }
    void Unregister() override { ++Unregistered; }
    // Derived from the two counters: 1 against 0 is registered, 1 against 1 is not.
    [[nodiscard]] bool IsRegistered() const override { return Registered > Unregistered; }
    void OverrideSetEnabled(bool, bool, bool, const std::string&) override {}
    void OverrideSetActive(bool, bool) override {}
    int Registered = 0;
    int Unregistered = 0;
};

// Steps a choice action outside a simulation, with a playback root for the screen to hang under
// but no background camera.
class HeroicChoiceTest : public FlowActionsTest
{
protected:
    void SetUp() override
    {
        m_root = &m_runtime.CreateObject("PlaybackRoot");
        m_context = std::make_unique<Testing::TestPlaybackContext>(/*simulation=*/false, &m_root->GetTransform());
        m_actor = &m_cine.Actor("A");
        m_choice = &AddAction<HeroicChoiceAction>(*m_actor, "Choice", 0);
        // The factory runs when the template is instantiated, not here. m_controls therefore stays
        // empty until a screen is really built, which the simulation test relies on.
        m_choice->_uiPrefab =
            std::make_shared<Engine::ObjectTemplate>("HeroicChoiceScreen",
                                                     [this](Engine::Runtime& runtime) -> Engine::GameObject&
                                                     {
                                                         auto& screen = runtime.CreateObject("HeroicChoiceScreen");
                                                         auto& hidden = runtime.CreateObject("Hidden");
                                                         hidden.GetTransform().SetParent(&screen.GetTransform());
                                                         // Inactive on purpose: a search of the screen that
                                                         // skips inactive children would miss this control.
                                                         hidden.SetActive(false);
                                                         // The order of the two pushes fixes the indices:
                                                         // m_controls[0] sits on the screen itself,
                                                         // m_controls[1] on the hidden child.
                                                         m_controls.push_back(&screen.AddComponent<CountingControl>());
                                                         m_controls.push_back(&hidden.AddComponent<CountingControl>());
                                                         return screen;
                                                     });
        m_choice->_bgUIPrefab = std::make_shared<Engine::ObjectTemplate>(
            "Background", [](Engine::Runtime& runtime) -> Engine::GameObject& { return runtime.CreateObject("Bg"); });
        m_dest = std::make_unique<Testing::PlainActorInstance>(*m_actor);
        m_made = m_choice->InstantiateAction();
        // The derived type gives access to Screen, Background and the choice. m_made keeps the
        // ownership; this pointer is a view of the same instance.
        m_instance = static_cast<HeroicChoiceAction::Instance*>(m_made.get());
        m_instance->Fixup(*m_context);
    }
    ActionState Step(float frame) { return Testing::Step(*m_instance, *m_dest, frame); }

    Engine::GameObject* m_root = nullptr;
    std::unique_ptr<Testing::TestPlaybackContext> m_context;
    AbstractActor* m_actor = nullptr;
    HeroicChoiceAction* m_choice = nullptr;
    std::unique_ptr<Testing::PlainActorInstance> m_dest;
    std::unique_ptr<AbstractActionInstance> m_made;
    HeroicChoiceAction::Instance* m_instance = nullptr;
    std::vector<CountingControl*> m_controls;
};

TEST_F(HeroicChoiceTest, WithoutItsCameraTheScreenShowsAloneAndHoldsUntilAPick)
{
    EXPECT_EQ(Step(0.0f), ActionState::Running);
    ASSERT_NE(m_instance->Screen(), nullptr) << "the screen is shown, never a null camera followed";
    EXPECT_EQ(m_instance->Screen()->GetTransform().Parent(), &m_root->GetTransform());
    EXPECT_EQ(m_instance->Background(), nullptr) << "the background needs the camera";
    EXPECT_EQ(m_log.Containing("no background camera").size(), 1u);
    // Stops the test if the screen was not built, because the lines below index both controls.
    ASSERT_EQ(m_controls.size(), 2u);
    EXPECT_EQ(m_controls[0]->Registered, 1);
    EXPECT_EQ(m_controls[1]->Registered, 1) << "inactive controls are registered too";
    // Time alone does not finish the action; it runs on until a choice event arrives.
    EXPECT_EQ(Step(5.0f), ActionState::Running);
    Core::StaticCh<EvtChoicesPressed>::Send(EvtChoicesPressed{1, false});
    // The event stores the pick, and the next step reports the end.
    EXPECT_EQ(Step(6.0f), ActionState::Done);
    EXPECT_EQ(m_instance->SelectedChoice(), 1);
}

TEST_F(HeroicChoiceTest, ACancelEndsItLikeAPickAndDisposingTwiceIsHarmless)
{
    EXPECT_EQ(Step(0.0f), ActionState::Running);
    Core::StaticCh<EvtChoicesCancelled>::Send(EvtChoicesCancelled{});
    EXPECT_EQ(Step(1.0f), ActionState::Done);
    // A cancel leaves the choice at -1, so IsCancelled is what tells it from an action still
    // waiting.
    EXPECT_EQ(m_instance->SelectedChoice(), -1);
    EXPECT_TRUE(m_instance->IsCancelled());
    m_instance->Dispose();
    m_instance->Dispose();
    ASSERT_EQ(m_controls.size(), 2u);
    // Still 1 after two calls to Dispose: the second one must not unregister the controls again.
    EXPECT_EQ(m_controls[0]->Unregistered, 1);
    EXPECT_EQ(m_controls[1]->Unregistered, 1);
    // Sends 2, a value not used before, so a subscription left behind would change SelectedChoice
    // from -1 to 2.
    Core::StaticCh<EvtChoicesPressed>::Send(EvtChoicesPressed{2, false});
    EXPECT_EQ(m_instance->SelectedChoice(), -1) << "later choice events do not reach it";
}

// Uses an instance and a simulation context of its own; the fixture's instance is never stepped
// here, so an empty m_controls proves that the preview built no screen.
TEST_F(HeroicChoiceTest, ASimulationIsDoneAtOnce)
{
    Testing::TestPlaybackContext preview(/*simulation=*/true);
    auto made = m_choice->InstantiateAction();
    made->Fixup(preview);
    EXPECT_EQ(Testing::Step(*made, *m_dest, 0.0f), ActionState::Done);
    EXPECT_TRUE(m_controls.empty());
}

} // namespace
} // namespace Ruvadi::Cinematics
