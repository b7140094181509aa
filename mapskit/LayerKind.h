#pragma once
// The kit's layers of a tile, and the table from a layer's name in the tile bytes to its kind. The numbers are the
// kit's and are data (the builders compare them), so they are spelled out.

#include <cstdint>
#include <optional>
#include <string_view>

namespace Corvane::Platform::Keelmark
{

enum class LayerKind : std::int32_t
{
    LAYER_UNDEFINED = 0,
    LAYER_BOUNDARIES = 1,
    LAYER_BUILDINGS = 2,
    LAYER_LANDUSE = 4,
    LAYER_PLACES = 5,
    LAYER_ROADS = 7,
    LAYER_TRANSIT = 8,
    LAYER_WATER = 9,
};

// The kind of a layer named so in a tile ("water", "landuse", ...); none for a name the kit does not know.
[[nodiscard]] std::optional<LayerKind> LayerKindFromName(std::string_view name);

} // namespace Corvane::Platform::Keelmark
