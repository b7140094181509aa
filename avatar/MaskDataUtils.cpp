/*
 * Compares models and masks by counts alone: the number of active skinned renderers, then the
 * index count of the meshes, three indices to a triangle. Renderers and entries are paired by
 * position, which makes the hierarchy order part of the match. Which triangles the bits hide is
 * not looked at, so a pass means that the sizes fit, not that the mask was painted for this model.
 */
#include "avatar/MaskDataUtils.h"

#include "engine/GameObject.h"
#include "engine/Mesh.h"
#include "engine/SkinnedMeshRenderer.h"

namespace Ruvadi::Avatar
{

namespace
{

// The mesh's index count, from the device copy once the CPU copy is gone.
std::size_t IndexCount(const Engine::Mesh& mesh)
{
    return mesh.IsReadable() ? mesh.Triangles().size() : mesh.DeviceIndices().size();
}

} // namespace

std::vector<Engine::SkinnedMeshRenderer*> MaskDataUtils::ActiveSkinnedRenderers(const Engine::GameObject& object)
{
    // Inactive objects are left out, so switching a child off changes the count and moves the
    // renderers after it to other positions.
    return object.GetComponentsInChildren<Engine::SkinnedMeshRenderer>(Engine::IncludeInactive::No);
}

bool MaskDataUtils::IsCompatibleWithSkinnedMeshRenderer(const BitArray& bits,
                                                        const Engine::SkinnedMeshRenderer& renderer)
{
    const Engine::Mesh* mesh = renderer.SharedMesh();
    // A mesh of 300 indices has 100 triangles and takes exactly 100 bits.
    return mesh != nullptr && bits.Length() == IndexCount(*mesh) / 3;
}

bool MaskDataUtils::IsCompatibleWithObject(const MaskData* data, const Engine::GameObject& object,
                                           const Core::LogGroup& log)
{
    if (data == nullptr)
    {
        log.Warning("MaskData array is null!");
        return false;
    }
    const auto renderers = ActiveSkinnedRenderers(object);
    // The counts are settled first because the loop reads both lists with the same index.
    if (renderers.size() != data->size())
        return false;
    for (std::size_t r = 0; r < renderers.size(); ++r)
    {
        const MaskEntry& entry = (*data)[r];
        if (entry == nullptr || !IsCompatibleWithSkinnedMeshRenderer(*entry, *renderers[r]))
            return false;
    }
    return true;
}

bool MaskDataUtils::CanShareMaskDataWith(const Engine::GameObject* a, const Engine::GameObject* b)
{
    if (a == nullptr)
    {
        s_log.Warning("gameObjectA is null!");
        return false;
    }
    if (b == nullptr)
    {
        s_log.Warning("gameObjectB is null!");
        return false;
    }
    const auto first = ActiveSkinnedRenderers(*a);
    const auto second = ActiveSkinnedRenderers(*b);
    if (first.size() != second.size())
        return false;
    for (std::size_t r = 0; r < first.size(); ++r)
    {
        const Engine::Mesh* meshA = first[r]->SharedMesh();
        const Engine::Mesh* meshB = second[r]->SharedMesh();
        if (meshA == nullptr || meshB == nullptr)
        {
            // Two missing meshes count as a matching pair; a single missing one does not.
            if (meshA != meshB)
                return false;
            continue;
        }
        if (IndexCount(*meshA) != IndexCount(*meshB))
            return false;
    }
    return true;
}

} // namespace Ruvadi::Avatar
