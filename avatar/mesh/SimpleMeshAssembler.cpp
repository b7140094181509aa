#include "avatar/mesh/SimpleMeshAssembler.h"

#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"

namespace Ruvadi::Avatar::Mesh
{

void DisposeInstanceRoot(Engine::Component& self)
{
    if (self.IsDestroyed())
        return;
    Engine::GameObject& root = self.Owner();
    const std::weak_ptr<const void> life = root.LifeToken();
    for (IDisposable* disposable : root.GetComponents<IDisposable>())
    {
        if (life.expired())
            return;
        if (disposable != dynamic_cast<IDisposable*>(&self))
            disposable->Dispose();
    }
    if (!life.expired() && !root.IsDestroyed())
        root.GetRuntime().Destroy(root);
}

Engine::GameObject* SimpleMeshInstance::Mesh() const
{
    return IsDestroyed() ? nullptr : &Owner();
}

void SimpleMeshInstance::Dispose()
{
    DisposeInstanceRoot(*this);
}

std::shared_ptr<IMeshInstance> SimpleMeshAssembler::DoCreateInstance(const AbstractMeshData& data,
                                                                     std::optional<int> /*layerOverride*/)
{
    if (Mesh == nullptr)
    {
        s_log.Error("Mesh assembler '{0}' has no mesh", Owner().Name());
        return nullptr;
    }
    Engine::GameObject& copy = Mesh->Instantiate(GetRuntime(), data.Position, data.Rotation, data.Parent);
    auto& instance = copy.AddComponent<SimpleMeshInstance>();
    instance.SetId(ObjectGuid);
    return copy.GetComponentShared<SimpleMeshInstance>();
}

} // namespace Ruvadi::Avatar::Mesh
