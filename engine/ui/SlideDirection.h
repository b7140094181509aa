#pragma once
// The direction a slider or a scrollbar grows in, and where a pointer falls along it.

#include "engine/Vector2.h"

#include <optional>

namespace Ruvadi::Engine
{

class RectTransform;

enum class SlideDirection
{
    LeftToRight = 0,
    RightToLeft = 1,
    BottomToTop = 2,
    TopToBottom = 3,
};

// 0 for the horizontal directions, 1 for the vertical ones.
[[nodiscard]] constexpr int AxisOf(SlideDirection direction)
{
    return direction == SlideDirection::LeftToRight || direction == SlideDirection::RightToLeft ? 0 : 1;
}

[[nodiscard]] constexpr bool IsReversed(SlideDirection direction)
{
    return direction == SlideDirection::RightToLeft || direction == SlideDirection::TopToBottom;
}

// Where the screen point lies along the rect's axis in its local space: the distance from the rect's lower or left
// edge and the rect's length; none when the point does not reach the rect's plane or the rect has no length.
struct SlidePosition
{
    float Along = 0.0f;
    float Length = 0.0f;
};
[[nodiscard]] std::optional<SlidePosition> PointerAlong(const RectTransform& area, Vector2 screen,
                                                        SlideDirection direction);

} // namespace Ruvadi::Engine
