/*
 * Turns a collider into a world-space capsule or box and measures how two such shapes overlap. Of
 * reduces four collider kinds to these two shapes, so three pair tests cover the combinations.
 * Overlap first drops pairs that have no shape or whose bounding spheres are apart, then picks the
 * test by kind. Nothing is kept between calls, so a shape describes its collider only as it stood
 * when Of ran.
 */
#include "engine/ContactShape.h"

#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace Ruvadi::Engine
{
namespace
{

// Serves as a length in some tests and as a squared length in others: a segment whose squared
// length is at most 1e-6, so no longer than 0.001, is treated as a point.
constexpr float kTiny = 1e-6f;
// Alternating projections between a segment and a box: enough for the nearest points of two convex shapes to settle
// within a small fraction of their sizes.
constexpr int kProjections = 8;

bool IsFinite(Vector3 v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

float AxisOf(Vector3 v, int axis)
{
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

Vector3 UnitAxis(int axis)
{
    return {axis == 0 ? 1.0f : 0.0f, axis == 1 ? 1.0f : 0.0f, axis == 2 ? 1.0f : 0.0f};
}

float LargestScale(Vector3 scale)
{
    return std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
}

ContactShape Capsule(Vector3 from, Vector3 to, float radius)
{
    ContactShape shape;
    shape.Shape = ContactShape::Kind::Capsule;
    shape.From = from;
    shape.To = to;
    shape.Radius = radius;
    shape.BoundCentre = (from + to) * 0.5f;
    // Half the segment plus one rounded end: a segment of length 2 with radius 0.5 gives 1 + 0.5 =
    // 1.5. When both ends coincide this is just the radius.
    shape.BoundRadius = (to - from).Magnitude() * 0.5f + radius;
    return shape;
}

ContactShape Box(Vector3 centre, Quaternion rotation, Vector3 half)
{
    ContactShape shape;
    shape.Shape = ContactShape::Kind::Box;
    shape.Centre = centre;
    shape.Rotation = rotation;
    shape.Half = half;
    shape.BoundCentre = centre;
    // The distance from centre to corner, which holds under any rotation: half extents (1, 2, 2)
    // give 3.
    shape.BoundRadius = half.Magnitude();
    return shape;
}

// The nearest points of two segments (p1-q1 and p2-q2), as (on the first, on the second).
std::array<Vector3, 2> NearestOfSegments(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2)
{
    const Vector3 d1 = q1 - p1;
    const Vector3 d2 = q2 - p2;
    const Vector3 r = p1 - p2;
    const float a = Vector3::Dot(d1, d1);
    const float e = Vector3::Dot(d2, d2);
    const float f = Vector3::Dot(d2, r);
    float s = 0.0f;
    float t = 0.0f;
    // Segments of almost no length are handled first because a and e are divisors below; spheres
    // arrive here as such segments.
    if (a <= kTiny && e <= kTiny)
        return {p1, p2};
    if (a <= kTiny)
        t = std::clamp(f / e, 0.0f, 1.0f);
    else
    {
        const float c = Vector3::Dot(d1, r);
        if (e <= kTiny)
            s = std::clamp(-c / a, 0.0f, 1.0f);
        else
        {
            const float b = Vector3::Dot(d1, d2);
            const float denominator = a * e - b * b;
            // The denominator nears zero for parallel segments, where many pairs are equally near,
            // so s starts at the first segment's beginning and t follows from it.
            s = denominator > kTiny ? std::clamp((b * f - c * e) / denominator, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // Clamping t moves the point on the second segment, so s is solved again for that end.
            // With (0,0,0)-(2,0,0) and (3,1,0)-(3,3,0), s is clamped from 1.5 to 1 and t comes out
            // as -0.5; t becomes 0, s stays 1, and the nearest points are (2,0,0) and (3,1,0).
            if (t < 0.0f)
            {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            }
            else if (t > 1.0f)
            {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    return {p1 + d1 * s, p2 + d2 * t};
}

std::optional<ContactShape::Touch> CapsuleOnCapsule(const ContactShape& a, const ContactShape& b)
{
    const auto [onA, onB] = NearestOfSegments(a.From, a.To, b.From, b.To);
    const Vector3 apart = onA - onB;
    const float distance = apart.Magnitude();
    const float reach = a.Radius + b.Radius;
    // Shapes that only just meet, with distance equal to reach, give no touch, so a returned depth
    // is above zero.
    if (distance >= reach)
        return std::nullopt;
    // Crossing segments leave no direction to divide out, so up is used. Otherwise radii 1 and 0.5
    // at distance 1.2 give a depth of 0.3 along the line between the nearest points.
    const Vector3 normal = distance > kTiny ? apart / distance : Vector3::Up();
    return ContactShape::Touch{.Normal = normal, .Depth = reach - distance, .Point = onB + normal * b.Radius};
}

// A capsule against a box: the normal pushes the capsule out of the box; Point is on the box. onSegment receives the
// capsule's segment point of the contact.
std::optional<ContactShape::Touch> CapsuleOnBox(const ContactShape& capsule, const ContactShape& box,
                                                Vector3& onSegment)
{
    // Starting from the segment point nearest the box's centre, each round projects onto one shape
    // and then the other, and the pair closes in on the nearest points.
    Vector3 q = capsule.NearestOnSegment(box.Centre);
    Vector3 p = box.NearestOnBox(q);
    for (int i = 0; i < kProjections; ++i)
    {
        q = capsule.NearestOnSegment(p);
        p = box.NearestOnBox(q);
    }
    // Set before any return, because Overlap needs it to place the contact on the capsule when the
    // box comes first.
    onSegment = q;
    const Vector3 apart = q - p;
    const float distance = apart.Magnitude();
    if (distance > kTiny)
    {
        if (distance >= capsule.Radius)
            return std::nullopt;
        return ContactShape::Touch{.Normal = apart / distance, .Depth = capsule.Radius - distance, .Point = p};
    }
    // The segment reaches inside the box: out through the face nearest the segment's point.
    const Vector3 local = box.Rotation.Inverse() * (q - box.Centre);
    // Looks for the face with the least distance left to it; on a tie the lower axis wins.
    int face = 0;
    float least = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis)
    {
        const float inside = AxisOf(box.Half, axis) - std::fabs(AxisOf(local, axis));
        if (inside < least)
        {
            least = inside;
            face = axis;
        }
    }
    // A point exactly in the middle goes to the positive side, as does one lying exactly on a
    // plane, whose half thickness is 0.
    const float side = AxisOf(local, face) < 0.0f ? -1.0f : 1.0f;
    const Vector3 normal = box.Rotation * (UnitAxis(face) * side);
    // The push covers the way out to the face and then the radius: with half extents of 1, a point
    // at local x 0.8 and radius 0.5, least is 0.2, the depth is 0.7 and the point ends at x 1.5,
    // 0.5 clear of the face.
    return ContactShape::Touch{.Normal = normal, .Depth = least + capsule.Radius, .Point = q + normal * least};
}

// Two boxes by their separating axes (three faces of each and the nine edge crossings): the axis of least overlap.
std::optional<ContactShape::Touch> BoxOnBox(const ContactShape& a, const ContactShape& b)
{
    const std::array<Vector3, 3> axesA = {a.Rotation * UnitAxis(0), a.Rotation * UnitAxis(1), a.Rotation * UnitAxis(2)};
    const std::array<Vector3, 3> axesB = {b.Rotation * UnitAxis(0), b.Rotation * UnitAxis(1), b.Rotation * UnitAxis(2)};
    const Vector3 between = a.Centre - b.Centre;
    float least = std::numeric_limits<float>::infinity();
    Vector3 best = Vector3::Up();
    const auto test = [&](Vector3 axis)
    {
        const float length = axis.Magnitude();
        if (length <= kTiny)
            return true; // parallel edges: the face axes decide
        // Crossed edges are shorter than unit length unless perpendicular, and overlaps on
        // different axes compare fairly only when measured along unit vectors.
        axis = axis / length;
        float reachA = 0.0f;
        float reachB = 0.0f;
        for (int i = 0; i < 3; ++i)
        {
            // Adds up each box's half width as seen along the axis, whatever its rotation.
            reachA += std::fabs(Vector3::Dot(axis, axesA[i])) * AxisOf(a.Half, i);
            reachB += std::fabs(Vector3::Dot(axis, axesB[i])) * AxisOf(b.Half, i);
        }
        const float along = Vector3::Dot(between, axis);
        // Two boxes with half extents of 1 whose centres are 1.5 apart along x overlap by 1 + 1 -
        // 1.5 = 0.5 there. One axis with no overlap proves the boxes apart.
        const float overlap = reachA + reachB - std::fabs(along);
        if (overlap <= 0.0f)
            return false;
        if (overlap < least)
        {
            least = overlap;
            // The sign is chosen so that the normal points from b towards a, the way that pushes a
            // out.
            best = along < 0.0f ? -axis : axis;
        }
        return true;
    };
    // Face axes go before edge crossings; as the comparison is strict, an equal overlap keeps the
    // face axis.
    for (const Vector3& axis : axesA)
        if (!test(axis))
            return std::nullopt;
    for (const Vector3& axis : axesB)
        if (!test(axis))
            return std::nullopt;
    for (const Vector3& ofA : axesA)
        for (const Vector3& ofB : axesB)
            if (!test(Vector3::Cross(ofA, ofB)))
                return std::nullopt;
    return ContactShape::Touch{.Normal = best, .Depth = least, .Point = b.NearestOnBox(a.Centre)};
}

} // namespace

ContactShape ContactShape::Of(const Collider& collider)
{
    const Transform& transform = collider.Owner().GetTransform();
    const Vector3 scale = transform.LossyScale();
    ContactShape shape;
    if (const auto* sphere = dynamic_cast<const SphereCollider*>(&collider))
    {
        const Vector3 centre = transform.LocalToWorldMatrix().MultiplyPoint(sphere->Center);
        // A sphere cannot become an ellipsoid here, so an uneven scale grows it by its largest
        // factor: scale (1, 3, 2) triples the radius.
        shape = Capsule(centre, centre, std::fabs(sphere->Radius) * LargestScale(scale));
    }
    else if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider))
    {
        // A direction outside 0 to 2 falls back to the y axis.
        const int axis = capsule->Direction < 0 || capsule->Direction > 2 ? 1 : capsule->Direction;
        const float radius = std::fabs(capsule->Radius) * std::max(std::fabs(AxisOf(scale, (axis + 1) % 3)),
                                                                    std::fabs(AxisOf(scale, (axis + 2) % 3)));
        // Height includes both rounded ends. Height 2 and radius 0.5 at scale 1 leave 1 - 0.5 =
        // 0.5 on each side of the centre; when the height is less than twice the radius the
        // segment shrinks to a point and the capsule becomes a sphere.
        const float halfSegment =
            std::max(0.0f, std::fabs(capsule->Height) * std::fabs(AxisOf(scale, axis)) * 0.5f - radius);
        const Vector3 centre = transform.LocalToWorldMatrix().MultiplyPoint(capsule->Center);
        const Vector3 along = (transform.Rotation() * UnitAxis(axis)).Normalized();
        shape = Capsule(centre - along * halfSegment, centre + along * halfSegment, radius);
    }
    else if (const auto* box = dynamic_cast<const BoxCollider*>(&collider))
    {
        // The absolute value keeps mirrored scales from giving negative extents, which std::clamp
        // in NearestOnBox must not receive.
        const Vector3 half{std::fabs(box->Size.x * scale.x) * 0.5f, std::fabs(box->Size.y * scale.y) * 0.5f,
                           std::fabs(box->Size.z * scale.z) * 0.5f};
        shape = Box(transform.LocalToWorldMatrix().MultiplyPoint(box->Center), transform.Rotation(), half);
    }
    else if (const auto* plane = dynamic_cast<const PlaneCollider*>(&collider))
    {
        // The plane lies in its object's x and z axes, so the second size component is scaled by
        // z.
        const Vector3 half{std::fabs(plane->Size.x * scale.x) * 0.5f, 0.0f, std::fabs(plane->Size.y * scale.z) * 0.5f};
        shape = Box(transform.Position(), transform.Rotation(), half);
    }
    // A NaN or infinity that reached the bounds yields the empty shape, which Overlap ignores.
    if (!IsFinite(shape.BoundCentre) || !std::isfinite(shape.BoundRadius))
        return {};
    return shape;
}

Vector3 ContactShape::NearestOnBox(Vector3 p) const
{
    // In the box's own axes the nearest point is a clamp per axis; the result is then turned back
    // into world space.
    const Vector3 local = Rotation.Inverse() * (p - Centre);
    const Vector3 clamped{std::clamp(local.x, -Half.x, Half.x), std::clamp(local.y, -Half.y, Half.y),
                          std::clamp(local.z, -Half.z, Half.z)};
    return Centre + Rotation * clamped;
}

Vector3 ContactShape::NearestOnSegment(Vector3 p) const
{
    const Vector3 along = To - From;
    // This is the squared length, which the projection below divides by; a sphere's segment
    // returns early instead of dividing by zero.
    const float length = Vector3::Dot(along, along);
    if (length <= kTiny)
        return From;
    return From + along * std::clamp(Vector3::Dot(p - From, along) / length, 0.0f, 1.0f);
}

std::optional<ContactShape::Touch> ContactShape::Overlap(const ContactShape& a, const ContactShape& b)
{
    if (a.Shape == Kind::None || b.Shape == Kind::None)
        return std::nullopt;
    const float reach = a.BoundRadius + b.BoundRadius;
    // Comparing squares avoids a square root for the many pairs that are far apart.
    if ((a.BoundCentre - b.BoundCentre).SqrMagnitude() >= reach * reach)
        return std::nullopt;
    if (a.Shape == Kind::Capsule && b.Shape == Kind::Capsule)
        return CapsuleOnCapsule(a, b);
    if (a.Shape == Kind::Box && b.Shape == Kind::Box)
        return BoxOnBox(a, b);
    Vector3 onSegment;
    if (a.Shape == Kind::Capsule)
        return CapsuleOnBox(a, b, onSegment);
    // A box against a capsule: the capsule's contact turned round, its point on the capsule's surface.
    auto touch = CapsuleOnBox(b, a, onSegment);
    if (!touch)
        return std::nullopt;
    // The normal must be turned before the point is computed: it then leads from the capsule
    // towards the box, so going one radius along it from the segment lands on the capsule's
    // surface.
    touch->Normal = -touch->Normal;
    touch->Point = onSegment + touch->Normal * b.Radius;
    return touch;
}

} // namespace Ruvadi::Engine
