/*
 * Runs the movers, removers and trigger parts of the rescue's scene objects one at a time, mostly
 * without a projectile. Movers are given transforms and curves, stepped in frames of 0.02 s and
 * compared with positions worked out by hand. Touches are passed straight to the handlers with a
 * contact point and nothing else. Two small counting components stand in for a mover and a
 * destroyer, so that the calls to them can be checked. Several components read their surroundings
 * when added, enabled or first stepped, so targets, children and settings are put in place before
 * that.
 */
#include "activities/riftrescue/RiftRescueSceneObjects.h"

#include "activities/riftrescue/RiftRescueFixedPlaneTargeting.h"
#include "activities/riftrescue/RiftRescueMovers.h"
#include "activities/riftrescue/RiftRescueRemovers.h"
#include "activities/riftrescue/RiftRescueTargetController.h"
#include "activities/riftrescue/tests/projectiles/ProjectileTestScene.h"
#include "engine/MeshRenderer.h"
#include "engine/tween/ParticleSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace Ruvadi::Activities::RiftRescue::Testing
{
namespace
{

// Tolerance for positions and directions after many small steps, whose rounding adds up.
constexpr float kNear = 1e-3f;

// A mover that only records its switching.
class CountingMover final : public Engine::Component, public IRiftRescueObstacleController
{
public:
    void SetEnabled(bool controllerEnabled) override
    {
        // The qualified call keeps the real enabled state; without the qualifier the method would
        // call itself without end.
        Component::SetEnabled(controllerEnabled);
        // Counts calls, not changes, so switching off a mover that is already off counts too.
        ++Switches;
    }
    int Switches = 0;
};

class CountingDestroyer final : public Engine::Component, public IRiftRescueObjectDestroyer
{
public:
    void DoDestroy() override { ++Calls; }
    int Calls = 0;
};

class RiftRescueSceneObjectsTest : public ProjectileTestScene
{
protected:
    // The object has no parent yet, so its local position is also its world position.
    Engine::GameObject& At(const char* name, Engine::Vector3 position)
    {
        auto& object = Runtime->CreateObject(name);
        object.GetTransform().LocalPosition = position;
        return object;
    }
    // A target controller holding a target object, as the gameplay root has it.
    Engine::GameObject& Target(Engine::Vector3 position)
    {
        auto& target = At("Monster", position);
        auto& root = At("Root", {});
        // The movers find their target through this controller, so it has to be there before the
        // step in which they start.
        root.AddComponent<RiftRescueTargetController>().SetTarget(&target);
        return target;
    }
    // There is no projectile, collider or body here, so this suits handlers that need the contact
    // point at most.
    static RiftRescueCollisionData Touch(Engine::Vector3 point)
    {
        return {.Projectile = nullptr,
                .Hit = Engine::SweepHit{
                    .Point = point, .Normal = {}, .Distance = 0, .HitCollider = nullptr, .Body = nullptr}};
    }
};

TEST_F(RiftRescueSceneObjectsTest, AxisRotationTurnsTenDegreesASecondAboutItsLocalZByDefault)
{
    auto& spinner = At("Spinner", {});
    spinner.GetTransform().LocalRotation = Engine::Quaternion::Euler({90, 0, 0}); // local z now points down
    spinner.AddComponent<RiftRescueAxisRotation>();
    // The first step already turns it, so 50 steps make one second and ten degrees.
    Step(1); // started; the first step
    Step(49);
    // Multiplying on the right turns about the local axis. The object's right then ends near
    // (0.985, 0, 0.174); a turn about world z would give (0.985, 0.174, 0), so y and z tell the
    // two apart.
    const Engine::Quaternion expected =
        Engine::Quaternion::Euler({90, 0, 0}) * Engine::Quaternion::Euler({0, 0, 10.0f});
    const Engine::Vector3 right = spinner.GetTransform().Rotation() * Engine::Vector3{1, 0, 0};
    const Engine::Vector3 wanted = expected * Engine::Vector3{1, 0, 0};
    EXPECT_NEAR(right.x, wanted.x, kNear);
    EXPECT_NEAR(right.y, wanted.y, kNear);
    EXPECT_NEAR(right.z, wanted.z, kNear);
}

TEST_F(RiftRescueSceneObjectsTest, APendulumSwingsBetweenItsAnglesAboutThePivotsForwardAxis)
{
    auto& pivot = At("Pivot", {});
    pivot.GetTransform().LocalRotation = Engine::Quaternion::Euler({0, 90, 0}); // forward is world x
    auto& pendulum = At("Pendulum", {}).AddComponent<RiftRescuePendulum>();
    pendulum._pivot = &pivot.GetTransform();
    pendulum._fromAngle = -30.0f;
    pendulum._toAngle = 30.0f;
    // Half a second from one end to the other and, with the ping-pong wrap, one second there and
    // back. The 100 steps below cover two full swings, and each end falls on a whole step, 25
    // steps apart.
    pendulum._pendulumMovementCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 0.5f, 1.0f);
    pendulum._pendulumMovementCurve.PostWrapMode = Engine::CurveWrapMode::PingPong;
    // The component was already enabled when it was added, before it had a pivot. Switching it off
    // and on makes it read the pivot that is set now.
    pendulum.SetEnabled(false);
    pendulum.SetEnabled(true); // takes the axis and pose now
    // Both start outside the swing, so the first angle measured replaces them.
    float lowest = 90.0f;
    float highest = -90.0f;
    for (int i = 0; i < 100; ++i)
    {
        Step(1);
        // The pivot's up turns about world x: its angle in the y-z plane is the swing.
        const Engine::Vector3 up = pivot.GetTransform().Rotation() * Engine::Vector3::Up();
        EXPECT_NEAR(up.x, 0.0f, kNear) << "the swing stays about the forward axis";
        const float angle = std::atan2(up.z, up.y) * 180.0f / 3.14159265f;
        lowest = std::min(lowest, angle);
        highest = std::max(highest, angle);
    }
    // The absolute values leave open which way the first swing goes; the sign test below makes
    // sure the two ends lie on opposite sides.
    EXPECT_NEAR(std::fabs(lowest), 30.0f, 0.01f);
    EXPECT_NEAR(std::fabs(highest), 30.0f, 0.01f);
    EXPECT_LT(lowest * highest, 0.0f) << "both sides";
}

TEST_F(RiftRescueSceneObjectsTest, ASlideMovesBetweenItsEndPointsAndClampsTheCurve)
{
    auto& p1 = At("P1", {0, 0, 0});
    auto& p2 = At("P2", {4, 0, 0});
    auto& slide = At("Slide", {}).AddComponent<RiftRescueSlide>();
    slide._p1 = &p1.GetTransform();
    slide._p2 = &p2.GetTransform();
    // Rises to 2 at 1 s: clamped to 1 from 0.5 s on.
    slide._movementCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 2.0f);
    Step(10); // fixed time 0.2: 0.4 of the way
    EXPECT_NEAR(slide.Owner().GetTransform().Position().x, 1.6f, kNear);
    // One second in all, where the curve gives 2. Unclamped, the slide would be at 8, beyond its
    // end point.
    Step(40);
    EXPECT_NEAR(slide.Owner().GetTransform().Position().x, 4.0f, kNear) << "clamped";
}

