/*
 * Finds where a ray first meets a sphere, box, capsule or flat rectangle, and where a sphere moved
 * along a ray first touches one. For rays, RaycastContact takes the distance from RaycastDistance
 * and then the normal at that point from SurfaceNormal; SphereSweep gives distance, point and
 * normal in one call. World sizes are worked out on each call from the shape fields and the
 * transform's lossy scale, so nothing here has to be refreshed when an object moves. Ray
 * directions must have length 1, since the sphere and capsule formulas rely on it. A raycast from
 * inside a solid shape finds nothing, while a sweep that starts in contact reports distance 0.
 */
#include "engine/Collider.h"

#include "engine/GameObject.h"
#include "engine/PhysicsWorld.h"
#include "engine/Runtime.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Ruvadi::Engine
{
namespace
{

// Divides without a check, so a caller either rules out zero axes with HasZeroAxis first or copes
// with infinite and NaN results, as FacingRay does.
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
    // Counts up before returning, so the first collider gets 1 and no two colliders of one runtime
    // share a number.
    std::uint64_t Next() { return ++m_last; }

private:
    std::uint64_t m_last = 0;
};

// The size of the scale on one axis (0 is x, 1 is y, anything else z). The sign is dropped, so a
// mirrored object keeps positive radii and heights.
float ScaleOf(Vector3 scale, int axis)
{
    return std::fabs(axis == 0 ? scale.x : axis == 1 ? scale.y : scale.z);
}

// The distance along a unit ray to a sphere, or none (from inside or behind).
std::optional<float> RayToSphere(const Ray& ray, Vector3 centre, float radius)
{
    const Vector3 toCentre = ray.Origin - centre;
    const float c = Vector3::Dot(toCentre, toCentre) - radius * radius;
    // c is the squared distance to the centre minus the squared radius, so 0 or less means the
    // origin is inside or on the surface.
    if (c <= 0.0f)
        return std::nullopt;
    const float b = Vector3::Dot(toCentre, ray.Direction);
    const float discriminant = b * b - c;
    // A positive b means the ray moves away from the centre, and since the origin is outside, the
    // sphere lies behind it. A negative discriminant means the line misses.
    if (b > 0.0f || discriminant < 0.0f)
        return std::nullopt;
    // The smaller root is the entry. From z = -5 along +z at a sphere of radius 1 around the
    // origin, b = -5, c = 24 and the discriminant is 1, which gives 5 - 1 = 4.
    return -b - std::sqrt(discriminant);
}

// A collider's centre in world space for sweeps, without building the object's matrix (sweeps run for every
// collider of the scene every physics step): the object's position, offset by the scaled, turned centre.
Vector3 SweptCentre(const Transform& transform, Vector3 centre, Vector3 scale, std::optional<Quaternion> rotation = {})
{
    // Without an offset the centre is the object's position, so the rotation is not read at all. A
    // caller that already has the rotation passes it in to save a second read.
    if (centre.x == 0.0f && centre.y == 0.0f && centre.z == 0.0f)
        return transform.Position();
    const Vector3 scaled{centre.x * scale.x, centre.y * scale.y, centre.z * scale.z};
    return transform.Position() + (rotation ? *rotation : transform.Rotation()) * scaled;
}

// The entry distance of a unit ray into a sphere it starts outside of, or none.
std::optional<float> EntryIntoSphere(Vector3 origin, Vector3 direction, Vector3 centre, float radius)
{
    const Vector3 toCentre = origin - centre;
    const float b = Vector3::Dot(toCentre, direction);
    const float c = Vector3::Dot(toCentre, toCentre) - radius * radius;
    const float discriminant = b * b - c;
    if (b > 0.0f || discriminant < 0.0f)
        return std::nullopt;
    // Unlike RayToSphere this does not test for a start inside. The caller has done that, and the
    // lower bound of 0 absorbs a slightly negative root when the start all but touches the
    // surface.
    return std::max(0.0f, -b - std::sqrt(discriminant));
}

float AxisValue(Vector3 v, int axis)
{
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

// A vector of the given length, which may be negative, along one axis and zero on the other two.
Vector3 Axis(int axis, float length)
{
    Vector3 v;
    (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = length;
    return v;
}

// The first contact of a sphere of radius r swept along a unit ray (box space: centred, axis-aligned, half extents
// h) with the box, as the entry into the box rounded by r: its six face patches, twelve edge cylinders and eight
// corner spheres. The ray starts outside the rounded box.
std::optional<Collider::SweepContact> SweepRoundedBox(Vector3 o, Vector3 d, Vector3 h, float r, float maxDistance)
{
    std::optional<Collider::SweepContact> best;
    // Keeps the nearest contact within the sweep; on a tie the earlier one stays. Each piece
    // tested below lies within the rounded box, so none can be hit before the true entry, and the
    // smallest distance is that entry.
    const auto keep = [&](float t, Vector3 point, Vector3 normal)
    {
        if (t < 0.0f || t > maxDistance || (best && t >= best->Distance))
            return;
        best = Collider::SweepContact{.Distance = t, .Point = point, .Normal = normal};
    };
    for (int i = 0; i < 3; ++i)
    {
        // The other two axes in cyclic order: for i = 1 they are j = 2 and k = 0.
        const int j = (i + 1) % 3;
        const int k = (i + 2) % 3;
        const float di = AxisValue(d, i);
        // The faces across axis i, moved out by r.
        if (di != 0.0f)
            for (const float side : {-1.0f, 1.0f})
            {
                // Only the face turned against the motion can be entered: a ray going towards +x
                // can enter through the -x face alone.
                if (di * side >= 0.0f)
                    continue;
                // With half size 1, r = 0.5 and a start at x = -4 going along +x, side is -1 and t
                // = (-1.5 + 4) / 1 = 2.5. The sphere's centre is then at x = -1.5, and the contact
                // point, moved back by r, lies on the face at x = -1.
                const float t = (side * (AxisValue(h, i) + r) - AxisValue(o, i)) / di;
                const Vector3 p = o + d * t;
                if (std::fabs(AxisValue(p, j)) <= AxisValue(h, j) && std::fabs(AxisValue(p, k)) <= AxisValue(h, k))
                    keep(t, p - Axis(i, side * r), Axis(i, side));
            }
        // The four edges along axis i, each a cylinder of radius r.
        const float a = AxisValue(d, j) * AxisValue(d, j) + AxisValue(d, k) * AxisValue(d, k);
        // With r = 0 the faces alone make up the box, and the normals of edges and corners would
        // divide by zero. A ray almost parallel to the edge has no usable a to divide by; the
        // corner spheres catch that case.
        if (r > 0.0f && a > 1e-12f)
            for (const float sj : {-1.0f, 1.0f})
                for (const float sk : {-1.0f, 1.0f})
                {
                    // qj and qk are the start relative to the edge in the plane across it, which
                    // turns the cylinder into a circle of radius r there.
                    const float qj = AxisValue(o, j) - sj * AxisValue(h, j);
                    const float qk = AxisValue(o, k) - sk * AxisValue(h, k);
                    const float b = qj * AxisValue(d, j) + qk * AxisValue(d, k);
                    const float c = qj * qj + qk * qk - r * r;
                    const float discriminant = b * b - a * c;
                    if (discriminant < 0.0f)
                        continue;
                    // The direction's part in this plane is usually shorter than 1, so the root is
                    // divided by its squared length a. The result is a distance along the full
                    // ray.
                    const float t = (-b - std::sqrt(discriminant)) / a;
                    const Vector3 p = o + d * t;
                    const float along = AxisValue(p, i);
                    // The cylinder is endless in the formula; past the ends of the edge the corner
                    // spheres take over.
                    if (std::fabs(along) > AxisValue(h, i))
                        continue;
                    const Vector3 onEdge =
                        Axis(i, along) + Axis(j, sj * AxisValue(h, j)) + Axis(k, sk * AxisValue(h, k));
                    // The sphere's centre is r away from the edge at the touch, so dividing by r
                    // gives a normal of length 1.
                    keep(t, onEdge, (p - onEdge) / r);
                }
    }
    // The eight corners, each a sphere of radius r.
    if (r > 0.0f)
        for (const float sx : {-1.0f, 1.0f})
            for (const float sy : {-1.0f, 1.0f})
                for (const float sz : {-1.0f, 1.0f})
                {
                    const Vector3 corner{sx * h.x, sy * h.y, sz * h.z};
                    if (const auto t = EntryIntoSphere(o, d, corner, r))
                        keep(*t, corner, (o + d * *t - corner) / r);
                }
    return best;
}

} // namespace

// The number is taken before the collider is handed to the physics world, so the world receives a
// collider that already has its place in the order.
void Collider::Awake()
{
    m_registration = GetRuntime().Extension<ColliderRegistrations>().Next();
    GetRuntime().Extension<PhysicsWorld>().AddCollider(*this);
}

// Undoes the AddCollider of Awake, so the world does not keep a collider that is going away.
void Collider::OnDestroy()
{
    GetRuntime().Extension<PhysicsWorld>().RemoveCollider(*this);
}

// The direction is divided by the scale and not normalized again, so a distance along the local
// ray equals the distance along the world ray. With scale 2, a world distance of 6 covers 3 local
// units, and the local direction has length 0.5, which again gives 6. The caller must rule out
// zero scale axes.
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
    // The largest axis scales the radius, so the shape stays a sphere under uneven scale: radius
    // 0.5 with scale (1, -3, 2) gives 1.5.
    const float largest = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    const float radius = std::fabs(Radius) * largest;
    // Written as a negated comparison so that a NaN radius is turned away along with a zero one.
    if (!(radius > 0.0f))
        return std::nullopt;
    return RayToSphere(ray, transform.LocalToWorldMatrix().MultiplyPoint(Center), radius);
}

std::optional<float> CapsuleCollider::RaycastDistance(const Ray& ray) const
{
    const Transform& transform = Owner().GetTransform();
    const Vector3 scale = transform.LossyScale();
    // A Direction outside 0 to 2 reads as the y axis. SurfaceNormal and SphereSweep make the same
    // choice and derive radius and segment in the same way; the three must change together, or
    // normals and sweeps would belong to another shape.
    const int axis = Direction < 0 || Direction > 2 ? 1 : Direction;
    const float radius = std::fabs(Radius) * std::max(ScaleOf(scale, (axis + 1) % 3), ScaleOf(scale, (axis + 2) % 3));
    if (!(radius > 0.0f))
        return std::nullopt;
    // Height includes both caps, so the segment between the cap centres is shorter by two radii:
    // height 2 and radius 0.5 at scale 1 give a half segment of 0.5. A height below two radii
    // gives 0, and the capsule becomes a sphere.
    const float halfSegment = std::max(0.0f, std::fabs(Height) * ScaleOf(scale, axis) * 0.5f - radius);
    Vector3 localAxis;
    (axis == 0 ? localAxis.x : axis == 1 ? localAxis.y : localAxis.z) = 1.0f;
    const Vector3 centre = transform.LocalToWorldMatrix().MultiplyPoint(Center);
    const Vector3 along = (transform.Rotation() * localAxis).Normalized();
    const Vector3 top = centre + along * halfSegment;
    const Vector3 bottom = centre - along * halfSegment;

    // Inside the capsule: the nearest point of the segment is within the radius.
    const Vector3 fromBottom = ray.Origin - bottom;
    // How far up from the bottom cap's centre the point nearest the origin lies, held to the
    // segment.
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
    // A ray almost parallel to the axis cannot enter through the side, so only the caps are tried.
    if (a > 1e-12f)
    {
        const float b = Vector3::Dot(o, d);
        const float c = Vector3::Dot(o, o) - radius * radius;
        const float discriminant = b * b - a * c;
        if (discriminant >= 0.0f)
        {
            const float t = (-b - std::sqrt(discriminant)) / a;
            const float h = Vector3::Dot(fromBottom + ray.Direction * t, along);
            // The root belongs to an endless cylinder. It counts only when it lies ahead and
            // between the cap centres; otherwise one of the cap spheres decides.
            if (t >= 0.0f && h >= 0.0f && h <= 2.0f * halfSegment)
                keep(t);
        }
    }
    keep(RayToSphere(ray, top, radius));
    keep(RayToSphere(ray, bottom, radius));
    return best;
}

// Cuts the ray against the three pairs of faces in local space. The ray is inside the box where it
// is between all three pairs at once, from the latest entry to the earliest exit.
std::optional<float> BoxCollider::RaycastDistance(const Ray& ray) const
{
    // Local space divides by the scale, so a box flattened on any axis cannot be hit by a ray.
    // SphereSweep does handle such a box.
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
        // Strictly less, so an origin exactly on a face is not inside and can still report a hit
        // at distance 0.
        inside = inside && std::fabs(origin[axis]) < half[axis];
        // A ray parallel to this pair of faces never crosses them: it misses if it starts outside
        // them, and otherwise the pair sets no limit. Leaving here also avoids a division by zero.
        if (direction[axis] == 0.0f)
        {
            if (std::fabs(origin[axis]) > half[axis])
                return std::nullopt;
            continue;
        }
        float nearHit = (-half[axis] - origin[axis]) / direction[axis];
        float farHit = (half[axis] - origin[axis]) / direction[axis];
        // For a negative direction the far face is met first, so the two are put in order.
        if (nearHit > farHit)
            std::swap(nearHit, farHit);
        // On an axis with half size 1, an origin at -3 and direction 1, the entry is at 2 and the
        // exit at 4. As enter starts at 0, a box wholly behind the origin has leave below enter
        // and is dropped.
        enter = std::max(enter, nearHit);
        leave = std::min(leave, farHit);
        if (enter > leave)
            return std::nullopt;
    }
    if (inside)
        return std::nullopt;
    return enter;
}

