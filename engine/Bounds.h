#pragma once
// An axis-aligned box in world or local space: a centre and half the size on each axis. The engine's value type for
// what renderers cover; growing one to hold points and other boxes gives the combined bounds of an object's
// renderers. Any thread.

#include "engine/Vector3.h"

#include <algorithm>

namespace Ruvadi::Engine
{

struct Bounds
{
    Vector3 Center;
    Vector3 Extents;

    constexpr Bounds() = default;
    constexpr Bounds(Vector3 center, Vector3 size) : Center(center), Extents(size * 0.5f) {}

    [[nodiscard]] constexpr Vector3 Size() const { return Extents * 2.0f; }
    [[nodiscard]] constexpr Vector3 Min() const { return Center - Extents; }
    [[nodiscard]] constexpr Vector3 Max() const { return Center + Extents; }

    void SetMinMax(Vector3 low, Vector3 high)
    {
        Extents = (high - low) * 0.5f;
        Center = low + Extents;
    }
    // Grows the box (never shrinks it) so that it holds the point.
    void Encapsulate(Vector3 point)
    {
        const Vector3 low = Min();
        const Vector3 high = Max();
        SetMinMax({std::min(low.x, point.x), std::min(low.y, point.y), std::min(low.z, point.z)},
                  {std::max(high.x, point.x), std::max(high.y, point.y), std::max(high.z, point.z)});
    }
    void Encapsulate(const Bounds& other)
    {
        Encapsulate(other.Min());
        Encapsulate(other.Max());
    }

    friend constexpr bool operator==(const Bounds& a, const Bounds& b) = default;
};

} // namespace Ruvadi::Engine
