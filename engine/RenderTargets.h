#pragma once
// The runtime's render targets: the pool of temporary render textures (matched by description), the active
// target that texture reads copy from, and the render step of the frame, which renders every active camera that
// has a target texture (lowest depth first). Rendering clears the target to the camera's background colour (solid
// colour and skybox clears) and then calls the renderer's hook, which the headless renderer installs; without one
// the cleared target is the picture. One per runtime (Runtime::Extension); main thread only.
//
//     auto& targets = runtime.Extension<RenderTargets>();
//     auto temp = targets.GetTemporary(256, 256, 24);
//     targets.Render(camera, *temp);
//     picture.ReadPixels(*temp, {0, 0, 256, 256}, 0, 0);
//     targets.ReleaseTemporary(temp);

#include "engine/FrameStage.h"
#include "engine/RenderTexture.h"
#include "engine/WeakRef.h"

#include <functional>
#include <memory>
#include <vector>

namespace Ruvadi::Engine
{

class Camera;
class Runtime;

class RenderTargets
{
public:
    // Draws what the camera sees into the target, which is created and already cleared.
    using CameraRenderer = std::function<void(Camera& camera, RenderTexture& target)>;

    explicit RenderTargets(Runtime& runtime);
    RenderTargets(const RenderTargets&) = delete;
    RenderTargets& operator=(const RenderTargets&) = delete;
    ~RenderTargets();

    // A free temporary of the same description, or a new one (created). Null for a refused size.
    [[nodiscard]] std::shared_ptr<RenderTexture> GetTemporary(int width, int height, int depthBits = 0,
                                                              RenderTextureFormat format = RenderTextureFormat::ARGB32);
    // Gives a temporary back to the pool. A texture that is not a temporary in use (released twice, or never from
    // the pool) is refused with one error and changes nothing.
    bool ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture);
    [[nodiscard]] int TemporariesInUse() const;
    [[nodiscard]] int TemporariesFree() const;

    // The target reads copy from; none by default.
    [[nodiscard]] const std::shared_ptr<RenderTexture>& Active() const { return m_active; }
    void SetActive(std::shared_ptr<RenderTexture> texture) { m_active = std::move(texture); }

    // Installs the renderer's hook; returns the previous one.
    CameraRenderer SetRenderer(CameraRenderer renderer);
    // Renders the camera into the target now (the camera's render call); false when the target cannot be created.
    bool Render(Camera& camera, RenderTexture& target);
    // Cameras with a target texture are rendered in every frame's render step; a camera adds itself when it gets a
    // target.
    void Track(const WeakRef<Camera>& camera);
    // Renders so far, for tests and tools.
    [[nodiscard]] int RenderCount() const { return m_renderCount; }

private:
    struct Pooled
    {
        std::shared_ptr<RenderTexture> Texture;
        bool InUse = false;
    };

    void RenderCameras();

    Runtime& m_runtime;
    FrameStageId m_stage = 0;
    std::vector<Pooled> m_pool;
    std::shared_ptr<RenderTexture> m_active;
    CameraRenderer m_renderer;
    std::vector<WeakRef<Camera>> m_cameras;
    int m_renderCount = 0;
};

} // namespace Ruvadi::Engine
