// The level-16 tiles covering a view's circle, checked against points sampled on the ground in metres: every
// tile under a point of the disc is in the cover, and every tile of the cover reaches into the disc.

#include "mapskit/TileCover.h"

#include "core/geometry/WebMercator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>
#include <string>

namespace Corvane::Platform::Keelmark
{
namespace
{

using Ruvadi::Core::Geometry::WebMercator;

constexpr double kTileWeb = 4096.0 / 65536.0;

// The tiles under the points of a square grid (step web units) that lie within radiusWeb of the centre.
std::set<std::uint64_t> SampledTiles(double cx, double cy, double radiusWeb, double step)
{
    std::set<std::uint64_t> tiles;
    const int n = static_cast<int>(std::ceil(radiusWeb / step));
    for (int i = -n; i <= n; ++i)
        for (int j = -n; j <= n; ++j)
        {
            const double dx = i * step;
            const double dy = j * step;
            if (std::hypot(dx, dy) > radiusWeb)
                continue;
            double x = std::fmod(cx + dx, 4096.0);
            if (x < 0.0)
                x += 4096.0;
            const auto column = static_cast<std::uint32_t>(std::floor(x / kTileWeb));
            const auto row = static_cast<std::uint32_t>(std::floor((cy + dy) / kTileWeb));
            tiles.insert(MakeTileId({16, column, row}));
        }
    return tiles;
}

struct CoverCase
{
    const char* Name;
    double LatitudeDeg;
    double LongitudeDeg;
};

class TileCoverAt : public testing::TestWithParam<CoverCase>
{
};

TEST_P(TileCoverAt, HoldsExactlyTheTilesThatReachIntoTheCircle)
{
    const CoverCase& c = GetParam();
    const ViewPoint view{c.LongitudeDeg, c.LatitudeDeg, 886.0, 500.0};
    const auto cover = CoveringTiles(view, 16);
    ASSERT_TRUE(cover) << cover.Error().Message;

    std::set<std::uint64_t> ids;
    for (const CoveringTile& tile : *cover)
        EXPECT_TRUE(ids.insert(MakeTileId(tile.Key)).second) << "a tile twice";

    const double cx = WebMercator::Lon2WebX(c.LongitudeDeg);
    const double cy = WebMercator::Lat2WebY(c.LatitudeDeg);
    const double radius = 886.0 / WebMercator::GetMetersPerWebXY(c.LatitudeDeg);
    const double step = kTileWeb / 8.0;
    for (const std::uint64_t id : SampledTiles(cx, cy, radius * 0.999, step))
        EXPECT_TRUE(ids.contains(id)) << TileName(TileKeyFromId(id)) << " lies under the disc but is not covered";
    // A tile that reaches into the disc holds a grid point within one and a half steps beyond the radius.
    const std::set<std::uint64_t> near = SampledTiles(cx, cy, radius + 1.5 * step, step);
    for (const std::uint64_t id : ids)
        EXPECT_TRUE(near.contains(id)) << TileName(TileKeyFromId(id)) << " is covered but lies outside the disc";

    // Nearest first: a tile under the centre leads (on a tile edge, either side).
    const TileKey first = cover->front().Key;
    EXPECT_LE(first.X * kTileWeb, cx);
    EXPECT_GE((first.X + 1) * kTileWeb, cx);
    EXPECT_LE(first.Y * kTileWeb, cy);
    EXPECT_GE((first.Y + 1) * kTileWeb, cy);
    for (std::size_t i = 1; i < cover->size(); ++i)
        EXPECT_LE((*cover)[i - 1].DistanceWeb, (*cover)[i].DistanceWeb);
}

INSTANTIATE_TEST_SUITE_P(Latitudes, TileCoverAt,
                         testing::Values(CoverCase{"Equator", 0.0, 10.3}, CoverCase{"London", 51.5074, -0.1278},
                                         CoverCase{"Svalbard", 80.0, 15.6}, CoverCase{"SouthEighty", -80.0, -60.2}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(TileCover, CoversSixteenTilesAroundACornerOnTheEquator)
{
    // At (0, 0) the centre is the corner of four tiles; 886 m is 1.45 tile widths there, which reaches the eight
    // edge neighbours (1 width away) and the four diagonal ones (1.41 widths), and no tile 2 widths away.
    const auto cover = CoveringTiles({0.0, 0.0, 886.0, 500.0}, 16);
    ASSERT_TRUE(cover);
    EXPECT_EQ(cover->size(), 16u);
    for (const CoveringTile& tile : *cover)
    {
        EXPECT_GE(tile.Key.X, 32766u);
        EXPECT_LE(tile.Key.X, 32769u);
        EXPECT_GE(tile.Key.Y, 32766u);
        EXPECT_LE(tile.Key.Y, 32769u);
    }
}

TEST(TileCover, WrapsAcrossTheAntimeridian)
{
    for (const double lon : {179.9995, -179.9995, 540.0 - 0.0005})
    {
        const auto cover = CoveringTiles({lon, 10.0, 886.0, 500.0}, 16);
        ASSERT_TRUE(cover) << lon;
        bool west = false;
        bool east = false;
        for (const CoveringTile& tile : *cover)
        {
            west = west || tile.Key.X == 0;
            east = east || tile.Key.X == 65535;
            EXPECT_LT(tile.Key.X, 65536u);
            EXPECT_TRUE(tile.Key.X < 4 || tile.Key.X > 65531) << tile.Key.X;
        }
        EXPECT_TRUE(west && east) << lon << ": both sides of the meridian";
    }
}

TEST(TileCover, RefusesViewsItCannotCover)
{
    const std::pair<ViewPoint, const char*> cases[] = {
        {{std::nan(""), 0.0, 886.0, 0.0}, "not finite"},
        {{0.0, 89.0, 886.0, 0.0}, "outside the projection"},
        {{0.0, 0.0, -1.0, 0.0}, "negative"},
        {{0.0, 0.0, std::numeric_limits<double>::infinity(), 0.0}, "not finite"},
        {{0.0, 60.0, 1.0e6, 0.0}, "more than 4096 tiles"},
    };
    for (const auto& [view, reason] : cases)
    {
        const auto cover = CoveringTiles(view, 16);
        ASSERT_FALSE(cover) << reason;
        EXPECT_NE(cover.Error().Message.find(reason), std::string::npos) << cover.Error().Message;
    }
}

} // namespace
} // namespace Corvane::Platform::Keelmark
