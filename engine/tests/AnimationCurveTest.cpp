#include "engine/AnimationCurve.h"

#include <gtest/gtest.h>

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

TEST(AnimationCurve, EasesBetweenKeysWithFlatTangents)
{
    const AnimationCurve curve({{1.0f, 10.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.0f}});
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 5.0f);
    EXPECT_NEAR(curve.Evaluate(0.25f), 1.5625f, 1e-5f); // 3t^2 - 2t^3 scaled by 10
}

} // namespace
} // namespace Ruvadi::Engine
