/*
 * Hands the canvas found in Start a camera on every LateUpdate, looking up the main camera again
 * only when the cached one fails its tests.
 */
#include "ui/framework/controls/UIMainCameraSpaceCanvas.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"

namespace Ruvadi::UI::Framework
{

std::shared_ptr<Engine::Camera> UIMainCameraSpaceCanvas::GetCamera()
{
    // Another owner can keep a destroyed camera's memory alive, so a successful lock alone is not
    // enough.
    if (auto cached = _camera.lock(); cached != nullptr && !cached->IsDestroyed() && cached->IsActiveAndEnabled())
        return cached;
    auto main = Engine::Camera::MainShared(GetRuntime());
    _camera = main;
    return main;
}

void UIMainCameraSpaceCanvas::Start()
{
    _canvas = Owner().GetComponentShared<Engine::Canvas>();
}

void UIMainCameraSpaceCanvas::LateUpdate()
{
    if (auto* canvas = _canvas.Get())
        canvas->SetWorldCamera(GetCamera());
}

} // namespace Ruvadi::UI::Framework
