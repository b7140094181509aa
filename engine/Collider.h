#pragma once
// The shapes that physics raycasts hit: a sphere, a box, a capsule and a flat plane, each placed by its object's
// transform (centre and size in the object's space), and triangle meshes (engine/MeshCollider.h). A collider is hit
// while it is enabled and its object is active; a ray that starts inside a sphere or a box does not hit it, as a
// device's physics reports no hit from inside a shape. Sphere sweeps (Physics::SphereCastNonAlloc) meet spheres,
// boxes, capsules and planes (not meshes); a box's rotation is its object's and its size is scaled axis by axis, a
// plane is swept as a box of no thickness. Rigid bodies' contacts (engine/PhysicsWorld.h) use the same four shapes.
// Main thread only.
//
//     auto& ground = runtime.CreateObject("Ground").AddComponent<PlaneCollider>();
//     auto hit = Physics::Raycast(runtime, camera.ScreenPointToRay(pointer));

#include "engine/Component.h"
#include "engine/Ray.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Ruvadi::Engine
{

class Collider : public Component
{
public:
    // The distance along the ray (a unit direction, world space) to the first point of the shape, or none.
    [[nodiscard]] virtual std::optional<float> RaycastDistance(const Ray& ray) const = 0;

    // Where a ray first meets the shape: the distance as RaycastDistance gives it and the shape's unit surface
    // normal there, turned to face the ray's origin (a shape hit from behind answers the normal of the side hit).
    struct RayContact
    {
        float Distance = 0.0f;
        Vector3 Normal{0.0f, 1.0f, 0.0f};
    };
    [[nodiscard]] virtual std::optional<RayContact> RaycastContact(const Ray& ray) const;

    // Where a sphere swept along a ray first touches the shape (the fields as in Physics.h's SweepHit).
    struct SweepContact
    {
        float Distance = 0.0f; // 0 when the sphere overlaps the shape at the ray's origin
        Vector3 Point;
        Vector3 Normal;
    };
    // The contact of a sphere of `radius` (0 or more) moved from ray.Origin along the unit ray.Direction (world
    // space) within maxDistance, or none. The base meets nothing (meshes are not swept).
    [[nodiscard]] virtual std::optional<SweepContact> SphereSweep(const Ray& ray, float radius,
                                                                  float maxDistance) const;
    // When the collider joined its runtime's physics (1 for the first; 0 before it is added to an object). Queries
    // that return several hits give them in this order.
    [[nodiscard]] std::uint64_t RegistrationOrder() const { return m_registration; }

protected:
    Collider() = default;
    // Join and leave the runtime's physics (the colliders that sweeps walk).
    void Awake() override;
    void OnDestroy() override;
    // The ray in the object's own space (its scale divided out); the direction keeps the length that makes a local
    // distance t reach the same point as the world distance t.
    [[nodiscard]] Ray ToLocal(const Ray& ray) const;
    // The unit surface normal at a point of the shape that a ray reached, facing the ray's origin; the base answers
    // the reverse of the ray's direction. RaycastContact asks it after RaycastDistance.
    [[nodiscard]] virtual Vector3 SurfaceNormal(const Ray& ray, Vector3 point) const;

private:
    std::uint64_t m_registration = 0;
};

class SphereCollider final : public Collider
{
public:
    Vector3 Center;
    float Radius = 0.5f; // scaled by the largest axis of the object's scale

    [[nodiscard]] std::optional<float> RaycastDistance(const Ray& ray) const override;
    [[nodiscard]] std::optional<SweepContact> SphereSweep(const Ray& ray, float radius,
                                                          float maxDistance) const override;

protected:
    [[nodiscard]] Vector3 SurfaceNormal(const Ray& ray, Vector3 point) const override;
    // A copy for a copied object: the same shape.
    [[nodiscard]] std::shared_ptr<Component> Clone() const override;
};

class BoxCollider final : public Collider
{
public:
    Vector3 Center;
    Vector3 Size{1.0f, 1.0f, 1.0f};

    [[nodiscard]] std::optional<float> RaycastDistance(const Ray& ray) const override;
    [[nodiscard]] std::optional<SweepContact> SphereSweep(const Ray& ray, float radius,
                                                          float maxDistance) const override;

protected:
    [[nodiscard]] Vector3 SurfaceNormal(const Ray& ray, Vector3 point) const override;
    // A copy for a copied object: the same shape.
    [[nodiscard]] std::shared_ptr<Component> Clone() const override;
};

// A cylinder of Height end to end along one of the object's axes (Direction: 0 x, 1 y, 2 z), capped by half
// spheres of Radius; a height below twice the radius gives a sphere. The radius scales by the larger of the two
// other axes' scales, the height by the scale along the axis.
class CapsuleCollider final : public Collider
{
public:
    Vector3 Center;
    float Radius = 0.5f;
    float Height = 2.0f;
    int Direction = 1;

    [[nodiscard]] std::optional<float> RaycastDistance(const Ray& ray) const override;
    [[nodiscard]] std::optional<SweepContact> SphereSweep(const Ray& ray, float radius,
                                                          float maxDistance) const override;

protected:
    [[nodiscard]] Vector3 SurfaceNormal(const Ray& ray, Vector3 point) const override;
    // A copy for a copied object: the same shape.
    [[nodiscard]] std::shared_ptr<Component> Clone() const override;
};

// A flat rectangle through the object's centre, facing its up axis, Size across on its x and z axes (a ground
// plane of 10 x 10 units unless set); hit from either side.
class PlaneCollider final : public Collider
{
public:
    Vector2 Size{10.0f, 10.0f};

    [[nodiscard]] std::optional<float> RaycastDistance(const Ray& ray) const override;
    [[nodiscard]] std::optional<SweepContact> SphereSweep(const Ray& ray, float radius,
                                                          float maxDistance) const override;

protected:
    [[nodiscard]] Vector3 SurfaceNormal(const Ray& ray, Vector3 point) const override;
    // A copy for a copied object: the same shape.
    [[nodiscard]] std::shared_ptr<Component> Clone() const override;
};

} // namespace Ruvadi::Engine
