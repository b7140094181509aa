#pragma once
// Which hand a prop or a character uses, as bits: an animation kit entry matches a request when they share a bit.
// Plain values; any thread.

#include <cstdint>
#include <string_view>

namespace Ruvadi::Animation::Events
{

enum class CharacterHandedness : std::int32_t
{
    None = 0,
    Left = 1,
    Right = 2,
};

[[nodiscard]] constexpr bool SharesHand(CharacterHandedness a, CharacterHandedness b)
{
    return (static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b)) != 0;
}

// The flags' names as log lines write them ("Left, Right" for both hands).
[[nodiscard]] constexpr std::string_view ToString(CharacterHandedness handedness)
{
    switch (static_cast<std::int32_t>(handedness))
    {
    case 0:
        return "None";
    case 1:
        return "Left";
    case 2:
        return "Right";
    case 3:
        return "Left, Right";
    default:
        return {};
    }
}

} // namespace Ruvadi::Animation::Events
