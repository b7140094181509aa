#pragma once
// Physics queries against the runtime's colliders (engine/Collider.h): the nearest hit of a ray, or up to N hits
// into a caller's buffer. There is no simulation; the scenes that need ground under the pointer ask here. The
// collision rules a device's simulation would follow (pairs of colliders, pairs of layers that ignore each other)
// are recorded per runtime and read back; raycasts do not consult them. Main thread only.
//
//     if (const auto hit = Physics::Raycast(runtime, camera->ScreenPointToRay(input.MousePosition())))
//         target = hit->Point;
//     std::array<RaycastHit, 5> hits;
//     const int count = Physics::RaycastNonAlloc(runtime, ray, hits); // registration order, not by distance

#include "engine/Ray.h"
#include "engine/Vector3.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <span>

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
    // Every layer but "Ignore Raycast" (LayerMask): what a query without a mask of its own meets.
    static constexpr std::int32_t kDefaultRaycastLayers = ~(std::int32_t{1} << 2);
    static constexpr std::int32_t kAllLayers = -1;

    // The nearest collider the ray meets within maxDistance; a direction of zero length or a ray that is not finite
    // meets nothing. The direction need not be a unit vector.
    [[nodiscard]] static std::optional<RaycastHit> Raycast(const Runtime& runtime, Ray ray,
                                                           float maxDistance = std::numeric_limits<float>::infinity());

    // Fills `results` with the colliders the ray meets within maxDistance whose objects lie on a layer of the mask,
    // in the order the colliders registered (Collider::RegistrationOrder), NOT sorted by distance, as a device's
    // physics returns them; returns how many it wrote (at most results.size(); later hits are left out). Entries past
    // the count are untouched. The same rays meet nothing as for Raycast.
    static int RaycastNonAlloc(const Runtime& runtime, Ray ray, std::span<RaycastHit> results,
                               float maxDistance = std::numeric_limits<float>::infinity(),
                               std::int32_t layerMask = kDefaultRaycastLayers);

    // Whether two colliders of one runtime ignore each other (either order). False, with an error, for a collider
    // on no object or two colliders of different runtimes.
    static bool IgnoreCollision(const Collider& a, const Collider& b, bool ignore = true);
    [[nodiscard]] static bool GetIgnoreCollision(const Collider& a, const Collider& b);
    // The same for every collider of two layers (0 to 31, either order); another number is refused with an error.
    static bool IgnoreLayerCollision(Runtime& runtime, int layer1, int layer2, bool ignore = true);
    [[nodiscard]] static bool GetIgnoreLayerCollision(const Runtime& runtime, int layer1, int layer2);
};

} // namespace Ruvadi::Engine
