#pragma once
// The post-processing of a 3D camera: a colour grade through lookup textures with a mask of the characters, an
// outline drawn from a depth image of the character layers, an optional depth of field and bloom, and a tonemap.
// A component on the camera's object: at its first frame it records the command buffers the camera runs (scene,
// bloom, tonemap), makes a hidden depth camera as a child that renders the character layers into the shared
// "DepthBuffer" just before the camera renders, and from then on sends the global shader values every frame. The
// switches (cbParams, preserveAlpha) must be set before that first frame. Main thread only.
//
//     auto& post = cameraObject.AddComponent<SceneLUTCommandBufferManager>();
//     post.cbParams = CBParams(true, false, true);   // grading and bloom

#include "boot/services/CBParams.h"
#include "engine/Component.h"
#include "engine/RenderTexture.h"

#include <memory>

namespace Ruvadi::Engine
{
class Camera;
class CommandBuffer;
} // namespace Ruvadi::Engine

namespace Ruvadi::Boot::Services
{

class SceneLUTShared;

class SceneLUTCommandBufferManager final : public Engine::Component
{
public:
    static constexpr const char* kDepthCameraName = "DepthCamera";
    // Values sent when no texture manager lives.
    static constexpr float kDefaultBloomThreshold = 0.875f;
    static constexpr float kDefaultBloomIntensity = 1.0f;
    static constexpr float kDefaultWhitePoint = 2.0f;
    // The short side in pixels up to which the outline keeps its width, and from which it is 4/3 as wide at twice it.
    static constexpr int kOutlineBaseSide = 900;

    // The outline width factor of a camera whose shorter side is that many pixels: 1 up to 900, rising to 4/3 at 1800
    // and above.
    [[nodiscard]] static float OutlineWidth(int pixelWidth, int pixelHeight);

    CBParams cbParams;
    bool preserveAlpha = false;
    // The colour format of the full-colour temporary targets (8-bit RGBA once started with preserveAlpha).
    Engine::RenderTextureFormat dynamicRange = Engine::RenderTextureFormat::RGB111110Float;

    [[nodiscard]] Engine::Camera* CurrentCamera() const { return m_currentCamera; }
    [[nodiscard]] Engine::Camera* DepthCamera() const { return m_depthCamera; }
    [[nodiscard]] const std::shared_ptr<Engine::CommandBuffer>& DrawGroundCB() const { return m_drawGroundCB; }
    [[nodiscard]] const std::shared_ptr<Engine::CommandBuffer>& SceneCB() const { return m_sceneCB; }
    [[nodiscard]] const std::shared_ptr<Engine::CommandBuffer>& BloomCB() const { return m_bloomCB; }
    [[nodiscard]] const std::shared_ptr<Engine::CommandBuffer>& TonemapCB() const { return m_tonemapCB; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Sets the outline width; recreates the shared depth buffer when it is missing or of another size than the
    // camera's.
    void CheckDepthBuffer();
    void FillSceneCB();
    void FillBloomCB();
    void FillTonemapCB();
    void BeforeCameraRenders();
    [[nodiscard]] SceneLUTShared& Shared() const;

    Engine::Camera* m_currentCamera = nullptr; // on this object
    Engine::Camera* m_depthCamera = nullptr;   // on the child "DepthCamera", which goes with this object
    std::shared_ptr<Engine::CommandBuffer> m_drawGroundCB;
    std::shared_ptr<Engine::CommandBuffer> m_sceneCB;
    std::shared_ptr<Engine::CommandBuffer> m_bloomCB;
    std::shared_ptr<Engine::CommandBuffer> m_tonemapCB;
    int m_beforeRenderHook = 0;
};

} // namespace Ruvadi::Boot::Services
