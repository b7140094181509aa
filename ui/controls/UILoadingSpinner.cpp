/*
 * Adds a small z rotation to the object each frame, scaled by the frame's time so that the speed
 * does not depend on the frame rate.
 */
#include "ui/controls/UILoadingSpinner.h"

#include "engine/GameObject.h"
#include "engine/Quaternion.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"

namespace Ruvadi::UI::Controls
{

void UILoadingSpinner::Update()
{
    const float degrees = static_cast<float>(GetRuntime().DeltaSeconds()) * _speed;
    Engine::Transform& transform = Owner().GetTransform();
    // Normalizing each product keeps rounding errors from building up over many frames.
    transform.LocalRotation =
        (transform.LocalRotation * Engine::Quaternion::Euler({0.0f, 0.0f, _clockwise ? -degrees : degrees}))
            .Normalized();
}

} // namespace Ruvadi::UI::Controls
