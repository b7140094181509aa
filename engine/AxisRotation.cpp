/*
 * Turns an angle and an axis of any length into a unit quaternion, or into the identity for input
 * it cannot use.
 */
#include "engine/AxisRotation.h"

#include <cmath>
#include <numbers>

namespace Ruvadi::Engine
{

Quaternion AngleAxis(float degrees, Vector3 axis)
{
    const float length = axis.Magnitude();
    if (!(length > 0.0f) || !std::isfinite(length) || !std::isfinite(degrees))
        return Quaternion::Identity();
    // Half the angle in radians: 90 degrees gives pi / 4.
    const float half = degrees * std::numbers::pi_v<float> / 360.0f;
    const float s = std::sin(half) / length;
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

} // namespace Ruvadi::Engine
