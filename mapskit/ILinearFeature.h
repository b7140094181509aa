#pragma once
// A line feature of a tile (roads, paths, rails) as point strips: LineStrips holds each strip's point count, and
// the strips' points lie one after another in Points, in tile units. Every strip has at least two points.

#include "engine/Vector3.h"
#include "mapskit/IMapTileFeature.h"

#include <span>

namespace Corvane::Platform::Keelmark
{

class ILinearFeature : public IMapTileFeature
{
public:
    [[nodiscard]] virtual std::span<const Ruvadi::Engine::Vector3> Points() const = 0;
    [[nodiscard]] virtual std::span<const int> LineStrips() const = 0;
};

} // namespace Corvane::Platform::Keelmark
