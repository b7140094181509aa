#pragma once
// Physics queries against the runtime's colliders (engine/Collider.h): the nearest hit of a ray. There is no
// simulation; the scenes that need ground under the pointer ask here. Main thread only.
//
//     if (const auto hit = Physics::Raycast(runtime, camera->ScreenPointToRay(input.MousePosition())))
//         target = hit->Point;

#include "engine/Ray.h"
#include "engine/Vector3.h"

#include <limits>
#include <optional>

namespace Ruvadi::Engine
{

class Collider;
class Runtime;

struct RaycastHit
{
    Vector3 Point;
    float Distance = 0.0f;
    Collider* Hit = nullptr; // borrowed: valid while its object lives
};

class Physics
{
public:
    // The nearest collider the ray meets within maxDistance; a direction of zero length or a ray that is not finite
    // meets nothing. The direction need not be a unit vector.
    [[nodiscard]] static std::optional<RaycastHit> Raycast(const Runtime& runtime, Ray ray,
                                                           float maxDistance = std::numeric_limits<float>::infinity());
};

} // namespace Ruvadi::Engine
