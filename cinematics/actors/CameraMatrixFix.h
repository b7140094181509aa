#pragma once
// Keeps the picture of a camera whose viewport reaches outside the screen where the whole viewport would put it:
// a device draws such a viewport cut to the screen and fitted to the part left, so every frame, after the other
// per-frame updates, the fix shifts the projection by the part cut off and, for a vertical cut, scales it back.
// Horizontal cuts are only shifted (the aspect of a device's cut viewport keeps the scale). A projection that is
// not finite becomes the identity. A component on the camera's object, added by the camera actors; main thread only.
//
//     cameraObject.AddComponent<CameraMatrixFix>();
//     const auto [shift, scale] = CameraMatrixFix::Offsets({0.5f, 0.0f, 1.0f, 1.0f});   // (1, 0), 1

#include "engine/Component.h"
#include "engine/Rect.h"
#include "engine/Vector2.h"

namespace Ruvadi::Cinematics::Actors
{

class CameraMatrixFix final : public Engine::Component
{
public:
    struct Fit
    {
        Engine::Vector2 Offset; // in clip space: 2 is the viewport's width or height
        float Scale = 1.0f;
    };
    // The shift and scale for a viewport rectangle in screen fractions.
    [[nodiscard]] static Fit Offsets(const Engine::Rect& viewport);

protected:
    void LateUpdate() override;
};

} // namespace Ruvadi::Cinematics::Actors
