#pragma once
// Physics queries against the runtime's colliders (engine/Collider.h): the nearest hit of a ray, up to N hits of a
// ray into a caller's buffer, and sphere sweeps into a caller's buffer. The simulation is the rigid bodies' motion on
// fixed steps (engine/Rigidbody.h): bodies move by their velocities and gravity, but no contact is resolved between
// them. The collision rules a device's simulation would follow (pairs of colliders, pairs of layers that ignore each
// other) are recorded per runtime and read back; queries do not consult them. Main thread only.
//
//     if (const auto hit = Physics::Raycast(runtime, camera->ScreenPointToRay(input.MousePosition())))
//         target = hit->Point;
//     std::array<RaycastHit, 5> hits;
//     const int count = Physics::RaycastNonAlloc(runtime, ray, hits); // registration order, not by distance
//     std::array<SweepHit, 8> touches;
//     const int touched = Physics::SphereCastNonAlloc(runtime, ray, 0.25f, touches, step, mask); // nearest first

#include "engine/Ray.h"
#include "engine/Vector3.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <span>

namespace Ruvadi::Engine
{

class Collider;
class Rigidbody;
class Runtime;
class Transform;

struct RaycastHit
{
    Vector3 Point;
    float Distance = 0.0f;
    Collider* Hit = nullptr; // borrowed: valid while its object lives
    // The unit surface normal at Point, facing the ray's origin (Collider::RaycastContact).
    Vector3 Normal{0.0f, 1.0f, 0.0f};
};

// One touch of a sphere sweep. A sweep that starts in overlap with a collider reports it with Distance 0, Point the
// collider's surface point nearest to the sphere's start centre (the centre itself when it lies inside the shape)
// and Normal from that point toward the centre (the reverse of the sweep's direction when the centre is inside).
// Otherwise Distance is how far the sphere's centre travelled to the first contact (above 0), Point the contact on
// the collider's surface and Normal the surface's unit normal there, facing the sphere.
struct SweepHit
{
    Vector3 Point;
    Vector3 Normal;
    float Distance = 0.0f;
    Collider* HitCollider = nullptr; // borrowed: valid while its object lives
    Rigidbody* Body = nullptr;       // the rigid body the collider belongs to (on its object or above it), or null

    // The body's transform when the collider belongs to one, else the collider's own; null in an empty record.
    [[nodiscard]] Transform* BodyTransform() const;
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
    // The same among the colliders whose objects lie on a layer of the mask (kDefaultRaycastLayers: what a device's
    // query without a mask meets), in a stated order: the nearest hit; among hits at the same distance, the collider
    // that registered first (and within a mesh collider the first triangle of its list). The same rays, the same
    // colliders: the same answer.
    [[nodiscard]] static std::optional<RaycastHit> Raycast(const Runtime& runtime, Ray ray, float maxDistance,
                                                           std::int32_t layerMask);

    // Fills `results` with the colliders the ray meets within maxDistance whose objects lie on a layer of the mask,
    // in the order the colliders registered (Collider::RegistrationOrder), NOT sorted by distance, as a device's
    // physics returns them; returns how many it wrote (at most results.size(); later hits are left out). Entries past
    // the count are untouched. The same rays meet nothing as for Raycast.
    static int RaycastNonAlloc(const Runtime& runtime, Ray ray, std::span<RaycastHit> results,
                               float maxDistance = std::numeric_limits<float>::infinity(),
                               std::int32_t layerMask = kDefaultRaycastLayers);

    // Sweeps a sphere of `radius` (world units, not scaled by anything) from ray.Origin along ray.Direction (any
    // length but 0) over maxDistance (0 or more, infinity allowed) and fills `results` with the touched sphere and box
    // colliders that are enabled, whose objects are active and lie on a layer of the mask; capsules and planes are not
    // swept. The order is stated and deterministic: by Distance, nearest first, touches at the same distance (every
    // overlap among them) by the colliders' registration order. When more colliders are touched than `results` holds,
    // the first results.size() of that order are written. Returns how many it wrote; entries past the count are
    // untouched. A radius below 0 or not finite, a ray that is not finite, a distance below 0 or NaN, or a zero
    // direction touches nothing. Nothing is allocated.
    static int SphereCastNonAlloc(const Runtime& runtime, Ray ray, float radius, std::span<SweepHit> results,
                                  float maxDistance, std::int32_t layerMask = kDefaultRaycastLayers);

    // The acceleration the simulation gives rigid bodies that use gravity: (0, -9.81, 0) unless set. A vector that
    // is not finite is refused with an engine error.
    [[nodiscard]] static Vector3 Gravity(const Runtime& runtime);
    static bool SetGravity(Runtime& runtime, Vector3 gravity);

    // Whether two colliders of one runtime ignore each other (either order). False, with an error, for a collider
    // on no object or two colliders of different runtimes.
    static bool IgnoreCollision(const Collider& a, const Collider& b, bool ignore = true);
    [[nodiscard]] static bool GetIgnoreCollision(const Collider& a, const Collider& b);
    // The same for every collider of two layers (0 to 31, either order); another number is refused with an error.
    static bool IgnoreLayerCollision(Runtime& runtime, int layer1, int layer2, bool ignore = true);
    [[nodiscard]] static bool GetIgnoreLayerCollision(const Runtime& runtime, int layer1, int layer2);
};

} // namespace Ruvadi::Engine
