/*
 * Turns a view point into a sorted list of tiles. It checks the input, converts the centre and
 * radius to web units, takes the box of rows and columns around the circle and keeps the tiles
 * that the circle touches. The size of the box is checked before the loops run, which bounds their
 * work. Columns stay unwrapped until a key is made, so that distances are right across the 180th
 * meridian.
 */
#include "mapskit/TileCover.h"

#include "core/geometry/WebMercator.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Corvane::Platform::Keelmark
{

using Ruvadi::Core::ErrorCode;
using Ruvadi::Core::Geometry::WebMercator;
using CoverResult = Ruvadi::Core::Result<std::vector<CoveringTile>>;

CoverResult CoveringTiles(const ViewPoint& view, int level)
{
    // Comes first because a NaN would pass the range comparisons below.
    if (!std::isfinite(view.LongitudeDeg) || !std::isfinite(view.LatitudeDeg) || !std::isfinite(view.MapAreaRadiusM))
        return CoverResult::Fail(ErrorCode::InvalidInput, "view point is not finite");
    if (std::abs(view.LatitudeDeg) > kMaxLatitudeDeg)
        return CoverResult::Fail(ErrorCode::InvalidInput, "latitude outside the projection");
    if (view.MapAreaRadiusM < 0.0)
        return CoverResult::Fail(ErrorCode::InvalidInput, "negative map area radius");
    if (level < 0 || level > kMaxTileLevel)
        return CoverResult::Fail(ErrorCode::InvalidInput, "tile level out of range");

    const double tiles = std::ldexp(1.0, level);
    const double size = WebMercator::WebScale / tiles;
    // Longitudes outside -180..180 name the same meridians.
    const double lon = std::remainder(view.LongitudeDeg, 360.0);
    const double cx = WebMercator::Lon2WebX(lon);
    // Clamped since rounding at the latitude limit could put the centre just off the square.
    const double cy = std::clamp(WebMercator::Lat2WebY(view.LatitudeDeg), 0.0, WebMercator::WebScale);
    const double radius = view.MapAreaRadiusM / WebMercator::GetMetersPerWebXY(view.LatitudeDeg);

    // Columns may run below 0 or past the last one here and are wrapped later; rows are cut off at
    // the world's edge instead.
    const double firstColumn = std::floor((cx - radius) / size);
    const double lastColumn = std::floor((cx + radius) / size);
    const double firstRow = std::max(0.0, std::floor((cy - radius) / size));
    const double lastRow = std::min(tiles - 1.0, std::floor((cy + radius) / size));
    const double span = (lastColumn - firstColumn + 1.0) * (lastRow - firstRow + 1.0);
    // The box holds more tiles than its circle touches, so it may reach twice the limit; the exact
    // count is checked after the loops. The negated comparison also refuses a NaN.
    if (!(span <= static_cast<double>(kMaxCoveringTiles) * 2.0) || lastColumn - firstColumn + 1.0 > tiles + 2.0)
        return CoverResult::Fail(ErrorCode::InvalidInput,
                                 "the view covers more than " + std::to_string(kMaxCoveringTiles) + " tiles");

    // Only a radius wider than the world meets the same column from both sides.
    const bool mayRepeat = lastColumn - firstColumn + 1.0 > tiles;
    std::vector<CoveringTile> cover;
    for (double row = firstRow; row <= lastRow; ++row)
    {
        for (double column = firstColumn; column <= lastColumn; ++column)
        {
            // The square's nearest point to the centre.
            const double nx = std::clamp(cx, column * size, (column + 1.0) * size);
            const double ny = std::clamp(cy, row * size, (row + 1.0) * size);
            if (std::hypot(nx - cx, ny - cy) > radius)
                continue;
            // At level 2, with 4 columns, column -1 becomes -1 - 4 * -1 = 3 and column 5 becomes 5
            // - 4 * 1 = 1.
            const double wrapped = column - tiles * std::floor(column / tiles);
            const TileKey key{level, static_cast<std::uint32_t>(wrapped), static_cast<std::uint32_t>(row)};
            if (mayRepeat &&
                std::any_of(cover.begin(), cover.end(), [&](const CoveringTile& t) { return t.Key == key; }))
                continue;
            // Uses the unwrapped column: the wrapped one would put a neighbour across the 180th
            // meridian almost a world away.
            const double dx = (column + 0.5) * size - cx;
            const double dy = (row + 0.5) * size - cy;
            cover.push_back({key, std::hypot(dx, dy)});
        }
    }
    if (cover.size() > kMaxCoveringTiles)
        return CoverResult::Fail(ErrorCode::InvalidInput,
                                 "the view covers more than " + std::to_string(kMaxCoveringTiles) + " tiles");
    std::sort(cover.begin(), cover.end(),
              [](const CoveringTile& a, const CoveringTile& b)
              {
                  if (a.DistanceWeb != b.DistanceWeb)
                      return a.DistanceWeb < b.DistanceWeb;
                  // std::sort does not keep the order of equals, so the id makes the result
                  // repeatable.
                  return MakeTileId(a.Key) < MakeTileId(b.Key);
              });
    return cover;
}

} // namespace Corvane::Platform::Keelmark
