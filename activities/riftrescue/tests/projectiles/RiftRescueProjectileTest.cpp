/*
 * Flies projectiles through a stepped scene and checks what they touch, which result they report
 * and how they go back to their pool. Cast makes the first sweep and move itself, and each later
 * step of 0.02 s sweeps 0.4 ahead at the usual speed of 20, so positions after n steps are 0.4
 * times n + 1. A flight ends by a destroying touch, by its time limit, by leaving the depth band
 * or by being switched off, and it reports one result, with a null object for a miss. A remover
 * then waits, or returns the projectile at once. The expected positions and step counts rest on
 * this arithmetic, so a change of step, speed or radius shifts them.
 */
#include "activities/riftrescue/IRiftRescueManager.h"
#include "activities/riftrescue/RiftRescueAudio.h"
#include "activities/riftrescue/tests/projectiles/ProjectileTestScene.h"
#include "engine/Collider.h"
#include "engine/ObjectCloner.h"
#include "engine/ObjectTemplate.h"
#include "engine/Rigidbody.h"
#include "engine/RoutineHost.h"
#include "engine/tween/ParticleSystem.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Activities::RiftRescue::Testing
{
namespace
{

// A handler that writes its name into a shared list at every touch.
class RecordingHandler final : public Engine::Component, public IRiftRescueCollisionHandler
{
public:
    // The list is held by reference and must outlive each touch the handler can get. In these
    // tests it is a local of the test body, declared before the handlers are made.
    RecordingHandler(std::string name, int priority, std::vector<std::string>& calls, bool trigger = false)
        : m_name(std::move(name)), m_priority(priority), m_calls(calls), m_trigger(trigger)
    {
    }
    [[nodiscard]] int Priority() const override { return m_priority; }
    [[nodiscard]] bool IsTrigger() const override { return m_trigger; }
    void OnProjectileCollision(const RiftRescueCollisionData& /*data*/) override { m_calls.push_back(m_name); }
    void OnProjectileTrigger(const RiftRescueCollisionData& /*data*/) override
    {
        // The suffix tells the two entry points apart: a handler named trigger that is called as a
        // trigger writes "trigger trigger".
        m_calls.push_back(m_name + " trigger");
    }

private:
    std::string m_name;
    int m_priority;
    std::vector<std::string>& m_calls;
    bool m_trigger;
};

class RiftRescueProjectileTest : public ProjectileTestScene
{
};

TEST_F(RiftRescueProjectileTest, AStraightShotAtADestroyingTargetReportsOneHitOnIt)
{
    // The touch falls in the eighth step, so twenty steps leave room for the flight to end but
    // stay well within the remover's wait.
    auto& target = Hittable("Monster", {0, 0, 5}, 1.5f, ProjectileReactionType::Destroys, ObjectType::Target);
    auto& projectile = Projectile();
    Cast(projectile, Aim({0, 0, 0}, {0, 0, 1}));
    EXPECT_TRUE(projectile.IsFlying());
    Step(20);
    ASSERT_EQ(Results.size(), 1u);
    EXPECT_EQ(Results[0].Projectile, &projectile);
    EXPECT_EQ(Results[0].HitObject, target.GetComponent<RiftRescueObject>());
    EXPECT_FALSE(projectile.IsFlying());
    EXPECT_FALSE(projectile.Owner().GetComponent<Engine::SphereCollider>()->Enabled()) << "its collider goes off";
    // Contact at 5 - 1.75 = 3.25: the sweep from 3.2 touches, and that step still makes its move.
    EXPECT_NEAR(projectile.Owner().GetTransform().Position().z, 3.6f, 1e-4f);
    EXPECT_TRUE(projectile.Owner().GetComponent<RiftRescueDestroyAfterTime>()->IsRemoving());
    Step(60); // the remover's second of game time
    ASSERT_EQ(Pools.Returned.size(), 1u);
    EXPECT_EQ(Pools.Returned[0], projectile.PoolObject());
    // Checked again after the removal, since neither the wait nor the return to the pool may
    // report a second result.
    EXPECT_EQ(Results.size(), 1u);
}

TEST_F(RiftRescueProjectileTest, APooledCopyOfTheTemplateSweepsItsRadiusAndGoesBackToItsOwnPoolEntry)
{
    auto& target = Hittable("Monster", {0, 0, 5}, 1.5f, ProjectileReactionType::Destroys, ObjectType::Target);
    auto& original = Projectile("Template");
    // The template is off during the flight, so what the test sees comes from the copy alone.
    original.Owner().SetActive(false);
    Engine::GameObject& copy = Engine::ObjectCloner::Clone(*Runtime, original.Owner(), nullptr);
    copy.SetActive(true);
    auto* projectile = copy.GetComponent<RiftRescueProjectile>();
    ASSERT_NE(projectile, nullptr);
    ASSERT_NE(copy.GetComponent<Engine::SphereCollider>(), nullptr) << "the collider is copied with its radius";
    // Set on the copy itself, so the distances below do not depend on whether cloning carries the
    // speed over.
    projectile->SetSpeed(20.0f);
    Cast(*projectile, Aim({0, 0, 0}, {0, 0, 1}));
    Step(10);
    ASSERT_EQ(Results.size(), 1u);
    EXPECT_EQ(Results[0].HitObject, target.GetComponent<RiftRescueObject>());
    EXPECT_NEAR(copy.GetTransform().Position().z, 3.6f, 1e-4f) << "touched at the radius of 0.25";
    Step(60);
    ASSERT_EQ(Pools.Returned.size(), 1u);
    // The remover's link to the pool entry has to point at the copy's own entry. A link still
    // pointing at the template would give back the wrong object and fail here.
    EXPECT_EQ(Pools.Returned[0], copy.GetComponent<Boot::Services::PoolObject>()) << "returned, not destroyed";
}

TEST_F(RiftRescueProjectileTest, AReflectingWallMirrorsTheFlightInTheSameStep)
{
    auto& wall = Runtime->CreateObject("Wall");
    wall.GetTransform().LocalPosition = {0, 0, 2};
    // A thickness of 0.2 around z 2 puts the near face at 1.9, so the projectile's centre is at
    // 1.65 when it touches.
    wall.AddComponent<Engine::BoxCollider>().Size = {10, 10, 0.2f};
    wall.AddComponent<RiftRescueObject>(ProjectileReactionType::Reflects, ObjectType::Obstacle);
    auto& projectile = Projectile();
    // The near limit of -1 ends the return flight soon: from 1.5 it takes seven moves of 0.4 to
    // reach -1.3, and the step after that reports the miss. With the default of -50 the ten steps
    // below would not be enough.
    Cast(projectile, Aim({0, 0, 0}, {0, 0, 1}, 50.0f, -1.0f));
    Step(4); // the fifth sweep, from 1.6, touches the wall's face at 1.9 - 0.25
    const Engine::Ray& flight = projectile.MovementDirection();
    EXPECT_NEAR(flight.Direction.z, -1.0f, 1e-5f) << "mirrored";
    // Placed at the contact point (1.9) and moved one step along the new direction in that step.
    EXPECT_NEAR(projectile.Owner().GetTransform().Position().z, 1.9f - 0.4f, 1e-4f);
    EXPECT_TRUE(projectile.IsFlying());
    Step(10);
    ASSERT_EQ(Results.size(), 1u);
    EXPECT_EQ(Results[0].HitObject, nullptr) << "back out of the depth band: a miss";
}

TEST_F(RiftRescueProjectileTest, ATargetWithoutAReactionLetsTheFlightPassWhileTheOtherHandlersRun)
{
    std::vector<std::string> calls;
    auto& ghost = Hittable("Ghost", {0, 0, 2}, 0.5f, ProjectileReactionType::None, ObjectType::Target);
    ghost.AddComponent<RecordingHandler>("health", 0, calls);
    auto& projectile = Projectile();
    // About ten steps of 0.4 carry the flight to around z 4, past the far side of the ball at 2.5,
    // before time runs out.
    projectile._maxTimeAlive = 0.2f;
    Cast(projectile, Aim({0, 0, 0}, {0, 0, 1}));
    Step(15);
    ASSERT_EQ(Results.size(), 1u);
    EXPECT_EQ(Results[0].HitObject, nullptr) << "passing through a target is no hit";
    // The number of calls is left open, because the sweep from 1.2 touches at 1.25 and the next
    // ones start inside the ball.
    EXPECT_FALSE(calls.empty());
    EXPECT_GT(projectile.Owner().GetTransform().Position().z, 2.5f);
}

TEST_F(RiftRescueProjectileTest, LeavingTheDepthBandEndsTheFlightOnTheNextStepAsAMiss)
{
    auto& projectile = Projectile();
    Cast(projectile, Aim({0, 0, 0}, {0, 0, 1}, 1.0f)); // z 0.4 after Cast, 0.8, then 1.2
    Step(2);
    EXPECT_TRUE(projectile.IsFlying()) << "the test after the move acts at the following step";
    EXPECT_TRUE(Results.empty());
    Step(1);
    ASSERT_EQ(Results.size(), 1u);
    EXPECT_EQ(Results[0].HitObject, nullptr);
    EXPECT_NEAR(projectile.Owner().GetTransform().Position().z, 1.2f, 1e-4f) << "no move on the ending step";
    // Without a miss effect in the asset map the miss remover gives the projectile back at once.
    ASSERT_EQ(Pools.Returned.size(), 1u);
}

TEST_F(RiftRescueProjectileTest, TheFirstDestroyingTouchOfASweepDecidesAndBothRunTheirHandlers)
{
    std::vector<std::string> calls;
    // The farther ball is created first, so the expected order can come from the distance alone.
    // With a radius of 0.25 the rock is touched at 1.7 and the monster at 1.9, both inside the
    // first sweep from 1.6 to 2.0.
    auto& target = Hittable("Monster", {0, 0, 2.65f}, 0.5f, ProjectileReactionType::Destroys, ObjectType::Target);
    target.AddComponent<RecordingHandler>("monster", 0, calls);
    auto& obstacle = Hittable("Rock", {0, 0, 2.45f}, 0.5f, ProjectileReactionType::Destroys, ObjectType::Obstacle);
    obstacle.AddComponent<RecordingHandler>("rock", 0, calls);
    auto& projectile = Projectile();
    Cast(projectile, Aim({0, 0, 1.6f}, {0, 0, 1}));
    ASSERT_EQ(Results.size(), 1u) << "both touched in the first sweep, inside Cast";
    EXPECT_EQ(Results[0].HitObject, obstacle.GetComponent<RiftRescueObject>()) << "the nearer touch comes first";
    // The rock's touch settles the result, yet the rest of the sweep is still handed out, so the
    // monster's handler runs after it.
    EXPECT_EQ(calls, (std::vector<std::string>{"rock", "monster"}));
    Step(5);
    EXPECT_EQ(Results.size(), 1u);
}

TEST_F(RiftRescueProjectileTest, AFlightThatEndsInsideCastTakesNoFurtherStep)
{
    // The touch comes at 0.8 - 0.75 = 0.05, within the first sweep, so the result is already there
    // when Cast returns.
    Hittable("Monster", {0, 0, 0.8f}, 0.5f, ProjectileReactionType::Destroys, ObjectType::Target);
    auto& projectile = Projectile();
    Cast(projectile, Aim({0, 0, 0}, {0, 0, 1}));
    ASSERT_EQ(Results.size(), 1u);
    EXPECT_FALSE(projectile.IsFlying());
    const float endedAt = projectile.Owner().GetTransform().Position().z;
    // A flight routine still running beside the remover's wait would make this two, and it would
    // go on moving a projectile that has already reported.
    EXPECT_EQ(projectile.Owner().GetComponent<Engine::RoutineHost>()->RunningCount(), 1u)
        << "only the hit remover's wait runs";
    // These ten steps take 0.2 s, well short of the remover's one second, so the projectile is
    // still in the scene to be measured.
    Step(10);
    EXPECT_EQ(Results.size(), 1u);
    EXPECT_FLOAT_EQ(projectile.Owner().GetTransform().Position().z, endedAt);
}

TEST_F(RiftRescueProjectileTest, CastDuringAFlightWarnsAndLeavesTheFlightAsItWas)
{
    auto& projectile = Projectile();
    Cast(projectile, Aim({0, 0, 0}, {0, 0, 1}));
    int second = 0;
    // The second ray points along x, so a direction whose z is still 1 shows that the first
    // flight's ray was kept.
    projectile.Cast(Aim({5, 0, 0}, {1, 0, 0}), [&](const RiftRescueShotResult&) { ++second; });
    EXPECT_EQ(LinesContaining("Can only project a projectile once."), 1);
    EXPECT_NEAR(projectile.MovementDirection().Direction.z, 1.0f, 1e-6f);
    // Nothing stands in the way, and 121 moves reach z 48.4, still under the limit of 50. The one
    // result therefore comes from the time limit, which has to be shorter than these 2.4 s.
    Step(120);
    EXPECT_EQ(Results.size(), 1u);
    // The refused call's callback is dropped; it does not get the running flight's result either.
    EXPECT_EQ(second, 0);
}

// One touch gathers handlers from the projectile, the touched object and its children, then sorts
// them together. The two of priority 0 show how a tie falls: the object's own handler comes before
// the child's.
TEST_F(RiftRescueProjectileTest, HandlersOfOneTouchRunByAscendingPriority)
{
    std::vector<std::string> calls;
    auto& target = Hittable("Monster", {0, 0, 2}, 0.5f, ProjectileReactionType::None, ObjectType::Target);
    // Added first but with the highest number, so running in the order of adding would put it in
    // the wrong place.
    target.AddComponent<RecordingHandler>("late", 100, calls);
    target.AddComponent<RecordingHandler>("trigger", 0, calls, true);
    auto& child = Runtime->CreateObject("Part");
    child.GetTransform().SetParent(&target.GetTransform());
    // The child has no collider of its own; its handler is reached through the parent that was
    // touched.
    child.AddComponent<RecordingHandler>("part", 0, calls);
    auto& projectile = Projectile();
    projectile.Owner().AddComponent<RecordingHandler>("first", -1, calls);
    // Ends the flight with the step inside Cast. The sweep from 1.0 touches at 1.25, and a second
    // sweep would write the names again.
    projectile._maxTimeAlive = 0.0f;
    Cast(projectile, Aim({0, 0, 1.0f}, {0, 0, 1}));
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "trigger trigger", "part", "late"}));
}

