/*
 * Checks how a movement velocity becomes the locomotion speed an animation blends towards, and
 * when navigation counts as initialised. Each table row turns a root object, passes one world
 * velocity to OnMovementChanged and reads the destination back. A separate test covers Init and
 * the stored rotation.
 */
#include "animation/api/AnimatedNavigation.h"

#include "engine/ManualClock.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

namespace Ruvadi::Animation
{
namespace
{

using Engine::Vector2;
using Engine::Vector3;

// Expected holds the root's local sideways speed in x and its local forward speed, the z axis, in
// y.
struct MovementCase
{
    const char* Name;
    float RootYaw; // degrees
    Vector3 Velocity;
    Vector2 Expected;
};

class NavigationMovement : public testing::TestWithParam<MovementCase>
{
protected:
    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime m_runtime{m_clock, Engine::AppInfo{}, Engine::DeviceInfo{}};
};

TEST_P(NavigationMovement, DividesByTenTurnsIntoTheRootsLocalDirectionAndDropsWhatIsBelowTheThreshold)
{
    auto& root = m_runtime.CreateObject("Root");
    root.GetTransform().LocalRotation = Engine::Quaternion::Euler({0, GetParam().RootYaw, 0});
    auto& navigation = root.AddComponent<AnimatedNavigation>();
    navigation.OnMovementChanged(GetParam().Velocity);
    EXPECT_NEAR(navigation.DestinationLocomotionSpeed().x, GetParam().Expected.x, 1e-5f);
    EXPECT_NEAR(navigation.DestinationLocomotionSpeed().y, GetParam().Expected.y, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Cases, NavigationMovement,
                         testing::Values(MovementCase{"Forward", 0, {0, 0, 3}, {0, 0.3f}},
                                         MovementCase{"Sideways", 0, {-2, 0, 0}, {-0.2f, 0}},
                                         MovementCase{"RootTurnedRight", 90, {0, 0, 5}, {-0.5f, 0}},
                                         MovementCase{"BelowTheThreshold", 0, {0.05f, 0, 0.05f}, {0, 0}},
                                         MovementCase{"ATenthOfAUnitASecond", 0, {0.1f, 0, 0}, {0, 0}},
                                         MovementCase{"JustAboveTheThreshold", 0, {0.2f, 0, 0}, {0.02f, 0}},
                                         MovementCase{
                                             "NotFinite", 0, {std::numeric_limits<float>::infinity(), 0, 0}, {0, 0}}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(AnimatedNavigation, InitialisesOnlyWithATargetAndStoresTheRotation)
{
    auto clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime runtime(clock, Engine::AppInfo{}, Engine::DeviceInfo{});
    auto& navigation = runtime.CreateObject("Root").AddComponent<AnimatedNavigation>();
    // Init without a target must leave the component uninitialised but usable, so that a second
    // call succeeds once the target is set.
    navigation.Init();
    EXPECT_FALSE(navigation.IsInitialised());
    navigation.TargetObject = &runtime.CreateObject("Character");
    navigation.Init();
    EXPECT_TRUE(navigation.IsInitialised());
    navigation.OnRotationChanged(271.5f);
    // The angle is kept as given and not wrapped to -88.5.
    EXPECT_FLOAT_EQ(navigation.DestinationRotation(), 271.5f);
}

} // namespace
} // namespace Ruvadi::Animation