// The rectangle lies in the local plane y = 0, with Size.x along x and Size.y along z. It is hit
// from both sides, since the sign of the direction is not tested.
std::optional<float> PlaneCollider::RaycastDistance(const Ray& ray) const
{
    if (HasZeroAxis(Owner().GetTransform().LossyScale()))
        return std::nullopt;
    const Ray local = ToLocal(ray);
    if (local.Direction.y == 0.0f)
        return std::nullopt;
    // The local direction is not of length 1, but t is still the world distance, as ToLocal
    // explains.
    const float t = -local.Origin.y / local.Direction.y;
    if (t < 0.0f)
        return std::nullopt;
    const Vector3 point = local.GetPoint(t);
    if (std::fabs(point.x) > std::fabs(Size.x) * 0.5f || std::fabs(point.z) > std::fabs(Size.y) * 0.5f)
        return std::nullopt;
    return t;
}

// The point handed to SurfaceNormal is the hit point in world space; a collider that reports no
// distance is not asked for a normal.
std::optional<Collider::RayContact> Collider::RaycastContact(const Ray& ray) const
{
    const auto distance = RaycastDistance(ray);
    if (!distance)
        return std::nullopt;
    return RayContact{.Distance = *distance, .Normal = SurfaceNormal(ray, ray.GetPoint(*distance))};
}

