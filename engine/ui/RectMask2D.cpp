/*
 * Derives a clip rectangle and a hit test from the rect on the mask's object. Without a rect the
 * bounds are empty and every point is refused.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

#include <algorithm>

namespace Ruvadi::Engine
{

Rect RectMask2D::WorldRect() const
{
    const RectTransform* rect = GetRectTransform();
    if (rect == nullptr)
        return {};
    const auto corners = rect->GetWorldCorners();
    // Starts from a real corner rather than zero, which would stretch the bounds to the origin.
    // All four corners are compared because rotation can make any of them the extreme.
    float minX = corners[0].x;
    float minY = corners[0].y;
    float maxX = corners[0].x;
    float maxY = corners[0].y;
    for (const auto& corner : corners)
    {
        minX = std::min(minX, corner.x);
        minY = std::min(minY, corner.y);
        maxX = std::max(maxX, corner.x);
        maxY = std::max(maxY, corner.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

bool RectMask2D::IsRaycastLocationValid(Vector2 screen, const Camera* eventCamera) const
{
    const RectTransform* rect = GetRectTransform();
    return rect != nullptr && RectTransformUtility::RectangleContainsScreenPoint(*rect, screen, eventCamera);
}

} // namespace Ruvadi::Engine
