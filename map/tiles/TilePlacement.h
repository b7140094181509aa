#pragma once
// Where a delivered tile sits in the scene: the scene's origin is a geographic point, x east and z north in metres
// at the origin's latitude, and the builders' geometry is in tile units (0 to 1 across the tile from its south-west
// corner). A tile's object is placed at its south-west corner and scaled by its width in metres, so one tile unit
// is one tile width. Used by the map manager for every tile and every move of the origin, and by the tile sample.
//
//     const TilePlacement::Pose pose = TilePlacement::Place(tile, originWebX, originWebY, metersPerWeb);
//     tileObject.GetTransform().LocalPosition = pose.LocalPosition;

#include "engine/Vector3.h"

namespace Corvane::Platform::Keelmark
{
class IMapTile;
} // namespace Corvane::Platform::Keelmark

namespace Ruvadi::Map::Tiles
{

class TilePlacement
{
public:
    struct Pose
    {
        Engine::Vector3 LocalPosition;
        Engine::Vector3 LocalScale;
    };

    // The tile's south-west corner in web units: (web x of its west edge, 0, web y of its south edge). The kit
    // gives the south edge as 4095 - web y.
    [[nodiscard]] static Engine::Vector3 FixTileOrigin(const Corvane::Platform::Keelmark::IMapTile& tile);
    // The tile's pose under the tile root for a scene origin at (originWebX, originWebY) in web units; east-west
    // distances take the short way across the date line.
    [[nodiscard]] static Pose Place(const Corvane::Platform::Keelmark::IMapTile& tile, double originWebX,
                                    double originWebY, double metersPerWeb);
};

} // namespace Ruvadi::Map::Tiles
