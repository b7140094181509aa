#pragma once
// Comparing and blending rotations: the dot product, the angle between two rotations and spherical interpolation
// along the shorter arc. Kept beside Quaternion.h rather than in it, which nearly every file includes.
//
//     const Engine::Quaternion halfway = Engine::Slerp(from, to, 0.5f);
//     if (Engine::Angle(current, desired) < 0.1f) ...

#include "engine/Quaternion.h"

namespace Ruvadi::Engine
{

[[nodiscard]] constexpr float Dot(Quaternion a, Quaternion b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}
// The angle between two rotations in degrees; 0 when they are within 0.000001 of each other by dot product.
[[nodiscard]] float Angle(Quaternion a, Quaternion b);
// The rotation t of the way from a to b along the shorter arc, t clamped to [0, 1].
[[nodiscard]] Quaternion Slerp(Quaternion a, Quaternion b, float t);
// As Slerp with t unclamped: beyond 1 it turns on past b, below 0 back past a.
[[nodiscard]] Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);

} // namespace Ruvadi::Engine
