#include "map/tiles/TilePlacement.h"

#include "core/geometry/WebMercator.h"
#include "mapskit/MapTile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace Ruvadi::Map::Tiles
{
namespace
{

using Core::Geometry::WebMercator;
using Corvane::Platform::Keelmark::MapTile;
using Corvane::Platform::Keelmark::TileKey;

constexpr int kLevel = 16;
constexpr double kTileWeb = 4096.0 / 65536.0;

MapTile TileAt(double latitude, double longitude)
{
    const double webX = WebMercator::Lon2WebX(longitude);
    const double webY = WebMercator::Lat2WebY(latitude);
    return MapTile(TileKey{kLevel, static_cast<std::uint32_t>(std::floor(webX / kTileWeb)),
                           static_cast<std::uint32_t>(std::floor(webY / kTileWeb))},
                   {});
}

// Where a point of the tile, in tile units, lands in the scene.
Engine::Vector3 ScenePoint(const TilePlacement::Pose& pose, double u, double v)
{
    return {static_cast<float>(pose.LocalPosition.x + u * pose.LocalScale.x), 0.0f,
            static_cast<float>(pose.LocalPosition.z + v * pose.LocalScale.z)};
}

struct PlaceCase
{
    double Latitude;
    double Longitude;
};

class TilePlacementCases : public testing::TestWithParam<PlaceCase>
{
};

// The tile under a geographic point, placed for an origin at that point, puts the point's own tile-unit
// position (x east, z north from the south-west corner) at the scene's (0, 0).
TEST_P(TilePlacementCases, PutsTheOriginsOwnSpotAtTheSceneOrigin)
{
    const PlaceCase c = GetParam();
    const MapTile tile = TileAt(c.Latitude, c.Longitude);
    const double webX = WebMercator::Lon2WebX(c.Longitude);
    const double webY = WebMercator::Lat2WebY(c.Latitude);
    const double metersPerWeb = WebMercator::GetMetersPerWebXY(c.Latitude);

    const TilePlacement::Pose pose = TilePlacement::Place(tile, webX, webY, metersPerWeb);
    const Engine::Vector3 corner = TilePlacement::FixTileOrigin(tile);
    const double u = (webX - corner.x) / kTileWeb;
    const double v = (corner.z - webY) / kTileWeb;
    ASSERT_GE(u, 0.0);
    ASSERT_LE(u, 1.0);
    ASSERT_GE(v, 0.0);
    ASSERT_LE(v, 1.0);

    const Engine::Vector3 spot = ScenePoint(pose, u, v);
    EXPECT_NEAR(spot.x, 0.0, 0.01);
    EXPECT_NEAR(spot.z, 0.0, 0.01);
    EXPECT_NEAR(pose.LocalScale.x, kTileWeb * metersPerWeb, 1e-3);
    EXPECT_EQ(pose.LocalScale.x, pose.LocalScale.z);
}

INSTANTIATE_TEST_SUITE_P(Latitudes, TilePlacementCases,
                         testing::Values(PlaceCase{51.5074, -0.1278}, PlaceCase{0.0001, 0.0001},
                                         PlaceCase{-33.86, 151.21}, PlaceCase{80.0, 179.9999}));

// Neighbours abut: the tile east of another starts where the other ends, and the one north of it (one row up,
// a smaller web y) sits one width further north.
TEST(TilePlacementTest, NeighboursAbut)
{
    const MapTile here(TileKey{kLevel, 32741, 21790}, {});
    const MapTile east(TileKey{kLevel, 32742, 21790}, {});
    const MapTile north(TileKey{kLevel, 32741, 21789}, {});
    const double originX = TilePlacement::FixTileOrigin(here).x + 0.3 * kTileWeb;
    const double originY = TilePlacement::FixTileOrigin(here).z - 0.6 * kTileWeb;
    const double metersPerWeb = WebMercator::GetMetersPerWebXY(51.5074);

    const auto poseHere = TilePlacement::Place(here, originX, originY, metersPerWeb);
    const auto poseEast = TilePlacement::Place(east, originX, originY, metersPerWeb);
    const auto poseNorth = TilePlacement::Place(north, originX, originY, metersPerWeb);
    EXPECT_NEAR(poseEast.LocalPosition.x - poseHere.LocalPosition.x, poseHere.LocalScale.x, 1e-3);
    EXPECT_NEAR(poseNorth.LocalPosition.z - poseHere.LocalPosition.z, poseHere.LocalScale.z, 1e-3);
    EXPECT_NEAR(poseHere.LocalPosition.x, -0.3 * poseHere.LocalScale.x, 1e-3);
    EXPECT_NEAR(poseHere.LocalPosition.z, -0.6 * poseHere.LocalScale.z, 1e-3);
}

// Across the date line the tile just east of it is placed a little east of an origin just west of it, not a
// world away.
TEST(TilePlacementTest, TakesTheShortWayAcrossTheDateLine)
{
    const MapTile firstColumn(TileKey{kLevel, 0, 21790}, {});
    const double originX = 4096.0 - 0.5 * kTileWeb; // half a tile west of the date line
    const double originY = TilePlacement::FixTileOrigin(firstColumn).z;
    const double metersPerWeb = WebMercator::GetMetersPerWebXY(51.5);

    const auto pose = TilePlacement::Place(firstColumn, originX, originY, metersPerWeb);
    EXPECT_NEAR(pose.LocalPosition.x, 0.5 * kTileWeb * metersPerWeb, 1e-2);
    EXPECT_NEAR(pose.LocalPosition.z, 0.0, 1e-3);
}

} // namespace
} // namespace Ruvadi::Map::Tiles
