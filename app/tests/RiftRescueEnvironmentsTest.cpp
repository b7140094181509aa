// The rift rescue's stand-in environments loaded as the runner's scene loads have them, played on the physics steps:
// the crate's slide carries its body into the post, whose contact breaks it, and a shot at it breaks it too; the
// barrel wears down under shots and the second breaks it; the shield plate sends a shot back.

#include "standin/RiftRescueEnvironments.h"

#include "activities/riftrescue/RiftRescueCastTargetingData.h"
#include "activities/riftrescue/RiftRescueCollisionHandlers.h"
#include "activities/riftrescue/RiftRescueMovers.h"
#include "activities/riftrescue/RiftRescueObject.h"
#include "activities/riftrescue/RiftRescueProjectile.h"
#include "activities/riftrescue/RiftRescueRemovers.h"
#include "activities/riftrescue/RiftRescueSceneObjects.h"
#include "activities/riftrescue/RiftRescueShotResult.h"
#include "boot/SceneManager.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/Rigidbody.h"
#include "engine/Transform.h"
#include "engine/tests/TestRuntime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace Ruvadi::App
{
namespace
{

namespace RR = Activities::RiftRescue;

class RiftRescueEnvironmentsTest : public Engine::TestRuntime, public testing::WithParamInterface<std::string_view>
{
protected:
    static constexpr double kStep = 0.02; // one physics step a frame

    void SetUp() override
    {
        TestRuntime::SetUp();
        RiftRescueEnvironments::Register(*Runtime);
        auto load =
            Runtime->Content().LoadSceneAsync(std::string(Boot::SceneManager::SCENE_PREFIX) + std::string(GetParam()));
        for (int i = 0; i < 10 && !load.IsDone(); ++i)
            Frame(0.0);
        ASSERT_EQ(load.Status(), Engine::AsyncOperationStatus::Succeeded);
        ASSERT_NE(Runtime->Find(GetParam()), nullptr);
    }
    void Step(int steps = 1)
    {
        for (int i = 0; i < steps; ++i)
            Frame(kStep);
    }
    Engine::GameObject& Object(std::string_view name)
    {
        Engine::GameObject* object = Runtime->Find(name);
        EXPECT_NE(object, nullptr) << name;
        return *object;
    }
    // A projectile as the content builds it (its sphere, the standard handler, its remover after a hit), cast from
    // a point along a direction; its result is recorded.
    RR::RiftRescueProjectile& Shoot(Engine::Vector3 from, Engine::Vector3 direction)
    {
        auto& object = Runtime->CreateObject("Shot");
        object.GetTransform().LocalPosition = from;
        object.AddComponent<Engine::SphereCollider>().Radius = 0.2f;
        object.AddComponent<RR::RiftRescueStandardProjectileCollisionHandler>();
        object.AddComponent<RR::RiftRescueDestroyAfterTime>();
        auto& projectile = object.AddComponent<RR::RiftRescueProjectile>();
        projectile.SetSpeed(20.0f);
        projectile.Cast({.WorldSpaceTargetingRay = Engine::Ray{.Origin = from, .Direction = direction.Normalized()},
                         .MaxZDistance = 20.0f,
                         .MinZDistance = -6.0f},
                        [this](const RR::RiftRescueShotResult& result) { Results.push_back(result); });
        return projectile;
    }

    std::vector<RR::RiftRescueShotResult> Results;
};

TEST_P(RiftRescueEnvironmentsTest, TheCrateRidesItsRunIntoThePostAndItsBodysContactBreaksIt)
{
    auto& crate = Object(RiftRescueEnvironments::kCrate);
    const auto& post = Object(RiftRescueEnvironments::kCratePost);
    auto* destroyer = crate.GetComponent<RR::RiftRescueObstacleDestroyer>();
    ASSERT_NE(destroyer, nullptr);
    Step();
    const Engine::Vector3 start = crate.GetTransform().Position();
    const float toPost = post.GetTransform().Position().x - start.x;
    ASSERT_GT(std::abs(toPost), 5.0f) << "the run starts in the open field";

    // Half the run: the crate has come along its line towards the post, untouched.
    const int halfRun = static_cast<int>(RiftRescueEnvironments::kCrateRunSeconds / 2 / kStep);
    Step(halfRun);
    const Engine::Vector3 halfway = crate.GetTransform().Position();
    EXPECT_GT((halfway.x - start.x) / toPost, 0.3f);
    EXPECT_FLOAT_EQ(halfway.y, start.y);
    EXPECT_FLOAT_EQ(halfway.z, start.z);
    EXPECT_FALSE(destroyer->IsRemoving());

    // The end of the run reaches into the post: the contact begins there and the crate breaks.
    int steps = 0;
    for (; steps < 2 * halfRun && !destroyer->IsRemoving() && crate.ActiveSelf(); ++steps)
        Step();
    ASSERT_TRUE(destroyer->IsRemoving() || !crate.ActiveSelf()) << "no break after a whole run";
    const float gap = std::abs(post.GetTransform().Position().x - crate.GetTransform().Position().x);
    EXPECT_LT(gap, 0.5f + 0.2f + 0.05f) << "broken at the post (crate and post half-widths), not before";
    Step(2);
    EXPECT_FALSE(crate.ActiveSelf()) << "its destroyer takes it away";
    EXPECT_TRUE(post.ActiveSelf());
}

TEST_P(RiftRescueEnvironmentsTest, AShotAtTheCrateStopsItsSlidePushesItsBodyAndBreaksIt)
{
    auto& crate = Object(RiftRescueEnvironments::kCrate);
    Step();
    const Engine::Vector3 at = crate.GetTransform().Position();
    // From just short of it: the slide, slow at the start of its run, moves it a little during the flight.
    Shoot({at.x, at.y, at.z - 2.0f}, {0.0f, 0.0f, 1.0f});
    Step(10);
    ASSERT_EQ(Results.size(), 1u);
    EXPECT_EQ(Results[0].HitObject, crate.GetComponent<RR::RiftRescueObject>()) << "the shot ends on the crate";
    EXPECT_FALSE(crate.GetComponent<RR::RiftRescueSlide>()->Enabled()) << "its slide stopped";
    EXPECT_GT(crate.GetComponent<Engine::Rigidbody>()->Velocity().z, 1.0f) << "pushed along the shot's flight";
    Step(2);
    EXPECT_FALSE(crate.ActiveSelf()) << "its destroyer took it away";
}

TEST_P(RiftRescueEnvironmentsTest, TheBarrelLosesAHealthAShotAndTheSecondBreaksIt)
{
    auto& barrel = Object(RiftRescueEnvironments::kBarrel);
    auto* health = barrel.GetComponent<RR::RiftRescueDestructibleObject>();
    auto* destroyer = barrel.GetComponent<RR::RiftRescueObstacleDestroyer>();
    ASSERT_NE(health, nullptr);
    ASSERT_NE(destroyer, nullptr);
    ASSERT_EQ(health->CurrentHealth(), RiftRescueEnvironments::kBarrelHealth);
    const Engine::Vector3 at = barrel.GetTransform().Position();
    const Engine::Vector3 from{at.x, at.y, 0.0f};

    Shoot(from, {0.0f, 0.0f, 1.0f});
    Step(40);
    ASSERT_EQ(Results.size(), 1u);
    EXPECT_EQ(Results[0].HitObject, barrel.GetComponent<RR::RiftRescueObject>()) << "the shot ends on the barrel";
    EXPECT_EQ(health->CurrentHealth(), 1);
    EXPECT_FALSE(destroyer->IsRemoving());
    EXPECT_TRUE(barrel.ActiveSelf());

    Shoot(from, {0.0f, 0.0f, 1.0f});
    Step(40);
    ASSERT_EQ(Results.size(), 2u);
    EXPECT_EQ(Results[1].HitObject, barrel.GetComponent<RR::RiftRescueObject>());
    EXPECT_EQ(health->CurrentHealth(), 0);
    EXPECT_FALSE(barrel.ActiveSelf()) << "its destroyer took it away";
}

TEST_P(RiftRescueEnvironmentsTest, TheShieldPlateSendsAShotBack)
{
    const auto& plate = Object(RiftRescueEnvironments::kShieldPlate);
    const Engine::Vector3 at = plate.GetTransform().Position();
    auto& projectile = Shoot({at.x, at.y, 0.0f}, {0.0f, 0.0f, 1.0f});
    Step(30); // 12 units of flight: it reaches the plate at about 9
    EXPECT_LT(projectile.MovementDirection().Direction.z, 0.0f) << "reflected back towards the player";
    EXPECT_LT(projectile.MovementDirection().Direction.x * at.x, -0.1f)
        << "off the plate turned to face the field's centre, towards the centre";
    for (const auto& result : Results)
        EXPECT_EQ(result.HitObject, nullptr) << "a reflection is no hit";
}

INSTANTIATE_TEST_SUITE_P(Environments, RiftRescueEnvironmentsTest, testing::ValuesIn(RiftRescueEnvironments::kScenes),
                         [](const testing::TestParamInfo<std::string_view>& info)
                         { return std::string(info.param.substr(info.param.rfind('_') + 1)); });

} // namespace
} // namespace Ruvadi::App
