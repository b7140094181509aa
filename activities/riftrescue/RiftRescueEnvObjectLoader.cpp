/*
 * Builds the environment model once, in Awake, from the assembler beside it, and holds the
 * resulting instance for others to read.
 */
#include "activities/riftrescue/RiftRescueEnvObjectLoader.h"

#include "activities/riftrescue/RiftRescueMovers.h"
#include "avatar/mesh/AbstractMeshAssembler.h"
#include "avatar/mesh/AbstractMeshData.h"
#include "avatar/mesh/IMeshInstance.h"
#include "engine/GameObject.h"

namespace Ruvadi::Activities::RiftRescue
{

void RiftRescueEnvObjectLoader::Awake()
{
    auto* assembler = Owner().GetComponent<Avatar::Mesh::AbstractMeshAssembler>();
    if (assembler == nullptr)
    {
        SceneObjectsLog().Error("environment object '{0}' has no model assembler", Owner().Name());
        return;
    }
    const Engine::Transform& own = Owner().GetTransform();
    m_meshInstance = assembler->CreateInstance(
        Avatar::Mesh::AbstractMeshData(own.Position(), own.Rotation(), own.Parent()), std::nullopt);
    // Null stands for no instance as well as for an instance without a mesh.
    Engine::GameObject* model = m_meshInstance != nullptr ? m_meshInstance->Mesh() : nullptr;
    if (model == nullptr)
    {
        SceneObjectsLog().Error("environment object '{0}': its assembler made no model", Owner().Name());
        return;
    }
    // The mesh data carries position, rotation and parent but no scale, so the scale is copied
    // once the model exists.
    model->GetTransform().LocalScale = own.LocalScale;
}

} // namespace Ruvadi::Activities::RiftRescue
