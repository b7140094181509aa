/*
 * Corrects a camera's projection each frame when its viewport crosses the screen edge. LateUpdate
 * restores the engine's projection, asks Offsets for a shift and scale, and multiplies them in.
 * Nothing is kept between frames, so a viewport moved back inside gets the plain projection again.
 */
#include "cinematics/actors/CameraMatrixFix.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Matrix4x4.h"

#include <cmath>

namespace Ruvadi::Cinematics::Actors
{

CameraMatrixFix::Fit CameraMatrixFix::Offsets(const Engine::Rect& viewport)
{
    Fit fit;
    const float x = viewport.x;
    const float y = viewport.y;
    const float w = viewport.width;
    const float h = viewport.height;
    if (x + w > 1.0f)
    {
        // With nothing visible the fit keeps its defaults, which also avoids dividing by zero.
        if (const float visible = 1.0f - x; visible > 0.0f)
            fit.Offset.x = (w - visible) / visible;
    }
    else if (x < 0.0f)
    {
        if (const float visible = w + x; visible > 0.0f)
            fit.Offset.x = -(w - visible) / visible;
    }
    if (y + h > 1.0f)
    {
        if (const float visible = 1.0f - y; visible > 0.0f)
        {
            fit.Offset.y = (h - visible) / visible;
            fit.Scale = h / visible;
        }
    }
    else if (y < 0.0f)
    {
        // For y -0.25 and height 1, 0.75 is visible: the shift is about -0.33 and the scale 1.33.
        if (const float visible = h + y; visible > 0.0f)
        {
            fit.Offset.y = -(h - visible) / visible;
            fit.Scale = h / visible;
        }
    }
    return fit;
}

void CameraMatrixFix::LateUpdate()
{
    auto* camera = Owner().GetComponent<Engine::Camera>();
    if (camera == nullptr)
        return;
    // Without the reset, last frame's shift would be multiplied in again.
    camera->ResetProjectionMatrix();
    const Fit fit = Offsets(camera->ViewportRect);
    const Engine::Matrix4x4 projection = camera->ProjectionMatrix();
    if (!std::isfinite(projection.At(0, 0)) || !std::isfinite(projection.At(1, 1)))
    {
        camera->SetProjectionMatrix(Engine::Matrix4x4{});
        return;
    }
    if (fit.Offset.x == 0.0f && fit.Offset.y == 0.0f && fit.Scale == 1.0f)
        return; // the engine's own projection, as a viewport inside the screen has
    Engine::Matrix4x4 shift;
    shift.At(0, 0) = fit.Scale;
    shift.At(1, 1) = fit.Scale;
    shift.At(0, 3) = fit.Offset.x;
    shift.At(1, 3) = fit.Offset.y;
    // Multiplying from the left applies the shift after the projection, in clip space.
    camera->SetProjectionMatrix(shift * projection);
}

} // namespace Ruvadi::Cinematics::Actors