TEST_F(RiftRescueSceneObjectsTest, ASlideFollowingATransformMirrorsItsEndPointsOnTheFirstStep)
{
    auto& followed = At("Followed", {10, 0, 0});
    auto& p1 = At("P1", {8, 0, 0});
    auto& p2 = At("P2", {12, 1, 0});
    auto& slide = At("Slide", {}).AddComponent<RiftRescueSlide>();
    slide._transformToFollow = &followed.GetTransform();
    slide._p1 = &p1.GetTransform();
    slide._p2 = &p2.GetTransform();
    // A curve that stays at 0 keeps the slide on its first end point, so its position shows where
    // that point has gone.
    slide._movementCurve = Engine::AnimationCurve::Constant(0.0f, 1.0f, 0.0f);
    Step(1);
    EXPECT_NEAR(p1.GetTransform().Position().x, 12.0f, kNear) << "10 + (10 - 8)";
    EXPECT_NEAR(p2.GetTransform().Position().x, 8.0f, kNear);
    EXPECT_NEAR(p2.GetTransform().Position().y, -1.0f, kNear);
    followed.GetTransform().LocalPosition = {11, 0, 0};
    Step(1);
    // The mirroring happens once. Done again around 11, it would bring the point from 12 to 10
    // instead of 13.
    EXPECT_NEAR(p1.GetTransform().Position().x, 13.0f, kNear) << "then moves with it";
    EXPECT_NEAR(slide.Owner().GetTransform().Position().x, 13.0f, kNear);
}

