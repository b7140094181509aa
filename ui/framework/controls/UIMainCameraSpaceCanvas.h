#pragma once
// Keeps a camera-space canvas on whichever camera is main now: after every frame's updates it gives the canvas of
// its own object the cached camera, or the engine's main camera once the cached one has gone, is inactive or is
// disabled. Main thread only.
//
//     panel.AddComponent<UIMainCameraSpaceCanvas>();   // beside the panel's Canvas

#include "engine/Component.h"
#include "engine/WeakRef.h"

#include <memory>

namespace Ruvadi::Engine
{
class Camera;
class Canvas;
} // namespace Ruvadi::Engine

namespace Ruvadi::UI::Framework
{

class UIMainCameraSpaceCanvas final : public Engine::Component
{
public:
    // The cached camera while it lives, is active and enabled; otherwise the main camera, now cached (may be null).
    [[nodiscard]] std::shared_ptr<Engine::Camera> GetCamera();

protected:
    void Start() override;
    void LateUpdate() override;

private:
    Engine::WeakRef<Engine::Canvas> _canvas;
    std::weak_ptr<Engine::Camera> _camera;
};

} // namespace Ruvadi::UI::Framework
