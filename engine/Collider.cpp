#include "engine/Collider.h"

#include "engine/GameObject.h"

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

} // namespace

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
    const Vector3 centre = transform.LocalToWorldMatrix().MultiplyPoint(Center);
    const Vector3 toCentre = ray.Origin - centre;
    const float c = Vector3::Dot(toCentre, toCentre) - radius * radius;
    if (c <= 0.0f)
        return std::nullopt; // inside
    const float b = Vector3::Dot(toCentre, ray.Direction);
    const float discriminant = b * b - c;
    if (b > 0.0f || discriminant < 0.0f)
        return std::nullopt;
    return -b - std::sqrt(discriminant);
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
