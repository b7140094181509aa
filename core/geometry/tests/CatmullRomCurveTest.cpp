#include "core/geometry/CatmullRomCurve.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Ruvadi::Core::Geometry
{
namespace
{
using Engine::Vector3;

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-5f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

CatmullRomCurve Curve(std::initializer_list<Vector3> points)
{
    CatmullRomCurve curve;
    for (const Vector3 p : points)
        curve.Add(p);
    return curve;
}

TEST(CatmullRomCurve, EvaluatesDegenerateCurves)
{
    EXPECT_EQ(CatmullRomCurve().EvalPosition(0.5f), Vector3());
    EXPECT_EQ(Curve({{1, 2, 3}}).EvalPosition(0.7f), Vector3(1, 2, 3));
    const auto line = Curve({{0, 0, 0}, {4, 0, 0}});
    ExpectNear(line.EvalPosition(0.0f), {0, 0, 0});
    ExpectNear(line.EvalPosition(1.0f), {4, 0, 0});
    ExpectNear(line.EvalPosition(-3.0f), {0, 0, 0});
    ExpectNear(line.EvalPosition(3.0f), {4, 0, 0});
}

TEST(CatmullRomCurve, PassesThroughTheMiddlePointExactly)
{
    const auto curve = Curve({{0, 0, 0}, {1, 1, 0}, {3, 1, 0}});
    EXPECT_EQ(curve.EvalPosition(0.5f), Vector3(1, 1, 0));
    EXPECT_EQ(curve.EvalPosition(1.0f), Vector3(3, 1, 0));
}

TEST(CatmullRomCurve, MatchesTheCentripetalPyramidConstruction)
{
    // Reference values from the Barry-Goldman construction with knots spaced by the square root of the chord
    // lengths, an independent form of the centripetal curve.
    const auto curve = Curve({{0, 0, 0}, {1, 1, 0}, {3, 1, 0}});
    ExpectNear(curve.EvalPosition(0.25f), {0.45026739f, 0.54629489f, 0.0f});
    ExpectNear(curve.EvalPosition(0.8f), {2.20713135f, 1.06201538f, 0.0f});
}

TEST(CatmullRomCurve, PointsForwardAlongALine)
{
    const auto curve = Curve({{0, 0, 0}, {0, 0, 2}, {0, 0, 5}});
    ExpectNear(curve.EvalForward(0.0f), {0, 0, 1});
    ExpectNear(curve.EvalForward(0.4f), {0, 0, 1});
    ExpectNear(curve.EvalForward(1.0f), {0, 0, 1});
}

TEST(CatmullRomCurve, CachesThePolylineLengthUntilAPointIsAdded)
{
    auto curve = Curve({{0, 0, 0}, {3, 4, 0}, {3, 4, 12}});
    EXPECT_FLOAT_EQ(curve.EstimatedLength(), 17.0f);
    curve.Add({3, 4, 13});
    EXPECT_FLOAT_EQ(curve.EstimatedLength(), 18.0f);
    ExpectNear(curve.EvalPosition(1.0f), {3, 4, 13});
    curve.Clear();
    EXPECT_FLOAT_EQ(curve.EstimatedLength(), 0.0f);
    EXPECT_EQ(curve.EvalPosition(0.5f), Vector3());
}

TEST(CatmullRomCurve, StaysFiniteAndPassesThroughRepeatedPoints)
{
    const auto curve = Curve({{0, 0, 0}, {0, 0, 0}, {2, 0, 0}, {2, 0, 0}, {2, 0, 3}});
    for (int i = 0; i <= 100; ++i)
    {
        const Vector3 p = curve.EvalPosition(static_cast<float>(i) / 100.0f);
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << i;
        const Vector3 f = curve.EvalForward(static_cast<float>(i) / 100.0f);
        ASSERT_TRUE(std::isfinite(f.x) && std::isfinite(f.y) && std::isfinite(f.z)) << i;
    }
    ExpectNear(curve.EvalPosition(0.25f), {0, 0, 0});
    ExpectNear(curve.EvalPosition(0.5f), {2, 0, 0});
    ExpectNear(curve.EvalPosition(0.75f), {2, 0, 0});
    ExpectNear(curve.EvalPosition(0.375f), {1, 0, 0}, 0.5f);
}

} // namespace
} // namespace Ruvadi::Core::Geometry
