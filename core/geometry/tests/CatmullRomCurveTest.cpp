/*
 * Drives the curve through its public calls: points go in with Add, then position, direction and
 * length are read back and compared with known values. The cases run from an empty curve to one
 * with repeated points. The last test takes the single-point calls as the reference for
 * EvalEvenly, so it relies on the tests before it for their correctness.
 */
#include "core/geometry/CatmullRomCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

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
    // Without a point the result is the zero vector, and a lone point is returned whatever t asks
    // for.
    EXPECT_EQ(CatmullRomCurve().EvalPosition(0.5f), Vector3());
    EXPECT_EQ(Curve({{1, 2, 3}}).EvalPosition(0.7f), Vector3(1, 2, 3));
    const auto line = Curve({{0, 0, 0}, {4, 0, 0}});
    ExpectNear(line.EvalPosition(0.0f), {0, 0, 0});
    ExpectNear(line.EvalPosition(1.0f), {4, 0, 0});
    // t outside 0 to 1 is held at the ends; the line is not extended beyond its points.
    ExpectNear(line.EvalPosition(-3.0f), {0, 0, 0});
    ExpectNear(line.EvalPosition(3.0f), {4, 0, 0});
}

TEST(CatmullRomCurve, PassesThroughTheMiddlePointExactly)
{
    const auto curve = Curve({{0, 0, 0}, {1, 1, 0}, {3, 1, 0}});
    // Three points make two segments with an equal share of t, so 0.5 falls on the joint.
    // EXPECT_EQ leaves no room for rounding there or at the end.
    EXPECT_EQ(curve.EvalPosition(0.5f), Vector3(1, 1, 0));
    EXPECT_EQ(curve.EvalPosition(1.0f), Vector3(3, 1, 0));
}

TEST(CatmullRomCurve, MatchesTheCentripetalPyramidConstruction)
{
    // Reference values from the Barry-Goldman construction with knots spaced by the square root of the chord
    // lengths, an independent form of the centripetal curve.
    const auto curve = Curve({{0, 0, 0}, {1, 1, 0}, {3, 1, 0}});
    // 0.25 is the middle of the first segment; 0.8 lies 0.6 of the way through the second (0.8 * 2
    // = 1.6).
    ExpectNear(curve.EvalPosition(0.25f), {0.45026739f, 0.54629489f, 0.0f});
    ExpectNear(curve.EvalPosition(0.8f), {2.20713135f, 1.06201538f, 0.0f});
}

TEST(CatmullRomCurve, PointsForwardAlongALine)
{
    const auto curve = Curve({{0, 0, 0}, {0, 0, 2}, {0, 0, 5}});
    // The segments differ in length (2 and 3), yet the direction has unit length, at both ends as
    // well as inside.
    ExpectNear(curve.EvalForward(0.0f), {0, 0, 1});
    ExpectNear(curve.EvalForward(0.4f), {0, 0, 1});
    ExpectNear(curve.EvalForward(1.0f), {0, 0, 1});
}

TEST(CatmullRomCurve, CachesThePolylineLengthUntilAPointIsAdded)
{
    auto curve = Curve({{0, 0, 0}, {3, 4, 0}, {3, 4, 12}});
    // The chords are 5 (a 3-4-5 triangle) and 12, so 17; this is the length of the polyline, not
    // of the curved path.
    EXPECT_FLOAT_EQ(curve.EstimatedLength(), 17.0f);
    // Added after the length was read: a cached value that outlived Add would still give 17
    // instead of 18.
    curve.Add({3, 4, 13});
    EXPECT_FLOAT_EQ(curve.EstimatedLength(), 18.0f);
    ExpectNear(curve.EvalPosition(1.0f), {3, 4, 13});
    curve.Clear();
    EXPECT_FLOAT_EQ(curve.EstimatedLength(), 0.0f);
    EXPECT_EQ(curve.EvalPosition(0.5f), Vector3());
}