// The fallback for a shape without a normal of its own: straight back along the ray.
Vector3 Collider::SurfaceNormal(const Ray& ray, Vector3 /*point*/) const
{
    return -ray.Direction;
}

namespace
{

// A unit normal that faces the ray's origin; the reversed direction when the normal has no length.
Vector3 FacingRay(Vector3 normal, const Ray& ray)
{
    const float length = normal.Magnitude();
    // Covers zero, NaN and infinite lengths, so a degenerate shape or scale still yields a usable
    // normal.
    if (!(length > 1e-12f) || !std::isfinite(length))
        return -ray.Direction;
    normal = normal / length;
    // Flipped when it points along the ray, so the result always opposes the direction or is
    // square to it.
    return Vector3::Dot(normal, ray.Direction) > 0.0f ? -normal : normal;
}

} // namespace

// On a sphere the normal runs from the centre through the hit point; its length does not matter,
// as FacingRay normalizes it.
Vector3 SphereCollider::SurfaceNormal(const Ray& ray, Vector3 point) const
{
    return FacingRay(point - Owner().GetTransform().LocalToWorldMatrix().MultiplyPoint(Center), ray);
}

Vector3 CapsuleCollider::SurfaceNormal(const Ray& ray, Vector3 point) const
{
    const Transform& transform = Owner().GetTransform();
    const Vector3 scale = transform.LossyScale();
    const int axis = Direction < 0 || Direction > 2 ? 1 : Direction;
    const float radius = std::fabs(Radius) * std::max(ScaleOf(scale, (axis + 1) % 3), ScaleOf(scale, (axis + 2) % 3));
    const float halfSegment = std::max(0.0f, std::fabs(Height) * ScaleOf(scale, axis) * 0.5f - radius);
    Vector3 localAxis;
    (axis == 0 ? localAxis.x : axis == 1 ? localAxis.y : localAxis.z) = 1.0f;
    const Vector3 centre = transform.LocalToWorldMatrix().MultiplyPoint(Center);
    const Vector3 along = (transform.Rotation() * localAxis).Normalized();
    // From the nearest point of the axis segment to the surface point.
    const float onSegment = std::clamp(Vector3::Dot(point - centre, along), -halfSegment, halfSegment);
    return FacingRay(point - (centre + along * onSegment), ray);
}

