/*
 * Keeps one child object of the owner per block name. ApplyScan finds each block's object through
 * Block or creates it, swaps in the new mesh, then raises one update for the whole scan; blocks
 * absent from a scan keep their objects.
 */
#include "arkit/ARMeshManager.h"

#include "engine/GameObject.h"
#include "engine/MeshFilter.h"
#include "engine/Runtime.h"

namespace Corvane::Platform::Spatik
{

bool ARMeshManager::ApplyScan(const std::vector<MeshBlockScan>& blocks)
{
    if (!m_generate || blocks.empty())
        return false;
    MeshObjectsUpdate update;
    for (const auto& block : blocks)
    {
        // A name that occurs twice in one scan finds the object made for its first entry, so the
        // later mesh stays and the object is listed twice.
        Ruvadi::Engine::GameObject* object = Block(block.Name);
        if (object == nullptr)
        {
            object = &GetRuntime().CreateObject(block.Name);
            object->GetTransform().SetParent(&Owner().GetTransform());
            object->AddComponent<Ruvadi::Engine::MeshFilter>();
        }
        // A block whose filter someone removed is reported without one, as a device reports the object it has.
        if (auto* filter = object->GetComponent<Ruvadi::Engine::MeshFilter>())
            filter->SharedMesh = block.Mesh;
        update.UpdatedBlocks.push_back(object);
    }
    m_updated.Raise(update);
    return true;
}

Ruvadi::Engine::GameObject* ARMeshManager::Block(std::string_view name) const
{
    // Destroyed children are passed over, so ApplyScan makes a new object for such a name.
    for (auto* child : Owner().GetTransform().Children())
        if (!child->Owner().IsDestroyed() && child->Owner().Name() == name)
            return &child->Owner();
    return nullptr;
}

} // namespace Corvane::Platform::Spatik
