#pragma once
// Conversions between screen pixels (origin bottom left, y up) and UI rects. A null camera means a canvas over the
// screen, whose world space is screen pixels; otherwise the point is cast through the camera onto the rect's plane.
// Main thread only.

#include "engine/Vector2.h"
#include "engine/Vector3.h"

#include <optional>

namespace Ruvadi::Engine
{

class Camera;
class RectTransform;

class RectTransformUtility
{
public:
    // The world point on the rect's plane under the screen point; none when the plane is edge-on to the view or
    // behind the camera.
    [[nodiscard]] static std::optional<Vector3>
    ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screen, const Camera* camera);
    // The same point in the rect's local space (the space of its GetRect).
    [[nodiscard]] static std::optional<Vector2>
    ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen, const Camera* camera);
    [[nodiscard]] static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen,
                                                           const Camera* camera);
    // A world point to screen pixels (itself, for a null camera).
    [[nodiscard]] static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 world);
    // A world point into a transform's local space (exact without rotated non-uniform scales).
    [[nodiscard]] static Vector3 WorldToLocal(const RectTransform& rect, Vector3 world);
};

} // namespace Ruvadi::Engine
