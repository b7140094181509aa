#pragma once
// The tiles of one level that cover a circle on the ground: every tile whose square comes within the radius of the
// centre, measured in web units at the centre's scale (metres per web unit at its latitude). Across the 180th
// meridian the x numbers wrap; at the poles' edge of the projection the rows stop. Any thread.

#include "core/Result.h"
#include "mapskit/TileId.h"
#include "mapskit/ViewPoint.h"

#include <cstddef>
#include <vector>

namespace Corvane::Platform::Keelmark
{

// Latitudes beyond this are outside the projection's square.
inline constexpr double kMaxLatitudeDeg = 85.05112877980659;
// A cover larger than this is refused rather than streamed: about 90 times the default view's at 51.5 degrees.
inline constexpr std::size_t kMaxCoveringTiles = 4096;

struct CoveringTile
{
    TileKey Key;
    double DistanceWeb = 0.0; // from the centre to the tile's centre, web units
};

// Sorted nearest first (ties by id). Fails (InvalidInput) for a centre or radius that is not finite, a latitude
// outside the projection, a negative radius, a level outside 0..kMaxTileLevel, or a cover of more than
// kMaxCoveringTiles tiles.
[[nodiscard]] Ruvadi::Core::Result<std::vector<CoveringTile>> CoveringTiles(const ViewPoint& view, int level);

} // namespace Corvane::Platform::Keelmark
