/*
 * Finds a point by searching the objects below the component's own for one with the point's name.
 * The search runs afresh on each query and nothing is cached, so renamed or moved objects count at
 * once.
 */
#include "avatar/mesh/ChildTransformAttachPoints.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"

#include <string_view>

namespace Ruvadi::Avatar::Mesh
{

namespace
{

Engine::Transform* FindBelow(const Engine::Transform& parent, std::string_view name)
{
    for (Engine::Transform* child : parent.Children())
    {
        // Skips the whole branch: a matching object below a destroyed one is not found.
        if (child->Owner().IsDestroyed())
            continue;
        if (child->Owner().Name() == name)
            return child;
        if (Engine::Transform* found = FindBelow(*child, name))
            return found;
    }
    return nullptr;
}

} // namespace

Engine::Transform* ChildTransformAttachPoints::QueryTransformComponent(AttachPoint attachPoint)
{
    if (!IsJoint(attachPoint) || IsDestroyed())
        return nullptr;
    return FindBelow(Owner().GetTransform(), AttachPointName(attachPoint));
}

std::shared_ptr<Engine::Component> ChildTransformAttachPoints::Clone() const
{
    return std::make_shared<ChildTransformAttachPoints>();
}

} // namespace Ruvadi::Avatar::Mesh
