#pragma once
// Finding a component up the hierarchy.

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace Ruvadi::Core
{

class ComponentExtension
{
public:
    // The first T on the component's own object or a parent, nearest first. A level whose object is itself
    // inactive is skipped unless includeInactive is set; null when none is found.
    template <typename T>
    [[nodiscard]] static T* GetComponentInParent(const Engine::Component& component, bool includeInactive)
    {
        for (const Engine::Transform* level = &component.Owner().GetTransform(); level != nullptr;
             level = level->Parent())
        {
            const Engine::GameObject& object = level->Owner();
            if (!includeInactive && !object.ActiveSelf())
                continue;
            if (T* found = object.GetComponent<T>())
                return found;
        }
        return nullptr;
    }
};

} // namespace Ruvadi::Core
