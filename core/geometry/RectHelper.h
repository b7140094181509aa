#pragma once
// Everyday arithmetic on engine rectangles (x, y of the corner, width, height; y grows downwards).

#include "engine/Rect.h"
#include "engine/Vector2.h"

namespace Ruvadi::Core::Geometry
{

class RectHelper
{
public:
    // Grows every side outwards by s.
    static void Grow(Engine::Rect& r, float s);
    [[nodiscard]] static Engine::Vector2 TopLeft(const Engine::Rect& r) { return {r.x, r.y}; }
    [[nodiscard]] static Engine::Vector2 TopRight(const Engine::Rect& r) { return {r.x + r.width, r.y}; }
    [[nodiscard]] static Engine::Vector2 BottomLeft(const Engine::Rect& r) { return {r.x, r.y + r.height}; }
    [[nodiscard]] static Engine::Vector2 BottomRight(const Engine::Rect& r) { return {r.x + r.width, r.y + r.height}; }
    // r0 for t <= 0, r1 for t >= 1, each member interpolated in between.
    [[nodiscard]] static Engine::Rect Lerp(const Engine::Rect& r0, const Engine::Rect& r1, float t);
    // Makes width and height non-negative, keeping the covered area.
    static void Normalize(Engine::Rect& r);
};

} // namespace Ruvadi::Core::Geometry
