#pragma once
// Draws any camera's view into a rectangle of the immediate-mode debug interface, through one render texture that
// the previews of a run share (reused while the size stays, remade when it changes). Main thread only.
//
//     RenderCameraPreview::RenderGUIPreview(runtime, camera, {10, 10, 320, 180});

#include "engine/Rect.h"

#include <memory>

namespace Ruvadi::Engine
{
class Camera;
class RenderTexture;
class Runtime;
} // namespace Ruvadi::Engine

namespace Ruvadi::Boot::Services
{

class RenderCameraPreview
{
public:
    static constexpr const char* kTextureName = "RenderCameraPreview";

    explicit RenderCameraPreview(Engine::Runtime& /*runtime*/) {}

    // Nothing without a camera or for a rectangle under one pixel on a side (sizes are truncated to whole pixels).
    static void RenderGUIPreview(Engine::Runtime& runtime, Engine::Camera* cam, Engine::Rect r);

    // The shared texture (none before the first preview).
    [[nodiscard]] const std::shared_ptr<Engine::RenderTexture>& Texture() const { return m_texture; }

private:
    std::shared_ptr<Engine::RenderTexture> m_texture;
};

} // namespace Ruvadi::Boot::Services
