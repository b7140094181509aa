/*
 * Fixes the behaviour of the seeded combat generator: the draws a seed yields, how a draw maps to
 * a range whose maximum is excluded, and when a draw is used up. The draw count matters as much as
 * the value, since one draw more or less would shift the results that follow.
 */
#include "combat/core/CombatRNG.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace Ruvadi::Combat::Core
{
namespace
{

TEST(CombatRNG, SeedTwentyFiveGivesTheGoldenPercentageDraws)
{
    CombatRNG rng(25);
    std::vector<int> draws;
    for (int i = 0; i < 5; ++i)
        draws.push_back(rng.Get(0, 100));
    EXPECT_EQ(draws, (std::vector<int>{10, 56, 79, 99, 92}));
    EXPECT_EQ(rng.DrawCount(), 5u);
}

TEST(CombatRNG, SeedZeroReturnsTheMinimumForEver)
{
    // Zero is a state the generator does not leave, so even after 2000 calls the raw value is
    // still 0.
    CombatRNG rng(0);
    for (int i = 0; i < 1000; ++i)
    {
        ASSERT_EQ(rng.Get(0, 100), 0);
        ASSERT_EQ(rng.Get(-5, 7), -5);
    }
    EXPECT_EQ(rng.GetUint(), 0u);
}

struct NoDrawCase
{
    const char* Name;
    int Min;
    int Max;
};

class CombatRNGNoDraw : public testing::TestWithParam<NoDrawCase>
{
};

TEST_P(CombatRNGNoDraw, ReturnsTheMinimumWithoutDrawing)
{
    CombatRNG rng(25);
    EXPECT_EQ(rng.Get(GetParam().Min, GetParam().Max), GetParam().Min);
    EXPECT_EQ(rng.DrawCount(), 0u);
    // The sequence is untouched: the golden first draw follows.
    EXPECT_EQ(rng.Get(0, 100), 10);
}

// The range from 5 to 6 holds just 5. In the last row the difference of the bounds does not fit an
// int, so a wrapped width could pass for a valid range.
INSTANTIATE_TEST_SUITE_P(Ranges, CombatRNGNoDraw,
                         testing::Values(NoDrawCase{"OneValue", 5, 6}, NoDrawCase{"Empty", 5, 5},
                                         NoDrawCase{"Reversed", 7, 3}, NoDrawCase{"ExtremeReversed", INT_MAX, INT_MIN}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(CombatRNG, TwoValueRangeDrawsOnce)
{
    CombatRNG rng(25);
    const int value = rng.Get(0, 2);
    EXPECT_TRUE(value == 0 || value == 1);
    EXPECT_EQ(rng.DrawCount(), 1u);
    // 10 of 100 maps to the lower half of two.
    EXPECT_EQ(value, 0);
}

TEST(CombatRNG, WideRangesStayInsideTheirBoundsWithoutOverflow)
{
    CombatRNG rng(123456789);
    for (int i = 0; i < 10000; ++i)
    {
        // The width is 4294967295, too large for a signed int.
        const int value = rng.Get(INT_MIN, INT_MAX);
        ASSERT_GE(value, INT_MIN);
        ASSERT_LT(value, INT_MAX);
    }
}

TEST(CombatRNG, SameSeedGivesTheSameSequence)
{
    CombatRNG first(987654321);
    CombatRNG second(987654321);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(first.Get(0, 100), second.Get(0, 100));
}

} // namespace
} // namespace Ruvadi::Combat::Core
