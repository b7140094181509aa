/*
 * Checks that a value curve message, either a step table of whole numbers or a keyframed Hermite
 * curve, evaluates to the expected float and int. Small builders turn literal rows or keyframes
 * into messages, and one shared const manager evaluates them, while the rounding tests call static
 * functions directly. The last test replays a text file in which a curve line has to come before
 * the eval lines that name it. Floats are compared exactly, without a tolerance, so even a
 * reordering of the evaluator's arithmetic can fail here.
 */
#include "state/rules/ValueCurveManager.h"

#include "protocol/gmt/Valuecurve.msg.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using Ruvadi::State::Rules::ValueCurveManager;
namespace Gmt = Ruvadi::Protos::Gmt;
using Round = Gmt::ValueCurveHermiteProto_RoundEnum;

// Serves as a stepped tangent, as an unbounded output range and as an input to rounding.
constexpr float kInf = std::numeric_limits<float>::infinity();

// Tests write keyframes as bare brace lists, so the field order x, y, in, out is what gives those
// numbers their meaning. Y is a fraction of the output range: 0.3 with outputs 0 to 10 stands for
// 3.
struct Key
{
    float X, Y, In, Out;
};

// The input ends map an input to the keyframes' X scale, and the output ends map the resulting Y
// to a value: with outputs 10 and 20, a Y of 0.5 becomes 15. Keyframes keep the order given.
Gmt::ValueCurveProto Curve(std::initializer_list<Key> keys, float input0, float input1, float output0, float output1,
                           Round rounding)
{
    Gmt::ValueCurveHermiteProto curve;
    for (const auto& key : keys)
    {
        Gmt::ValueCurveHermiteProto_KeyFrame frame;
        frame.X = key.X;
        frame.Y = key.Y;
        frame.InTangent = key.In;
        frame.OutTangent = key.Out;
        curve.Keyframes.push_back(frame);
    }
    curve.Input0 = input0;
    curve.Input1 = input1;
    curve.Output0 = output0;
    curve.Output1 = output1;
    curve.Rounding = rounding;
    Gmt::ValueCurveProto proto;
    proto.SetCurve(curve);
    return proto;
}

// Rows are neither sorted nor checked, which lets a case pass them out of order.
Gmt::ValueCurveProto Table(const std::vector<std::pair<int, int>>& rows)
{
    Gmt::ValueCurveTableProto table;
    for (const auto& [in, out] : rows)
    {
        Gmt::ValueCurveTableProto_TableEntryProto row;
        row.In = in;
        row.Out = out;
        table.Rows.push_back(row);
    }
    Gmt::ValueCurveProto proto;
    proto.SetTable(table);
    return proto;
}

const ValueCurveManager kCurves;

// Name becomes the suffix of the generated test, so it must be unique in its suite and hold just
// letters, digits or underscores.
struct TableCase
{
    const char* Name;
    std::vector<std::pair<int, int>> Rows;
    int Input;
    int Expected;
};

class ValueCurveTable : public testing::TestWithParam<TableCase>
{
};

TEST_P(ValueCurveTable, ReadsTheLastRowPassed)
{
    const auto& c = GetParam();
    const auto proto = Table(c.Rows);
    EXPECT_EQ(kCurves.EvaluateCurveInt(proto, c.Input), c.Expected);
    // These small whole inputs are exact as floats, so both entry points must pick the same row.
    EXPECT_EQ(kCurves.EvaluateCurve(proto, static_cast<float>(c.Input)), static_cast<float>(c.Expected));
}

// With rows at 1, 5 and 10, input 7 has passed 5 but not 10 and gives 50; input 0 has passed none
// and gives -1. In the unsorted table the row at 5 already exceeds input 3, so the walk ends
// before it reaches the row at 1.
INSTANTIATE_TEST_SUITE_P(Rows, ValueCurveTable,
                         testing::Values(TableCase{"BelowTheFirstRow", {{1, 10}, {5, 50}, {10, 100}}, 0, -1},
                                         TableCase{"FirstRow", {{1, 10}, {5, 50}, {10, 100}}, 1, 10},
                                         TableCase{"BeforeTheSecondRow", {{1, 10}, {5, 50}, {10, 100}}, 4, 10},
                                         TableCase{"BetweenRows", {{1, 10}, {5, 50}, {10, 100}}, 7, 50},
                                         TableCase{"BeyondTheLastRow", {{1, 10}, {5, 50}, {10, 100}}, 99, 100},
                                         TableCase{"OutOfOrderStopsAtTheFirstRow", {{5, 50}, {1, 10}}, 3, -1},
                                         TableCase{"Empty", {}, 3, -1}),
                         [](const auto& info) { return std::string(info.param.Name); });

