#pragma once
// Cutting a tile's rings and lines to the tile itself, the unit square 0..1 in tile units, and the ring measures the
// decoder needs. Points that the cut adds lie exactly on the square's border (a coordinate of exactly 0 or 1), which
// is how the decoder tells the border's edges from the rings' own. Any thread.

#include "mapskit/IPolygonTriangulator.h"

#include <span>
#include <vector>

namespace Corvane::Platform::Keelmark
{

// The signed area of a closed ring (its last point not repeating its first): positive when it runs
// counter-clockwise in (x, z), x east and z north.
[[nodiscard]] double RingArea(std::span<const RingPoint> ring);

// The part of a closed ring inside the unit square (Sutherland-Hodgman against each border in turn), in the
// ring's own orientation. A ring leaving the square and coming back keeps one outline, with edges along the border
// between its pieces. Empty when nothing is inside.
[[nodiscard]] std::vector<RingPoint> ClipRingToUnitSquare(std::span<const RingPoint> ring);

// The pieces of an open line inside the unit square, each of at least two points, in the line's direction.
[[nodiscard]] std::vector<std::vector<RingPoint>> ClipLineToUnitSquare(std::span<const RingPoint> line);

// True when both points lie on the same border of the unit square: such an edge was made by the cut.
[[nodiscard]] bool OnSameBorder(RingPoint a, RingPoint b);

} // namespace Corvane::Platform::Keelmark
