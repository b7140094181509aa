/*
 * Moves, resizes and blends rectangles stored as a corner plus a size; Grow and Normalize change
 * their argument in place, Lerp returns a new one.
 */
#include "core/geometry/RectHelper.h"

namespace Ruvadi::Core::Geometry
{

void RectHelper::Grow(Engine::Rect& r, float s)
{
    r.x -= s;
    r.y -= s;
    r.width += 2.0f * s;
    r.height += 2.0f * s;
}

Engine::Rect RectHelper::Lerp(const Engine::Rect& r0, const Engine::Rect& r1, float t)
{
    if (t <= 0.0f)
        return r0;
    if (t >= 1.0f)
        return r1;
    const float u = 1.0f - t;
    return {u * r0.x + t * r1.x, u * r0.y + t * r1.y, u * r0.width + t * r1.width, u * r0.height + t * r1.height};
}

void RectHelper::Normalize(Engine::Rect& r)
{
    if (r.width < 0.0f)
    {
        // x moves while the width is still negative: x 10, width -4 becomes x 6, width 4.
        r.x += r.width;
        r.width = -r.width;
    }
    if (r.height < 0.0f)
    {
        r.y += r.height;
        r.height = -r.height;
    }
}

} // namespace Ruvadi::Core::Geometry
