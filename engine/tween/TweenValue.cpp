/*
 * Blends two rotations as a weighted sum of their components in double, then narrows the sum to
 * float and normalises it.
 */
#include "engine/tween/TweenValue.h"

#include <algorithm>

namespace Ruvadi::Engine
{

Quaternion TweenValue<Quaternion>::Lerp(const Quaternion& a, const Quaternion& b, double e)
{
    // Spherical interpolation along the shorter arc; nearly equal rotations blend linearly.
    double bx = b.x, by = b.y, bz = b.z, bw = b.w;
    double cosine = a.x * bx + a.y * by + a.z * bz + a.w * bw;
    // A quaternion and its negative are the same rotation, so a negative dot such as -0.6 becomes
    // 0.6 by flipping b.
    if (cosine < 0)
    {
        cosine = -cosine;
        bx = -bx;
        by = -by;
        bz = -bz;
        bw = -bw;
    }
    double wa = 1.0 - e;
    double wb = e;
    // The sine divides both weights and nears zero as the rotations meet; from 0.9995 up the
    // linear weights stay.
    if (cosine < 0.9995)
    {
        const double angle = std::acos(std::clamp(cosine, -1.0, 1.0));
        const double sine = std::sin(angle);
        wa = std::sin((1.0 - e) * angle) / sine;
        wb = std::sin(e * angle) / sine;
    }
    return Quaternion(static_cast<float>(wa * a.x + wb * bx), static_cast<float>(wa * a.y + wb * by),
                      static_cast<float>(wa * a.z + wb * bz), static_cast<float>(wa * a.w + wb * bw))
        .Normalized();
}

} // namespace Ruvadi::Engine
