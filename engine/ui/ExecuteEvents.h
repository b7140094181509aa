#pragma once
// Sends an event to the components of an object that handle it, each behind the toolkit's fault boundary (a handler
// that throws is logged and the others still run), and finds the object that handles an event for a hit.
// Main thread only.

#include "engine/GameObject.h"
#include "engine/ui/UiCheck.h"

#include <memory>
#include <vector>

namespace Ruvadi::Engine
{

class ExecuteEvents
{
public:
    // True when an active component of the object implements H.
    template <typename H> [[nodiscard]] static bool CanHandle(const GameObject& object)
    {
        for (const auto& component : object.Components())
            if (dynamic_cast<H*>(component.get()) != nullptr && component->IsActiveAndEnabled())
                return true;
        return false;
    }

    // The object or its nearest ancestor that handles H, or null.
    template <typename H> [[nodiscard]] static GameObject* GetEventHandler(GameObject* object)
    {
        for (GameObject* at = object; at != nullptr;
             at = at->GetTransform().Parent() != nullptr ? &at->GetTransform().Parent()->Owner() : nullptr)
            if (CanHandle<H>(*at))
                return at;
        return nullptr;
    }

    // Calls send(handler) on every active H of the object; true when there was one.
    template <typename H, typename Send> static bool Execute(GameObject* object, const char* what, Send send)
    {
        if (object == nullptr || object->IsDestroyed())
            return false;
        std::vector<std::shared_ptr<Component>> handlers;
        for (const auto& component : object->Components())
            if (dynamic_cast<H*>(component.get()) != nullptr && component->IsActiveAndEnabled())
                handlers.push_back(component);
        for (const auto& component : handlers)
            if (component->IsActiveAndEnabled())
                GuardedCall(what, [&component, &send] { send(*dynamic_cast<H*>(component.get())); });
        return !handlers.empty();
    }

    // Sends to the object or its nearest ancestor that handles H; returns that object or null.
    template <typename H, typename Send>
    static GameObject* ExecuteHierarchy(GameObject* object, const char* what, Send send)
    {
        GameObject* handler = GetEventHandler<H>(object);
        if (handler != nullptr)
            (void)Execute<H>(handler, what, send);
        return handler;
    }
};

} // namespace Ruvadi::Engine
