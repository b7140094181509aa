/*
 * Feeds position fixes with made-up times into CalculateAverageVelocity and checks the speed
 * returned and the samples kept. The sample queue belongs to the fixture, so it carries over
 * between the steps of one test and starts empty in the next.
 */
#include "core/geometry/CharNavigationUtils.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Ruvadi::Core::Geometry
{
namespace
{
using Engine::Vector2;

class AverageVelocity : public testing::Test
{
protected:
    // The fallback speed is twice the step length, so it is told apart from a measured speed.
    Engine::AnimationCurve m_default = Engine::AnimationCurve::Linear(0.0f, 0.0f, 100.0f, 200.0f);
    std::deque<PositionSample> m_samples;

    float Step(Vector2 from, Vector2 to, double now, int maxCount = 10, float maxTime = 5.0f)
    {
        return CharNavigationUtils::CalculateAverageVelocity(from, to, m_default, m_samples, maxCount, maxTime, now);
    }
};

TEST_F(AverageVelocity, ReturnsTheDefaultCurveForTheFirstSample)
{
    // The step is 5 long and the curve doubles it; one sample has no interval to measure.
    EXPECT_FLOAT_EQ(Step({0, 0}, {3, 4}, 100.0), 10.0f);
    EXPECT_EQ(m_samples.size(), 1u);
}

TEST_F(AverageVelocity, AveragesSpeedOverTheIntervals)
{
    (void)Step({0, 0}, {0, 0}, 10.0);
    EXPECT_FLOAT_EQ(Step({0, 0}, {2, 0}, 11.0), 2.0f); // 2 units in 1 s
    EXPECT_FLOAT_EQ(Step({2, 0}, {2, 8}, 13.0), 3.0f); // (2 + 8/2) / 2
}

TEST_F(AverageVelocity, KeepsAtMostMaxCountAndDropsOldSamples)
{
    for (int i = 0; i < 10; ++i)
        (void)Step({0, 0}, {1, 0}, i, 3, 100.0f);
    // Ten fixes lie well within the 100 s window, so the count limit alone cuts them to 3.
    EXPECT_EQ(m_samples.size(), 3u);
    (void)Step({0, 0}, {1, 0}, 50.0, 3, 5.0f);
    // The samples left from 7, 8 and 9 s are too old at 50 s; the new one remains.
    EXPECT_EQ(m_samples.size(), 1u) << "samples more than 5 s old are gone";
}

TEST_F(AverageVelocity, SkipsIntervalsOfZeroSeconds)
{
    (void)Step({0, 0}, {0, 0}, 1.0);
    (void)Step({0, 0}, {4, 0}, 2.0);
    const float speed = Step({4, 0}, {5, 0}, 2.0); // a second fix in the same tick
    EXPECT_TRUE(std::isfinite(speed));
    // The zero-length interval counts neither as distance nor in the divisor: 4 / 1 = 4, where
    // averaging it in as 0 would give 2.
    EXPECT_FLOAT_EQ(speed, 4.0f);

    m_samples.clear();
    (void)Step({0, 0}, {0, 0}, 7.0);
    EXPECT_FLOAT_EQ(Step({0, 0}, {3, 4}, 7.0), 10.0f) << "no timed interval left: the default speed";
}

} // namespace
} // namespace Ruvadi::Core::Geometry
