/*
 * Exercises emitters against the real pools and projectiles: when volleys leave, when a shot
 * reports complete, what its results list, and how Dispose and the factory behave. A typical test
 * builds an emitter, subscribes to its completion, shoots, and steps frames until the event
 * arrives or a frame limit runs out. The fixture's pool counter stands for launches, one take per
 * projectile. Handlers must be attached before the frames that follow the shot, since completion
 * arrives in one of them.
 */
#include "activities/riftrescue/RiftRescueCollisionHandlers.h"
#include "activities/riftrescue/RiftRescueObject.h"
#include "activities/riftrescue/RiftRescueProjectile.h"
#include "activities/riftrescue/RiftRescueProjectileEmitterFactory.h"
#include "activities/riftrescue/RiftRescueRemovers.h"
#include "activities/riftrescue/RiftRescueSpreadEmitter.h"
#include "activities/riftrescue/RiftRescueStraightEmitter.h"
#include "activities/riftrescue/tests/gameplay/EmitterTestScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Ruvadi::Activities::RiftRescue
{
namespace
{

using Testing::EmitterTestScene;

struct VolleyCase
{
    const char* Name;
    int VollyCount;
    float VollyInterval;
    std::vector<int> LaunchFrames; // frames after the shot's own (0) on which a volley left
};

class VolleyTiming : public EmitterTestScene, public testing::WithParamInterface<VolleyCase>
{
};

TEST_P(VolleyTiming, LaunchesItsVolleysOnTheFramesTheIntervalAllows)
{
    const auto& c = GetParam();
    auto emitter = Straight(Shot(c.VollyCount, c.VollyInterval, 0));
    std::vector<int> frames;
    int frame = 0;
    // A straight volley takes one projectile, so each take marks one launch. The counter lives
    // outside the loop so that this hook reads its current value.
    Pools.OnTake = [&frames, &frame]
    {
        frames.push_back(frame);
    };
    int completed = 0;
    emitter->OnVolleyComplete().Add([&completed](const RiftRescueVolleyResults&) { ++completed; });
    ShootDuringNextFrame(*emitter, AimAhead()); // as a release does, from the frame's input
    // Firing happens inside the first Frame call, while frame is still 0. Thirty frames are one
    // second, ample for the longest case: its last volley leaves on frame 4 and flies about five
    // more.
    for (frame = 0; frame < 30 && completed == 0; ++frame)
        Frame();
    EXPECT_EQ(frames, c.LaunchFrames);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(emitter->HasActiveVolley());
}

INSTANTIATE_TEST_SUITE_P(Cases, VolleyTiming,
                         testing::Values(VolleyCase{"CountZeroIsOneVolley", 0, 0.0f, {0}},
                                         VolleyCase{"CountOne", 1, 0.0f, {0}},
                                         VolleyCase{"NegativeCountIsOneVolley", -2, 0.0f, {0}},
                                         VolleyCase{"ThreeWithIntervalZeroOnConsecutiveFrames", 3, 0.0f, {0, 1, 2}},
                                         // Frames of 1/30 s: the time summed since a volley passes 0.05 s on the
                                         // second frame after it.
                                         VolleyCase{"ThreeWithAnInterval", 3, 0.05f, {0, 2, 4}}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(EmitterTestScene, TheFirstVolleyLeavesInsideShoot)
{
    auto emitter = Straight(Shot(1, 0.0f, 0));
    // No Frame call comes in between, so the take counted below happened inside Shoot itself.
    emitter->Shoot(AimAhead());
    EXPECT_EQ(Pools.Taken, 1);
    EXPECT_TRUE(emitter->HasActiveVolley());
}

TEST_F(EmitterTestScene, AFlightEndingOnItsFirstStepStillCountsTowardTheShot)
{
    // Overlapping the projectile where it starts: the sweep backs off and strikes it on the step inside Cast.
    auto& target = Hittable("Monster", {0, 0, 0.4f}, 0.3f, ProjectileReactionType::Destroys, ObjectType::Target);
    auto emitter = Straight(Shot(1, 0.0f, 0));
    std::vector<RiftRescueObject*> hits;
    int completed = 0;
    emitter->OnVolleyComplete().Add(
        [&](const RiftRescueVolleyResults& results)
        {
            ++completed;
            hits.assign(results.HitObjects.begin(), results.HitObjects.end());
        });
    emitter->Shoot(AimAhead());
    EXPECT_TRUE(emitter->HasActiveVolley()); // reported already, yet the shot waits for its routine's next frame
    for (int frame = 0; frame < 10 && completed == 0; ++frame)
        Frame();
    ASSERT_EQ(completed, 1);
    EXPECT_EQ(hits, (std::vector<RiftRescueObject*>{target.GetComponent<RiftRescueObject>()}));
}

TEST_F(EmitterTestScene, TwoProjectilesOnOneTargetListItTwice)
{
    // The sphere's near face is at z 1.5, within the aim's 2 units, and its width catches both
    // projectiles of the narrow spread.
    auto& target = Hittable("Monster", {0, 0, 3.0f}, 1.5f, ProjectileReactionType::Destroys, ObjectType::Target);
    auto emitter = Spread(Shot(1, 0.0f, 0), 2, 4.0f);
    std::vector<RiftRescueObject*> hits;
    emitter->OnVolleyComplete().Add([&](const RiftRescueVolleyResults& results)
                                    { hits.assign(results.HitObjects.begin(), results.HitObjects.end()); });
    emitter->Shoot(AimAhead());
    for (int frame = 0; frame < 30 && emitter->HasActiveVolley(); ++frame)
        Frame();
    Frame();
    auto* object = target.GetComponent<RiftRescueObject>();
    // The list holds one entry per strike, not per object, so code counting distinct objects has
    // to remove repeats itself.
    EXPECT_EQ(hits, (std::vector<RiftRescueObject*>{object, object}));
}

TEST_F(EmitterTestScene, ASpreadOfNoProjectilesCompletesWithNoHits)
{
    auto emitter = Spread(Shot(2, 0.0f, 0), 0, 30.0f);
    int completed = 0;
    // Starts at a value no result can give here, so reading 0 later proves that the handler wrote
    // it.
    std::size_t hits = 99;
    emitter->OnVolleyComplete().Add(
        [&](const RiftRescueVolleyResults& results)
        {
            ++completed;
            hits = results.HitObjects.size();
        });
    emitter->Shoot(AimAhead());
    for (int frame = 0; frame < 5; ++frame)
        Frame();
    // Two volleys were asked for, yet completion comes once: the event belongs to the shot, not to
    // a volley.
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(hits, 0u);
    EXPECT_EQ(Pools.Taken, 0);
}

TEST_F(EmitterTestScene, APoolSizeBelowOneMakesAPoolOfThreeThatGrowsOnDemand)
{
    auto emitter = Spread(Shot(1, 0.0f, 0), 5, 40.0f);
    // The pool is made while the emitter is being built, before any shot. The at() call throws if
    // no pool was recorded under this id.
    EXPECT_EQ(Pools.Created.at(std::string(Testing::kProjectileId)), 3);
    emitter->Shoot(AimAhead());
    EXPECT_EQ(Pools.Taken, 5);
    EXPECT_TRUE(emitter->HasActiveVolley());
}

TEST_F(EmitterTestScene, DisposeStopsAShotInFlightAndDropsThePool)
{
    auto emitter = Straight(Shot(3, 0.5f, 0));
    int completed = 0;
    emitter->OnVolleyComplete().Add([&completed](const RiftRescueVolleyResults&) { ++completed; });
    emitter->Shoot(AimAhead());
    emitter->Dispose();
    // At 0.5 s, or 15 frames, apart, the later volleys would leave near frames 15 and 30, so 60
    // frames give a surviving routine time to show itself.
    for (int frame = 0; frame < 60; ++frame)
        Frame();
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(Pools.Taken, 1); // the later volleys never left
    EXPECT_EQ(Host().RunningCount(), 0u);
    EXPECT_EQ(Pools.Deleted, 1);
}

TEST_F(EmitterTestScene, TheFactoryPicksTheKindAndRefusesAMissingProjectileOrKind)
{
    RiftRescueProjectileEmitterFactory factory(&Assets, HostOf());
    auto straight = Shot(1, 0.0f, 3);
    EXPECT_NE(dynamic_cast<RiftRescueStraightEmitter*>(factory.Create(straight).get()), nullptr);
    auto spread = Shot(1, 0.0f, 3);
    spread.ShotTier.Emitter.Mutable().MutableSpreadEmitter().ProjectilesToShoot = 3;
    EXPECT_NE(dynamic_cast<RiftRescueSpreadEmitter*>(factory.Create(spread).get()), nullptr);

    auto noKind = Shot(1, 0.0f, 3);
    noKind.ShotTier.Emitter.Mutable().ClearEmitterType();
    EXPECT_EQ(factory.Create(noKind), nullptr);
    auto missing = Shot(1, 0.0f, 3);
    // HeldAssets has nothing under this address and returns null, so the factory has no projectile
    // to build from and returns null too.
    missing.ShotTier.Address = "NotLoaded";
    EXPECT_EQ(factory.Create(missing), nullptr);
}

} // namespace
} // namespace Ruvadi::Activities::RiftRescue
