#include "engine/render/LineStrip.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Engine
{
namespace
{

constexpr int kSide = 40;
constexpr Color32 kOnce{128, 128, 128, 255};  // half-transparent white over black, blended once
constexpr Color32 kTwice{191, 191, 191, 255}; // ... and twice: an overlap

struct Pixel
{
    int X;
    int Row;
};

struct StripCase
{
    const char* Name;
    std::vector<std::pair<float, float>> Points;
    LineShape Shape;
    std::vector<Pixel> Covered;
    std::vector<Pixel> Clear;
};

class LineStrips : public testing::TestWithParam<StripCase>
{
};

// Lines 8 pixels wide (half width 4) in a 40 x 40 target.
TEST_P(LineStrips, JoinCornersAndCapEndsWithoutGapsOrOverlaps)
{
    const StripCase& c = GetParam();
    std::vector<StripPoint> points;
    for (const auto& [x, y] : c.Points)
        points.push_back({x, y, 0.0f, 4.0f, {1.0f, 1.0f, 1.0f, 0.5f}});
    const LineStrip strip = LineStrip::Build(points, c.Shape);
    RenderSurface surface(kSide, kSide, {0, 0, 0, 255});
    const RasterStats stats = Rasterizer::Draw(surface, strip.Vertices, strip.Indices, DrawState{});
    EXPECT_GT(stats.Pixels, 0);
    int twice = 0;
    for (const Color32 pixel : surface.Pixels())
        twice += pixel == kTwice ? 1 : 0;
    EXPECT_EQ(twice, 0) << "pixels covered by two triangles";
    for (const Pixel& p : c.Covered)
        EXPECT_EQ(surface.Pixel(p.X, p.Row), kOnce) << "(" << p.X << ", " << p.Row << ")";
    for (const Pixel& p : c.Clear)
        EXPECT_EQ(surface.Pixel(p.X, p.Row), (Color32{0, 0, 0, 255})) << "(" << p.X << ", " << p.Row << ")";
}

// An L: right along row 20 from x 10 to x 30, then down to row 35. The outer corner is at (34, 16).
const std::vector<std::pair<float, float>> kElbow = {{10, 20}, {30, 20}, {30, 35}};

INSTANTIATE_TEST_SUITE_P(
    Cases, LineStrips,
    testing::Values(
        // The mitre fills the outer corner square; the ends stop at the end points.
        StripCase{"MitredCornerSquareEnds", kElbow, {false, 0, 0}, {{33, 16}, {25, 22}, {10, 20}}, {{9, 20}, {30, 36}}},
        // Rounded: the corner's outer square is cut back to the arc of the half width around the corner point, and
        // so are the ends beyond their points.
        StripCase{"RoundCornerAndEnds",
                  kElbow,
                  {false, 8, 8},
                  {{32, 18}, {25, 22}, {8, 20}, {30, 37}},
                  {{33, 16}, {6, 16}, {6, 23}, {34, 38}}},
        // A bevel where the corner is too sharp for a mitre: nothing far past the corner point.
        StripCase{"SharpTurnBevelled",
                  {{2, 14}, {38, 20}, {2, 26}},
                  {false, 0, 0},
                  {{37, 20}, {20, 20}},
                  {{39, 20}, {38, 12}}},
        // A closed square joins its last point to its first: every outer corner is mitred.
        StripCase{"LoopJoinsTheEnds",
                  {{10, 10}, {30, 10}, {30, 30}, {10, 30}},
                  {true, 0, 0},
                  {{7, 7}, {32, 7}, {32, 32}, {7, 32}},
                  {{20, 20}, {5, 5}}},
        // Repeated points are one point: no degenerate join, the same picture as two points.
        StripCase{
            "RepeatedPointsAreOne", {{10, 20}, {10, 20}, {30, 20}, {30, 20}}, {false, 0, 0}, {{20, 17}}, {{31, 20}}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(LineStrip, DrawsNothingForFewerThanTwoDistinctPoints)
{
    const StripPoint point{5, 5, 0, 2, Color::White()};
    const std::vector<StripPoint> same = {point, point};
    EXPECT_TRUE(LineStrip::Build(same, {}).Indices.empty());
    EXPECT_TRUE(LineStrip::Build(std::span<const StripPoint>(same).first(1), {false, 4, 4}).Indices.empty());
}

TEST(LineStrip, BoundsTheRoundingVertices)
{
    const std::vector<StripPoint> points = {{0, 0, 0, 2, Color::White()}, {10, 0, 0, 2, Color::White()}};
    const LineStrip strip = LineStrip::Build(points, {false, 0, 1 << 30});
    // Two caps of at most kMaxRoundVertices each, a hub for each, and the segment's four.
    EXPECT_LE(strip.Vertices.size(), static_cast<std::size_t>(2 * (LineStrip::kMaxRoundVertices + 1) + 4));
}

} // namespace
} // namespace Ruvadi::Engine
