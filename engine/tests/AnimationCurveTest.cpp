#include "engine/AnimationCurve.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace Ruvadi::Engine
{
namespace
{

TEST(AnimationCurve, InterpolatesALineAndHoldsItsEnds)
{
    const auto line = AnimationCurve::Linear(0.0f, 1.0f, 2.0f, 5.0f);
    EXPECT_FLOAT_EQ(line.Evaluate(1.0f), 3.0f);
    EXPECT_FLOAT_EQ(line.Evaluate(0.5f), 2.0f);
    EXPECT_FLOAT_EQ(line.Evaluate(-1.0f), 1.0f);
    EXPECT_FLOAT_EQ(line.Evaluate(9.0f), 5.0f);
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(1.0f), 0.0f);
    EXPECT_FLOAT_EQ(AnimationCurve::Constant(0.0f, 1.0f, 4.0f).Evaluate(0.3f), 4.0f);
}

// A time that is not a number (a clip played at a speed that is not one) lies between no pair of keys: the curve
// holds its last key's value, in every wrap mode, and reads nothing past its keys.
TEST(AnimationCurve, HoldsItsLastKeyForATimeThatIsNotANumber)
{
    for (const auto mode : {CurveWrapMode::Clamp, CurveWrapMode::Loop, CurveWrapMode::PingPong})
    {
        AnimationCurve curve({{0.0f, 1.0f, 0.0f, 0.0f}, {1.0f, 2.0f, 0.0f, 0.0f}, {2.0f, 7.0f, 0.0f, 0.0f}});
        curve.PostWrapMode = mode;
        EXPECT_EQ(curve.Evaluate(std::numeric_limits<float>::quiet_NaN()), 7.0f);
        EXPECT_EQ(curve.Evaluate(-std::numeric_limits<float>::quiet_NaN()), 7.0f);
    }
}

struct WrapCase
{
    CurveWrapMode Mode;
    float Time;
    float Value;
};

TEST(AnimationCurve, WrapsPastItsLastKeyAsItsPostWrapModeSays)
{
    // 0 to 1 over [1, 3].
    const std::vector<WrapCase> cases{
        {CurveWrapMode::Clamp, 4.0f, 1.0f},     {CurveWrapMode::Loop, 4.0f, 0.5f},
        {CurveWrapMode::Loop, 5.0f, 0.0f},      {CurveWrapMode::PingPong, 4.0f, 0.5f},
        {CurveWrapMode::PingPong, 4.5f, 0.25f}, {CurveWrapMode::PingPong, 6.0f, 0.5f},
        {CurveWrapMode::Loop, 0.0f, 0.0f},      {CurveWrapMode::Loop, 2.0f, 0.5f},
    };
    for (const WrapCase& c : cases)
    {
        AnimationCurve curve = AnimationCurve::Linear(1.0f, 0.0f, 3.0f, 1.0f);
        curve.PostWrapMode = c.Mode;
        EXPECT_NEAR(curve.Evaluate(c.Time), c.Value, 1e-5f) << static_cast<int>(c.Mode) << " at " << c.Time;
    }
    AnimationCurve single(std::vector<Keyframe>{{.Time = 1.0f, .Value = 0.7f, .InTangent = 0, .OutTangent = 0}});
    single.PostWrapMode = CurveWrapMode::Loop;
    EXPECT_FLOAT_EQ(single.Evaluate(9.0f), 0.7f) << "one key holds";
}

TEST(AnimationCurve, EasesBetweenKeysWithFlatTangents)
{
    const AnimationCurve curve({{1.0f, 10.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.0f}});
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 5.0f);
    EXPECT_NEAR(curve.Evaluate(0.25f), 1.5625f, 1e-5f); // 3t^2 - 2t^3 scaled by 10
}

} // namespace
} // namespace Ruvadi::Engine
