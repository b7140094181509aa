/*
 * Checks the time scale that PlaybackSpeedAction sets on both the runtime and the cutscene: at
 * once, by a ramp, and not at all in a simulation. MakeAction builds the actor and its action and
 * registers the actor's instance with the playback; a test then instantiates the action, calls
 * Fixup and ticks it against Dest.
 */
#include "cinematics/PlaybackSpeedAction.h"

#include "cinematics/actors/VirtualActor.h"
#include "cinematics/actors/tests/ActorTestKit.h"

#include <gtest/gtest.h>

namespace Ruvadi::Cinematics::Actors
{
namespace
{

class PlaybackSpeedActionTest : public ActorTest
{
protected:
    // The action on an action object below an actor of the cutscene, as a description builds it.
    PlaybackSpeedAction& MakeAction(float speed, int duration)
    {
        Engine::GameObject& actorObject = Runtime.CreateObject("Director");
        actorObject.GetTransform().SetParent(&Root.GetTransform());
        auto& actor = actorObject.AddComponent<VirtualActor>();
        Scene.AddActor(actor);
        Engine::GameObject& actionObject = Runtime.CreateObject("Speed");
        actionObject.GetTransform().SetParent(&actorObject.GetTransform());
        auto& action = actionObject.AddComponent<PlaybackSpeedAction>();
        action._playbackSpeed = speed;
        action._duration = duration;
        actor.AddAction(action);
        // Kept in a member because Dest and the playback use it after this returns. A second call
        // in the same test would destroy the instance already handed over.
        m_actorInstance = actor.DoInstantiate(Playback);
        (void)Playback.AddActorInstance(actor, *m_actorInstance);
        return action;
    }
    // Valid only after MakeAction, as the pointer is null until then.
    AbstractActorInstance& Dest() { return *m_actorInstance; }

private:
    std::unique_ptr<AbstractActorInstance> m_actorInstance;
};

TEST_F(PlaybackSpeedActionTest, AnImmediateSpeedNeverGoesBelowATenth)
{
    // Duration 0 means no ramp: the first tick sets the speed and is done, with 0 raised to the
    // minimum.
    auto& action = MakeAction(0.0f, 0);
    auto instance = action.InstantiateAction();
    instance->Fixup(Playback);
    EXPECT_EQ(Tick(*instance, Dest(), 0), ActionState::Done);
    EXPECT_FLOAT_EQ(Runtime.TimeScale(), PlaybackSpeedAction::MIN_PLAYBACK_SPEED);
    EXPECT_FLOAT_EQ(Scene.TimeScale, PlaybackSpeedAction::MIN_PLAYBACK_SPEED);
}

TEST_F(PlaybackSpeedActionTest, RampsToItsSpeedInOneUnscaledSecond)
{
    auto& action = MakeAction(2.0f, 90);
    auto instance = action.InstantiateAction();
    instance->Fixup(Playback);
    // The frame clock runs at the time scale: each unscaled 1/30 s moves it by the scale.
    float frame = 0.0f;
    int ticks = 0;
    ASSERT_EQ(Tick(*instance, Dest(), 0), ActionState::Running);
    while (instance->State() != ActionState::Done && ticks < 100)
    {
        frame += Runtime.TimeScale();
        instance->Tick(Dest(), frame);
        ++ticks;
        // Halfway through the 30 ticks the scale is 1 + (2 - 1) * 15 / 30 = 1.5.
        if (ticks == 15)
            EXPECT_NEAR(Runtime.TimeScale(), 1.5f, 1e-3f);
    }
    // The ramp ends the action, not its duration: after 30 ticks the frame clock has moved only
    // about 45 of the 90 frames.
    EXPECT_EQ(ticks, 30);
    EXPECT_FLOAT_EQ(Runtime.TimeScale(), 2.0f);
    EXPECT_FLOAT_EQ(Scene.TimeScale, 2.0f);
}

TEST_F(PlaybackSpeedActionTest, ASimulationOnlyTakesItsDuration)
{
    Playback.Simulation = true;
    auto& action = MakeAction(3.0f, 20);
    auto instance = action.InstantiateAction();
    instance->Fixup(Playback);
    // Started at frame 5 with 20 frames to go, it still runs at 24, after 19, and is done at 25.
    // Neither time scale moves.
    EXPECT_EQ(Tick(*instance, Dest(), 5), ActionState::Running);
    EXPECT_EQ(Tick(*instance, Dest(), 24), ActionState::Running);
    EXPECT_EQ(Tick(*instance, Dest(), 25), ActionState::Done);
    EXPECT_FLOAT_EQ(Runtime.TimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Scene.TimeScale, 1.0f);
}

} // namespace
} // namespace Ruvadi::Cinematics::Actors
