#pragma once
// A collider as the rigid bodies' contacts see it, in world space: a capsule (a segment with a radius; a sphere is
// a segment of no length) or an oriented box (a plane is a box of no thickness). Two shapes overlap when they share
// a point; the overlap gives the unit normal that pushes the first out of the second, the depth to push it by and a
// point of the contact on the second's surface. Mesh colliders have no contact shape (bodies pass through them).
// Plain functions over plain values; main thread only.
//
//     const ContactShape own = ContactShape::Of(ballCollider);
//     if (const auto touch = ContactShape::Overlap(own, ContactShape::Of(wall)))
//         ball.position += touch->Normal * touch->Depth;

#include "engine/Quaternion.h"
#include "engine/Vector3.h"

#include <optional>

namespace Ruvadi::Engine
{

class Collider;

struct ContactShape
{
    enum class Kind
    {
        None,    // no contacts (a mesh, or a shape that is not finite)
        Capsule, // From to To, Radius around it
        Box,     // Centre, Rotation, Half extents
    };

    struct Touch
    {
        Vector3 Normal; // unit: pushes the first shape out of the second
        float Depth = 0.0f;
        Vector3 Point; // on the second shape's surface
    };

    Kind Shape = Kind::None;
    Vector3 From;
    Vector3 To;
    float Radius = 0.0f;
    Vector3 Centre;
    Quaternion Rotation;
    Vector3 Half;
    // A sphere holding the whole shape: far pairs are told apart by it alone.
    Vector3 BoundCentre;
    float BoundRadius = 0.0f;

    // The collider's shape where its object stands now (sphere, capsule, box, plane; none for another kind).
    [[nodiscard]] static ContactShape Of(const Collider& collider);
    // How a overlaps b; none when they do not touch (or either has no shape).
    [[nodiscard]] static std::optional<Touch> Overlap(const ContactShape& a, const ContactShape& b);

    // The point of the box nearest p (p itself when inside).
    [[nodiscard]] Vector3 NearestOnBox(Vector3 p) const;
    // The point of the segment From-To nearest p.
    [[nodiscard]] Vector3 NearestOnSegment(Vector3 p) const;
};

} // namespace Ruvadi::Engine
