// The cutscene player on cutscenes built in code: segments and their successors, ends requested by actions, the
// time scales, the skip button, layer tables, the completion reported once, the private scene, and the authored
// faults it survives.

#include "cinematics/CutscenePlayer.h"

#include "cinematics/CutsceneKinds.h"
#include "cinematics/api/CinematicEvents.h"
#include "cinematics/tests/CutsceneTestKit.h"
#include "core/StaticCh.h"
#include "core/tests/LogCapture.h"
#include "engine/AssetTable.h"
#include "engine/ManualClock.h"
#include "engine/ObjectTemplate.h"
#include "engine/RenderSettings.h"
#include "engine/Scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Cinematics
{
namespace
{

using Testing::CutsceneBuilder;
using Testing::ScriptAction;

// Fixture that plays the cutscene built in m_cine and counts starts and completions. Member order
// matters: the runtime needs the clock, the loop is a component owned by the runtime, and the
// builder makes its objects there. On destruction the builder goes first, then the loop's slot is
// restored, and after that the runtime goes.
class CutscenePlayerTest : public testing::Test
{
protected:
    // The start callback is passed into Create because the playback may start before Create
    // returns. The completion callback can be added afterwards, as a completion inside Create is
    // held back until the next frame.
    std::shared_ptr<CutscenePlayer> Play(const Core::Geometry::Xform& root = {})
    {
        auto player = CutscenePlayer::Create(m_cine.Cutscene, root, [this] { ++m_started; });
        player->AddOnPlayComplete([this](ICinematicPlayer&) { ++m_completed; });
        return player;
    }
    // Engine frames of a thirtieth of a second: the engine's frame, then the update manager's pass.
    void Frames(int count)
    {
        for (; count > 0; --count)
        {
            // One step is a thirtieth of a second, which at time scale 1 moves the playback on by
            // one frame. The clock has to move before Tick so that the engine's frame sees the new
            // time.
            m_clock->Advance(1.0 / 30.0);
            m_runtime.Tick();
            m_loop.Pass(1.0f / 30.0f);
        }
    }

    Core::Testing::LogCapture m_log;
    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime m_runtime{m_clock, Testing::NoFirstScene(), Engine::DeviceInfo{}};
    // Held by reference because the object belongs to the runtime. It counts its registered
    // callbacks, which lets tests see whether a player has left the loop.
    Testing::TestFrameLoop& m_loop = m_runtime.CreateObject("loop").AddComponent<Testing::TestFrameLoop>();
    Core::Singleton<Core::IUpdateManager>::Restore m_loopSwap = Core::Singleton<Core::IUpdateManager>::Temp(m_loop);
    CutsceneBuilder m_cine{m_runtime};
    int m_started = 0;
    int m_completed = 0;
};

TEST_F(CutscenePlayerTest, SegmentZeroWithoutASuccessorEndsThePlaybackWhenItsActorsAreDone)
{
    // After the name come the segment, the start frame and the segment frame at which the action
    // is done. This one is done at frame 3.
    auto& step = m_cine.Action(m_cine.Actor("A"), "Step", 0, 0, 3.0f);
    auto player = Play();
    EXPECT_FALSE(player->IsSimulation());
    ASSERT_NE(player->EnumActors(0), nullptr);
    EXPECT_EQ(&player->EnumActors(0)->Data(), m_cine.Cutscene.Actors().front());
    EXPECT_EQ(player->EnumActors(1), nullptr);
    EXPECT_EQ(m_started, 1) << "started inside Create: everything had loaded";
    EXPECT_EQ(step.Steps, std::vector<float>{0.0f}) << "the first tick runs at once at frame 0, without time";
    Frames(3);
    EXPECT_EQ(m_completed, 0);
    Frames(1);
    EXPECT_EQ(m_completed, 1);
    // The steps are 0 inside Create, then 0, 1, 2 and 3 in the four engine frames. The first pass
    // after Create does not advance, so three engine frames reach 2 and the fourth completes the
    // playback.
    ASSERT_EQ(step.Steps.size(), 5u);
    EXPECT_EQ(step.Steps[1], 0.0f);
    EXPECT_NEAR(step.Steps.back(), 3.0f, 1e-4f);
    EXPECT_NEAR(player->PlaybackFrames(), 3.0f, 1e-4f);
    player->Dispose();
    Frames(2);
    EXPECT_EQ(m_completed, 1);
    // An ended and disposed player must leave no callback in the loop, or it would be ticked on.
    EXPECT_EQ(m_loop.Callbacks(), 0u);
}

TEST_F(CutscenePlayerTest, EndSegmentZeroEndsAtTheEndOfThatTickAndStopsTheRunningActions)
{
    auto& ender = m_cine.Action(m_cine.Actor("A"), "End", 0, 0, 1000.0f);
    // Steps run 0 inside Create and 0 to 4 in the first five engine frames, so the request is made
    // in the sixth, at frame 5. Neither action is near its own end at 1000, so the end can only
    // come from the request.
    ender.OnStep = [](IPlaybackContext& context, IAttributeList&, float frame)
    {
        if (frame >= 5.0f)
            context.EndSegment(0);
    };
    auto& longer = m_cine.Action(m_cine.Actor("B"), "Long", 0, 0, 1000.0f);
    auto player = Play();
    Frames(5);
    EXPECT_EQ(m_completed, 0);
    Frames(1);
    EXPECT_EQ(m_completed, 1);
    EXPECT_EQ(longer.Disposals, 1) << "the segment's instances are disposed when it stops";
    const auto steps = longer.Steps.size();
    Frames(3);
    EXPECT_EQ(longer.Steps.size(), steps) << "nothing ticks after the end";
    player->Dispose();
    // Disposing the player after its end must not dispose the action instances a second time.
    EXPECT_EQ(longer.Disposals, 1);
}

TEST_F(CutscenePlayerTest, ARequestedSuccessorWinsOverTheRowAndOneWithoutARowEndsAfterItself)
{
    m_cine.Cutscene.DefaultNextId = 1;
    // The row of segment 1 names 3 as successor, while the action in segment 1 asks for 5. Segment
    // 5 has no row and so no successor, which ends the playback after it.
    m_cine.Cutscene.Segments = {{1, "one", 0, 3}, {3, "three", 1, 0}};
    auto& actor = m_cine.Actor("A");
    auto& jump = m_cine.Action(actor, "Jump", 1, 0, 0.0f);
    jump.OnStep = [](IPlaybackContext& context, IAttributeList&, float)
    {
        context.SetNextSegment(5);
    };
    auto& three = m_cine.Action(actor, "Three", 3, 0, 0.0f);
    auto& five = m_cine.Action(actor, "Five", 5, 0, 2.0f);
    // Declared before the player, because the action writes into it through a reference for as
    // long as the playback ticks.
    std::vector<int> segments;
    five.OnStep = [&segments](IPlaybackContext& context, IAttributeList&, float)
    {
        segments.push_back(context.SegmentId());
    };

    auto player = Play();
    Frames(10);
    EXPECT_TRUE(three.Steps.empty());
    // Frame 0 appears once here, while an action in segment 0 sees it twice: the extra step comes
    // from the tick inside Create.
    EXPECT_EQ(five.Steps, (std::vector<float>{0.0f, 1.0f, 2.0f})) << "each segment's first tick sees frame 0";
    EXPECT_EQ(segments, (std::vector<int>{5, 5, 5}));
    EXPECT_EQ(m_completed, 1);
}

TEST_F(CutscenePlayerTest, TimeScaleTwoDoublesTheAdvanceAndTheEndResetsBothScales)
{
    m_cine.Cutscene.TimeScale = 2.0f;
    auto& fast = m_cine.Action(m_cine.Actor("A"), "Fast", 0, 0, 10.0f);
    // The action sets the engine's scale to 1 in each step, so the doubled advance comes from the
    // cutscene's own scale alone.
    fast.OnStep = [this](IPlaybackContext&, IAttributeList&, float)
    {
        (void)m_runtime.SetTimeScale(1.0f);
    };
    auto player = Play();
    Frames(5);
    EXPECT_EQ(m_completed, 0);
    // The steps are 0 inside Create, then 0, 2, 4, 6 and 8 in five engine frames, and 10 in the
    // sixth, where the action is done.
    Frames(1);
    EXPECT_EQ(m_completed, 1) << "two frames a tick after the first tick at frame 0";
    EXPECT_NEAR(fast.Steps.back(), 10.0f, 1e-4f);
    // The end writes 1 into the cutscene's field; it does not put the authored 2 back.
    EXPECT_EQ(m_cine.Cutscene.TimeScale, 1.0f);
    m_runtime.Tick();
    EXPECT_EQ(m_runtime.TimeScale(), 1.0f);
}

TEST_F(CutscenePlayerTest, ThePlaybackFollowsTheEnginesTimeScale)
{
    (void)m_runtime.SetTimeScale(0.5f);
    // The new scale is set and a tick passes before the playback is created, so the player meets a
    // scale of one half from its first frame.
    m_runtime.Tick();
    auto& slow = m_cine.Action(m_cine.Actor("A"), "Slow", 0, 0, 1000.0f);
    auto player = Play();
    Frames(4);
    // Four engine frames give the steps 0, 0.5, 1 and 1.5: the first one does not advance.
    EXPECT_NEAR(slow.Steps.back(), 2.0f * 0.75f, 1e-4f) << "three advances of half a frame after frame 0";
    player->Dispose();
}

TEST_F(CutscenePlayerTest, ADisposalBeforeTheEndResetsTheTimeScalesAnActionSet)
{
    auto& speed = m_cine.Action(m_cine.Actor("A"), "Speed", 0, 0, 1000.0f);
    // The action changes both the engine's scale and the cutscene's, and both outlive the player.
    // Without a reset in Dispose, a playback broken off early would leave the rest of the game at
    // double speed.
    speed.OnStep = [this](IPlaybackContext&, IAttributeList&, float)
    {
        (void)m_runtime.SetTimeScale(2.0f);
        m_cine.Cutscene.TimeScale = 2.0f;
    };
    auto player = Play();
    Frames(3);
    player->Dispose();
    m_runtime.Tick();
    EXPECT_EQ(m_runtime.TimeScale(), 1.0f);
    EXPECT_EQ(m_cine.Cutscene.TimeScale, 1.0f);
    EXPECT_EQ(m_completed, 0) << "a disposal is no completion";
}

TEST_F(CutscenePlayerTest, APlayingPlayerWhoseOwnerLetGoPlaysToItsEndAndThenGoes)
{
    m_cine.Action(m_cine.Actor("A"), "Step", 0, 0, 3.0f);
    // The shared pointer returned by Play dies at the end of this statement, so from here on the
    // frame loop is the sole holder of the player.
    std::weak_ptr<CutscenePlayer> weak = Play();
    Frames(3);
    ASSERT_FALSE(weak.expired()) << "the frame loop holds a playing player";
    EXPECT_EQ(m_completed, 0);
    // The fourth engine frame brings the action to frame 3. The player completes and leaves the
    // loop, which releases the last reference.
    Frames(1);
    EXPECT_EQ(m_completed, 1);
    EXPECT_EQ(m_loop.Callbacks(), 0u);
    EXPECT_TRUE(weak.expired()) << "out of the loop, nothing holds it";
}

// The run's end quits the runtime while a playback still runs (one that waits for a choice): the owner may hold its
// handle through the quit (the app's cinematic road keeps it in the run's state, reset after the quit) or have let
// go before.
class CutscenePlayerQuitTest : public CutscenePlayerTest, public testing::WithParamInterface<bool>
{
protected:
    // Installed as the app's boot installs its loop: the slot shares it, so it outlives its object until the slot
    // is cleared after the quit.
    CutscenePlayerQuitTest()
    {
        // The right-hand side of the assignment below runs before the old value is replaced.
        // Without this Dispose the new loop would be installed while the first swap is still
        // active, and the two would be undone in the wrong order.
        m_loopSwap.Dispose();
        m_loopSwap =
            Core::Singleton<Core::IUpdateManager>::Temp(m_loop.Owner().GetComponentShared<Testing::TestFrameLoop>());
    }
};

TEST_P(CutscenePlayerQuitTest, APlaybackRunningWhenTheRuntimeQuitsIsDisposedWhileItsCutsceneIsThereAndThenFreed)
{
    // If the owner keeps its handle, the player outlives the quit and can be asked about its
    // state. If not, the loop is its last holder and the quit has to free it.
    const bool ownerKeepsItsHandle = GetParam();
    auto& endless = m_cine.Action(m_cine.Actor("A"), "Endless", 0, 0, 1.0e6f);
    // Read at the disposal, while the action still exists; the test reads it after the quit, when it does not.
    std::vector<bool> cutsceneThereAtDisposal;
    // Owns compares by address, so the callback can ask about the cutscene's object without
    // touching it, even if it were already gone.
    endless.OnDisposed = [this, &cutsceneThereAtDisposal, &object = m_cine.Object()]
    {
        cutsceneThereAtDisposal.push_back(m_runtime.Owns(&object));
    };
    auto player = Play();
    const std::weak_ptr<CutscenePlayer> weak = player;
    Frames(3);
    ASSERT_TRUE(player->IsStarted());
    ASSERT_FALSE(player->IsEnded());
    if (!ownerKeepsItsHandle)
        player.reset();

    m_runtime.Quit();
    // A list with exactly one true checks two things at once: a second disposal would add an
    // entry, and a late one would record false.
    EXPECT_EQ(cutsceneThereAtDisposal, std::vector<bool>{true}) << "disposed once, before the engine's objects went";
    EXPECT_EQ(m_completed, 0) << "a quit is no completion";
    if (player != nullptr)
    {
        EXPECT_TRUE(player->IsDisposed());
        player.reset();
    }
    EXPECT_TRUE(weak.expired()) << "nothing holds the player once its owner's handle is gone";
}

// The generator gives each run a readable name. Test names may hold only letters, digits and, with
// care, underscores, so the bool is turned into a word.
INSTANTIATE_TEST_SUITE_P(Owners, CutscenePlayerQuitTest, testing::Values(true, false),
                         [](const auto& info) { return info.param ? "OwnerKeepsItsHandle" : "OwnerLetGo"; });

TEST_F(CutscenePlayerTest, SkipMidSegmentCompletesAtOnceAndDisposalStopsTheSegment)
{
    auto& skipTemplate = m_runtime.CreateObject("skip button");
    m_cine.Cutscene._isSkippable = true;
    // With the template set directly, nothing has to be loaded and the button exists as soon as
    // Create returns.
    m_cine.Cutscene._skipCinematicUITemplate = &skipTemplate;
    auto& running = m_cine.Action(m_cine.Actor("A"), "Running", 0, 0, 1000.0f);
    auto player = Play();
    ASSERT_NE(player->SkipCinematicUI(), nullptr);
    EXPECT_EQ(player->SkipCinematicUI()->GetTransform().Parent(), player->Root());
    Frames(2);

    // The event is handled inside Send, so the completion is counted before any further frame. The
    // player still has its segment then; whoever hears the completion is expected to dispose it.
    Core::StaticCh<EvtSkipCinematicPressed>::Send({});
    EXPECT_EQ(m_completed, 1);
    EXPECT_EQ(running.Disposals, 0) << "the segment is stopped by the disposal";
    Core::StaticCh<EvtSkipCinematicPressed>::Send({});
    Frames(1);
    EXPECT_EQ(m_completed, 1) << "at most once per playback";
    player->Dispose();
    EXPECT_EQ(running.Disposals, 1);
    // Sent again after the disposal: a player that had stayed subscribed would react here.
    Core::StaticCh<EvtSkipCinematicPressed>::Send({});
    EXPECT_EQ(m_completed, 1);
}

TEST_F(CutscenePlayerTest, TheSkipButtonLoadedByAddressIsKeptOrLetGoWhenThePlayerIsGone)
{
    m_runtime.Content().Register(CutscenePlayer::SKIP_CINEMATIC_UI_ADDRESSABLE_NAME,
                                 [](Engine::Runtime& runtime) -> Engine::GameObject&
                                 { return runtime.CreateObject("skip template"); });
    m_cine.Cutscene._isSkippable = true;
    m_cine.Action(m_cine.Actor("A"), "Running", 0, 0, 1000.0f);

    auto gone = Play();
    // Disposed before a frame has passed, so the button's load is still under way. Its completion
    // then finds a disposed player and must neither store the template in the cutscene nor
    // subscribe to the skip event.
    gone->Dispose();
    Frames(3);
    EXPECT_EQ(m_cine.Cutscene._skipCinematicUITemplate.Get(), nullptr) << "a completion after disposal is ignored";
    Core::StaticCh<EvtSkipCinematicPressed>::Send({});
    EXPECT_EQ(m_completed, 0) << "the disposed player did not subscribe";

    auto kept = Play();
    Frames(3);
    // After the load, the template is stored in the cutscene and the button is made for the
    // running player.
    ASSERT_NE(m_cine.Cutscene._skipCinematicUITemplate.Get(), nullptr);
    EXPECT_NE(kept->SkipCinematicUI(), nullptr);
    Core::StaticCh<EvtSkipCinematicPressed>::Send({});
    EXPECT_EQ(m_completed, 1);
    kept->Dispose();
}

TEST_F(CutscenePlayerTest, TheSkipButtonAtItsAddressMayBeATemplateToBuild)
{
    auto layout = std::make_shared<Engine::ObjectTemplate>("skip layout",
                                                           [](Engine::Runtime& runtime) -> Engine::GameObject&
                                                           { return runtime.CreateObject("built skip"); });
    // The same address as in the test before, but registered with a template object instead of a
    // build function. The cutscene keeps this form in m_skipCinematicUILayout, so both ways of
    // registering lead to a button.
    m_runtime.Content().Register(CutscenePlayer::SKIP_CINEMATIC_UI_ADDRESSABLE_NAME, layout);
    m_cine.Cutscene._isSkippable = true;
    m_cine.Action(m_cine.Actor("A"), "Running", 0, 0, 1000.0f);
    auto player = Play();
    Frames(3);
    ASSERT_NE(m_cine.Cutscene.m_skipCinematicUILayout, nullptr);
    ASSERT_NE(player->SkipCinematicUI(), nullptr);
    EXPECT_EQ(player->SkipCinematicUI()->Name(), "built skip");
    EXPECT_EQ(layout->Instances(), 1);
    Core::StaticCh<EvtSkipCinematicPressed>::Send({});
    EXPECT_EQ(m_completed, 1);
    player->Dispose();
    auto again = Play();
    // No frame has run since Play, so a button that is already there can only come from the layout
    // the cutscene kept.
    EXPECT_NE(again->SkipCinematicUI(), nullptr) << "kept by the cutscene: no second load";
    EXPECT_EQ(layout->Instances(), 2);
    again->Dispose();
}

TEST_F(CutscenePlayerTest, ACompletionInsideCreateIsReportedOnTheNextFrame)
{
    // A cutscene without actors is finished as soon as it starts, which is before the caller can
    // add a completion callback. Reporting it on the next frame gives the caller time to add one.
    // The start callback may be null.
    auto player = CutscenePlayer::Create(m_cine.Cutscene, {}, nullptr);
    int completed = 0;
    player->AddOnPlayComplete(
        [&completed](ICinematicPlayer& done)
        {
            ++completed;
            // Disposing the player from within its own completion callback has to work, so the
            // player must cope with being disposed while it is still reporting.
            done.Dispose();
        });
    EXPECT_EQ(completed, 0);
    Frames(1);
    EXPECT_EQ(completed, 1);
    Frames(2);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(player->IsDisposed());
}

TEST_F(CutscenePlayerTest, AnEndSegmentWithASuccessorDoesNotEndLaterSegmentsEarly)
{
    m_cine.Cutscene.Segments = {{1, "one", 0, 0}};
    auto& actor = m_cine.Actor("A");
    auto& ender = m_cine.Action(actor, "EndToOne", 0, 0, 1000.0f);
    ender.OnStep = [](IPlaybackContext& context, IAttributeList&, float)
    {
        // The request is made in the first tick and leads to segment 1. It has to be used up
        // there: if it stayed set, segment 1 would end with its own first tick.
        context.EndSegment(1);
    };
    auto& one = m_cine.Action(actor, "One", 1, 0, 4.0f);
    auto player = Play();
    Frames(3);
    EXPECT_EQ(m_completed, 0) << "segment 1 runs until its action is done";
    Frames(3);
    EXPECT_EQ(m_completed, 1);
    // The action of segment 1 is done at frame 4 and steps through 0, 1, 2, 3 and 4. Three engine
    // frames after Create are too few for that, six are enough.
    EXPECT_NEAR(one.Steps.back(), 4.0f, 1e-4f);
}

TEST_F(CutscenePlayerTest, AnActionWaitingForOneOfAnotherSegmentDoesNotHoldItsSegment)
{
    m_cine.Cutscene.DefaultNextId = 1;
    m_cine.Cutscene.Segments = {{1, "one", 0, 0}};
    auto& actor = m_cine.Actor("Hero");
    auto& never = m_cine.Action(actor, "Later", 2, 0, 0.0f);
    // Stuck follows an action of segment 2, which never plays because segment 1 has no successor.
    // If the wait were kept, segment 1 would never finish; the player drops it and logs the pair
    // instead.
    auto& stuck = m_cine.Action(actor, "Stuck", 1, 0, 1.0f, {&never});
    auto player = Play();
    Frames(6);
    EXPECT_EQ(m_completed, 1);
    EXPECT_FALSE(stuck.Steps.empty()) << "it no longer waits for the other segment's action";
    EXPECT_EQ(m_log.Containing("Hero.Stuck in segment 1 follows Hero.Later of segment 2").size(), 1u);
}

TEST_F(CutscenePlayerTest, AnActorAuthoredTwiceEndsThePlaybackWithItsCompletionInsteadOfThrowing)
{
    auto& actor = m_cine.Actor("Twice");
    m_cine.Action(actor, "Step", 0, 0, 1000.0f);
    // The builder has already added the actor, so this puts it in the list a second time.
    m_cine.Cutscene.AddActor(actor);
    auto player = Play();
    EXPECT_EQ(m_started, 0);
    Frames(1);
    // The action would run until frame 1000, so a completion after one engine frame can only come
    // from the fault. Callers that wait for the completion are released although the playback
    // never started.
    EXPECT_EQ(m_completed, 1);
    EXPECT_EQ(m_log.Containing("actor Twice is in the cutscene twice").size(), 1u);
    ASSERT_TRUE(player->Fault().has_value());
    player->Dispose();
}

TEST_F(CutscenePlayerTest, AnUnknownActorLookedUpInATickEndsThePlayback)
{
    // A real actor living in the same runtime, but never added to the cutscene, so the player has
    // no instance for it.
    auto& stranger = m_runtime.CreateObject("stranger").AddComponent<Testing::PlainActor>();
    auto& lookup = m_cine.Action(m_cine.Actor("A"), "Lookup", 0, 0, 1000.0f);
    AbstractActorInstance* found = nullptr;
    lookup.OnStep = [&stranger, &found](IPlaybackContext& context, IAttributeList&, float frame)
    {
        if (frame >= 2.0f)
            found = context.GetActorInstance(stranger);
    };
    auto player = Play();
    Frames(2);
    EXPECT_EQ(m_completed, 0);
    // Frame 2 is first reached in the third engine frame, after 0 inside Create and 0 and 1 in the
    // two before.
    Frames(1);
    EXPECT_EQ(m_completed, 1);
    // The pointer starts as null, so it stays null even if the lookup does not return. The log
    // line below is what shows that the lookup took place.
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(m_log.Containing("actor stranger is not an actor of the cutscene").size(), 1u);
    player->Dispose();
}

TEST_F(CutscenePlayerTest, ThePlaybackWaitsForItsActorsToLoadOnAPrivateSceneThatGoesWithIt)
{
    auto& step = m_cine.Action(m_cine.Actor("A"), "Step", 0, 0, 1000.0f);
    // An action that is not loaded holds back the start of the whole playback, so the scene and
    // root can be looked at while the player waits.
    step.Loaded = false;
    m_runtime.Extension<Engine::RenderSettings>().Fog = true;
    m_cine.Cutscene.m_startWithNoFog = true;
    auto player = Play(Core::Geometry::Xform{{0.0f, 0.0f, 7.0f}, Engine::Quaternion::Identity(), 1.0f});
    Engine::Scene* scene = player->PrivateScene();
    ASSERT_NE(scene, nullptr);
    // The private scene is named "cs:" followed by the cutscene's name.
    EXPECT_EQ(scene->Name(), "cs:cine_Test");
    ASSERT_NE(player->Root(), nullptr);
    EXPECT_EQ(player->Root()->Owner().Name(), "root");
    EXPECT_EQ(player->Root()->Owner().GetScene(), scene);
    EXPECT_NEAR(player->Root()->Position().z, 7.0f, 1e-5f);
    EXPECT_FALSE(player->Root()->Owner().ActiveSelf()) << "nothing shows before the start";
    Frames(2);
    EXPECT_FALSE(player->IsStarted());
    EXPECT_EQ(player->SegmentId(), -1);
    // The fog is switched off at the start, not when the player is created, so the world keeps its
    // look while the actors load. The segment id is -1 until then.
    EXPECT_TRUE(m_runtime.Extension<Engine::RenderSettings>().Fog);

    step.Loaded = true;
    Frames(1);
    EXPECT_TRUE(player->IsStarted());
    EXPECT_EQ(m_started, 1);
    EXPECT_TRUE(player->Root()->Owner().ActiveSelf());
    EXPECT_FALSE(m_runtime.Extension<Engine::RenderSettings>().Fog);

    // The number is kept because the scene itself may no longer be touched after the disposal. It
    // is looked up a frame later, when the scene has to be gone.
    const int handle = scene->Handle();
    player->Dispose();
    EXPECT_TRUE(m_runtime.Extension<Engine::RenderSettings>().Fog) << "the fog switch as it was";
    Frames(1);
    EXPECT_EQ(m_runtime.GetSceneByHandle(handle), nullptr);
}

TEST_F(CutscenePlayerTest, PlayGoesThroughTheInstalledPlayback)
{
    auto playback = std::make_shared<CutscenePlayback>();
    // Cutscene::Play does not make a player itself but asks the installed ICutscenePlayback, so
    // the singleton has to be set before the call.
    auto swap = Core::Singleton<ICutscenePlayback>::Temp(playback);
    m_cine.Action(m_cine.Actor("A"), "Step", 0, 0, 1.0f);
    auto player = m_cine.Cutscene.Play();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->CutsceneId(), "cine_Test");
    int completed = 0;
    const int token = player->AddOnPlayComplete([&completed](ICinematicPlayer&) { ++completed; });
    // This callback would add 10, so a total of 1 shows that the removed one stayed silent and the
    // other ran once. A failed removal would give 11.
    const int removed = player->AddOnPlayComplete([&completed](ICinematicPlayer&) { completed += 10; });
    player->RemoveOnPlayComplete(removed);
    EXPECT_NE(token, removed);
    Frames(2);
    EXPECT_EQ(completed, 1);
    player->Dispose();
}

TEST_F(CutscenePlayerTest, TheObserverHearsSegmentStartsAndEveryStateAnActionReaches)
{
    // Writes what the observer hears as lines of text, so the order of segment starts and action
    // states can be compared in one go. The casts to int cut off the fraction of a frame.
    struct Heard final : ICutscenePlayerObserver
    {
        void OnSegmentStart(const CutscenePlayer&, int segmentId, float playbackFrames) override
        {
            Lines.push_back("segment " + std::to_string(segmentId) + " after " +
                            std::to_string(static_cast<int>(playbackFrames)));
        }
        void OnActionState(const CutscenePlayer&, const AbstractActorInstance& actor,
                           const AbstractActionInstance& action, ActionState state, float frame) override
        {
            Lines.push_back(actor.Data().Owner().Name() + "." + action.Data().ActionName() + " " +
                            std::to_string(static_cast<int>(state)) + " at " + std::to_string(static_cast<int>(frame)));
        }
        std::vector<std::string> Lines;
    } heard;
    // The observer is one static pointer shared by all players, not owned by them. It has to be
    // cleared before heard goes out of scope, or later players would call into a dead object.
    CutscenePlayer::SetObserver(&heard);
    m_cine.Cutscene.DefaultNextId = 1;
    auto& actor = m_cine.Actor("Hero");
    m_cine.Action(actor, "Wave", 0, 0, 2.0f);
    // Idle starts at frame 1 and is also done at frame 1, so it begins and ends in the same tick
    // and just its last state is heard.
    m_cine.Action(actor, "Idle", 1, 1, 1.0f);
    auto player = Play();
    Frames(8);
    CutscenePlayer::SetObserver(nullptr);
    // The segment line shows the playback frames, which run on across segments: segment 1 starts
    // after 2. The action lines show the frame within the segment, so Idle reports 1 and not 3.
    EXPECT_EQ(heard.Lines, (std::vector<std::string>{"segment 0 after 0", "Hero.Wave 1 at 0", "Hero.Wave 3 at 2",
                                                     "segment 1 after 2", "Hero.Idle 3 at 1"}))
        << "a state reached and left within one tick is not heard";
    EXPECT_EQ(m_completed, 1);
    player->Dispose();
}

struct LayerCase
{
    int Mask;
    int Layer;
};

TEST_F(CutscenePlayerTest, NineDistinctMasksGetLayers24To31AndTheNinthLayerZero)
{
    // The first eight actors get the masks 0x01 to 0x80, one bit each. For i = 8 the shift gives
    // 0x01 again, which joined with 0x81 makes 0x81, the ninth distinct mask.
    for (int i = 0; i < 9; ++i)
        m_cine.Actor("Actor" + std::to_string(i), (1 << (i % 8)) | (i == 8 ? 0x81 : 0));
    m_cine.Actor("NoMask");
    // Layers are handed out in the order the masks first appear, from 24 up to 31, and 0 is left
    // for the ninth. A mask no actor has, such as 0x03, and -1 for none give 0 as well, while 300
    // comes back unchanged.
    for (const LayerCase& c : {LayerCase{0x01, 24}, LayerCase{0x02, 25}, LayerCase{0x80, 31}, LayerCase{0x81, 0},
                               LayerCase{0x03, 0}, LayerCase{-1, 0}, LayerCase{300, 300}})
        EXPECT_EQ(m_cine.Cutscene.LayerMaskToLayerIndex(c.Mask), c.Layer) << c.Mask;
    EXPECT_EQ(m_cine.Cutscene.CharacterLayerMaskToLayerIndex(-1), Cutscene::CHARACTER_LAYER);
    EXPECT_EQ(m_cine.Cutscene.CharacterLayerMaskToLayerIndex(0x02), 25);
    // Shifted as unsigned, since bit 31 is the sign bit of an int. The mask is therefore a
    // negative number and has to be compared whole, not tested for being above zero.
    const int topLayer = static_cast<int>(1u << 31);
    // The mask 0x81 shares the bit 0x80 but got layer 0, and the result has no bit for layer 0. A
    // mask without a layer of its own thus adds nothing to the culling mask.
    EXPECT_EQ(m_cine.Cutscene.LayerMaskToMask(0x80, false, false), topLayer) << "layer 31 of the eighth mask";
    EXPECT_EQ(m_cine.Cutscene.LayerMaskToMask(0x80, false, false), topLayer);
}

TEST_F(CutscenePlayerTest, ACullingMaskHoldsTheLayersOfEveryMaskSharingABitAndIsKeptPerFlags)
{
    m_cine.Actor("One", 0b01);
    m_cine.Actor("Both", 0b11);
    // Mask 0b01 has layer 24 and 0b11 has layer 25. Both contain bit 0, so both layers are in. The
    // first flag adds the layers 0 to 7, the second the layers 8 to 23.
    EXPECT_EQ(m_cine.Cutscene.LayerMaskToMask(0b01, true, false), 0xFF | (1 << 24) | (1 << 25));
    EXPECT_EQ(m_cine.Cutscene.LayerMaskToMask(0b01, false, true), 0xFFFF00 | (1 << 24) | (1 << 25))
        << "a later call with other flags is not the first call's mask";
    // Bit 1 is in 0b11 alone, so layer 25 is the sole one, and without flags no other layers are
    // added.
    EXPECT_EQ(m_cine.Cutscene.LayerMaskToMask(0b10, false, false), 1 << 25);
    EXPECT_EQ(m_cine.Cutscene.LayerMaskToMask(0b01, true, true), 0xFFFFFF | (1 << 24) | (1 << 25));
    // With -1, no mask at all, every layer is visible.
    EXPECT_EQ(m_cine.Cutscene.LayerMaskToMask(-1, true, true), -1);
    // The first question again, after calls with other flags: its result must not have been
    // replaced by theirs.
    EXPECT_EQ(m_cine.Cutscene.LayerMaskToMask(0b01, true, false), 0xFF | (1 << 24) | (1 << 25));
}

TEST_F(CutscenePlayerTest, GetNextSegmentIdFollowsTheTable)
{
    // The last number of a row is its successor. The row for segment 0 is there to be passed over,
    // and id 2 appears twice to show that the first match wins, giving 4 and not 6. An id without
    // a row gives -1, no successor.
    m_cine.Cutscene.Segments = {{0, "start row", 0, 9}, {2, "two", 0, 4}, {2, "again", 0, 6}};
    EXPECT_EQ(m_cine.Cutscene.GetNextSegmentID(0), -1) << "segment 0 takes DefaultNextId, not its row";
    m_cine.Cutscene.DefaultNextId = 2;
    EXPECT_EQ(m_cine.Cutscene.GetNextSegmentID(0), 2);
    EXPECT_EQ(m_cine.Cutscene.GetNextSegmentID(2), 4) << "the first row of the id";
    EXPECT_EQ(m_cine.Cutscene.GetNextSegmentID(7), -1);
}

TEST_F(CutscenePlayerTest, TheTapToContinueIndicatorIsMadeOnceAndHiddenOnlyOnceItExists)
{
    // Hiding before the first show must not create the indicator just to hide it.
    m_cine.Cutscene.HideTapContinueUI();
    EXPECT_EQ(m_cine.Cutscene.TapToContinueUI(), nullptr);
    // The build function keeps the bare pointer to the name, which works because the names passed
    // in are string literals and last as long as the program.
    const auto plain = [](const char* name)
    {
        return std::make_shared<Engine::ObjectTemplate>(
            name, [name](Engine::Runtime& runtime) -> Engine::GameObject& { return runtime.CreateObject(name); });
    };
    m_cine.Cutscene._canvasTemplate = plain("canvas");
    m_cine.Cutscene._tapToContinueTemplate = plain("tap");
    m_cine.Cutscene.ShowTapToContinueUI();
    Engine::GameObject* tap = m_cine.Cutscene.TapToContinueUI();
    ASSERT_NE(tap, nullptr);
    EXPECT_TRUE(tap->ActiveSelf());
    m_cine.Cutscene.HideTapContinueUI();
    EXPECT_FALSE(tap->ActiveSelf());
    m_cine.Cutscene.ShowTapToContinueUI();
    EXPECT_EQ(m_cine.Cutscene.TapToContinueUI(), tap);
    // The indicator hangs under the canvas and the canvas under the cutscene's object, so both go
    // when the cutscene goes.
    EXPECT_EQ(tap->GetTransform().Parent()->Owner().GetTransform().Parent(), &m_cine.Object().GetTransform());
}

TEST(CutsceneKindsTest, KindsAreRegisteredOnceAndTheirFieldsAreChecked)
{
    CutsceneKinds kinds;
    EXPECT_TRUE(kinds.AddActorKind("PlainActor", CutsceneKinds::PlainActor<Testing::PlainActor>("PlainActor")));
    EXPECT_FALSE(kinds.AddActorKind("PlainActor", CutsceneKinds::PlainActor<Testing::PlainActor>("PlainActor")));
    // Actor and action kinds share one set of names: a name taken by an actor kind is refused for
    // an action kind too.
    EXPECT_FALSE(kinds.AddActionKind("PlainActor", CutsceneKinds::PlainAction<ScriptAction>("PlainActor")))
        << "one name is one kind";
    EXPECT_FALSE(kinds.AddActionKind("Empty", nullptr));
    EXPECT_TRUE(kinds.AddActionKind("ScriptAction",
                                    [](Engine::GameObject& object, const nlohmann::json& fields,
                                       const KindReadScope& scope) -> Core::Result<AbstractAction*>
                                    {
                                        auto& action = object.AddComponent<ScriptAction>();
                                        KindFields read(fields, "ScriptAction");
                                        read.Float("doneAt", action.DoneAt);
                                        read.Bool("required", action.Required);
                                        AbstractActor* target = nullptr;
                                        // The actor is given by name in the JSON and looked up
                                        // through the scope, so an unknown name becomes an error
                                        // of this field and leaves target null.
                                        read.Actor("target", scope, target);
                                        read.OnlyKnown({"doneAt", "required", "target"});
                                        return read.Finish<AbstractAction>(action);
                                    }));
    // The refused registrations above have left no trace in the list.
    EXPECT_EQ(kinds.ActionKindNames(), std::vector<std::string>{"ScriptAction"});

    std::shared_ptr<Engine::ManualClock> clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime runtime{clock, Engine::AppInfo{}, Engine::DeviceInfo{}};
    auto& hero = runtime.CreateObject("Hero").AddComponent<Testing::PlainActor>();
    // Stands in for the cutscene being read: it answers for "Hero" and gives null for any other
    // name.
    const KindReadScope scope{[&hero](std::string_view name) -> AbstractActor*
                              {
                                  return name == "Hero" ? &hero : nullptr;
                              }};

    struct Case
    {
        const char* Json;
        // Compared as a part of the message, so a row may leave out the kind's name at the front.
        const char* Error; // empty: read
    };
    // A JSON null counts as no fields and is accepted, while a list is refused. 1e300 is a valid
    // number for JSON and fits a double, but it is too large for the float field, so the range has
    // to be checked before the value is narrowed.
    for (const Case& c : {Case{R"({"doneAt": 12.5, "target": "Hero"})", ""}, Case{R"(null)", ""},
                          Case{R"({"doneAt": "soon"})", "ScriptAction: field 'doneAt' is not a number"},
                          Case{R"({"doneAt": 1e300})", "field 'doneAt' is out of range"},
                          Case{R"({"target": "Villain"})", "names no actor 'Villain'"},
                          Case{R"({"speed": 2})", "field 'speed' is not a field of the kind"},
                          Case{R"([1, 2])", "the fields are not an object"}})
    {
        // A new object for each row, because making an action adds a component to the object it is
        // given.
        auto& object = runtime.CreateObject("action");
        const auto made = kinds.MakeAction("ScriptAction", object, nlohmann::json::parse(c.Json), scope);
        if (std::string(c.Error).empty())
        {
            ASSERT_TRUE(made.HasValue()) << c.Json << ": " << made.Error().Message;
        }
        else
        {
            ASSERT_FALSE(made.HasValue()) << c.Json;
            EXPECT_NE(made.Error().Message.find(c.Error), std::string::npos) << made.Error().Message;
        }
    }
    auto& object = runtime.CreateObject("actor");
    const auto unknown = kinds.MakeActor("CameraActor", object, nlohmann::json::object(), scope);
    ASSERT_FALSE(unknown.HasValue());
    EXPECT_EQ(unknown.Error().Message, "unknown actor kind 'CameraActor'");
    // A plain actor kind takes no fields of its own, so a single one is enough to be refused.
    EXPECT_FALSE(kinds.MakeActor("PlainActor", object, nlohmann::json{{"x", 1}}, scope).HasValue());
}

} // namespace
} // namespace Ruvadi::Cinematics
