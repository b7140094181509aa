// Particle systems as timed data: duration, loops, stopping with children, simulation, time source.

#include "engine/tween/ParticleSystem.h"

#include "engine/AppInfo.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "engine/tween/AnimationDriver.h"
#include "engine/tween/tests/TweenTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace Ruvadi::Engine
{
namespace
{

// Drives particle systems by hand-fed time and checks the clock and the state flags they report;
// nothing is drawn. A test builds a MainModule, hands it to Make, which attaches the system to a
// fresh object and adds it to the driver, and then calls Tick, which advances the runtime and
// through it the attached driver. The tests that tick a new system send a zero tick first, so that
// the steps after it count in full.
struct Stage : Testing::HeadlessRuntime
{
    AnimationDriver Driver;
    Stage() { Driver.AttachTo(Engine); }
    ParticleSystem& Make(const char* name, ParticleSystem::MainModule main, GameObject* parent = nullptr)
    {
        auto& object = Engine.CreateObject(name);
        if (parent != nullptr)
            object.GetTransform().SetParent(&parent->GetTransform());
        // Main is filled in before Attach because attaching can already start the system: with
        // PlayOnAwake set it plays before the first tick.
        auto system = std::make_shared<ParticleSystem>();
        system->Main = main;
        object.Attach(system);
        Driver.Add(system);
        // The local shared_ptr ends here, so the reference stays good only while the object or the
        // driver holds a share.
        return *system;
    }
};

ParticleSystem::MainModule Once(double duration, double lifetime)
{
    // Fields not set here, PlayOnAwake among them, keep the module's defaults.
    ParticleSystem::MainModule main;
    main.Duration = duration;
    main.Loop = false;
    main.StartLifetime = lifetime;
    return main;
}

TEST(ParticleSystem, PlaysForItsDurationThenItsParticlesLiveOutTheirLifetime)
{
    Stage s;
    auto& system = s.Make("burst", Once(1.0, 0.5));
    EXPECT_TRUE(system.IsPlaying()); // played on awake
    s.Tick(0.0);
    s.Tick(0.75);
    EXPECT_TRUE(system.IsEmitting());
    EXPECT_DOUBLE_EQ(system.Time(), 0.75);
    // The clock stands at 1.25, past the 1.0 duration, but a particle emitted at the end lives
    // until 1.5.
    s.Tick(0.5);
    EXPECT_FALSE(system.IsEmitting());
    EXPECT_TRUE(system.IsAlive());
    // At 1.75 the last particle is gone too, and playing ends together with being alive.
    s.Tick(0.5);
    EXPECT_FALSE(system.IsPlaying());
    EXPECT_FALSE(system.IsAlive());
}

TEST(ParticleSystem, ALoopingSystemPlaysUntilStopped)
{
    Stage s;
    ParticleSystem::MainModule main;
    main.Duration = 1.0;
    main.StartLifetime = 0.25;
    auto& system = s.Make("smoke", main);
    s.Tick(0.0);
    // Three whole cycles of 1.0 fit into 3.5, and Time reports the place within the fourth, 0.5.
    s.Tick(3.5);
    EXPECT_TRUE(system.IsEmitting());
    EXPECT_DOUBLE_EQ(system.Time(), 0.5);
    system.Stop();
    EXPECT_FALSE(system.IsPlaying());
    EXPECT_TRUE(system.IsAlive());
    // One StartLifetime after the stop, the last particles have run out.
    s.Tick(0.25);
    EXPECT_FALSE(system.IsAlive());
}

TEST(ParticleSystem, StopReachesTheChildrenOnlyWhenAsked)
{
    Stage s;
    ParticleSystem::MainModule main;
    auto& parent = s.Make("parent", main);
    auto& child = s.Make("child", main, &parent.Owner());
    auto& grandchild = s.Make("grandchild", main, &child.Owner());
    parent.Stop(ParticleSystem::ChildMode::Self);
    EXPECT_FALSE(parent.IsPlaying());
    EXPECT_TRUE(child.IsPlaying());
    // The parent has already stopped, yet the call still goes down to the grandchild. Clearing
    // removes the particles at once, so no tick is needed.
    parent.Stop(ParticleSystem::ChildMode::WithChildren, ParticleSystem::StopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(child.IsPlaying());
    EXPECT_FALSE(grandchild.IsAlive());
}

TEST(ParticleSystem, SimulateAdvancesAndLeavesItPaused)
{
    Stage s;
    auto& system = s.Make("spark", Once(2.0, 1.0));
    system.Simulate(0.5);
    EXPECT_TRUE(system.IsPaused());
    EXPECT_DOUBLE_EQ(system.Time(), 0.5);
    // The false makes the step add to the time already reached: 0.5 + 0.25 = 0.75.
    system.Simulate(0.25, ParticleSystem::ChildMode::WithChildren, false);
    EXPECT_DOUBLE_EQ(system.Time(), 0.75);
    s.Tick(0.0);
    s.Tick(1.0);
    EXPECT_DOUBLE_EQ(system.Time(), 0.75); // paused
    system.Play();
    s.Tick(0.25);
    EXPECT_DOUBLE_EQ(system.Time(), 1.0);
}

TEST(ParticleSystem, UnscaledSimulationRunsWhileTheTimeScaleIsZero)
{
    Stage s;
    auto real = Once(10.0, 1.0);
    real.UseUnscaledTime = true;
    auto& unscaled = s.Make("real", real);
    auto& scaled = s.Make("game", Once(10.0, 1.0));
    s.Tick(0.0);
    // An assertion, because the times below mean nothing unless the scale is really zero.
    ASSERT_TRUE(s.Engine.SetTimeScale(0.0));
    s.Tick(0.5);
    EXPECT_DOUBLE_EQ(unscaled.Time(), 0.5);
    EXPECT_DOUBLE_EQ(scaled.Time(), 0.0);
}

TEST(ParticleSystem, WithoutPlayOnAwakeItWaitsAndRecordsItsStartValues)
{
    Stage s;
    auto main = Once(1.0, 1.0);
    main.PlayOnAwake = false;
    main.StartColor = Color::Red();
    main.StartSpeed = 2.0f;
    auto& system = s.Make("idle", main);
    EXPECT_TRUE(system.IsStopped());
    EXPECT_EQ(system.Main.StartColor, Color::Red());
    EXPECT_EQ(system.Main.StartSpeed, 2.0f);
}

TEST(ParticleSystem, TheStartSpeedMultiplierScalesTheEmissionSpeedWhileItPlays)
{
    Stage s;
    auto& system = s.Make("flame", Once(10.0, 1.0));
    system.Main.StartSpeed = 2.0f;
    EXPECT_FLOAT_EQ(system.Main.EmissionSpeed(), 2.0f);
    s.Tick(0.0);
    s.Tick(0.5);
    // EmissionSpeed follows the current multiplier, 2.0 * 3.5 = 7.0, and StartSpeed keeps its own
    // value.
    system.Main.StartSpeedMultiplier = 3.5f;
    EXPECT_TRUE(system.IsPlaying());
    EXPECT_FLOAT_EQ(system.Main.EmissionSpeed(), 7.0f);
    system.Main.StartSpeedMultiplier = 0.0f;
    EXPECT_FLOAT_EQ(system.Main.EmissionSpeed(), 0.0f);
    EXPECT_EQ(system.Main.StartSpeed, 2.0f);
}

TEST(ParticleSystem, TheSimulationSpeedScalesItsClockAndZeroOrBadValuesHoldIt)
{
    Stage s;
    // With a lifetime of zero no particles outlast the cycle, so IsPlaying turns false as soon as
    // the duration is over.
    auto& fast = s.Make("fast", Once(1.0, 0.0));
    fast.Main.SimulationSpeed = 2.0f;
    auto& held = s.Make("held", Once(1.0, 0.0));
    held.Main.SimulationSpeed = 0.0f;
    auto& bad = s.Make("bad", Once(1.0, 0.0));
    bad.Main.SimulationSpeed = -1.0f;
    s.Tick(0.0);
    s.Tick(0.25);
    EXPECT_DOUBLE_EQ(fast.Time(), 0.5);
    EXPECT_DOUBLE_EQ(held.Time(), 0.0);
    EXPECT_DOUBLE_EQ(bad.Time(), 0.0);
    s.Tick(0.3);
    EXPECT_FALSE(fast.IsPlaying()) << "one second of cycle in 0.55 s at double speed";
    EXPECT_TRUE(held.IsPlaying());
}

} // namespace
} // namespace Ruvadi::Engine
