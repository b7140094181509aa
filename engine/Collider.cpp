#include "engine/Collider.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Ruvadi::Engine
{
namespace
{

Vector3 DivideBy(Vector3 v, Vector3 scale)
{
    return {v.x / scale.x, v.y / scale.y, v.z / scale.z};
}

bool HasZeroAxis(Vector3 scale)
{
    return scale.x == 0.0f || scale.y == 0.0f || scale.z == 0.0f;
}

// Hands out the order in which colliders joined the runtime (Runtime::Extension).
class ColliderRegistrations
{
public:
    explicit ColliderRegistrations(Runtime& /*runtime*/) {}
    std::uint64_t Next() { return ++m_last; }

private:
    std::uint64_t m_last = 0;
};

float ScaleOf(Vector3 scale, int axis)
{
    return std::fabs(axis == 0 ? scale.x : axis == 1 ? scale.y : scale.z);
}

// The distance along a unit ray to a sphere, or none (from inside or behind).
std::optional<float> RayToSphere(const Ray& ray, Vector3 centre, float radius)
{
    const Vector3 toCentre = ray.Origin - centre;
    const float c = Vector3::Dot(toCentre, toCentre) - radius * radius;
    if (c <= 0.0f)
        return std::nullopt;
    const float b = Vector3::Dot(toCentre, ray.Direction);
    const float discriminant = b * b - c;
    if (b > 0.0f || discriminant < 0.0f)
        return std::nullopt;
    return -b - std::sqrt(discriminant);
}

} // namespace

void Collider::Awake()
{
    m_registration = GetRuntime().Extension<ColliderRegistrations>().Next();
}

Ray Collider::ToLocal(const Ray& ray) const
{
    const Transform& transform = Owner().GetTransform();
    const Quaternion inverse = transform.Rotation().Inverse();
    const Vector3 scale = transform.LossyScale();
    Ray local;
    local.Origin = DivideBy(inverse * (ray.Origin - transform.Position()), scale);
    local.Direction = DivideBy(inverse * ray.Direction, scale);
    return local;
}

std::optional<float> SphereCollider::RaycastDistance(const Ray& ray) const
{
    const Transform& transform = Owner().GetTransform();
    const Vector3 scale = transform.LossyScale();
    const float largest = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    const float radius = std::fabs(Radius) * largest;
    if (!(radius > 0.0f))
        return std::nullopt;
    return RayToSphere(ray, transform.LocalToWorldMatrix().MultiplyPoint(Center), radius);
}

std::optional<float> CapsuleCollider::RaycastDistance(const Ray& ray) const
{
    const Transform& transform = Owner().GetTransform();
    const Vector3 scale = transform.LossyScale();
    const int axis = Direction < 0 || Direction > 2 ? 1 : Direction;
    const float radius = std::fabs(Radius) * std::max(ScaleOf(scale, (axis + 1) % 3), ScaleOf(scale, (axis + 2) % 3));
    if (!(radius > 0.0f))
        return std::nullopt;
    const float halfSegment = std::max(0.0f, std::fabs(Height) * ScaleOf(scale, axis) * 0.5f - radius);
    Vector3 localAxis;
    (axis == 0 ? localAxis.x : axis == 1 ? localAxis.y : localAxis.z) = 1.0f;
    const Vector3 centre = transform.LocalToWorldMatrix().MultiplyPoint(Center);
    const Vector3 along = (transform.Rotation() * localAxis).Normalized();
    const Vector3 top = centre + along * halfSegment;
    const Vector3 bottom = centre - along * halfSegment;

    // Inside the capsule: the nearest point of the segment is within the radius.
    const Vector3 fromBottom = ray.Origin - bottom;
    const float onSegment = std::clamp(Vector3::Dot(fromBottom, along), 0.0f, 2.0f * halfSegment);
    const Vector3 nearest = bottom + along * onSegment;
    if ((ray.Origin - nearest).SqrMagnitude() <= radius * radius)
        return std::nullopt;

    std::optional<float> best;
    const auto keep = [&best](std::optional<float> t)
    {
        if (t && (!best || *t < *best))
            best = t;
    };
    // The side of the cylinder between the caps: solve in the plane across the axis.
    const Vector3 d = ray.Direction - along * Vector3::Dot(ray.Direction, along);
    const Vector3 o = fromBottom - along * Vector3::Dot(fromBottom, along);
    const float a = Vector3::Dot(d, d);
    if (a > 1e-12f)
    {
        const float b = Vector3::Dot(o, d);
        const float c = Vector3::Dot(o, o) - radius * radius;
        const float discriminant = b * b - a * c;
        if (discriminant >= 0.0f)
        {
            const float t = (-b - std::sqrt(discriminant)) / a;
            const float h = Vector3::Dot(fromBottom + ray.Direction * t, along);
            if (t >= 0.0f && h >= 0.0f && h <= 2.0f * halfSegment)
                keep(t);
        }
    }
    keep(RayToSphere(ray, top, radius));
    keep(RayToSphere(ray, bottom, radius));
    return best;
}

std::optional<float> BoxCollider::RaycastDistance(const Ray& ray) const
{
    if (HasZeroAxis(Owner().GetTransform().LossyScale()))
        return std::nullopt;
    const Ray local = ToLocal(ray);
    const float origin[3] = {local.Origin.x - Center.x, local.Origin.y - Center.y, local.Origin.z - Center.z};
    const float direction[3] = {local.Direction.x, local.Direction.y, local.Direction.z};
    const float half[3] = {std::fabs(Size.x) * 0.5f, std::fabs(Size.y) * 0.5f, std::fabs(Size.z) * 0.5f};
    bool inside = true;
    float enter = 0.0f;
    float leave = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis)
    {
        inside = inside && std::fabs(origin[axis]) < half[axis];
        if (direction[axis] == 0.0f)
        {
            if (std::fabs(origin[axis]) > half[axis])
                return std::nullopt;
            continue;
        }
        float nearHit = (-half[axis] - origin[axis]) / direction[axis];
        float farHit = (half[axis] - origin[axis]) / direction[axis];
        if (nearHit > farHit)
            std::swap(nearHit, farHit);
        enter = std::max(enter, nearHit);
        leave = std::min(leave, farHit);
        if (enter > leave)
            return std::nullopt;
    }
    if (inside)
        return std::nullopt;
    return enter;
}

std::optional<float> PlaneCollider::RaycastDistance(const Ray& ray) const
{
    if (HasZeroAxis(Owner().GetTransform().LossyScale()))
        return std::nullopt;
    const Ray local = ToLocal(ray);
    if (local.Direction.y == 0.0f)
        return std::nullopt;
    const float t = -local.Origin.y / local.Direction.y;
    if (t < 0.0f)
        return std::nullopt;
    const Vector3 point = local.GetPoint(t);
    if (std::fabs(point.x) > std::fabs(Size.x) * 0.5f || std::fabs(point.z) > std::fabs(Size.y) * 0.5f)
        return std::nullopt;
    return t;
}

} // namespace Ruvadi::Engine
