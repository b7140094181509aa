#include "avatar/RendererData.h"

#include "avatar/AvatarInstance.h"
#include "avatar/TriangleFilter.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/SkinnedMeshRenderer.h"

namespace Ruvadi::Avatar
{

namespace
{

constexpr std::string_view kCosmicShader = "RUVADI/Dynamics/CosmicShader";
constexpr std::string_view kCharacterShader = "RUVADI/Characters/PBR_Character";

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
    const Engine::SkinnedMeshRenderer* renderer = MeshRenderer.Get();
    if (renderer == nullptr)
    {
        AvatarInstance::Log().Error("Cannot check if material is valid; Skinned Mesh Renderer not set.");
        return false;
    }
    const std::string& name = renderer->Owner().Name();
    if (renderer->SharedMaterials().empty())
    {
        AvatarInstance::Log().Warning("No materials are have been added to mesh renderer {0}", name);
        return false;
    }
    if (!triangles || triangles->empty())
    {
        AvatarInstance::Log().Warning("Unable to cache MeshData! {0}", name);
        return false;
    }
    const Engine::Material* material = renderer->SharedMaterials().front().get();
    if (material == nullptr)
    {
        AvatarInstance::Log().Warning("Material is null on mesh renderer {0}", name);
        return false;
    }
    if (material->GetShader() == nullptr)
    {
        AvatarInstance::Log().Error("Shader on material {0} does not exist on part {1}", material->Name(), name);
        return false;
    }
    const std::string& shader = material->GetShader()->Name();
    if (shader == kCosmicShader)
        return false;
    if (shader != kCharacterShader)
    {
        AvatarInstance::Log().Error("Wrong shader type for material {0}, shader {1}", material->Name(), shader);
        return false;
    }
    if (renderer->SharedMaterials().size() >= 2)
    {
        AvatarInstance::Log().Warning("Two or more materials are not supported for optimization {0}", name);
        return false;
    }
    return true;
}

} // namespace Ruvadi::Avatar
