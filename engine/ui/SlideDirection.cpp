/*
 * Turns a screen point into a distance along one axis of a rect, measured from the left or lower
 * edge even for the reversed directions, which callers mirror themselves.
 */
#include "engine/ui/SlideDirection.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace Ruvadi::Engine
{

std::optional<SlidePosition> PointerAlong(const RectTransform& area, Vector2 screen, SlideDirection direction)
{
    Canvas* canvas = Canvas::Of(area.Owner());
    const auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(
        area, screen, canvas != nullptr ? canvas->EventCamera() : nullptr);
    if (!local)
        return std::nullopt;
    const Rect r = area.GetRect();
    const bool horizontal = AxisOf(direction) == 0;
    const float length = horizontal ? r.width : r.height;
    if (length <= 0.0f)
        return std::nullopt;
    // Not clamped: local x 60 in a rect from -50 to 50 gives 110 of 100.
    return SlidePosition{horizontal ? local->x - r.x : local->y - r.y, length};
}

} // namespace Ruvadi::Engine
