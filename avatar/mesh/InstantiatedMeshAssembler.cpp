/*
 * Moves the assembler's own object to each placement and hands back that same component as the
 * instance, so a later creation also moves the model an earlier handle refers to.
 */
#include "avatar/mesh/InstantiatedMeshAssembler.h"

#include "avatar/mesh/ObjectMeshInstance.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace Ruvadi::Avatar::Mesh
{

Engine::GameObject* InstantiatedMeshAssembler::Mesh() const
{
    return IsDestroyed() ? nullptr : &Owner();
}

void InstantiatedMeshAssembler::Dispose()
{
    // Passing this keeps the shared teardown from calling this method again through the component
    // list.
    if (!IsDestroyed())
        DisposeInstanceRoot(Owner(), this);
}

std::shared_ptr<IMeshInstance> InstantiatedMeshAssembler::DoCreateInstance(const AbstractMeshData& data,
                                                                           std::optional<int> /*layerOverride*/)
{
    Engine::Transform& transform = Owner().GetTransform();
    const Engine::Vector3 position = transform.Position();
    const Engine::Quaternion rotation = transform.Rotation();
    transform.SetParent(data.Parent);
    transform.SetPositionAndRotation(position, rotation);
    transform.SetPositionAndRotation(data.Position, data.Rotation);
    // The handle shares the component itself, so it may outlive the object; Mesh then returns
    // null.
    return Owner().GetComponentShared<InstantiatedMeshAssembler>();
}

} // namespace Ruvadi::Avatar::Mesh
