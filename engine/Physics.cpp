#include "engine/Physics.h"

#include "engine/Collider.h"
#include "engine/Runtime.h"

#include <cmath>

namespace Ruvadi::Engine
{
namespace
{

bool IsFinite(Vector3 v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

} // namespace

std::optional<RaycastHit> Physics::Raycast(const Runtime& runtime, Ray ray, float maxDistance)
{
    if (!IsFinite(ray.Origin) || !IsFinite(ray.Direction) || std::isnan(maxDistance))
        return std::nullopt;
    const float length = ray.Direction.Magnitude();
    if (!(length > 0.0f))
        return std::nullopt;
    ray.Direction = ray.Direction / length;
    std::optional<RaycastHit> nearest;
    for (const GameObject* object : runtime.AllObjects())
    {
        if (!object->ActiveInHierarchy() || object->IsDestroyed())
            continue;
        for (Collider* collider : object->GetComponents<Collider>())
        {
            if (!collider->Enabled())
                continue;
            const auto distance = collider->RaycastDistance(ray);
            if (!distance || !std::isfinite(*distance) || *distance > maxDistance)
                continue;
            if (!nearest || *distance < nearest->Distance)
                nearest = RaycastHit{ray.GetPoint(*distance), *distance, collider};
        }
    }
    return nearest;
}

} // namespace Ruvadi::Engine