Vector3 BoxCollider::SurfaceNormal(const Ray& ray, Vector3 point) const
{
    const Transform& transform = Owner().GetTransform();
    const Vector3 scale = transform.LossyScale();
    if (HasZeroAxis(scale))
        return -ray.Direction;
    // The face the point lies on: the axis on which it is nearest its half size, relative to that size.
    const Vector3 local = DivideBy(transform.Rotation().Inverse() * (point - transform.Position()), scale) - Center;
    const float offsets[3] = {local.x, local.y, local.z};
    const float half[3] = {std::fabs(Size.x) * 0.5f, std::fabs(Size.y) * 0.5f, std::fabs(Size.z) * 0.5f};
    int face = 0;
    float nearest = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis)
    {
        // How far the point is from the pair of faces on this axis, which is about 0 for the face
        // that was hit. On an edge the lower axis wins a tie, since only a smaller gap replaces
        // it.
        const float gap = std::fabs(std::fabs(offsets[axis]) - half[axis]);
        if (gap < nearest)
        {
            nearest = gap;
            face = axis;
        }
    }
    Vector3 normal;
    (face == 0 ? normal.x : face == 1 ? normal.y : normal.z) = offsets[face] < 0.0f ? -1.0f : 1.0f;
    // A normal goes to world space by the inverse transpose: divide by the scale, then turn.
    return FacingRay(transform.Rotation() * DivideBy(normal, scale), ray);
}

