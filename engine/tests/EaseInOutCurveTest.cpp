#include "engine/AnimationCurve.h"

#include <gtest/gtest.h>

namespace Ruvadi::Engine
{
namespace
{

TEST(EaseInOutCurve, IsTheSmoothstepBetweenItsEndsAndFlatOutside)
{
    const auto unit = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    for (const float t : {0.0f, 0.1f, 0.25f, 0.5f, 0.8f, 1.0f})
        EXPECT_NEAR(unit.Evaluate(t), 3.0f * t * t - 2.0f * t * t * t, 1e-6f) << t;
    EXPECT_EQ(unit.Evaluate(-1.0f), 0.0f);
    EXPECT_EQ(unit.Evaluate(2.0f), 1.0f);
    // Other ends stretch it: half way in time is half way in value.
    const auto wide = AnimationCurve::EaseInOut(2.0f, 10.0f, 6.0f, -10.0f);
    EXPECT_FLOAT_EQ(wide.Evaluate(4.0f), 0.0f);
    EXPECT_NEAR(wide.Evaluate(3.0f), 10.0f - 20.0f * 0.15625f, 1e-5f);
}

} // namespace
} // namespace Ruvadi::Engine