// 4.9 becomes 4 and gives 40, where rounding would give 50. -0.5 becomes 0 and gives 7, where a
// floor would land below the first row. NaN and 1e30 have no int value and a plain cast of them is
// undefined in C++, so the conversion has to handle them itself.
TEST(ValueCurveManager, FloatInputOfATableIsTruncatedTowardZero)
{
    const auto proto = Table({{0, 7}, {4, 40}, {5, 50}});
    EXPECT_EQ(kCurves.EvaluateCurve(proto, 4.9f), 40.0f);
    EXPECT_EQ(kCurves.EvaluateCurve(proto, -0.5f), 7.0f);
    EXPECT_EQ(kCurves.EvaluateCurve(proto, std::nanf("")), 7.0f) << "NaN reads as input 0";
    EXPECT_EQ(kCurves.EvaluateCurve(proto, 1e30f), 50.0f) << "a huge input saturates";
}

// A message with neither form set gives 0, unlike a table without rows, which gives -1.
TEST(ValueCurveManager, NeitherFormGivesZero)
{
    const Gmt::ValueCurveProto empty;
    EXPECT_EQ(kCurves.EvaluateCurve(empty, 3.0f), 0.0f);
    EXPECT_EQ(kCurves.EvaluateCurveInt(empty, 3), 0);
}

// With zero tangents the cubic is 3t^2 - 2t^3, which is 0.5 at the midpoint, so input 0.5 gives 10
// + 0.5 * 10 = 15. Inputs 2 and -1 are clamped to the ends and give 20 and 10.
TEST(ValueCurveManager, LinearCurveScalesAndClampsItsInput)
{
    const auto proto = Curve({{0, 0, 0, 0}, {1, 1, 0, 0}}, 0.0f, 1.0f, 10.0f, 20.0f, Round::RND_ROUND);
    EXPECT_EQ(kCurves.EvaluateCurve(proto, 0.5f), 15.0f);
    EXPECT_EQ(kCurves.EvaluateCurve(proto, 2.0f), 20.0f);
    EXPECT_EQ(kCurves.EvaluateCurve(proto, -1.0f), 10.0f);
}

// Scaling by the input range would divide by 3 - 3 = 0. The position is taken as 0 instead,
// whatever the input, and the first Y of 0.25 gives 25.
TEST(ValueCurveManager, EqualInputEndsEvaluateAtTheStart)
{
    const auto proto = Curve({{0, 0.25f, 0, 0}, {1, 1, 0, 0}}, 3.0f, 3.0f, 0.0f, 100.0f, Round::RND_NONE);
    for (const int input : {-100, 0, 3, 1000})
        EXPECT_EQ(kCurves.EvaluateCurveInt(proto, input), 25) << input;
}

// One keyframe makes no segment, so its Y of 0.9 is ignored: the result is Output0, 4, and not
// 7.6, even at input 5, which lands exactly on the keyframe.
TEST(ValueCurveManager, SingleKeyframeAlwaysGivesTheFirstOutput)
{
    const auto proto = Curve({{0.5f, 0.9f, 0, 0}}, 0.0f, 10.0f, 4.0f, 8.0f, Round::RND_NONE);
    for (const float input : {0.0f, 5.0f, 10.0f})
        EXPECT_EQ(kCurves.EvaluateCurve(proto, input), 4.0f) << input;
}

// An infinite slope of either sign turns the segment into a step that holds the left value, 0.3 *
// 10 = 3. At x = 0.5 the result is still 3, not the 8 of the keyframe there.
TEST(ValueCurveManager, InfiniteTangentHoldsTheFirstValueToTheNextKeyframe)
{
    for (const Key first : {Key{0, 0.3f, 0, kInf}, Key{0, 0.3f, 0, -kInf}})
    {
        const auto proto = Curve({first, {0.5f, 0.8f, 0, 0}, {1, 1, 0, 0}}, 0.0f, 1.0f, 0.0f, 10.0f, Round::RND_NONE);
        EXPECT_EQ(kCurves.EvaluateCurve(proto, 0.0f), 3.0f);
        EXPECT_EQ(kCurves.EvaluateCurve(proto, 0.5f), 3.0f)
            << "x equal to a keyframe stays in the segment ending there";
    }
    // An infinite tangent arriving at the right keyframe makes the same step as one leaving the
    // left keyframe.
    const auto incoming = Curve({{0, 0.3f, 0, 0}, {1, 0.9f, kInf, 0}}, 0.0f, 1.0f, 0.0f, 10.0f, Round::RND_NONE);
    EXPECT_EQ(kCurves.EvaluateCurve(incoming, 0.75f), 3.0f);
}

