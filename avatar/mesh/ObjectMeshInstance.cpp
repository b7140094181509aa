/*
 * Resolves a model's root on demand and tears it down: its disposable components first, then the
 * object. Component handles use the same free function, so it has to cope with a root that
 * vanishes while it runs.
 */
#include "avatar/mesh/ObjectMeshInstance.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"

#include <memory>

namespace Ruvadi::Avatar::Mesh
{

ObjectMeshInstance::ObjectMeshInstance(Engine::GameObject* root, std::string id) : m_root(root), m_id(std::move(id)) {}

Engine::GameObject* ObjectMeshInstance::Mesh() const
{
    Engine::GameObject* root = m_root.Get();
    return root != nullptr && !root->IsDestroyed() ? root : nullptr;
}

void ObjectMeshInstance::Dispose()
{
    if (Engine::GameObject* root = Mesh())
        DisposeInstanceRoot(*root, this);
}

void DisposeInstanceRoot(Engine::GameObject& root, const IDisposable* self)
{
    if (root.IsDestroyed())
        return;
    // Taken before the loop because a disposal may free the root; the token has to be tested
    // before root is touched again.
    const std::weak_ptr<const void> life = root.LifeToken();
    for (IDisposable* disposable : root.GetComponents<IDisposable>())
    {
        // A component's disposal may take the root with it.
        if (life.expired() || root.IsDestroyed())
            return;
        // A handle that is itself a component would otherwise re-enter this function without end.
        if (disposable != self)
            disposable->Dispose();
    }
    if (!life.expired() && !root.IsDestroyed())
        root.GetRuntime().Destroy(root);
}

} // namespace Ruvadi::Avatar::Mesh