TEST_F(RiftRescueSceneObjectsTest, OrbitAndFollowTrackTheTargetAndOutliveIt)
{
    auto& target = Target({0, 0, 10});
    auto& orbiter = At("Shield", {2, 0, 10});
    auto& orbit = orbiter.AddComponent<RiftRescueOrbitTarget>();
    orbit._speed = 90.0f;
    auto& follower = At("Follower", {0, 1, 10});
    follower.AddComponent<RiftRescueFollowTarget>();
    // The orbit's distance and the follower's offset are taken here, with the target still at x 0.
    // Moving the target earlier would change both.
    Step(1); // both start and take one step
    target.GetTransform().LocalPosition = {1, 0, 10};
    Step(49); // 50 steps of 1.8 degrees about z: 90 degrees
    const Engine::Vector3 shield = orbiter.GetTransform().Position();
    EXPECT_NEAR(Engine::Vector3::Distance(shield, {1, 0, 10}), 2.0f, kNear) << "keeps its distance to the target";
    EXPECT_NEAR(std::fabs(shield.y), 2.0f, kNear) << "a quarter turn";
    EXPECT_NEAR(follower.GetTransform().Position().x, 1.0f, kNear);
    // From here on the reference to the target is dead, so the checks use its last position as
    // plain numbers.
    Runtime->Destroy(target);
    Step(50);
    EXPECT_NEAR(Engine::Vector3::Distance(orbiter.GetTransform().Position(), {1, 0, 10}), 2.0f, kNear)
        << "circles the last known position";
    EXPECT_NEAR(std::fabs(orbiter.GetTransform().Position().x - 1.0f), 2.0f, kNear) << "another quarter turn";
    EXPECT_NEAR(follower.GetTransform().Position().x, 1.0f, kNear) << "stands still";
}

TEST_F(RiftRescueSceneObjectsTest, ACreepOrbitClosesInOnAChasePointCirclingTheTarget)
{
    Target({0, 0, 0});
    auto& creep = At("Creep", {3, 0, 0});
    auto& orbit = creep.AddComponent<RiftRescueCreepOrbit>();
    orbit._orbitAxis = {0, 1, 0};
    orbit._orbitRadius = 2.0f;
    orbit._lerpSmooth = 1.0f;
    // Without a speed the chase point does not circle, so its place can be compared exactly.
    orbit._speed = 0.0f;
    Step(1);
    ASSERT_NE(orbit.ChasePoint(), nullptr);
    EXPECT_EQ(orbit.ChasePoint()->Name(), "Creep target");
    // The creep starts 3 from the target along x; the chase point keeps that direction but sits at
    // the orbit radius of 2.
    EXPECT_NEAR(orbit.ChasePoint()->GetTransform().Position().x, 2.0f, kNear) << "pulled to the radius";
    EXPECT_NEAR(creep.GetTransform().Position().x, 2.0f, kNear) << "a smoothing of 1 reaches it at once";
    Engine::GameObject* chase = orbit.ChasePoint();
    const auto life = chase->LifeToken();
    Runtime->Destroy(creep);
    // No step runs in between, so the chase point goes during the creep's own removal. It is a
    // separate object and would otherwise stay in the scene.
    EXPECT_TRUE(life.expired()) << "the chase point goes with the creep";
}