// The local up axis, turned to the side the ray comes from. No check for a zero scale is needed:
// the division then gives infinite or NaN parts, and FacingRay falls back to the reversed
// direction.
Vector3 PlaneCollider::SurfaceNormal(const Ray& ray, Vector3 /*point*/) const
{
    const Transform& transform = Owner().GetTransform();
    return FacingRay(transform.Rotation() * DivideBy(Vector3{0.0f, 1.0f, 0.0f}, transform.LossyScale()), ray);
}

} // namespace Ruvadi::Engine

namespace Ruvadi::Engine
{

// A collider that does not override this is passed through by sweeps.
std::optional<Collider::SweepContact> Collider::SphereSweep(const Ray& /*ray*/, float /*radius*/,
                                                            float /*maxDistance*/) const
{
    return std::nullopt;
}

std::optional<Collider::SweepContact> SphereCollider::SphereSweep(const Ray& ray, float radius, float maxDistance) const
{
    const Transform& transform = Owner().GetTransform();
    const Vector3 scale = transform.LossyScale();
    const float largest = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    const float own = std::fabs(Radius) * largest;
    // A broken scale or radius makes the collider untouchable here rather than passing NaN on to
    // the contact. A radius of 0 is allowed and acts as a point.
    if (!std::isfinite(own))
        return std::nullopt;
    const Vector3 centre = SweptCentre(transform, Center, scale);
    const Vector3 fromCentre = ray.Origin - centre;
    const float reach = own + radius;
    // Far from the swept segment: no touch, without a root.
    const float along = std::clamp(Vector3::Dot(centre - ray.Origin, ray.Direction), 0.0f, maxDistance);
    if ((centre - (ray.Origin + ray.Direction * along)).SqrMagnitude() > reach * reach)
        return std::nullopt;
    // Handled before the root, because EntryIntoSphere expects a start outside.
    if (fromCentre.SqrMagnitude() <= reach * reach)
    {
        const float apart = fromCentre.Magnitude();
        // Overlapping at the start: the surface point nearest the sphere's centre, or the centre inside the shape.
        if (apart <= own)
            return SweepContact{.Distance = 0.0f, .Point = ray.Origin, .Normal = ray.Direction * -1.0f};
        // apart is above own here, and own is not negative, so this cannot divide by zero.
        const Vector3 outward = fromCentre / apart;
        return SweepContact{.Distance = 0.0f, .Point = centre + outward * own, .Normal = outward};
    }
    const auto t = EntryIntoSphere(ray.Origin, ray.Direction, centre, own + radius);
    if (!t || *t > maxDistance)
        return std::nullopt;
    const Vector3 normal = (ray.Origin + ray.Direction * *t - centre) / (own + radius);
    return SweepContact{.Distance = *t, .Point = centre + normal * own, .Normal = normal};
}

namespace
{

// A sphere of radius r swept along a unit ray against an oriented box (centre, rotation, half extents; a half extent
// of 0 makes a flat rectangle).
std::optional<Collider::SweepContact> SweepOrientedBox(const Ray& ray, float r, float maxDistance, Vector3 centre,
                                                       Quaternion rotation, Vector3 half)
{
    // Only turned and moved, not scaled: the half extents already hold the scale, and scaling the
    // space would stretch the moving sphere into an ellipsoid.
    const Quaternion inverse = rotation.Inverse();
    const Vector3 o = inverse * (ray.Origin - centre);
    const Vector3 d = inverse * ray.Direction;
    const Vector3 nearest{std::clamp(o.x, -half.x, half.x), std::clamp(o.y, -half.y, half.y),
                          std::clamp(o.z, -half.z, half.z)};
    const Vector3 outside = o - nearest;
    const float apart = outside.Magnitude();
    // In contact at the start. If the sphere's centre is itself in the box, apart is 0 and there
    // is no outward direction, so the normal is the reversed motion.
    if (apart <= r)
    {
        const Vector3 normal = apart > 0.0f ? rotation * (outside / apart) : ray.Direction * -1.0f;
        return Collider::SweepContact{.Distance = 0.0f, .Point = rotation * nearest + centre, .Normal = normal};
    }
    auto contact = SweepRoundedBox(o, d, half, r, maxDistance);
    if (!contact)
        return std::nullopt;
    // Back to world space: the point is turned and moved, the normal only turned. The distance
    // needs no change, as turning keeps lengths.
    contact->Point = rotation * contact->Point + centre;
    contact->Normal = (rotation * contact->Normal).Normalized();
    return contact;
}

// Whether the swept segment passes farther than reach from a point: then it touches nothing held within reach.
bool PassesFar(const Ray& ray, float maxDistance, Vector3 point, float reach)
{
    const float along = std::clamp(Vector3::Dot(point - ray.Origin, ray.Direction), 0.0f, maxDistance);
    return (point - (ray.Origin + ray.Direction * along)).SqrMagnitude() > reach * reach;
}

// The entry distance of a unit ray that starts outside into a capsule (segment bottom-top, radius), or none.
std::optional<float> EntryIntoCapsule(Vector3 origin, Vector3 direction, Vector3 bottom, Vector3 top, float radius)
{
    std::optional<float> best;
    const auto keep = [&best](std::optional<float> t)
    {
        if (t && (!best || *t < *best))
            best = t;
    };
    const Vector3 segment = top - bottom;
    const float length = segment.Magnitude();
    // With no length to speak of there is no axis direction to divide out, and the two cap
    // spheres, which nearly coincide, stand for the whole shape.
    if (length > 1e-6f)
    {
        const Vector3 along = segment / length;
        const Vector3 fromBottom = origin - bottom;
        const Vector3 d = direction - along * Vector3::Dot(direction, along);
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
                const float h = Vector3::Dot(fromBottom + direction * t, along);
                // Here h runs from the bottom cap's centre, so the side reaches from 0 to length.
                if (t >= 0.0f && h >= 0.0f && h <= length)
                    keep(t);
            }
        }
    }
    keep(EntryIntoSphere(origin, direction, top, radius));
    keep(EntryIntoSphere(origin, direction, bottom, radius));
    return best;
}

