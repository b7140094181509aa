/*
 * Checks the noise function by its properties (lattice value, period, range, smoothness) and then
 * against fixed samples, so a change that keeps the general shape but alters the numbers is still
 * caught.
 */
#include "map/cameras/PerlinNoise.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Ruvadi::Map::Cameras
{
namespace
{

TEST(PerlinNoiseTest, IsHalfAtLatticePointsAndRepeatsEvery256)
{
    // Both coordinates are whole numbers here, negative ones included, and the comparison is
    // exact.
    for (const float x : {0.0f, 3.0f, -7.0f, 255.0f})
        EXPECT_EQ(PerlinNoise(x, 11.0f), 0.5f) << x;
    // Near 256 neighbouring floats lie about 0.00003 apart, so 256.3 loses a little of its
    // fraction; hence a tolerance instead of equality.
    EXPECT_NEAR(PerlinNoise(0.3f, 0.6f), PerlinNoise(256.3f, 0.6f), 1e-4f);
    EXPECT_NEAR(PerlinNoise(0.3f, 0.6f), PerlinNoise(0.3f, -255.4f), 1e-4f);
}

TEST(PerlinNoiseTest, StaysInTheUnitRangeAndMovesSmoothly)
{
    float previous = PerlinNoise(0.0f, 0.5f);
    for (int i = 1; i <= 4000; ++i)
    {
        // The path is slanted: x runs to 40 while y climbs from 0.5 to 12.5, crossing cell borders
        // on both axes.
        const float x = static_cast<float>(i) * 0.01f;
        const float value = PerlinNoise(x, 0.5f + x * 0.3f);
        EXPECT_GE(value, 0.0f);
        EXPECT_LE(value, 1.0f);
        EXPECT_LT(std::abs(value - previous), 0.05f) << x; // no jumps between close points
        previous = value;
    }
    EXPECT_EQ(PerlinNoise(std::numeric_limits<float>::quiet_NaN(), 1.0f), 0.5f);
}

// The values every platform gives: the shake of a camera replays exactly.
TEST(PerlinNoiseTest, ValuesArePinned)
{
    const struct
    {
        float X;
        float Y;
        float Value;
    } pinned[] = {
        {0.500f, 0.500f, 0.3125000f},   {1.250f, 3.750f, 0.3803577f},    {10.100f, 0.300f, 0.6029799f},
        {-2.600f, 7.900f, 0.2233512f},  {100.330f, 42.500f, 0.3293917f}, {0.900f, 0.100f, 0.4957237f},
        {3.500f, 200.250f, 0.5603027f}, {0.123f, 0.777f, 0.3676595f},
    };
    for (const auto& p : pinned)
        EXPECT_NEAR(PerlinNoise(p.X, p.Y), p.Value, 1e-6f) << p.X << ", " << p.Y;
}

} // namespace
} // namespace Ruvadi::Map::Cameras
