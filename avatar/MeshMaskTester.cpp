/*
 * Rebuilds the tester's model copy, merges the listed masks into one, then rewrites the renderers'
 * index lists without the hidden triangles. Masks and renderers are matched by position, so the
 * old copy has to leave the hierarchy before the renderers are gathered. A wrong renderer count
 * stops the work before a mesh is changed, whereas a wrong triangle count found inside the loop
 * leaves the earlier renderers already masked.
 */
#include "avatar/MeshMaskTester.h"

#include "avatar/MaskDataUtils.h"
#include "avatar/TriangleFilter.h"
#include "engine/GameObject.h"
#include "engine/Mesh.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/Transform.h"

namespace Ruvadi::Avatar
{

void MeshMaskTester::ApplyMeshMasks()
{
    Engine::Runtime& runtime = GetRuntime();
    if (Instance != nullptr && !Instance->IsDestroyed())
    {
        // Out of the hierarchy at once, so that its renderers are not counted while it waits for destruction.
        Instance->GetTransform().SetParent(nullptr);
        runtime.Destroy(*Instance);
    }
    // Cleared even when there is no Template, so the field does not keep pointing at the copy just
    // given up for destruction.
    Instance = nullptr;
    if (Template != nullptr)
        Instance = &Template->Instantiate(runtime, &Owner().GetTransform());
    // Without masks the fresh copy stays as the template made it.
    if (Masks.empty())
        return;

    const auto renderers = MaskDataUtils::ActiveSkinnedRenderers(Owner());
    std::vector<const MeshMask*> masks;
    for (const auto& mask : Masks)
        masks.push_back(mask.get());
    const MaskDataHandle combined = CombineMeshMasks<MeshMask>(masks);
    if (combined == nullptr)
    {
        s_log.Error("An error occurred combining MeshMasks.  Resulting Mask is null");
        return;
    }
    if (renderers.size() != combined->size())
    {
        s_log.Error("Gameobject mesh count does not match mask data mesh count! ({0}  /  {1})", renderers.size(),
                    combined->size());
        return;
    }
    for (std::size_t r = 0; r < renderers.size(); ++r)
    {
        const Engine::Mesh* shared = renderers[r]->SharedMesh();
        const MaskEntry& entry = (*combined)[r];
        if (shared == nullptr || entry == nullptr)
            continue;
        // Other renderers may use the same shared mesh, so the triangles are cut from a copy.
        auto copy = std::make_shared<Engine::Mesh>(*shared);
        const std::size_t indexCount = copy->Triangles().size();
        // The mask counts triangles and the mesh counts indices: 100 bits need 300 indices.
        if (entry->Length() * 3 != indexCount)
        {
            s_log.Error("Mask data triangle count does not match submesh triangle count! ({0} / {1})",
                        entry->Length() * 3, indexCount);
            return;
        }
        // The sub-mesh starts are read before SetTriangles rewrites the lists; the filter needs
        // them to split the one index list back into sub-meshes.
        std::vector<std::size_t> starts;
        for (int k = 0; k < copy->SubMeshCount(); ++k)
            starts.push_back(static_cast<std::size_t>(copy->GetIndexStart(k)));
        auto kept = FilterTrianglesBySubMesh(copy->Triangles(), starts, entry.get());
        for (std::size_t k = 0; k < kept.size(); ++k)
            copy->SetTriangles(std::move(kept[k]), static_cast<int>(k));
        copy->UploadMeshData(false);
        renderers[r]->SetSharedMesh(std::move(copy));
    }
}

} // namespace Ruvadi::Avatar
