/*
 * Pins down the arithmetic that combat numbers rest on: 32-bit wrapping, division, conversion to
 * int, powers and a percent helper. Single cases are plain tests, while the two conversion rules
 * run as tables whose rows hold an input, the expected result and a name for the report. One test
 * builds a whole fight and reads an actor's attack, because it guards the rounding of the full
 * formula and not of a single function.
 */
#include "state/rules/CombatMath.h"

#include "combat/core/StatHelper.h"
#include "combat/core/tests/CombatFixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>

namespace Ruvadi::Combat::Core
{
namespace
{

using namespace State::Rules::CombatMath;

TEST(CombatMath, ProductsWrapLikeThirtyTwoBitIntegers)
{
    // Twice INT_MAX is 4294967294, which is -2 once reduced modulo 2 to the power 32.
    EXPECT_EQ(WrapMul(INT_MAX, 2), -2);
    EXPECT_EQ(WrapMul(INT_MIN, -1), INT_MIN);
    EXPECT_EQ(WrapMul(65536, 65536), 0);
    EXPECT_EQ(WrapAdd(INT_MAX, 1), INT_MIN);
    EXPECT_EQ(WrapNeg(INT_MIN), INT_MIN);
    // The true quotient is 2147483648, one past INT_MAX. Plain C++ leaves this division and a
    // division by zero undefined; here they give INT_MIN and 0.
    EXPECT_EQ(Div(INT_MIN, -1), INT_MIN);
    EXPECT_EQ(Div(-7, 2), -3);
    EXPECT_EQ(Div(5, 0), 0);
}

struct ConversionCase
{
    const char* Name;
    double Input;
    int Truncated;
    int Rounded;
};

class CombatMathConversion : public testing::TestWithParam<ConversionCase>
{
};

// Ties go to the even neighbour: 12.5 rounds to 12 and 13.5 to 14, while truncation gives 12 and
// 13. Values outside the int range stop at its ends and NaN becomes 0, where a bare cast would be
// undefined.
TEST_P(CombatMathConversion, TruncatesAndRoundsWithSaturation)
{
    EXPECT_EQ(TruncToInt(GetParam().Input), GetParam().Truncated);
    EXPECT_EQ(RoundHalfEven(GetParam().Input), GetParam().Rounded);
}

INSTANTIATE_TEST_SUITE_P(
    Values, CombatMathConversion,
    testing::Values(ConversionCase{"PositiveFraction", 12.9, 12, 13}, ConversionCase{"NegativeHalf", -0.5, 0, 0},
                    ConversionCase{"TieDownToEven", 12.5, 12, 12}, ConversionCase{"TieUpToEven", 13.5, 13, 14},
                    ConversionCase{"NegativeTie", -2.5, -2, -2}, ConversionCase{"Huge", 1e12, INT_MAX, INT_MAX},
                    ConversionCase{"HugeNegative", -1e12, INT_MIN, INT_MIN},
                    ConversionCase{"Infinity", std::numeric_limits<double>::infinity(), INT_MAX, INT_MAX},
                    ConversionCase{"NaN", std::numeric_limits<double>::quiet_NaN(), 0, 0}),
    [](const auto& info) { return std::string(info.param.Name); });

struct StoredConversionCase
{
    const char* Name;
    double Input;
    std::int32_t Expected;
};

class CombatMathStoredConversion : public testing::TestWithParam<StoredConversionCase>
{
};

// The same rule for a double and, where the value is a float's too, for the float.
TEST_P(CombatMathStoredConversion, TruncatesWithInfinitiesAtTheLowestInt)
{
    const double input = GetParam().Input;
    EXPECT_EQ(TruncToIntInfinityLowest(input), GetParam().Expected);
    // A finite double beyond the float range has no defined cast to float, so the two extreme
    // doubles skip this check. Infinities and NaN convert well and are tested in both types.
    if (!std::isfinite(input) || std::fabs(input) <= static_cast<double>(std::numeric_limits<float>::max()))
    {
        EXPECT_EQ(TruncToIntInfinityLowest(static_cast<float>(input)), GetParam().Expected);
    }
}

// Positive infinity gives INT_MIN here, unlike TruncToInt, yet the largest finite double still
// gives INT_MAX. The rule therefore has to tell infinity from a merely huge value.
INSTANTIATE_TEST_SUITE_P(
    Values, CombatMathStoredConversion,
    testing::Values(StoredConversionCase{"PositiveInfinity", std::numeric_limits<double>::infinity(), INT_MIN},
                    StoredConversionCase{"NegativeInfinity", -std::numeric_limits<double>::infinity(), INT_MIN},
                    StoredConversionCase{"NaN", std::numeric_limits<double>::quiet_NaN(), 0},
                    StoredConversionCase{"Fraction", 29.99, 29}, StoredConversionCase{"NegativeFraction", -29.99, -29},
                    StoredConversionCase{"NegativeZero", -0.0, 0}, StoredConversionCase{"Subnormal", 5e-324, 0},
                    StoredConversionCase{"HighestIntWithFraction", 2147483647.9, INT_MAX},
                    StoredConversionCase{"TwoToTheThirtyOne", 2147483648.0, INT_MAX},
                    StoredConversionCase{"LargestDouble", std::numeric_limits<double>::max(), INT_MAX},
                    StoredConversionCase{"LowestInt", -2147483648.0, INT_MIN},
                    StoredConversionCase{"LowestIntWithFraction", -2147483648.9, INT_MIN},
                    StoredConversionCase{"BelowTheLowestInt", -2147483649.0, INT_MIN},
                    StoredConversionCase{"LowestDouble", std::numeric_limits<double>::lowest(), INT_MIN}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(CombatMath, FloatConversionsSaturateToo)
{
    EXPECT_EQ(TruncToInt(3.0e9f), INT_MAX);
    EXPECT_EQ(RoundHalfEven(2.5f), 2);
    EXPECT_EQ(TruncToInt(std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST(CombatMath, PowIsExactForIntegralExponents)
{
    EXPECT_EQ(Pow(7.0, 1.0), 7.0);
    EXPECT_EQ(Pow(10.0, 3.0), 1000.0);
    EXPECT_EQ(Pow(2.0, -2.0), 0.25);
    EXPECT_EQ(Pow(0.0, 0.0), 1.0);
    EXPECT_EQ(Pow(4.0, 0.5), 2.0);
}

// The attack of a team-A character is ((L^e * perLevel + scoocher) * q + boost) * synergy. These inputs put the
// exact value of the product a hair below 1024, so the unfused product rounds to 1024 and the attack is
// 1024 - 1023 = 1; a fused multiply-add keeps the hair and truncates to 0. A lost -ffp-contract=off fails here.
TEST(CombatMath, AttackFormulaIsNotFused)
{
    using namespace Testing;
    auto constants = MakeConstants();
    constants.AtkDefPerLevel = 0x1.fffd7cp+9f;
    constants.AttkDefScoocher = 0x1.9502p-22f;
    constants.BaseStatPctTeamA = 0x1.000142p+0f;
    Fight fight(25, constants);
    // At level 1 the power of the level is 1 for any exponent, so the product depends on the
    // constants above alone. They are hexadecimal because the case hangs on their last bits.
    Actor& actor = fight.Add({CharacterSetup{}
                                  .WithStats({{Stat::CCO_CS_ATTACK_PCT, 100}})
                                  .WithBoosts({-1023.0f, 0, 1, 1, 0, 0, 1})
                                  .WithLevel(1)});
    EXPECT_EQ(actor.Attack(), 1);
}

TEST(CombatMath, MultiplyPctUpWrapsExtremeValuesWithoutUndefinedBehaviour)
{
    // INT_MAX squared wraps to 1, and adding 99 before dividing by 100 rounds it up to 1. INT_MIN
    // times 200 is a multiple of 2 to the power 32, so it wraps to 0 and 99 / 100 gives 0.
    EXPECT_EQ(StatHelper::MultiplyPctUp(INT_MAX, INT_MAX), (1 + 99) / 100);
    EXPECT_EQ(StatHelper::MultiplyPctUp(INT_MIN, 200), 99 / 100);
}

} // namespace
} // namespace Ruvadi::Combat::Core
