/*
 * Renders a camera into an off-screen texture, kept in a runtime extension from call to call, and
 * then hands that texture by name to the debug interface.
 */
#include "boot/services/RenderCameraPreview.h"

#include "engine/Camera.h"
#include "engine/GuiRecorder.h"
#include "engine/RenderTargets.h"
#include "engine/RenderTexture.h"
#include "engine/Runtime.h"

namespace Ruvadi::Boot::Services
{

void RenderCameraPreview::RenderGUIPreview(Engine::Runtime& runtime, Engine::Camera* cam, Engine::Rect r)
{
    // A width of 320.9 becomes 320, and 0.9 becomes 0, which the check below turns away.
    const int width = static_cast<int>(r.width);
    const int height = static_cast<int>(r.height);
    if (cam == nullptr || width < 1 || height < 1)
        return;
    auto& preview = runtime.Extension<RenderCameraPreview>();
    if (preview.m_texture == nullptr || preview.m_texture->Width() != width || preview.m_texture->Height() != height)
    {
        if (preview.m_texture != nullptr)
            preview.m_texture->Release();
        preview.m_texture = std::make_shared<Engine::RenderTexture>(width, height, 24);
        preview.m_texture->SetName(kTextureName);
    }
    auto& targets = runtime.Extension<Engine::RenderTargets>();
    const std::shared_ptr<Engine::RenderTexture> previous = targets.Active();
    targets.SetActive(preview.m_texture);
    preview.m_texture->Clear({255, 0, 255, 255});
    // The former target returns before the camera renders, so the clear leaves the caller's active
    // target as it was.
    targets.SetActive(previous);

    const std::shared_ptr<Engine::RenderTexture> texture = preview.m_texture;
    cam->SetTargetTexture(texture);
    cam->Render();
    // Without this the camera's next render would go into the preview texture again.
    cam->SetTargetTexture(nullptr);
    runtime.Gui().DrawTexture(r, kTextureName);
}

} // namespace Ruvadi::Boot::Services