// One starting position for the overlap test, with the projectile of radius 0.25 cast from the
// origin along z.
struct OverlapCase
{
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores and must differ between the cases.
    const char* Name;
    float TargetRadius;
    float TargetZ;
    // Sets the length of the sweep: 20 gives 0.4 a step and 5 gives 0.1.
    float Speed;
    bool Hit;
};

class RiftRescueProjectileOverlap : public ProjectileTestScene, public testing::WithParamInterface<OverlapCase>
{
};

// A sweep that starts in overlap is repeated from one projectile radius further back, up to four
// times, which is 1.0 in all. If the start is still inside, or the repeated sweep ends short of
// the target, the step counts as having no touch.
TEST_P(RiftRescueProjectileOverlap, ASweepStartingInOverlapBacksOffAtMostFourTimes)
{
    const OverlapCase& c = GetParam();
    auto& target =
        Hittable("Monster", {0, 0, c.TargetZ}, c.TargetRadius, ProjectileReactionType::Destroys, ObjectType::Target);
    auto& projectile = Projectile();
    projectile.SetSpeed(c.Speed);
    // A longer flight would sweep again from new positions and could touch after all, which would
    // hide what the first step found.
    projectile._maxTimeAlive = 0.0f; // the first step, inside Cast, decides
    Cast(projectile, Aim({0, 0, 0}, {0, 0, 1}));
    Step(3);
    ASSERT_EQ(Results.size(), 1u);
    EXPECT_EQ(Results[0].HitObject, c.Hit ? target.GetComponent<RiftRescueObject>() : nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RiftRescueProjectileOverlap,
    testing::Values(
        // 1.1 from a target of 1: overlapping the sphere of 0.25; one radius back it starts clear and touches.
        OverlapCase{"ClearAfterOneBackOff", 1.0f, 1.1f, 20.0f, true},
        // Deep inside a big target: five sweeps in overlap, then the step has no touch.
        OverlapCase{"StillInsideAfterFourBackOffs", 20.0f, 0.0f, 20.0f, false},
        // Overlapping ahead with a step (0.1) shorter than the radius: the sweep from one radius back touches
        // nothing, which ends the step.
        OverlapCase{"RepeatTouchesNothing", 0.5f, 0.7f, 5.0f, false}),
    [](const testing::TestParamInfo<OverlapCase>& info) { return std::string(info.param.Name); });

TEST_F(RiftRescueProjectileTest, APoolLifetimeOnTheProjectileIsLoggedAndIgnored)
{
    auto& projectile = Projectile();
    auto* pool = projectile.Owner().GetComponent<Boot::Services::PoolObject>();
    pool->SetLifetime(1.5f);
    Cast(projectile, Aim({0, 0, 0}, {0, 0, 1}));
    EXPECT_EQ(LinesContaining("has a pool lifetime of 1.5"), 1);
    // No step has run since the lifetime was set, so Cast itself puts it back to zero.
    EXPECT_FLOAT_EQ(pool->Lifetime(), 0.0f);
}

TEST_F(RiftRescueProjectileTest, TheProjectileFliesOnItsOwnLayerAndItsSweepsLeaveThatLayerOut)
{
    auto& other = Projectile("Other");
    auto& projectile = Projectile();
    // Right in the flight's path: without the layer rule the sweep would touch it at 0.5.
    other.Owner().GetTransform().LocalPosition = {0, 0, 1};
    EXPECT_EQ(Engine::LayerMask::LayerToName(*Runtime, projectile.Owner().Layer()), "RiftRescueProjectiles");
    // The flight covers about 2 units in this time and so passes the other projectile at 1.
    projectile._maxTimeAlive = 0.1f;
    Cast(projectile, Aim({0, 0, 0}, {0, 0, 1}));
    Step(10);
    ASSERT_EQ(Results.size(), 1u);
    EXPECT_EQ(Results[0].HitObject, nullptr);
}

TEST_F(RiftRescueProjectileTest, AProjectileSwitchedOffInFlightReportsAMissOnce)
{
    auto& projectile = Projectile();
    Cast(projectile, Aim({0, 0, 0}, {0, 0, 1}));
    projectile.Owner().SetActive(false);
    // The miss is reported inside SetActive, before any further step runs.
    ASSERT_EQ(Results.size(), 1u);
    EXPECT_EQ(Results[0].HitObject, nullptr);
    projectile.Owner().SetActive(true);
    // Switching the object on again must not resume the old flight or report it a second time.
    Step(5);
    EXPECT_EQ(Results.size(), 1u);
    Cast(projectile, Aim({0, 0, 0}, {0, 0, 1}));
    EXPECT_TRUE(projectile.IsFlying()) << "a new flight is accepted once the last one ended";
}

TEST_F(RiftRescueProjectileTest, AnObstacleWithAPhysicsHandlerStopsItsMoverIsPushedAndBreaks)
{
    auto& rock = Hittable("Rock", {0, 0, 2}, 0.5f, ProjectileReactionType::None, ObjectType::Obstacle);
    auto& body = rock.AddComponent<Engine::Rigidbody>();
    // Without gravity, and with no other force in the scene, a velocity along z can come only from
    // the shot.
    body.UseGravity = false;
    rock.AddComponent<RiftRescuePhysicsObstacleCollisionHandler>();
    auto& destroyer = rock.AddComponent<RiftRescueDestroyAfterTime>();
    auto& projectile = Projectile();
    projectile._maxTimeAlive = 0.06f;
    Cast(projectile, Aim({0, 0, 0}, {0, 0, 1}));
    // The sweeps run 0 to 0.4 in Cast, then to 0.8 and 1.2, and the third step's sweep from 1.2
    // touches at 1.25. One step fewer would not reach the rock.
    Step(3);
    EXPECT_GT(body.Velocity().z, 0.0f) << "pushed along the flight";
    EXPECT_TRUE(destroyer.IsRemoving());
}

TEST_F(RiftRescueProjectileTest, AnObstacleWhoseOwnBodyRunsIntoSomethingBreaks)
{
    // A drifting crate, no shot near it, and a wall in its way: the engine tells the body's contact.
    auto& crate = Hittable("Crate", {5, 0, 0}, 0.5f, ProjectileReactionType::None, ObjectType::Obstacle);
    auto& body = crate.AddComponent<Engine::Rigidbody>();
    body.UseGravity = false;
    // At 5 a second the crate drifts 0.1 a step. The wall's face is at 6.2 - 0.2 = 6.0, so the
    // crate of radius 0.5 meets it with its centre at 5.5, after about five steps.
    ASSERT_TRUE(body.SetVelocity({5, 0, 0}));
    crate.AddComponent<RiftRescuePhysicsObstacleCollisionHandler>();
    auto& destroyer = crate.AddComponent<RiftRescueDestroyAfterTime>();
    auto& wall = Runtime->CreateObject("Wall");
    wall.GetTransform().LocalPosition = {6.2f, 0, 0};
    wall.AddComponent<Engine::BoxCollider>().Size = {0.4f, 4, 4};
    Step(1);
    EXPECT_FALSE(destroyer.IsRemoving()) << "not there yet";
    Step(10);
    EXPECT_TRUE(destroyer.IsRemoving());
    EXPECT_LE(crate.GetTransform().Position().x, 5.5f + 1e-3f) << "stopped at the wall, not through it";
}

TEST_F(RiftRescueProjectileTest, EveryTouchThatReachesTheAudioDispatcherPlacesAPooledAudioObjectAtTheContact)
{
    auto& templateObject = Runtime->CreateObject("AudioTemplate");
    // The template and the player share one pool id: the manager makes its pool from the template,
    // and the fake hands out the player when that id is asked for.
    auto& audioTemplate = templateObject.AddComponent<Boot::Services::PoolObject>("rr_audio", 0.0f);
    templateObject.SetActive(false);
    auto& player = Runtime->CreateObject("AudioPlayer");
    auto& playerEntry = player.AddComponent<Boot::Services::PoolObject>("rr_audio", 0.0f);
    // Off until it is taken, so finding it active later shows that the touch used it.
    player.SetActive(false);
    Pools.Ready["rr_audio"] = &playerEntry;
    auto& scene = Runtime->CreateObject("Scene");
    scene.AddComponent<RiftRescueAudioManager>(Cinematics::Audio::AudioActionList{}, &audioTemplate);
    auto& rock = Hittable("Rock", {0, 0, 2}, 0.5f, ProjectileReactionType::Destroys, ObjectType::Obstacle);
    rock.AddComponent<RiftRescueCollisionAudioEventDispatcher>();
    Step(1); // the audio manager starts and makes its pool
    EXPECT_EQ(Pools.Created["rr_audio"], 10);
    auto& projectile = Projectile();
    Cast(projectile, Aim({0, 0, 0}, {0, 0, 1}));
    Step(5);
    ASSERT_EQ(Results.size(), 1u);
    EXPECT_TRUE(player.ActiveSelf());
    // The contact lies on the rock's surface at 2 - 0.5. The projectile's centre at that moment
    // would be 1.25.
    EXPECT_NEAR(player.GetTransform().Position().z, 1.5f, 1e-4f) << "at the contact point on the rock";
}

// A manager whose asset map holds one effect.
class EffectManager final : public IRiftRescueManager
{
public:
    explicit EffectManager(Engine::Object& effect) : m_effect(effect) {}
    [[nodiscard]] const Activities::RiftRescueInitValues* GetInitValues() const override { return nullptr; }
    [[nodiscard]] const RiftRescueGameplayValues* GetGameplayValues() const override { return nullptr; }
    [[nodiscard]] RiftRescueScene* GetActiveRiftRescueScene() const override { return nullptr; }
    [[nodiscard]] std::span<const RiftRescueProjectileEmitterData> ShotList() const override { return {}; }
    [[nodiscard]] Boot::Content::IAssetList* AssetList() const override { return nullptr; }
    void PrepareAssetMap() override {}
    void PreparePool() override {}
    void CleanUpPoolAndAssetMap() override {}
    [[nodiscard]] Engine::Object* GetEnvironmentAsset(std::string_view id) const override
    {
        // Any other id gives null, like an asset map without the effect. A const method can return
        // the plain pointer because the member is a reference, whose target does not become const.
        return id == "miss_fx" ? &m_effect : nullptr;
    }
    [[nodiscard]] bool IsReady() const override { return true; }
    [[nodiscard]] bool IsRunning() const override { return true; }

private:
    Engine::Object& m_effect;
};

// Members are made in the order they stand and destroyed in reverse: the manager needs the effect,
// and the swap goes away before the manager it put in place.
class RiftRescueMissEffect : public RiftRescueProjectileTest
{
protected:
    // A miss effect of one second's cycle and half a second's particles, as an object template of the asset map.
    Engine::ObjectTemplate Effect{"MissEffect",
                                  [](Engine::Runtime& runtime) -> Engine::GameObject&
                                  {
                                      auto& object = runtime.CreateObject("MissEffect");
                                      auto& system = object.AddComponent<Engine::ParticleSystem>();
                                      // One second of emission plus half a second of particle life
                                      // gives the 1.5 s that bound the wait for this effect.
                                      system.Main.Duration = 1.0;
                                      system.Main.StartLifetime = 0.5;
                                      system.Main.Loop = false;
                                      return object;
                                  }};
    EffectManager Manager{Effect};
    Core::Singleton<IRiftRescueManager>::Restore m_swap = Core::Singleton<IRiftRescueManager>::Temp(Manager);

    // Gives back a projectile whose flight has missed and whose effect is playing. A time limit of
    // zero ends the flight early, and two steps are enough for the report and the start of the
    // effect.
    RiftRescueProjectile& Missed()
    {
        auto& projectile = Projectile();
        projectile.Owner().GetComponent<RiftRescueDestroyAfterVFX>()->_particleId = "miss_fx";
        projectile._maxTimeAlive = 0.0f;
        Cast(projectile, Aim({0, 0, 0}, {0, 0, 1}));
        Step(2);
        return projectile;
    }
};

TEST_F(RiftRescueMissEffect, PlaysOutThenGoesWithTheProjectileBackToItsPool)
{
    auto& projectile = Missed();
    ASSERT_EQ(Results.size(), 1u);
    EXPECT_TRUE(Pools.Returned.empty()) << "waits while the effect plays";
    const auto& children = projectile.Owner().GetTransform().Children();
    ASSERT_EQ(children.size(), 1u);
    Engine::GameObject& spent = children[0]->Owner();
    const auto life = spent.LifeToken();
    // Clearing the particles as well ends the effect at once; merely stopping the emission would
    // leave living particles to wait for.
    spent.GetComponent<Engine::ParticleSystem>()->Stop(Engine::ParticleSystem::ChildMode::WithChildren,
                                                       Engine::ParticleSystem::StopBehavior::StopEmittingAndClear);
    Step(2);
    EXPECT_EQ(Pools.Returned.size(), 1u);
    // The effect object is gone by now, so only the token may be asked, not the reference. An
    // effect left behind would pile up with each reuse of the projectile.
    EXPECT_TRUE(life.expired()) << "the spent effect does not stay on the pooled projectile";
}

TEST_F(RiftRescueMissEffect, AnEffectThatNeverStopsHoldsTheProjectileForItsOwnLengthOnly)
{
    auto& projectile = Missed(); // nothing advances the effect here: it plays on
    Step(60);
    EXPECT_TRUE(Pools.Returned.empty()) << "1.2 s: within the effect's 1.5 s";
    // Together with the steps before, 82 steps or 1.64 s have passed, beyond the 1.5 s.
    Step(20);
    ASSERT_EQ(Pools.Returned.size(), 1u);
    EXPECT_TRUE(projectile.Owner().GetTransform().Children().empty());
}

} // namespace
} // namespace Ruvadi::Activities::RiftRescue::Testing