TEST(ValueCurveManager, TwoKeyframesAtOneXAreAStepNotNaN)
{
    // A zero-width segment would divide by zero; it holds its first keyframe's value instead.
    const auto proto = Curve({{0, 0, 1, 1}, {0, 0.6f, 1, 1}, {1, 1, 0, 0}}, 0.0f, 1.0f, 0.0f, 100.0f, Round::RND_ROUND);
    // Input 0 falls in the segment between the two keyframes at x = 0, so it gives the first one's
    // 0 and not 60.
    EXPECT_EQ(kCurves.EvaluateCurveInt(proto, 0), 0);
    // Asks the float evaluator directly, because the int form reads NaN as 0 and would hide it.
    const float value = ValueCurveManager::EvaluateHermiteCurve(proto.Curve(), 0.0f);
    EXPECT_FALSE(std::isnan(value));
    EXPECT_GT(kCurves.EvaluateCurveInt(proto, 1), 0) << "the next segment interpolates as usual";
}

// Input 0.75 lies past the last keyframe at 0.5. The result is Output0, 0, and not the last
// keyframe's 10.
TEST(ValueCurveManager, BeyondTheLastKeyframeGivesTheFirstOutput)
{
    const auto proto = Curve({{0, 0.5f, 0, 0}, {0.5f, 1, 0, 0}}, 0.0f, 1.0f, 0.0f, 10.0f, Round::RND_NONE);
    EXPECT_EQ(kCurves.EvaluateCurve(proto, 0.75f), 0.0f);
}

struct RoundCase
{
    const char* Name;
    Round Mode;
    float Value;
    float Rounded;
    int RoundedInt;
};

class ValueCurveRounding : public testing::TestWithParam<RoundCase>
{
};

TEST_P(ValueCurveRounding, FollowsTheMode)
{
    const auto& c = GetParam();
    // The mode travels as a plain integer, so a number outside the enum, such as 17, can be passed
    // too.
    EXPECT_EQ(ValueCurveManager::Round(c.Value, static_cast<std::int32_t>(c.Mode)), c.Rounded);
    EXPECT_EQ(ValueCurveManager::RoundInt(c.Value, static_cast<std::int32_t>(c.Mode)), c.RoundedInt);
}

