#pragma once
// What every post-processing component of a run shares: the quad mesh, the seven materials of the image-process
// shaders, the one "DepthBuffer" render texture, and the scene's live texture manager. Made once per run (a runtime
// extension, so a test's runtime starts afresh) and never released while the run lasts. Main thread only.

#include "engine/WeakRef.h"

#include <memory>

namespace Ruvadi::Engine
{
class Material;
class Mesh;
class RenderTexture;
class Runtime;
} // namespace Ruvadi::Engine

namespace Ruvadi::Boot::Services
{

class SceneLUTTextureManager;

class SceneLUTShared
{
public:
    static constexpr const char* kMeshName = "SceneLUTCommandBufferManager_mesh";
    static constexpr const char* kSceneLUTShader = "RUVADI/ImageProcess/SceneLUT";
    static constexpr const char* kOutlineShader = "RUVADI/ImageProcess/Outline";
    static constexpr const char* kSeparableGaussianShader = "RUVADI/ImageProcess/SeparableGaussian";
    static constexpr const char* kDofShader = "RUVADI/ImageProcess/DOF";
    static constexpr const char* kBloomShader = "RUVADI/ImageProcess/Bloom";
    static constexpr const char* kTonemapShader = "RUVADI/ImageProcess/Tonemap";
    static constexpr const char* kDrawGroundShader = "RUVADI/ImageProcess/DepthWriteNoGroundClipping";
    static constexpr const char* kDepthBufferName = "DepthBuffer";

    explicit SceneLUTShared(Engine::Runtime& runtime) : m_runtime(runtime) {}

    // Makes the mesh and the materials on the first call.
    void Ensure();
    // The quad: four vertices on y = 0 from (-1, 0, -1) to (1, 0, 1), uploaded and no longer readable.
    [[nodiscard]] static std::shared_ptr<Engine::Mesh> MakeQuad();

    std::shared_ptr<Engine::Mesh> mesh;
    std::shared_ptr<Engine::Material> sceneLUTMat;
    std::shared_ptr<Engine::Material> outlineMat;
    std::shared_ptr<Engine::Material> separableGaussianMat;
    std::shared_ptr<Engine::Material> dofMat;
    std::shared_ptr<Engine::Material> bloomMat;
    std::shared_ptr<Engine::Material> tonemapMat;
    std::shared_ptr<Engine::Material> drawGroundMat;
    // One for every camera: managers on cameras of other sizes recreate it for each other.
    std::shared_ptr<Engine::RenderTexture> depthBuffer;
    // The scene's texture manager while one lives.
    Engine::WeakRef<SceneLUTTextureManager> textureManager;

private:
    Engine::Runtime& m_runtime;
};

} // namespace Ruvadi::Boot::Services
