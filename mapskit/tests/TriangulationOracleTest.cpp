// The GLU triangulation against CGAL's constrained Delaunay triangulation on seeded random polygons with holes:
// both must cover the same area with the same number of triangles, inside the rings.

#include "mapskit/IPolygonTriangulator.h"
#include "mapskit/tests/CgalReferenceTriangulation.h"
#include "mapskit/tests/PolygonChecks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace Corvane::Platform::Keelmark
{
namespace
{

double Area(const PolygonTriangles& answer)
{
    double area = 0.0;
    for (std::size_t t = 0; t < answer.Indices.size(); t += 3)
        area -= Testing::Cross(answer.Points[answer.Indices[t]], answer.Points[answer.Indices[t + 1]],
                               answer.Points[answer.Indices[t + 2]]) /
                2;
    return area;
}

// A star-shaped outer ring around (0.5, 0.5) whose radius wanders between 0.3 and 0.48, and up to three small
// square-ish holes inside radius 0.25 that keep apart from each other.
void RandomPolygon(std::mt19937& random, std::vector<RingPoint>& points, std::vector<std::uint32_t>& rings)
{
    std::uniform_int_distribution<int> corners(12, 60);
    std::uniform_real_distribution<double> radius(0.3, 0.48);
    const int n = corners(random);
    for (int i = 0; i < n; ++i)
    {
        const double angle = 2.0 * 3.14159265358979323846 * i / n;
        const double r = radius(random);
        points.push_back({0.5 + r * std::cos(angle), 0.5 + r * std::sin(angle)});
    }
    rings.push_back(static_cast<std::uint32_t>(n));
    std::uniform_int_distribution<int> holeCount(0, 3);
    std::uniform_real_distribution<double> jitter(-0.01, 0.01);
    const int holes = holeCount(random);
    for (int h = 0; h < holes; ++h)
    {
        // Holes on three fixed spots, each a quadrilateral of about 0.1 across with jittered corners.
        const double cx = 0.35 + 0.15 * h;
        const double cz = 0.5;
        points.push_back({cx - 0.05 + jitter(random), cz - 0.05 + jitter(random)});
        points.push_back({cx + 0.05 + jitter(random), cz - 0.05 + jitter(random)});
        points.push_back({cx + 0.05 + jitter(random), cz + 0.05 + jitter(random)});
        points.push_back({cx - 0.05 + jitter(random), cz + 0.05 + jitter(random)});
        rings.push_back(4);
    }
}

TEST(TriangulationOracle, GluCoversTheAreaCgalCoversOnRandomPolygonsWithHoles)
{
    std::mt19937 random(73);
    auto glu = CreateGluPolygonTriangulator();
    Testing::CgalReferenceTriangulation cgal;
    for (int round = 0; round < 200; ++round)
    {
        std::vector<RingPoint> points;
        std::vector<std::uint32_t> rings;
        RandomPolygon(random, points, rings);

        const auto ours = glu->Triangulate(points, rings);
        const PolygonTriangles reference = cgal.Triangulate(points, rings);

        ASSERT_TRUE(ours) << "round " << round << ": " << ours.Error().Message;
        const auto wrongOurs = Testing::CheckTriangulation(points, rings, *ours, 1e-9);
        ASSERT_FALSE(wrongOurs.has_value()) << "round " << round << ": " << *wrongOurs;
        const auto wrongReference = Testing::CheckTriangulation(points, rings, reference, 1e-9);
        ASSERT_FALSE(wrongReference.has_value()) << "round " << round << " (reference): " << *wrongReference;
        const double area = Area(reference);
        EXPECT_NEAR(Area(*ours), area, 1e-9 * area) << "round " << round;
        EXPECT_EQ(ours->Indices.size(), reference.Indices.size()) << "round " << round;
    }
}

} // namespace
} // namespace Corvane::Platform::Keelmark
