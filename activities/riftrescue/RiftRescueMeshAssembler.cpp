/*
 * Makes the mesh instance for an environment asset: the asset is looked up by id in the manager's
 * map, copied as a game object or instantiated from a template, placed relative to the requested
 * pose, and given a component that serves as the instance handle.
 */
#include "activities/riftrescue/RiftRescueMeshAssembler.h"

#include "activities/riftrescue/IRiftRescueManager.h"
#include "avatar/mesh/AbstractMeshData.h"
#include "avatar/mesh/ObjectMeshInstance.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/ObjectCloner.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"

namespace Ruvadi::Activities::RiftRescue
{

Engine::GameObject* RiftRescueMeshAssembler::RiftRescueMeshInstance::Mesh() const
{
    // Once destroyed, the component no longer touches its owner.
    return IsDestroyed() ? nullptr : &Owner();
}

void RiftRescueMeshAssembler::RiftRescueMeshInstance::Dispose()
{
    if (!IsDestroyed())
        Avatar::Mesh::DisposeInstanceRoot(Owner(), this);
}

std::shared_ptr<Avatar::Mesh::IMeshInstance>
RiftRescueMeshAssembler::DoCreateInstance(const Avatar::Mesh::AbstractMeshData& data,
                                          std::optional<int> /*layerOverride*/)
{
    const auto* manager = Core::Singleton<IRiftRescueManager>::Get(); // none outside a run
    _asset = manager != nullptr ? manager->GetEnvironmentAsset(_id) : nullptr;
    Engine::GameObject* copy = nullptr;
    if (auto* object = dynamic_cast<Engine::GameObject*>(_asset))
    {
        const Engine::Transform& own = object->GetTransform();
        // The asset's own offset is added unrotated: position (10, 0, 0) with offset (0, 1, 0)
        // gives (10, 1, 0).
        copy = &Engine::ObjectCloner::Clone(GetRuntime(), *object, data.Position + own.LocalPosition,
                                            data.Rotation * own.LocalRotation, data.Parent);
        copy->SetActive(true);
    }
    else if (auto* objectTemplate = dynamic_cast<Engine::ObjectTemplate*>(_asset))
    {
        copy = &objectTemplate->Instantiate(GetRuntime(), data.Parent);
        Engine::Transform& placed = copy->GetTransform();
        // Both local values are read before the call overwrites them.
        placed.SetPositionAndRotation(data.Position + placed.LocalPosition, data.Rotation * placed.LocalRotation);
    }
    // No manager, an unknown id or another asset type ends here.
    if (copy == nullptr)
        return nullptr;
    copy->AddComponent<RiftRescueMeshInstance>();
    return copy->GetComponentShared<RiftRescueMeshInstance>();
}

} // namespace Ruvadi::Activities::RiftRescue
