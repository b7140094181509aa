#include "mapskit/IPolygonTriangulator.h"
#include "mapskit/tests/PolygonChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace Corvane::Platform::Keelmark
{
namespace
{

using Testing::CheckTriangulation;
using Testing::Cross;
using Testing::PolygonArea;

// An axis-aligned square ring, counter-clockwise (or clockwise) in (x, z).
std::vector<RingPoint> Square(double x0, double z0, double x1, double z1, bool clockwise = false)
{
    if (clockwise)
        return {{x0, z0}, {x0, z1}, {x1, z1}, {x1, z0}};
    return {{x0, z0}, {x1, z0}, {x1, z1}, {x0, z1}};
}

// A star of `tips` points around (0.5, 0.5): a concave ring with reflex corners.
std::vector<RingPoint> Star(int tips, double inner, double outer)
{
    std::vector<RingPoint> ring;
    for (int i = 0; i < tips * 2; ++i)
    {
        const double angle = i * 3.14159265358979323846 / tips;
        const double r = i % 2 == 0 ? outer : inner;
        ring.push_back({0.5 + r * std::cos(angle), 0.5 + r * std::sin(angle)});
    }
    return ring;
}

struct Polygon
{
    std::vector<RingPoint> Points;
    std::vector<std::uint32_t> Rings;

    Polygon& Add(const std::vector<RingPoint>& ring)
    {
        Points.insert(Points.end(), ring.begin(), ring.end());
        Rings.push_back(static_cast<std::uint32_t>(ring.size()));
        return *this;
    }
};

// Whether p lies strictly inside one of the answer's triangles.
int TrianglesContaining(const PolygonTriangles& answer, RingPoint p)
{
    int count = 0;
    for (std::size_t t = 0; t < answer.Indices.size(); t += 3)
    {
        const RingPoint a = answer.Points[answer.Indices[t]];
        const RingPoint b = answer.Points[answer.Indices[t + 1]];
        const RingPoint c = answer.Points[answer.Indices[t + 2]];
        // Clockwise triangles: p is inside when it is right of every edge.
        if (Cross(a, b, p) < 0.0 && Cross(b, c, p) < 0.0 && Cross(c, a, p) < 0.0)
            ++count;
    }
    return count;
}

struct SimpleCase
{
    const char* Name;
    Polygon Shape;
};

class SimpleRings : public testing::TestWithParam<SimpleCase>
{
};

// For rings that neither cross nor touch, n points and h holes give n - 2 + 2h triangles that tile the polygon
// exactly, with no point added, every triangle clockwise from above and inside the rings.
TEST_P(SimpleRings, GiveNMinusTwoPlusTwoHTrianglesCoveringThePolygon)
{
    const Polygon& shape = GetParam().Shape;
    auto triangulator = CreateGluPolygonTriangulator();
    ASSERT_NE(triangulator, nullptr);

    const auto answer = triangulator->Triangulate(shape.Points, shape.Rings);

    ASSERT_TRUE(answer) << answer.Error().Message;
    const auto holes = shape.Rings.size() - 1;
    EXPECT_EQ(answer->Indices.size(), (shape.Points.size() - 2 + 2 * holes) * 3);
    EXPECT_EQ(answer->Points, shape.Points);
    const auto wrong = CheckTriangulation(shape.Points, shape.Rings, *answer, 1e-12);
    EXPECT_FALSE(wrong.has_value()) << *wrong;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SimpleRings,
    testing::Values(SimpleCase{"Triangle", Polygon{}.Add({{0.1, 0.1}, {0.9, 0.2}, {0.4, 0.8}})},
                    SimpleCase{"Square", Polygon{}.Add(Square(0, 0, 1, 1))},
                    SimpleCase{"ClockwiseSquare", Polygon{}.Add(Square(0, 0, 1, 1, true))},
                    SimpleCase{"LShape", Polygon{}.Add({{0, 0}, {1, 0}, {1, 0.3}, {0.3, 0.3}, {0.3, 1}, {0, 1}})},
                    SimpleCase{"Star", Polygon{}.Add(Star(7, 0.15, 0.45))},
                    SimpleCase{"WideBlockWithTwoCourtyards", Polygon{}
                                                                 .Add(Square(0, 0.4, 1, 0.6))
                                                                 .Add(Square(0.1, 0.45, 0.4, 0.55))
                                                                 .Add(Square(0.6, 0.45, 0.9, 0.55, true))},
                    SimpleCase{"TallLShape",
                               Polygon{}.Add({{0.4, 0}, {0.6, 0}, {0.6, 0.1}, {0.5, 0.1}, {0.5, 1}, {0.4, 1}})},
                    SimpleCase{"SquareWithHole", Polygon{}.Add(Square(0, 0, 1, 1)).Add(Square(0.4, 0.4, 0.6, 0.6))},
                    SimpleCase{"HoleWoundLikeItsOuterRing",
                               Polygon{}.Add(Square(0, 0, 1, 1, true)).Add(Square(0.4, 0.4, 0.6, 0.6, true))},
                    SimpleCase{"StarWithThreeHoles",
                               Polygon{}
                                   .Add(Star(9, 0.3, 0.48))
                                   .Add(Square(0.45, 0.45, 0.55, 0.55))
                                   .Add(Square(0.3, 0.45, 0.38, 0.55))
                                   .Add(Square(0.62, 0.45, 0.7, 0.55))}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(GluPolygonTriangulator, LeavesTheCourtyardOfABuildingOpen)
{
    // A block of 100 m as the unit square: the building 10 m inside its edges, the courtyard 25 m inside them.
    const Polygon building = Polygon{}.Add(Square(0.1, 0.1, 0.9, 0.9)).Add(Square(0.25, 0.25, 0.75, 0.75));
    auto triangulator = CreateGluPolygonTriangulator();

    const auto answer = triangulator->Triangulate(building.Points, building.Rings);

    ASSERT_TRUE(answer) << answer.Error().Message;
    EXPECT_EQ(TrianglesContaining(*answer, {0.5, 0.5}), 0) << "the courtyard's centre";
    EXPECT_EQ(TrianglesContaining(*answer, {0.7, 0.72}), 0) << "a corner of the courtyard";
    EXPECT_EQ(TrianglesContaining(*answer, {0.15, 0.5}), 1) << "the roof beside the courtyard";
    EXPECT_EQ(TrianglesContaining(*answer, {0.05, 0.5}), 0) << "outside the building";
    EXPECT_NEAR(PolygonArea(building.Points, building.Rings), 0.64 - 0.25, 1e-15);
}

struct BowTieCase
{
    const char* Name;
    double Width; // east-west, the height being 1: the triangulator sweeps wide and tall polygons differently
};

class BowTies : public testing::TestWithParam<BowTieCase>
{
};

TEST_P(BowTies, GetAPointAppendedWhereTheirEdgesCross)
{
    // A bow tie: its two edges cross at its centre, which only the combine callback can supply.
    const double w = GetParam().Width;
    const std::vector<RingPoint> bowTie{{0, 0}, {w, 1}, {w, 0}, {0, 1}};
    const std::uint32_t rings[] = {4};
    auto triangulator = CreateGluPolygonTriangulator();

    const auto answer = triangulator->Triangulate(bowTie, rings);

    ASSERT_TRUE(answer) << answer.Error().Message;
    ASSERT_EQ(answer->Points.size(), 5u);
    EXPECT_NEAR(answer->Points[4].X, w / 2, 1e-12);
    EXPECT_NEAR(answer->Points[4].Z, 0.5, 1e-12);
    ASSERT_EQ(answer->Indices.size(), 6u);
    double area = 0.0;
    for (std::size_t t = 0; t < answer->Indices.size(); t += 3)
    {
        const double cross = Cross(answer->Points[answer->Indices[t]], answer->Points[answer->Indices[t + 1]],
                                   answer->Points[answer->Indices[t + 2]]);
        EXPECT_LT(cross, 0.0) << "triangle " << t / 3 << " winds clockwise seen from above";
        area -= cross / 2;
    }
    EXPECT_NEAR(area, w / 2, 1e-12);
    EXPECT_EQ(TrianglesContaining(*answer, {w / 2, 0.2}), 0) << "the gap between the bow tie's wings";
    EXPECT_EQ(TrianglesContaining(*answer, {w / 5, 0.5}), 1) << "the west wing";
    EXPECT_EQ(TrianglesContaining(*answer, {w * 4 / 5, 0.5}), 1) << "the east wing";
}

INSTANTIATE_TEST_SUITE_P(Cases, BowTies,
                         testing::Values(BowTieCase{"Square", 1.0}, BowTieCase{"Wide", 3.0},
                                         BowTieCase{"Tall", 1.0 / 3.0}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(GluPolygonTriangulator, FillsOnlyWhereAnOddNumberOfCrossingRingsOverlap)
{
    // Two overlapping squares given as outer ring and "hole": the odd rule fills both less their overlap.
    const Polygon shape = Polygon{}.Add(Square(0, 0, 0.6, 0.6)).Add(Square(0.4, 0.4, 1, 1));
    auto triangulator = CreateGluPolygonTriangulator();

    const auto answer = triangulator->Triangulate(shape.Points, shape.Rings);

    ASSERT_TRUE(answer) << answer.Error().Message;
    EXPECT_EQ(answer->Points.size(), shape.Points.size() + 2) << "the two crossings of the squares' edges";
    EXPECT_EQ(TrianglesContaining(*answer, {0.5, 0.5}), 0) << "the overlap";
    EXPECT_EQ(TrianglesContaining(*answer, {0.15, 0.3}), 1);
    EXPECT_EQ(TrianglesContaining(*answer, {0.85, 0.7}), 1);
    double area = 0.0;
    for (std::size_t t = 0; t < answer->Indices.size(); t += 3)
    {
        ASSERT_LT(answer->Indices[t + 2], answer->Points.size());
        area -= Cross(answer->Points[answer->Indices[t]], answer->Points[answer->Indices[t + 1]],
                      answer->Points[answer->Indices[t + 2]]) /
                2;
    }
    EXPECT_NEAR(area, 0.36 + 0.36 - 2 * 0.04, 1e-12);
}

struct DegenerateCase
{
    const char* Name;
    Polygon Shape;
    double Area; // by the odd rule
};

class DegenerateRings : public testing::TestWithParam<DegenerateCase>
{
};

// Tiles from outside bring repeated points, rings that touch themselves or each other, and straight runs of points;
// each still triangulates into clockwise triangles of in-range indices that cover the area by the odd rule.
TEST_P(DegenerateRings, StillCoverTheirArea)
{
    const DegenerateCase& c = GetParam();
    auto triangulator = CreateGluPolygonTriangulator();

    const auto answer = triangulator->Triangulate(c.Shape.Points, c.Shape.Rings);

    ASSERT_TRUE(answer) << answer.Error().Message;
    ASSERT_EQ(answer->Indices.size() % 3, 0u);
    double area = 0.0;
    for (std::size_t t = 0; t < answer->Indices.size(); t += 3)
    {
        for (std::size_t k = 0; k < 3; ++k)
            ASSERT_LT(answer->Indices[t + k], answer->Points.size());
        const double cross = Cross(answer->Points[answer->Indices[t]], answer->Points[answer->Indices[t + 1]],
                                   answer->Points[answer->Indices[t + 2]]);
        EXPECT_LE(cross, 0.0) << "triangle " << t / 3;
        area -= cross / 2;
    }
    EXPECT_NEAR(area, c.Area, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DegenerateRings,
    testing::Values(
        DegenerateCase{"RepeatedPoint", Polygon{}.Add({{0, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}}), 1.0},
        DegenerateCase{"FirstPointRepeatedAtTheEnd", Polygon{}.Add({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}), 1.0},
        DegenerateCase{"StraightRunOfPoints", Polygon{}.Add({{0, 0}, {0.25, 0}, {0.5, 0}, {1, 0}, {1, 1}, {0, 1}}),
                       1.0},
        DegenerateCase{"RingTouchingItselfAtAPoint",
                       Polygon{}.Add({{0, 0}, {0.5, 0.5}, {1, 0}, {1, 1}, {0.5, 0.5}, {0, 1}}), 0.5},
        DegenerateCase{"HoleTouchingTheOuterRing", Polygon{}.Add(Square(0, 0, 1, 1)).Add(Square(0, 0.4, 0.2, 0.6)),
                       1.0 - 0.04},
        DegenerateCase{"HoleSharingAnEdgeWithTheOuterRing", Polygon{}.Add(Square(0, 0, 1, 1)).Add(Square(0, 0, 1, 0.5)),
                       0.5},
        DegenerateCase{"TwiceTheSameRing", Polygon{}.Add(Square(0, 0, 1, 1)).Add(Square(0, 0, 1, 1)), 0.0},
        DegenerateCase{"SpikeOutAndBack",
                       Polygon{}.Add({{0, 0}, {1, 0}, {1, 0.5}, {1.5, 0.5}, {1, 0.5}, {1, 1}, {0, 1}}), 1.0}),
    [](const auto& info) { return std::string(info.param.Name); });

// A sea below a wavy coast of `coastPoints` points across the unit square, with ten islands of 40 points as holes.
Polygon Coast(int coastPoints)
{
    std::vector<RingPoint> outer{{0, 0}, {1, 0}};
    for (int i = coastPoints - 1; i >= 0; --i)
    {
        const double x = static_cast<double>(i) / (coastPoints - 1);
        outer.push_back({x, 0.7 + 0.05 * std::sin(60.0 * x) + 0.01 * ((i * 7919) % 13) / 13.0});
    }
    Polygon sea = Polygon{}.Add(outer);
    for (int k = 0; k < 10; ++k)
    {
        std::vector<RingPoint> island;
        for (int i = 0; i < 40; ++i)
        {
            const double angle = -2.0 * 3.14159265358979323846 * i / 40; // clockwise, as holes are written
            const double r = 0.03 * (i % 2 == 0 ? 1.0 : 0.7);
            island.push_back({0.1 + 0.2 * (k % 5) + r * std::cos(angle), 0.2 + 0.25 * (k / 5) + r * std::sin(angle)});
        }
        sea.Add(island);
    }
    return sea;
}

// The ring with `parts` points on each edge (the corner and parts - 1 points after it).
std::vector<RingPoint> Subdivided(const std::vector<RingPoint>& ring, int parts)
{
    std::vector<RingPoint> out;
    for (std::size_t i = 0; i < ring.size(); ++i)
    {
        const RingPoint a = ring[i];
        const RingPoint b = ring[(i + 1) % ring.size()];
        for (int k = 0; k < parts; ++k)
            out.push_back({a.X + (b.X - a.X) * k / parts, a.Z + (b.Z - a.Z) * k / parts});
    }
    return out;
}

struct LargeCase
{
    const char* Name;
    Polygon Shape;
};

class LargePolygons : public testing::TestWithParam<LargeCase>
{
};

// Large polygons are tessellated strip by strip across the sweep (unless the strips would cut them too often); the
// pieces must still make up the polygon, keep every input point at its own index, and leave the holes open.
TEST_P(LargePolygons, CoverTheirAreaWhenCutIntoStrips)
{
    const Polygon& shape = GetParam().Shape;
    auto triangulator = CreateGluPolygonTriangulator();

    const auto answer = triangulator->Triangulate(shape.Points, shape.Rings);

    ASSERT_TRUE(answer) << answer.Error().Message;
    ASSERT_GE(answer->Points.size(), shape.Points.size());
    EXPECT_TRUE(std::equal(shape.Points.begin(), shape.Points.end(), answer->Points.begin()));
    const auto wrong = CheckTriangulation(shape.Points, shape.Rings, *answer, 1e-9);
    EXPECT_FALSE(wrong.has_value()) << *wrong;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LargePolygons,
    testing::Values(LargeCase{"WideCoastWithIslands", Coast(30000)},
                    // Each strip's edge cuts an arm or two, so a strip holds rings of several pieces.
                    LargeCase{
                        "SixArmedStarWithHole",
                        Polygon{}.Add(Subdivided(Star(6, 0.15, 0.48), 1250)).Add(Square(0.45, 0.45, 0.55, 0.55, true))},
                    // Every strip's edge would cut thousands of spikes: tessellated whole instead.
                    LargeCase{"SpikyStar", Polygon{}.Add(Star(6100, 0.1, 0.45))}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(GluPolygonTriangulator, GivesNoTriangleForARingOfZeroArea)
{
    const std::vector<RingPoint> line{{0, 0}, {0.5, 0.5}, {1, 1}};
    const std::uint32_t rings[] = {3};
    auto triangulator = CreateGluPolygonTriangulator();

    const auto answer = triangulator->Triangulate(line, rings);

    ASSERT_TRUE(answer) << answer.Error().Message;
    EXPECT_TRUE(answer->Indices.empty());
}

struct FailingCase
{
    const char* Name;
    Polygon Shape;
    std::uint32_t MaxPoints;
    const char* Reason; // a part of the message
};

class FailingPolygons : public testing::TestWithParam<FailingCase>
{
};

TEST_P(FailingPolygons, FailWithTheirReason)
{
    const FailingCase& c = GetParam();
    auto triangulator = CreateGluPolygonTriangulator(c.MaxPoints);

    const auto answer = triangulator->Triangulate(c.Shape.Points, c.Shape.Rings);

    ASSERT_FALSE(answer);
    EXPECT_EQ(answer.Error().Code, Ruvadi::Core::ErrorCode::InvalidInput);
    EXPECT_NE(answer.Error().Message.find(c.Reason), std::string::npos) << answer.Error().Message;
}

Polygon WithSizes(std::vector<RingPoint> points, std::vector<std::uint32_t> rings)
{
    return Polygon{std::move(points), std::move(rings)};
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Cases, FailingPolygons,
    testing::Values(FailingCase{"NoRing", WithSizes({}, {}), kMaxPoints, "no ring"},
                    FailingCase{"TwoPointRing", WithSizes({{0, 0}, {1, 1}}, {2}), kMaxPoints, "under 3"},
                    FailingCase{"EmptyHole", WithSizes(Square(0, 0, 1, 1), {4, 0}), kMaxPoints, "under 3"},
                    FailingCase{"SizesPastThePoints", WithSizes(Square(0, 0, 1, 1), {5}), kMaxPoints, "add up to 5"},
                    FailingCase{"PointsPastTheSizes", WithSizes(Square(0, 0, 1, 1), {3}), kMaxPoints, "add up to 3"},
                    FailingCase{"NotANumber", WithSizes({{0, 0}, {1, kNaN}, {0, 1}}, {3}), kMaxPoints, "point 1"},
                    FailingCase{"Infinite", WithSizes({{0, 0}, {1, 0}, {kInfinity, 1}}, {3}), kMaxPoints, "point 2"},
                    FailingCase{"FarOutside", WithSizes({{0, 0}, {1, 0}, {0, -1e7}}, {3}), kMaxPoints, "point 2"},
                    FailingCase{"MorePointsThanTheLimit", Polygon{}.Add(Star(4, 0.2, 0.4)), 7, "limit of 7"},
                    FailingCase{"CrossingsPastTheLimit", WithSizes({{0, 0}, {1, 1}, {1, 0}, {0, 1}}, {4}), 4,
                                "limit of 4"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(GluPolygonTriangulator, TriangulatesNormallyAfterAFailedPolygon)
{
    // One triangulator serves a whole maps system, so a dropped feature must leave nothing behind for the next.
    auto triangulator = CreateGluPolygonTriangulator(4);
    const std::vector<RingPoint> bowTie{{0, 0}, {1, 1}, {1, 0}, {0, 1}};
    const std::uint32_t four[] = {4};
    ASSERT_FALSE(triangulator->Triangulate(bowTie, four));

    const auto square = Square(0, 0, 1, 1);
    const auto answer = triangulator->Triangulate(square, four);

    ASSERT_TRUE(answer) << answer.Error().Message;
    EXPECT_EQ(answer->Points, square);
    EXPECT_EQ(answer->Indices.size(), 6u);
    const auto wrong = CheckTriangulation(square, four, *answer, 1e-12);
    EXPECT_FALSE(wrong.has_value()) << *wrong;
}

} // namespace
} // namespace Corvane::Platform::Keelmark