Vector3 NearestOnSegment(Vector3 p, Vector3 bottom, Vector3 top)
{
    const Vector3 segment = top - bottom;
    // This is the squared length, so the limit of 1e-12 matches the 1e-6 that EntryIntoCapsule
    // uses for a plain length.
    const float length = Vector3::Dot(segment, segment);
    if (length <= 1e-12f)
        return bottom;
    return bottom + segment * std::clamp(Vector3::Dot(p - bottom, segment) / length, 0.0f, 1.0f);
}

} // namespace

// Takes the absolute scaled half sizes, so mirrored boxes work and one with a zero scale axis is
// swept as a flat rectangle.
std::optional<Collider::SweepContact> BoxCollider::SphereSweep(const Ray& ray, float radius, float maxDistance) const
{
    const Transform& transform = Owner().GetTransform();
    const Vector3 scale = transform.LossyScale();
    const Vector3 half{std::fabs(Size.x * scale.x) * 0.5f, std::fabs(Size.y * scale.y) * 0.5f,
                       std::fabs(Size.z * scale.z) * 0.5f};
    if (!std::isfinite(half.x) || !std::isfinite(half.y) || !std::isfinite(half.z))
        return std::nullopt;
    // The rotation is read only when the centre is offset or the box is near.
    const bool offset = Center.x != 0.0f || Center.y != 0.0f || Center.z != 0.0f;
    // Holds the rotation once it has been read, so an offset box that turns out to be near does
    // not read it again.
    std::optional<Quaternion> turned;
    if (offset)
        turned = transform.Rotation();
    const Vector3 centre = SweptCentre(transform, Center, scale, turned);
    // Far from the swept segment even as the box's bounding sphere: no touch, without the exact test.
    if (PassesFar(ray, maxDistance, centre, half.Magnitude() + radius))
        return std::nullopt;
    return SweepOrientedBox(ray, radius, maxDistance, centre, turned ? *turned : transform.Rotation(), half);
}

