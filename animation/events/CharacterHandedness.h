#pragma once
// Which hand a prop or a character uses, as bits: an animation kit entry matches a request when they share a bit.
// Plain values; any thread.

#include <cstdint>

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

} // namespace Ruvadi::Animation::Events
