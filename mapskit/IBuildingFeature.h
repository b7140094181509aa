#pragma once
// A building's footprint of a tile, triangulated with its courtyards, and its walls as the rings' edges. The units
// and the index guarantee are those of IAreaFeature.

#include "engine/Vector3.h"
#include "mapskit/IMapTileFeature.h"
#include "mapskit/LineSegment.h"

#include <span>

namespace Corvane::Platform::Keelmark
{

class IBuildingFeature : public IMapTileFeature
{
public:
    [[nodiscard]] virtual std::span<const Ruvadi::Engine::Vector3> Points() const = 0;
    [[nodiscard]] virtual std::span<const int> Indices() const = 0;
    // The edges of the outer rings and the holes, oriented so that wall normals point out of the building.
    [[nodiscard]] virtual std::span<const LineSegment> ExteriorEdges() const = 0;
    // Metres above the ground, from the "height" tag; 0 when the tile gives none.
    [[nodiscard]] virtual float Height() const = 0;
    // Always false for what the kit emits: underground structures are left out of the tile.
    [[nodiscard]] virtual bool IsUnderground() const = 0;
};

} // namespace Corvane::Platform::Keelmark
