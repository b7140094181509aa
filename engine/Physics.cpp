#include "engine/Physics.h"

#include "engine/Collider.h"
#include "engine/Runtime.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Ruvadi::Engine
{
namespace
{

bool IsFinite(Vector3 v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The ray with a unit direction, or none for a ray that meets nothing.
std::optional<Ray> Normalised(Ray ray, float maxDistance)
{
    if (!IsFinite(ray.Origin) || !IsFinite(ray.Direction) || std::isnan(maxDistance))
        return std::nullopt;
    const float length = ray.Direction.Magnitude();
    if (!(length > 0.0f))
        return std::nullopt;
    ray.Direction = ray.Direction / length;
    return ray;
}

bool OnMask(int layer, std::int32_t mask)
{
    return layer >= 0 && layer < 32 && ((static_cast<std::uint32_t>(mask) >> static_cast<unsigned>(layer)) & 1u) != 0;
}

} // namespace

int Physics::RaycastNonAlloc(const Runtime& runtime, Ray ray, std::span<RaycastHit> results, float maxDistance,
                             std::int32_t layerMask)
{
    if (results.empty())
        return 0;
    const auto unit = Normalised(ray, maxDistance);
    if (!unit)
        return 0;
    struct Found
    {
        std::uint64_t Order;
        RaycastHit Hit;
    };
    std::vector<Found> found;
    for (const GameObject* object : runtime.AllObjects())
    {
        if (!object->ActiveInHierarchy() || object->IsDestroyed() || !OnMask(object->Layer(), layerMask))
            continue;
        // The object's own list, not a copy of its colliders: a query walks every object of the runtime.
        for (const auto& component : object->Components())
        {
            auto* collider = dynamic_cast<Collider*>(component.get());
            if (collider == nullptr || !collider->Enabled())
                continue;
            const auto distance = collider->RaycastDistance(*unit);
            if (!distance || !std::isfinite(*distance) || *distance > maxDistance)
                continue;
            found.push_back(
                {collider->RegistrationOrder(), RaycastHit{unit->GetPoint(*distance), *distance, collider}});
        }
    }
    std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.Order < b.Order; });
    const std::size_t count = std::min(found.size(), results.size());
    for (std::size_t i = 0; i < count; ++i)
        results[i] = found[i].Hit;
    return static_cast<int>(count);
}

std::optional<RaycastHit> Physics::Raycast(const Runtime& runtime, Ray ray, float maxDistance)
{
    const auto unit = Normalised(ray, maxDistance);
    if (!unit)
        return std::nullopt;
    ray = *unit;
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