TEST_F(RiftRescueSceneObjectsTest, TheDestructibleStopsItsMoversAndGoesOnTheThirdTouch)
{
    auto& monster = At("Monster", {});
    auto& health = monster.AddComponent<RiftRescueDestructibleObject>();
    health.SetMaxHealth(3);
    health.SetCurrentHealth(3);
    auto& mover = monster.AddComponent<CountingMover>();
    auto& destroyer = monster.AddComponent<CountingDestroyer>();
    for (int touch = 1; touch <= 2; ++touch)
        health.OnProjectileCollision(Touch({}));
    EXPECT_EQ(health.CurrentHealth(), 1);
    // While health is left, neither the movers nor the destroyer are called.
    EXPECT_EQ(mover.Switches, 0);
    EXPECT_EQ(destroyer.Calls, 0);
    health.OnProjectileCollision(Touch({}));
    EXPECT_EQ(health.CurrentHealth(), 0);
    EXPECT_FALSE(mover.Enabled());
    EXPECT_EQ(destroyer.Calls, 1);
    health.OnProjectileCollision(Touch({}));
    // The health component does not hold back repeated calls, so a destroyer has to bear being
    // called again while it is at work.
    EXPECT_EQ(destroyer.Calls, 2) << "every later touch repeats the two calls";
    EXPECT_EQ(health.MaxHealth(), 3);
}

TEST_F(RiftRescueSceneObjectsTest, DestroyAfterTimeCalledTwiceWithinItsDelayRemovesOnce)
{
    auto& object = At("Spent", {});
    auto& pool = object.AddComponent<Boot::Services::PoolObject>("spent", 0.0f);
    auto& remover = object.AddComponent<RiftRescueDestroyAfterTime>();
    remover._pooledObject = &pool;
    remover.DoDestroy();
    Step(25);
    // Half way through the wait. If this call restarted it, the end would move to 1.5 s and
    // nothing would be back in the pool at 1.1 s, where the test looks.
    remover.DoDestroy();
    Step(30);
    EXPECT_EQ(Pools.Returned.size(), 1u);
    EXPECT_FALSE(remover.IsRemoving());
    // The fake pool switches an object off when it is returned, so it has to be on again for a
    // second removal.
    object.SetActive(true);
    remover.DoDestroy();
    Step(55);
    EXPECT_EQ(Pools.Returned.size(), 2u) << "a new removal once the last one ended";
}

TEST_F(RiftRescueSceneObjectsTest, AnXYSpanTriggerCoversTheWholeAimingArea)
{
    auto& field = At("Targeting", {});
    auto& targeting = field.AddComponent<RiftRescueFixedPlaneTargeting>();
    // The spans are the differences of the curve ends: 2 - (-2) = 4 across and 3 - 0 = 3 up.
    RiftRescueFixedPlaneTargeting::Settings settings;
    settings.XCurve = Engine::AnimationCurve::Linear(0.0f, -2.0f, 1.0f, 2.0f);
    settings.YCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 3.0f);
    targeting.Configure(settings);
    ASSERT_FLOAT_EQ(targeting.XMax() - targeting.XMin(), 4.0f);
    ASSERT_FLOAT_EQ(targeting.YMax() - targeting.YMin(), 3.0f);
    auto& sheet = At("Sheet", {7, -5, 3});
    auto& trigger = sheet.AddComponent<RiftRescueTriggerObject>();
    // The sizer scales the trigger's object while it is being added, so the targeting must be
    // configured before this line.
    sheet.AddComponent<RiftRescueTriggerObjectSizer>(&trigger, SizeType::XYSpan);
    EXPECT_FLOAT_EQ(sheet.GetTransform().LocalScale.x, 4.0f);
    EXPECT_FLOAT_EQ(sheet.GetTransform().LocalScale.y, 3.0f);
    // Compared exactly, because the float comparison allows four units in the last place and would
    // accept zero for this smallest positive value.
    EXPECT_EQ(sheet.GetTransform().LocalScale.z, std::numeric_limits<float>::denorm_min());

    auto& other = At("Other", {});
    auto& otherTrigger = other.AddComponent<RiftRescueTriggerObject>();
    // A value that matches none of the types is logged, and the scale stays at 1.
    other.AddComponent<RiftRescueTriggerObjectSizer>(&otherTrigger, static_cast<SizeType>(7));
    EXPECT_EQ(LinesContaining("Trigger object has no trigger type chosen."), 1);
    EXPECT_FLOAT_EQ(other.GetTransform().LocalScale.x, 1.0f);
}

