#pragma once
// The rotation by an angle about an axis, in the engine's left-handed frame: a positive angle turns clockwise when
// looking along the axis, as Quaternion::Euler turns about each of its axes.
//
//     const Quaternion swing = AngleAxis(30.0f, pivot.Rotation() * Vector3::Forward());

#include "engine/Quaternion.h"
#include "engine/Vector3.h"

namespace Ruvadi::Engine
{

// Degrees about the axis (any length, normalised here); the identity for a zero or non-finite axis or angle.
[[nodiscard]] Quaternion AngleAxis(float degrees, Vector3 axis);

} // namespace Ruvadi::Engine