TEST(CatmullRomCurve, StaysFiniteAndPassesThroughRepeatedPoints)
{
    // Four segments, the first and third of zero length. Centripetal knots lie apart by the root
    // of the chord length, so here they coincide, and a plain division by their distance would
    // give NaN.
    const auto curve = Curve({{0, 0, 0}, {0, 0, 0}, {2, 0, 0}, {2, 0, 0}, {2, 0, 3}});
    for (int i = 0; i <= 100; ++i)
    {
        const Vector3 p = curve.EvalPosition(static_cast<float>(i) / 100.0f);
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << i;
        const Vector3 f = curve.EvalForward(static_cast<float>(i) / 100.0f);
        ASSERT_TRUE(std::isfinite(f.x) && std::isfinite(f.y) && std::isfinite(f.z)) << i;
    }
    // Each segment takes a quarter of t, so 0.25, 0.5 and 0.75 fall on the second, third and
    // fourth points.
    ExpectNear(curve.EvalPosition(0.25f), {0, 0, 0});
    ExpectNear(curve.EvalPosition(0.5f), {2, 0, 0});
    ExpectNear(curve.EvalPosition(0.75f), {2, 0, 0});
    // Halfway between (0,0,0) and (2,0,0); the wide tolerance asks just for a point between the
    // two, not for an exact shape.
    ExpectNear(curve.EvalPosition(0.375f), {1, 0, 0}, 0.5f);
}

TEST(CatmullRomCurve, EvaluatesEvenlySpacedPointsAsOneAtATime)
{
    struct Case
    {
        const char* Name;
        std::vector<Vector3> Points;
        int Count;
    };
    const std::vector<Case> cases{
        {"no point", {}, 4},
        {"one point", {{1, 2, 3}}, 0},
        {"a line", {{0, 0, 0}, {4, 0, 0}}, 8},
        {"a road strip", {{0, 0, 0.2f}, {0.14f, 0, 0.21f}, {0.29f, 0, 0.2f}, {0.43f, 0, 0.215f}}, 24},
        {"repeated points", {{0, 0, 0}, {0, 0, 0}, {2, 0, 0}, {2, 0, 3}}, 24},
        {"no segment asked", {{0, 0, 0}, {1, 0, 1}, {2, 0, 0}}, 0},
    };
    for (const Case& c : cases)
    {
        CatmullRomCurve curve;
        for (const Vector3 p : c.Points)
            curve.Add(p);
        // Arrays that held more before: they end with exactly one entry a ring.
        std::vector<Vector3> positions(100, Vector3(9, 9, 9));
        // Starts shorter than most cases need, while positions starts longer: for 24 segments one
        // must grow to 25 and the other shrink to it. A leftover 9 would show an entry that was
        // not written.
        std::vector<Vector3> forwards(3, Vector3(9, 9, 9));
        curve.EvalEvenly(c.Count, positions, forwards);
        // Both ends count, so 24 segments have 25 rings; a count of 0 still gives one ring, at t =
        // 0.
        const std::size_t rings = c.Count > 0 ? static_cast<std::size_t>(c.Count) + 1 : 1;
        ASSERT_EQ(positions.size(), rings) << c.Name;
        ASSERT_EQ(forwards.size(), rings) << c.Name;
        for (std::size_t i = 0; i < rings; ++i)
        {
            // Divided afresh for each ring; a t summed up from steps of 1 / Count could differ in
            // the last bits and fail the exact comparison.
            const float t = c.Count > 0 ? static_cast<float>(i) / static_cast<float>(c.Count) : 0.0f;
            // The same operations: equal to the bit.
            EXPECT_EQ(positions[i], curve.EvalPosition(t)) << c.Name << " ring " << i;
            EXPECT_EQ(forwards[i], curve.EvalForward(t)) << c.Name << " ring " << i;
        }
    }
}

} // namespace
} // namespace Ruvadi::Core::Geometry
