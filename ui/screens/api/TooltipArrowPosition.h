#pragma once
// Which edges of a tooltip bubble carry a pointer arrow: bit flags, so one value may name several edges (left and
// right is 5). Main thread only.

#include <array>
#include <cstdint>
#include <string_view>

namespace Ruvadi::UI::Screens
{

enum class TooltipArrowPosition : std::int32_t
{
    none = 0,
    left = 1,
    middle = 2,
    right = 4,
};

struct TooltipArrow
{
    TooltipArrowPosition Position;
    std::string_view Name; // the element name's stem: "left" gives "<slot>.left_arrow"
};

// Every arrow that can be drawn, in value order (none draws nothing, so it is not listed).
inline constexpr std::array<TooltipArrow, 3> kTooltipArrows{{{TooltipArrowPosition::left, "left"},
                                                             {TooltipArrowPosition::middle, "middle"},
                                                             {TooltipArrowPosition::right, "right"}}};

// Whether every bit of the arrow is set in the value; a combined value shows each of its arrows.
[[nodiscard]] constexpr bool HasTooltipArrow(TooltipArrowPosition value, TooltipArrowPosition arrow)
{
    const auto bits = static_cast<std::int32_t>(arrow);
    return (static_cast<std::int32_t>(value) & bits) == bits;
}

} // namespace Ruvadi::UI::Screens
