/*
 * Builds a quaternion from an authored up and forward axis by multiplying quarter and half turns,
 * with one chain of turns for each pair of opposite up axes. The components of the axes act as
 * factors on the angles: 0 makes a step a zero turn and -1 reverses it.
 */
#include "animation/effects/ProjectileHelpers.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace Ruvadi::Animation::Effects
{

namespace
{

// Compares by squared distance, so vectors less than about 1e-5 apart count as equal and a
// slightly rounded unit axis still finds its branch.
bool Same(Engine::Vector3 a, Engine::Vector3 b)
{
    return (a - b).SqrMagnitude() < 1e-10f;
}

// F.z != 1 as the offset reads it: further from 1 than the smallest positive float.
bool NotOne(float value)
{
    return std::fabs(value - 1.0f) > std::numeric_limits<float>::denorm_min();
}

constexpr Engine::Vector3 kRight{1.0f, 0.0f, 0.0f};
constexpr Engine::Vector3 kUp{0.0f, 1.0f, 0.0f};
constexpr Engine::Vector3 kForward{0.0f, 0.0f, 1.0f};

} // namespace

Engine::Quaternion ProjectileHelpers::AngleAxis(float degrees, Engine::Vector3 axis)
{
    // Dividing by 360 halves the angle while converting it to radians: 90 degrees gives pi/4.
    const float half = degrees * std::numbers::pi_v<float> / 360.0f;
    const float s = std::sin(half);
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

Engine::Quaternion ProjectileHelpers::CalculateRotationOffset(Engine::Vector3 up, Engine::Vector3 forward)
{
    Engine::Quaternion r = Engine::Quaternion::Identity();
    const Engine::Vector3 f = forward;
    if (Same(up, kUp) || Same(up, kUp * -1.0f))
    {
        if (f.y != 1.0f)
            r = r * AngleAxis(180.0f * f.y, kRight);
        // With up (0, 1, 0) and forward (1, 0, 0) this is the one turn that is not zero: -90
        // degrees about up.
        r = r * AngleAxis(-90.0f * f.x, kUp);
        r = r * AngleAxis(90.0f * f.y, kRight);
        if (NotOne(f.z))
            r = r * AngleAxis(180.0f * f.z, kUp);
    }
    else if (Same(up, kRight) || Same(up, kRight * -1.0f))
    {
        r = r * AngleAxis(90.0f * up.x, kForward);
        r = r * AngleAxis(90.0f * f.x, kUp);
        r = r * AngleAxis(90.0f * f.y, kRight);
        if (NotOne(f.z))
            r = r * AngleAxis(180.0f * f.z, kRight);
    }
    else if (Same(up, kForward) || Same(up, kForward * -1.0f))
    {
        r = r * AngleAxis(90.0f * up.z, kRight * -1.0f);
        r = r * AngleAxis(-90.0f * f.x, kForward);
        if (f.y != -1.0f)
            r = r * AngleAxis(180.0f * f.y, kForward);
        if (NotOne(f.z))
            r = r * AngleAxis(-90.0f * f.z, kRight);
    }
    return r;
}

} // namespace Ruvadi::Animation::Effects
