/*
 * Hides and restores triangles by rewriting the sub-meshes of the part's mesh copy.
 */
#include "avatar/RendererData.h"

#include "avatar/AvatarInstance.h"
#include "avatar/AvatarOptimize.h"
#include "avatar/TriangleFilter.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/SkinnedMeshRenderer.h"

namespace Ruvadi::Avatar
{

namespace
{

// Filters the list as loaded, not the mesh's current triangles, so a new mask replaces the
// previous one instead of adding to it; null hides nothing. Callers check SupportsMeshMasks first,
// since triangles and meshInstance are dereferenced unchecked.
void Rebuild(RendererData& data, const BitArray* hidden)
{
    std::vector<std::size_t> starts(data.submeshIndices.begin(), data.submeshIndices.end());
    std::vector<std::vector<std::uint32_t>> kept = FilterTrianglesBySubMesh(*data.triangles, starts, hidden);
    Engine::Mesh& mesh = *data.meshInstance;
    for (std::size_t subMesh = 0; subMesh < kept.size(); ++subMesh)
        mesh.SetTriangles(std::move(kept[subMesh]), static_cast<int>(subMesh));
}

} // namespace

void RendererData::RemoveMeshMasks()
{
    if (SupportsMeshMasks())
        Rebuild(*this, nullptr);
}

void RendererData::ApplyMeshMaskData(const BitArray& bits)
{
    if (SupportsMeshMasks())
        Rebuild(*this, &bits);
}

bool RendererData::CanOptimize() const
{
    return AvatarOptimize::CanOptimizeRenderer(MeshRenderer.Get(), triangles ? triangles->size() : 0);
}

} // namespace Ruvadi::Avatar
