/*
 * Checks the directions in which the projectiles of a volley leave: an even fan from Spread and a
 * random cone from Scatter. Fans straight ahead are compared with a table of yaw angles; rolled or
 * tilted fans and scatter are checked by components or by the dot product with the aim. Scatter
 * draws from a source the caller passes in, so seeded runs repeat.
 */
#include "activities/riftrescue/RiftRescueShotDirections.h"

#include "engine/RandomSource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace Ruvadi::Activities::RiftRescue
{
namespace
{

using Engine::Vector3;

constexpr Vector3 kForward{0, 0, 1};

// The signed turn about world up from forward to the direction, in degrees: positive toward +x (right).
float YawOf(Vector3 direction)
{
    // Ignores y, so a direction that climbs can still show the right yaw; the fan test checks y
    // separately.
    return std::atan2(direction.x, direction.z) * 180.0f / std::numbers::pi_v<float>;
}

struct SpreadCase
{
    const char* Name;
    int Count;
    float Angle;
    // Needs at least Count entries, since the test indexes it without a check.
    std::vector<float> Yaws;
};

class SpreadDirections : public testing::TestWithParam<SpreadCase>
{
};

TEST_P(SpreadDirections, FanFromMinusHalfToPlusHalfAboutWorldUp)
{
    const auto& c = GetParam();
    for (int i = 0; i < c.Count; ++i)
    {
        const Vector3 direction = RiftRescueShotDirections::Spread(kForward, i, c.Count, c.Angle, 0.0f);
        EXPECT_NEAR(YawOf(direction), c.Yaws[static_cast<std::size_t>(i)], 1e-3f) << "projectile " << i;
        EXPECT_NEAR(direction.y, 0.0f, 1e-6f);
        EXPECT_NEAR(direction.Magnitude(), 1.0f, 1e-6f);
    }
}

// Five over 40° are 40 / 4 = 10° apart, starting at -20. A lone projectile takes the fan's left
// edge, -30 / 2 = -15, and not its middle.
INSTANTIATE_TEST_SUITE_P(Cases, SpreadDirections,
                         testing::Values(SpreadCase{"FiveOverForty", 5, 40.0f, {-20, -10, 0, 10, 20}},
                                         SpreadCase{"OneOverThirtyFliesLeftOfTheAim", 1, 30.0f, {-15}},
                                         SpreadCase{"ThreeOverNinety", 3, 90.0f, {-45, 0, 45}}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(RiftRescueShotDirections, TheRollTurnsTheWholeFanAboutTheAim)
{
    // Rolled by 90° about forward, the fan's sideways turn becomes an up or down one; the middle stays on the aim.
    const Vector3 first = RiftRescueShotDirections::Spread(kForward, 0, 3, 40.0f, 90.0f);
    const Vector3 middle = RiftRescueShotDirections::Spread(kForward, 1, 3, 40.0f, 90.0f);
    EXPECT_NEAR(first.x, 0.0f, 1e-5f);
    // The absolute value leaves open whether the first projectile goes up or down; its size is sin
    // 20°, about 0.342.
    EXPECT_NEAR(std::fabs(first.y), std::sin(20.0f * std::numbers::pi_v<float> / 180.0f), 1e-5f);
    EXPECT_NEAR(middle.z, 1.0f, 1e-6f);
}

TEST(RiftRescueShotDirections, AFanAboutATiltedAimKeepsItsMiddleOnTheAim)
{
    const Vector3 aim = Vector3{0.3f, 0.4f, 0.866f}.Normalized();
    // Index 2 of 5 turns by -20 + 2 × 10 = 0°, so the 25° roll has nothing to move.
    const Vector3 middle = RiftRescueShotDirections::Spread(aim, 2, 5, 40.0f, 25.0f);
    EXPECT_NEAR(Vector3::Dot(middle, aim), 1.0f, 1e-5f);
}

TEST(RiftRescueShotDirections, ScatterStaysInsideItsConeAndRadiusZeroFliesAlongTheAim)
{
    Engine::RandomSource random(7);
    const Vector3 aim = Vector3{0.2f, -0.1f, 1.0f}.Normalized();
    // A radius of 0.5 at distance 1 is a half angle of about 26.6°, cosine 0.894. A larger dot
    // product is nearer the aim, so this is a lower bound.
    const float cosHalfAngle = std::cos(std::atan(0.5f));
    bool spread = false;
    for (int i = 0; i < 200; ++i)
    {
        const Vector3 direction = RiftRescueShotDirections::Scatter(aim, 0.5f, random);
        EXPECT_NEAR(direction.Magnitude(), 1.0f, 1e-5f);
        EXPECT_GE(Vector3::Dot(direction, aim), cosHalfAngle - 1e-5f);
        // Without this, a Scatter that always returned the aim would pass; one of the 200 must be
        // more than about 8° off.
        spread = spread || Vector3::Dot(direction, aim) < 0.99f;
    }
    EXPECT_TRUE(spread);
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(Vector3::Dot(RiftRescueShotDirections::Scatter(aim, 0.0f, random), aim), 1.0f, 1e-6f);
}

TEST(RiftRescueShotDirections, ScatterRepeatsForTheSameSeed)
{
    Engine::RandomSource first(42);
    // Two sources with one seed stay in step only if both sides make the same draws; the
    // comparison is exact.
    Engine::RandomSource second(42);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(RiftRescueShotDirections::Scatter(kForward, 0.3f, first),
                  RiftRescueShotDirections::Scatter(kForward, 0.3f, second));
}

} // namespace
} // namespace Ruvadi::Activities::RiftRescue
