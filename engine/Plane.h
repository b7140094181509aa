#pragma once
// A plane in space: a unit normal and the signed distance of the origin from it, as the engine's camera frustum
// hands them out (normals pointing into the frustum). Any thread.
//
//     const auto planes = camera.FrustumPlanes();
//     const bool seen = Plane::TestPlanesAABB(planes, renderer.WorldBounds());

#include "engine/Bounds.h"
#include "engine/Vector3.h"

#include <cmath>
#include <span>

namespace Ruvadi::Engine
{

struct Plane
{
    Vector3 Normal{0.0f, 1.0f, 0.0f};
    float Distance = 0.0f;

    Plane() = default;
    // The plane through a point with that normal (normalised here; a zero normal stays zero and meets everything).
    Plane(Vector3 normal, Vector3 point)
    {
        const float length = normal.Magnitude();
        Normal = length > 0.0f ? normal / length : Vector3{};
        Distance = -Vector3::Dot(Normal, point);
    }

    // Positive on the normal's side.
    [[nodiscard]] float GetDistanceToPoint(Vector3 point) const { return Vector3::Dot(Normal, point) + Distance; }
    [[nodiscard]] bool GetSide(Vector3 point) const { return GetDistanceToPoint(point) > 0.0f; }

    // True when the box lies at least partly on the normal's side of every plane (a box that straddles a frustum's
    // corner outside it may still count, as the engine's own test reports). A box with a value that is not finite
    // is outside.
    [[nodiscard]] static bool TestPlanesAABB(std::span<const Plane> planes, const Bounds& bounds)
    {
        const Vector3 c = bounds.Center;
        const Vector3 e = bounds.Extents;
        if (!std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(c.z) || !std::isfinite(e.x) ||
            !std::isfinite(e.y) || !std::isfinite(e.z))
            return false;
        for (const Plane& plane : planes)
        {
            const float reach = std::fabs(plane.Normal.x) * std::fabs(e.x) +
                                std::fabs(plane.Normal.y) * std::fabs(e.y) + std::fabs(plane.Normal.z) * std::fabs(e.z);
            if (plane.GetDistanceToPoint(c) + reach < 0.0f)
                return false;
        }
        return true;
    }
};

} // namespace Ruvadi::Engine
