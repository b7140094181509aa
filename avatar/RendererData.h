#pragma once
// One skinned renderer of an avatar part's model as the part set made it: the part's own copies of the renderer's
// materials and mesh (colours, blend weights and mesh hiding change only these), the names of its bones, and the
// copy's triangle list as loaded with the start of each sub-mesh, from which mesh hiding rebuilds the sub-meshes.
// Owned by its part, which destroys the copies on release. Main thread only.
//
//     for (const RendererData& renderer : part.Renderers())
//         if (renderer.SupportsMeshMasks()) ...

#include "avatar/BitArray.h"
#include "engine/WeakRef.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
class Material;
class Mesh;
class SkinnedMeshRenderer;
} // namespace Ruvadi::Engine

namespace Ruvadi::Avatar
{

class RendererData
{
public:
    // The part's copies, in the renderer's material order; a null source material leaves a null slot.
    std::vector<std::shared_ptr<Engine::Material>> MaterialInstances;
    Engine::WeakRef<Engine::SkinnedMeshRenderer> MeshRenderer;
    // The renderer's bone names in bone order; none when it had no bone array.
    std::optional<std::vector<std::string>> Bones;
    // The part's copy of the renderer's mesh; null when the source mesh was not readable.
    std::shared_ptr<Engine::Mesh> meshInstance;
    // The copy's whole triangle list as loaded (sub-meshes one after the other); none when not readable.
    std::optional<std::vector<std::uint32_t>> triangles;
    // For each sub-mesh, where it starts in triangles; empty when not readable.
    std::vector<std::int32_t> submeshIndices;

    [[nodiscard]] bool SupportsMeshMasks() const
    {
        return meshInstance != nullptr && triangles.has_value() && !submeshIndices.empty();
    }
    // Gives every sub-mesh of the copy its own triangles back (nothing without mask support).
    void RemoveMeshMasks();
    // Rebuilds the copy's sub-meshes from the loaded list without the triangles whose bit is set (nothing without
    // mask support).
    void ApplyMeshMaskData(const BitArray& bits);

    // Whether the bake may take this renderer: it still exists, is enabled and its mesh can be read.
    [[nodiscard]] bool CanOptimize() const;
};

} // namespace Ruvadi::Avatar
