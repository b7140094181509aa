/*
 * Answers each point from a linear scan of the wired entries and falls back to the component's own
 * node. Pose queries use that fallback as it is, while attaching reads it as no node at all.
 */
#include "avatar/mesh/StaticAttachPointList.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace Ruvadi::Avatar::Mesh
{

Engine::Transform* StaticAttachPointList::QueryTransformComponent(AttachPoint attachPoint)
{
    for (const Entry& entry : Entries)
    {
        // An entry without a node is passed over, so a later entry of the same point can still
        // supply one.
        if (entry.Type == attachPoint && entry.Transform != nullptr)
            return entry.Transform;
    }
    return &Owner().GetTransform();
}

bool StaticAttachPointList::Has(AttachPoint attachPoint)
{
    for (const Entry& entry : Entries)
    {
        if (entry.Type == attachPoint)
            return true;
    }
    return false;
}

Core::Geometry::Xform StaticAttachPointList::Query(AttachPoint attachPoint)
{
    return Core::Geometry::Xform::FromWorldTransform(*QueryTransformComponent(attachPoint));
}

Core::Geometry::Xform StaticAttachPointList::QueryOriginalJoint(AttachPoint attachPoint)
{
    return Query(attachPoint);
}

Engine::Transform* StaticAttachPointList::AttachNode(AttachPoint attachPoint)
{
    Engine::Transform* node = QueryTransformComponent(attachPoint);
    // Null tells the attach code that the point has no node; an entry wired to the component's own
    // node gives null too.
    return node == &Owner().GetTransform() ? nullptr : node;
}

} // namespace Ruvadi::Avatar::Mesh
