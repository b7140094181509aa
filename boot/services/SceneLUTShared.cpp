/*
 * Fills the empty slots of the shared post-processing state: one flat quad and a material for each
 * image-process shader, found by name through the runtime. Slots already filled are kept, so
 * repeated calls are cheap; the depth buffer and texture manager are left to others.
 */
#include "boot/services/SceneLUTShared.h"

#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/Shader.h"

#include <array>

namespace Ruvadi::Boot::Services
{

std::shared_ptr<Engine::Mesh> SceneLUTShared::MakeQuad()
{
    auto quad = std::make_shared<Engine::Mesh>(kMeshName);
    quad->SetVertices({{-1.0f, 0.0f, -1.0f}, {1.0f, 0.0f, -1.0f}, {-1.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 1.0f}});
    quad->SetUVs({{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}});
    // Both triangles run clockwise seen from above and share the edge between vertices 1 and 2;
    // swapping two indices would turn a face over.
    constexpr std::array<std::int32_t, 6> kTriangles{0, 2, 1, 2, 3, 1};
    quad->SetTriangles(kTriangles);
    quad->UploadMeshData(true);
    return quad;
}

void SceneLUTShared::Ensure()
{
    if (mesh == nullptr)
        mesh = MakeQuad();
    const auto make = [this](std::shared_ptr<Engine::Material>& slot, const char* shader)
    {
        if (slot == nullptr)
            slot = std::make_shared<Engine::Material>(Engine::Shader::Find(m_runtime, shader));
    };
    make(sceneLUTMat, kSceneLUTShader);
    make(outlineMat, kOutlineShader);
    make(separableGaussianMat, kSeparableGaussianShader);
    make(dofMat, kDofShader);
    make(bloomMat, kBloomShader);
    make(tonemapMat, kTonemapShader);
    make(drawGroundMat, kDrawGroundShader);
}

} // namespace Ruvadi::Boot::Services
