#pragma once
// A handle to an engine object or component that does not keep it: it reads as gone (null) once the engine has
// destroyed it, even while something else still holds it. What the controls' is-alive checks stand on.
//
//     WeakRef<Camera> camera(object.GetComponentShared<Camera>());
//     if (Camera* live = camera.Get()) { ... }

#include "engine/GameObject.h"

#include <memory>

namespace Ruvadi::Engine
{

template <typename T> class WeakRef
{
public:
    WeakRef() = default;
    WeakRef(const std::shared_ptr<T>& target) : m_target(target) {} // NOLINT: converts like a pointer

    // The target while it lives and is not destroyed; null otherwise. Owned by its object, so the pointer stays
    // good until the engine destroys it.
    [[nodiscard]] T* Get() const
    {
        const std::shared_ptr<T> target = m_target.lock();
        return target != nullptr && !target->IsDestroyed() ? target.get() : nullptr;
    }
    [[nodiscard]] bool IsAlive() const { return Get() != nullptr; }
    void Reset() { m_target.reset(); }

private:
    std::weak_ptr<T> m_target;
};

// A handle to a component that its object owns (null when it is on no object).
template <typename T> [[nodiscard]] WeakRef<T> MakeWeakRef(T* component)
{
    if (component == nullptr || component->IsDestroyed())
        return {};
    for (const auto& owned : component->Owner().Components())
        if (owned.get() == component)
            return WeakRef<T>(std::shared_ptr<T>(owned, component));
    return {};
}

} // namespace Ruvadi::Engine
