/*
 * Finds a layer's kind by walking a small constant table row by row; names must match exactly, so
 * "Water" gives none where "water" gives LAYER_WATER.
 */
#include "mapskit/LayerKind.h"

#include <algorithm>
#include <array>

namespace Corvane::Platform::Keelmark
{

namespace
{

struct LayerRow
{
    std::string_view Name;
    LayerKind Layer;
};

// LAYER_UNDEFINED has no row, so no name yields it; the array's size must grow with each new row.
constexpr std::array<LayerRow, 7> kLayers{{
    {"boundaries", LayerKind::LAYER_BOUNDARIES},
    {"buildings", LayerKind::LAYER_BUILDINGS},
    {"landuse", LayerKind::LAYER_LANDUSE},
    {"places", LayerKind::LAYER_PLACES},
    {"roads", LayerKind::LAYER_ROADS},
    {"transit", LayerKind::LAYER_TRANSIT},
    {"water", LayerKind::LAYER_WATER},
}};

} // namespace

std::optional<LayerKind> LayerKindFromName(std::string_view name)
{
    const auto* found =
        std::find_if(kLayers.begin(), kLayers.end(), [name](const LayerRow& row) { return row.Name == name; });
    if (found == kLayers.end())
        return std::nullopt;
    return found->Layer;
}

} // namespace Corvane::Platform::Keelmark