TEST_F(RiftRescueSceneObjectsTest, ASecondTriggerHitRestartsTheMoveFromWhereTheFirstReached)
{
    auto& sheet = At("Sheet", {});
    auto& trigger = sheet.AddComponent<RiftRescueTriggerObject>();
    auto& mover =
        At("Mover", {0, 0, 0})
            .AddComponent<RiftRescueMoveToLastShot>(&trigger, Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f));
    // No step has run since the mover was added, so it is already listening to the trigger.
    trigger.OnProjectileTrigger(Touch({10, 0, 0}));
    Step(5); // at curve time 0 at once, then 0.02 more each frame: 0.1
    const float reached = mover.Owner().GetTransform().Position().x;
    EXPECT_NEAR(reached, 1.0f, kNear);
    EXPECT_TRUE(mover.IsMoving());
    trigger.OnProjectileTrigger(Touch({0, 10, 0}));
    const Engine::Vector3 restart = mover.Owner().GetTransform().Position();
    EXPECT_NEAR(restart.x, reached, kNear) << "starts where the first move was";
    EXPECT_NEAR(restart.y, 0.0f, kNear);
    // One frame is 0.02 of the way from y 0 to y 10, which gives 0.2.
    Step(1);
    EXPECT_NEAR(mover.Owner().GetTransform().Position().y, 0.2f, kNear) << "toward the new contact point";
    mover.SetEnabled(false);
    Step(60);
    // One frame is worth 0.2 here, so the tolerance lets the move end up to one frame short of the
    // point.
    EXPECT_NEAR(mover.Owner().GetTransform().Position().y, 10.0f, 0.2f) << "a disabled mover finishes its move";
    EXPECT_FALSE(mover.IsMoving());
}

TEST_F(RiftRescueSceneObjectsTest, AnObstacleBreaksWithAPooledEffectAndGoesOffWhenTheEffectIsOver)
{
    auto& breakTemplate = At("BreakTemplate", {});
    auto& breakEntry = breakTemplate.AddComponent<Boot::Services::PoolObject>("rock_break", 0.0f);
    breakTemplate.SetActive(false);
    auto& effect = At("BreakCopy", {});
    // Same pool id as the template, so asking for the template's effect yields this copy.
    auto& effectEntry = effect.AddComponent<Boot::Services::PoolObject>("rock_break", 0.0f);
    auto& particles = effect.AddComponent<Engine::ParticleSystem>();
    // With no particle life added, the wait for the effect is bounded by this half second.
    particles.Main.Duration = 0.5;
    particles.Main.StartLifetime = 0.0;
    particles.Main.Loop = false;
    effect.SetActive(false);
    Pools.Ready["rock_break"] = &effectEntry;

    auto& rock = At("Rock", {3, 0, 0});
    auto& look = At("Look", {});
    // The look must be a child before the first step, when the destroyer collects the renderers it
    // will hide.
    look.GetTransform().SetParent(&rock.GetTransform());
    look.AddComponent<Engine::MeshRenderer>();
    auto& destroyer = rock.AddComponent<RiftRescueObstacleDestroyer>(&breakEntry);
    EXPECT_EQ(Pools.Created["rock_break"], RiftRescueObstacleDestroyer::_vfxPoolSize);
    Step(1); // started: its renderers taken
    destroyer.DoDestroy();
    destroyer.DoDestroy(); // one removal at a time
    EXPECT_EQ(Pools.Taken.size(), 1u);
    EXPECT_TRUE(effect.ActiveSelf());
    EXPECT_FLOAT_EQ(effect.GetTransform().Position().x, 3.0f);
    EXPECT_FALSE(look.ActiveSelf()) << "the look goes at once";
    // The rock itself stays on until the effect is over; just its visible part has gone.
    EXPECT_TRUE(rock.ActiveSelf());
    Step(30); // nothing advances the effect here: its half second bounds the wait
    EXPECT_FALSE(rock.ActiveSelf());
    // One return, and it is the effect. The rock is merely switched off and does not go to the
    // pool.
    ASSERT_EQ(Pools.Returned.size(), 1u);
    EXPECT_EQ(Pools.Returned[0], &effectEntry);
}

} // namespace
} // namespace Ruvadi::Activities::RiftRescue::Testing
