#pragma once
// One edge of a ring in tile units, from VertexA to VertexB. The kit orients every exterior edge so that, seen from
// above, the polygon's inside lies on its left: a wall quad (a + h, b + h, b, a) then faces outwards.

#include "engine/Vector3.h"

namespace Corvane::Platform::Keelmark
{

struct LineSegment
{
    Ruvadi::Engine::Vector3 VertexA;
    Ruvadi::Engine::Vector3 VertexB;

    friend constexpr bool operator==(const LineSegment&, const LineSegment&) = default;
};

} // namespace Corvane::Platform::Keelmark
