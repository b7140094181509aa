/*
 * Builds each instance by copying the template and adding a handle component to the copy's root;
 * disposing the handle runs the shared teardown, which takes the copy with it.
 */
#include "avatar/mesh/SimpleMeshAssembler.h"

#include "avatar/mesh/ObjectMeshInstance.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"

namespace Ruvadi::Avatar::Mesh
{

Engine::GameObject* SimpleMeshInstance::Mesh() const
{
    return IsDestroyed() ? nullptr : &Owner();
}

void SimpleMeshInstance::Dispose()
{
    // A caller may still hold the handle after the copy is gone, so Owner is asked for only while
    // the component lives.
    if (!IsDestroyed())
        DisposeInstanceRoot(Owner(), this);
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