// The same test as for a box, with a half extent of 0 on y. Size.y runs along local z and so takes
// the z scale.
std::optional<Collider::SweepContact> PlaneCollider::SphereSweep(const Ray& ray, float radius, float maxDistance) const
{
    const Transform& transform = Owner().GetTransform();
    const Vector3 scale = transform.LossyScale();
    const Vector3 half{std::fabs(Size.x * scale.x) * 0.5f, 0.0f, std::fabs(Size.y * scale.z) * 0.5f};
    if (!std::isfinite(half.x) || !std::isfinite(half.z))
        return std::nullopt;
    const Vector3 centre = transform.Position();
    if (PassesFar(ray, maxDistance, centre, half.Magnitude() + radius))
        return std::nullopt;
    return SweepOrientedBox(ray, radius, maxDistance, centre, transform.Rotation(), half);
}

std::optional<Collider::SweepContact> CapsuleCollider::SphereSweep(const Ray& ray, float radius,
                                                                   float maxDistance) const
{
    const Transform& transform = Owner().GetTransform();
    const Vector3 scale = transform.LossyScale();
    const int axis = Direction < 0 || Direction > 2 ? 1 : Direction;
    const float own = std::fabs(Radius) * std::max(ScaleOf(scale, (axis + 1) % 3), ScaleOf(scale, (axis + 2) % 3));
    const float halfSegment = std::max(0.0f, std::fabs(Height) * ScaleOf(scale, axis) * 0.5f - own);
    if (!std::isfinite(own) || !std::isfinite(halfSegment))
        return std::nullopt;
    const Vector3 centre = SweptCentre(transform, Center, scale);
    const float reach = own + radius;
    // The farthest point of the grown capsule is halfSegment + reach from its centre, so this
    // sphere encloses it whatever the rotation, which is read only afterwards.
    if (PassesFar(ray, maxDistance, centre, halfSegment + reach))
        return std::nullopt;
    const Vector3 along = (transform.Rotation() * Axis(axis, 1.0f)).Normalized();
    const Vector3 bottom = centre - along * halfSegment;
    const Vector3 top = centre + along * halfSegment;
    const Vector3 nearest = NearestOnSegment(ray.Origin, bottom, top);
    const Vector3 fromAxis = ray.Origin - nearest;
    const float apart = fromAxis.Magnitude();
    if (apart <= reach)
    {
        // Overlapping at the start: the surface point nearest the sphere's centre, or the centre inside the shape.
        if (apart <= own)
            return SweepContact{.Distance = 0.0f, .Point = ray.Origin, .Normal = ray.Direction * -1.0f};
        const Vector3 outward = fromAxis / apart;
        return SweepContact{.Distance = 0.0f, .Point = nearest + outward * own, .Normal = outward};
    }
    const auto t = EntryIntoCapsule(ray.Origin, ray.Direction, bottom, top, reach);
    if (!t || *t > maxDistance)
        return std::nullopt;
    const Vector3 at = ray.Origin + ray.Direction * *t;
    // The touching point lies own away from the axis and the moving sphere's centre own + radius
    // away, on the same line from the nearest axis point.
    const Vector3 onAxis = NearestOnSegment(at, bottom, top);
    const Vector3 normal = (at - onAxis).Normalized();
    return SweepContact{.Distance = *t, .Point = onAxis + normal * own, .Normal = normal};
}

} // namespace Ruvadi::Engine

namespace Ruvadi::Engine
{

// The copies made here and below take over the shape fields only; the registration number is not
// carried over, as Awake draws a new one. A new shape field has to be added to its Clone, or
// copies will have the default value.
std::shared_ptr<Component> SphereCollider::Clone() const
{
    auto copy = std::make_shared<SphereCollider>();
    copy->Center = Center;
    copy->Radius = Radius;
    return copy;
}

std::shared_ptr<Component> BoxCollider::Clone() const
{
    auto copy = std::make_shared<BoxCollider>();
    copy->Center = Center;
    copy->Size = Size;
    return copy;
}

std::shared_ptr<Component> CapsuleCollider::Clone() const
{
    auto copy = std::make_shared<CapsuleCollider>();
    copy->Center = Center;
    copy->Radius = Radius;
    copy->Height = Height;
    copy->Direction = Direction;
    return copy;
}

std::shared_ptr<Component> PlaneCollider::Clone() const
{
    auto copy = std::make_shared<PlaneCollider>();
    copy->Size = Size;
    return copy;
}

} // namespace Ruvadi::Engine
