#pragma once
// A polygon of a tile (water, land use), triangulated with its holes. Points are in tile units (x east and z north,
// 0..1 across the tile, y = 0); every index of Indices is below the number of points and every three make one
// triangle, clockwise seen from above.

#include "engine/Vector3.h"
#include "mapskit/IMapTileFeature.h"
#include "mapskit/LineSegment.h"

#include <span>

namespace Corvane::Platform::Keelmark
{

class IAreaFeature : public IMapTileFeature
{
public:
    [[nodiscard]] virtual std::span<const Ruvadi::Engine::Vector3> Points() const = 0;
    [[nodiscard]] virtual std::span<const int> Indices() const = 0;
    // The rings' edges (outer rings and holes) without the edges the tile's border cut in.
    [[nodiscard]] virtual std::span<const LineSegment> ExteriorEdges() const = 0;
};

} // namespace Corvane::Platform::Keelmark
