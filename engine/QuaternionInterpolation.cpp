#include "engine/QuaternionInterpolation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Ruvadi::Engine
{

float Angle(Quaternion a, Quaternion b)
{
    const float dot = std::min(std::fabs(Dot(a, b)), 1.0f);
    return dot > 0.999999f ? 0.0f : std::acos(dot) * 2.0f * (180.0f / std::numbers::pi_v<float>);
}

Quaternion Slerp(Quaternion a, Quaternion b, float t)
{
    return SlerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f));
}

Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t)
{
    float dot = Dot(a, b);
    if (dot < 0.0f)
    {
        // q and -q are one rotation: take the shorter arc.
        b = {-b.x, -b.y, -b.z, -b.w};
        dot = -dot;
    }
    float wa = 1.0f - t;
    float wb = t;
    // Nearly equal rotations: the chord is the arc, and sin(theta) would divide by almost nothing.
    if (dot < 0.9995f)
    {
        const float theta = std::acos(dot);
        const float sinTheta = std::sin(theta);
        wa = std::sin((1.0f - t) * theta) / sinTheta;
        wb = std::sin(t * theta) / sinTheta;
    }
    return Quaternion{wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z, wa * a.w + wb * b.w}.Normalized();
}

} // namespace Ruvadi::Engine
