#pragma once
// The height band a tile builder hands the mesh builder: each band lifts its vertices by one more layer step, so the
// parts of a tile stack without fighting for depth. The numbers are data (they scale the lift).

#include <cstdint>

namespace Ruvadi::Map::Tiles
{

enum class MapLayerInternal : std::int32_t
{
    UNDEFINED = 0,
    LANDUSE = 1,
    WATER = 2,
    ROAD = 3,
    BUILDINGS = 4,
};

} // namespace Ruvadi::Map::Tiles
