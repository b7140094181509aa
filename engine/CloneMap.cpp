/*
 * Looks a component's owner up among the copied objects, after ruling out destroyed components.
 */
#include "engine/CloneMap.h"

#include "engine/Component.h"
#include "engine/GameObject.h"

namespace Ruvadi::Engine
{

bool CloneMap::InTree(const Component& component) const
{
    return !component.IsDestroyed() && m_objects.find(&component.Owner()) != m_objects.end();
}

} // namespace Ruvadi::Engine
