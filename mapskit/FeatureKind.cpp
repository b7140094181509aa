#include "mapskit/FeatureKind.h"

#include "mapskit/LayerKind.h"

#include <algorithm>
#include <array>

namespace Corvane::Platform::Keelmark
{

namespace
{

constexpr std::array<FeatureKindEntry, 16> kKinds{{
    {"boundary", FeatureKind::KIND_BOUNDARY},
    {"building", FeatureKind::KIND_BUILDING},
    {"cemetery", FeatureKind::KIND_CEMETERY},
    {"grass", FeatureKind::KIND_GRASS},
    {"highway", FeatureKind::KIND_HIGHWAY},
    {"lake", FeatureKind::KIND_LAKE},
    {"locality", FeatureKind::KIND_LOCALITY},
    {"major_road", FeatureKind::KIND_MAJOR_ROAD},
    {"meadow", FeatureKind::KIND_MEADOW},
    {"minor_road", FeatureKind::KIND_MINOR_ROAD},
    {"park", FeatureKind::KIND_PARK},
    {"path", FeatureKind::KIND_PATH},
    {"rail", FeatureKind::KIND_RAIL},
    {"river", FeatureKind::KIND_RIVER},
    {"water", FeatureKind::KIND_WATER},
    {"wood", FeatureKind::KIND_WOOD},
}};

struct LayerRow
{
    std::string_view Name;
    LayerKind Layer;
};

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

std::span<const FeatureKindEntry> FeatureKindNames()
{
    return kKinds;
}

std::optional<FeatureKind> FeatureKindFromName(std::string_view name)
{
    const auto* found =
        std::find_if(kKinds.begin(), kKinds.end(), [name](const FeatureKindEntry& row) { return row.Name == name; });
    if (found == kKinds.end())
        return std::nullopt;
    return found->Kind;
}

std::string_view FeatureKindName(FeatureKind kind)
{
    const auto* found =
        std::find_if(kKinds.begin(), kKinds.end(), [kind](const FeatureKindEntry& row) { return row.Kind == kind; });
    return found == kKinds.end() ? std::string_view() : found->Name;
}

std::optional<LayerKind> LayerKindFromName(std::string_view name)
{
    const auto* found =
        std::find_if(kLayers.begin(), kLayers.end(), [name](const struct LayerRow& row) { return row.Name == name; });
    if (found == kLayers.end())
        return std::nullopt;
    return found->Layer;
}

std::string_view LayerName(LayerKind layer)
{
    const auto* found = std::find_if(kLayers.begin(), kLayers.end(),
                                     [layer](const struct LayerRow& row) { return row.Layer == layer; });
    return found == kLayers.end() ? std::string_view() : found->Name;
}

} // namespace Corvane::Platform::Keelmark