// Halves go to the even neighbour, 2.5 to 2 and 3.5 to 4, where std::round would give 3 for 2.5.
// Values beyond the int range stop at its ends. The lowest int is written as a subtraction because
// 2147483648 doesn't fit an int literal.
INSTANTIATE_TEST_SUITE_P(Modes, ValueCurveRounding,
                         testing::Values(RoundCase{"FloorDown", Round::RND_FLOOR, -2.5f, -3.0f, -3},
                                         RoundCase{"FloorUp", Round::RND_FLOOR, 2.7f, 2.0f, 2},
                                         RoundCase{"CeilUp", Round::RND_CEIL, 2.1f, 3.0f, 3},
                                         RoundCase{"CeilNegative", Round::RND_CEIL, -2.7f, -2.0f, -2},
                                         RoundCase{"RoundHalfDownToEven", Round::RND_ROUND, 2.5f, 2.0f, 2},
                                         RoundCase{"RoundHalfUpToEven", Round::RND_ROUND, 3.5f, 4.0f, 4},
                                         RoundCase{"RoundNegativeHalf", Round::RND_ROUND, -2.5f, -2.0f, -2},
                                         RoundCase{"NoneTruncates", Round::RND_NONE, -2.7f, -2.7f, -2},
                                         RoundCase{"InvalidTruncates", Round::RND_INVALID, 9.9f, 9.9f, 9},
                                         RoundCase{"UnknownModeTruncates", static_cast<Round>(17), 4.5f, 4.5f, 4},
                                         RoundCase{"HugeSaturates", Round::RND_ROUND, 1e20f, 1e20f, 2147483647},
                                         RoundCase{"HugeNegativeSaturates", Round::RND_FLOOR, -1e20f, -1e20f,
                                                   -2147483647 - 1},
                                         RoundCase{"InfinitySaturates", Round::RND_CEIL, kInf, kInf, 2147483647}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(ValueCurveManager, NotANumberReadsAsZero)
{
    for (const auto mode : {Round::RND_NONE, Round::RND_ROUND, Round::RND_CEIL, Round::RND_FLOOR})
        EXPECT_EQ(ValueCurveManager::RoundInt(std::nanf(""), static_cast<std::int32_t>(mode)), 0);
    // An infinite output range makes the curve NaN at its start (inf x 0); the int form reads it as 0.
    const auto proto = Curve({{0, 0, 0, 0}, {1, 1, 0, 0}}, 0.0f, 1.0f, -kInf, kInf, Round::RND_ROUND);
    EXPECT_EQ(kCurves.EvaluateCurveInt(proto, 0), 0);
}

TEST(ValueCurveManager, SampleGivesEvenPointsWithoutRounding)
{
    const auto proto = Curve({{0, 0, 0, 0}, {1, 1, 0, 0}}, 0.0f, 1.0f, 0.0f, 10.0f, Round::RND_ROUND);
    const auto points = kCurves.Sample(proto.Curve(), 4);
    // Stops the test on a wrong count, since the loop below indexes an array of five.
    ASSERT_EQ(points.size(), 5u);
    // Four steps give five points, both ends included. Quarters are exact in binary, so x can be
    // compared for equality.
    const float xs[] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
    for (std::size_t i = 0; i < points.size(); ++i)
    {
        EXPECT_EQ(points[i].first, xs[i]);
        EXPECT_EQ(points[i].second, ValueCurveManager::EvaluateHermiteCurve(proto.Curve(), xs[i]));
    }
    // At x = 0.25 the cubic gives 0.15625, so the point is 1.5625, which rounding would have made
    // 2.
    EXPECT_NE(points[1].second, std::nearbyint(points[1].second)) << "the curve's rounding is not applied";
    // Zero steps still give one point.
    EXPECT_EQ(kCurves.Sample(proto.Curve(), 0).size(), 1u);
}

// The golden table: curves and their values written by a separate reference (fixtures/make_golden.py).
float ParseFloat(const std::string& text)
{
    // Parsed as a double, then narrowed to float. strtod also accepts hex floats, inf and nan;
    // text that isn't a number becomes 0 without an error.
    return static_cast<float>(std::strtod(text.c_str(), nullptr));
}

TEST(ValueCurveManager, MatchesTheReferenceTableBitForBit)
{
    std::ifstream in(std::string(RUVADI_STATE_RULES_FIXTURE_DIR) + "/value_curve_golden.txt");
    ASSERT_TRUE(in) << "golden table missing";
    std::map<std::string, Gmt::ValueCurveProto> curves;
    int evaluated = 0;
    for (std::string line; std::getline(in, line);)
    {
        std::istringstream fields(line);
        std::string kind, name;
        // A line whose first word is neither curve nor eval is skipped, blank lines included.
        fields >> kind >> name;
        if (kind == "curve")
        {
            std::string i0, i1, o0, o1;
            int rounding = 0, count = 0;
            fields >> i0 >> i1 >> o0 >> o1 >> rounding >> count;
            Gmt::ValueCurveHermiteProto curve;
            curve.Input0 = ParseFloat(i0);
            curve.Input1 = ParseFloat(i1);
            curve.Output0 = ParseFloat(o0);
            curve.Output1 = ParseFloat(o1);
            curve.Rounding = static_cast<Round>(rounding);
            for (int k = 0; k < count; ++k)
            {
                std::string x, y, tin, tout;
                fields >> x >> y >> tin >> tout;
                Gmt::ValueCurveHermiteProto_KeyFrame frame;
                frame.X = ParseFloat(x);
                frame.Y = ParseFloat(y);
                frame.InTangent = ParseFloat(tin);
                frame.OutTangent = ParseFloat(tout);
                curve.Keyframes.push_back(frame);
            }
            // A later curve line with the same name replaces the earlier one for the eval lines
            // that follow.
            curves[name].SetCurve(curve);
        }
        else if (kind == "eval")
        {
            int input = 0, expectedInt = 0;
            std::string expected;
            fields >> input >> expected >> expectedInt;
            // Without this check the lookup below would insert an empty message, which evaluates
            // to 0 and could match by accident.
            ASSERT_TRUE(curves.count(name) == 1) << line;
            const auto& proto = curves[name];
            // Plain float equality: 0 and -0 count as equal, and an expected NaN would never
            // match.
            EXPECT_EQ(kCurves.EvaluateCurve(proto, static_cast<float>(input)), ParseFloat(expected)) << line;
            EXPECT_EQ(kCurves.EvaluateCurveInt(proto, input), expectedInt) << line;
            ++evaluated;
        }
    }
    // Keeps a file with no eval lines from passing unnoticed.
    EXPECT_GT(evaluated, 0) << "the table holds no values";
}

} // namespace
