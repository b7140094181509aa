/*
 * Scales a slide's configured start and end to the current canvas size, overriding the hook that
 * SlideTransition calls as a run begins. The result is computed afresh from the canvas and its
 * scaler and isn't stored here.
 */
#include "login/gui/RelativeSlideTransition.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"

namespace Corvane::Platform::GuiFrameworkCommon
{

using Ruvadi::Engine::Vector2;

std::pair<Vector2, Vector2> RelativeSlideTransition::PositionsForRun()
{
    Ruvadi::Engine::Canvas* canvas = Ruvadi::Engine::Canvas::Of(Owner());
    const auto* scaler =
        Owner().GetComponentInParent<Ruvadi::Engine::CanvasScaler>(Ruvadi::Engine::IncludeInactive::No);
    if (canvas == nullptr || scaler == nullptr)
        return {StartPosition(), EndPosition()};
    const Vector2 pixels = canvas->PixelSize();
    const float scale = canvas->ScaleFactor();
    const Vector2 reference = scaler->ReferenceResolution();
    // A zero scale or reference side would give no usable factor: that axis keeps its configured values.
    const auto factor = [scale](float size, float referenceSize)
    {
        // Dividing by the scale turns pixels into canvas units. A width of 1920 at scale 2 against
        // a reference of 1280 gives 960 / 1280 = 0.75, so a start x of 720 becomes 540.
        return scale > 0.0f && referenceSize > 0.0f ? (size / scale) / referenceSize : 1.0f;
    };
    const float fx = factor(pixels.x, reference.x);
    const float fy = factor(pixels.y, reference.y);
    const Vector2 start = StartPosition();
    const Vector2 end = EndPosition();
    return {{start.x * fx, start.y * fy}, {end.x * fx, end.y * fy}};
}

} // namespace Corvane::Platform::GuiFrameworkCommon
