/*
 * Turns a tile's web-unit origin into a scene pose: Place flips the tile's z through
 * FixTileOrigin, then measures both axes from the scene's origin.
 */
#include "map/tiles/TilePlacement.h"

#include "core/geometry/WebMercator.h"
#include "mapskit/IMapTile.h"

namespace Ruvadi::Map::Tiles
{

Engine::Vector3 TilePlacement::FixTileOrigin(const Corvane::Platform::Keelmark::IMapTile& tile)
{
    const Engine::Vector3 origin = tile.Origin();
    return {origin.x, 0.0f, 4095.0f - origin.z};
}

TilePlacement::Pose TilePlacement::Place(const Corvane::Platform::Keelmark::IMapTile& tile, double originWebX,
                                         double originWebY, double metersPerWeb)
{
    const Engine::Vector3 corner = FixTileOrigin(tile);
    // Web y grows southwards, scene z northwards.
    const double east = Core::Geometry::WebMercator::DeltaX(corner.x, originWebX) * metersPerWeb;
    // A corner north of the origin has the smaller web y: origin 2000 and corner 1990 give +10 web
    // units, times metersPerWeb.
    const double north = (originWebY - static_cast<double>(corner.z)) * metersPerWeb;
    const auto width = static_cast<float>(static_cast<double>(tile.Size()) * metersPerWeb);
    return {Engine::Vector3(static_cast<float>(east), 0.0f, static_cast<float>(north)),
            Engine::Vector3(width, width, width)};
}

} // namespace Ruvadi::Map::Tiles
