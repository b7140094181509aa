#pragma once
// One feature of a tile: its kind, the layer it came in and its name. The shapes derive from it (IAreaFeature,
// IBuildingFeature, ILinearFeature); a builder handles the shape it knows and skips the others. A feature lives
// as long as its tile; read on the main thread.

#include "mapskit/FeatureKind.h"
#include "mapskit/LayerKind.h"

#include <string_view>

namespace Corvane::Platform::Keelmark
{

class IMapTileFeature
{
public:
    virtual ~IMapTileFeature() = default;
    [[nodiscard]] virtual FeatureKind Kind() const = 0;
    [[nodiscard]] virtual LayerKind Layer() const = 0;
    // The feature's "name" tag; empty when it has none.
    [[nodiscard]] virtual std::string_view Label() const = 0;
};

} // namespace Corvane::Platform::Keelmark
