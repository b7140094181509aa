/*
 * Accepts a screen point when it falls inside the rect on the mask's object; without a rect it
 * refuses every point.
 */
#include "engine/ui/Mask.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace Ruvadi::Engine
{

bool Mask::IsRaycastLocationValid(Vector2 screen, const Camera* eventCamera) const
{
    const RectTransform* rect = GetRectTransform();
    return rect != nullptr && RectTransformUtility::RectangleContainsScreenPoint(*rect, screen, eventCamera);
}

} // namespace Ruvadi::Engine
