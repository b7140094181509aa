#pragma once
// The sound engine's 32-bit ids of events, banks, buses, states, switches and parameters: the FNV-1a hash of the
// lower-case name, so content and code name the same object by its name. 0 is no object: a name whose hash is 0
// takes 1 instead. Any thread.

#include <cstdint>
#include <string_view>

namespace Ruvadi::Engine
{

using SoundId = std::uint32_t;
// A voice that a post started; 0 when the post was refused.
using PlayingId = std::uint32_t;

inline constexpr SoundId kInvalidSoundId = 0;
inline constexpr PlayingId kInvalidPlayingId = 0;

// The id of a name: FNV-1a (32 bits) over its bytes, ASCII letters taken in lower case; never 0.
[[nodiscard]] constexpr SoundId SoundIdFromName(std::string_view name)
{
    std::uint32_t hash = 2166136261u;
    for (const char c : name)
    {
        const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        hash ^= static_cast<std::uint8_t>(lower);
        hash *= 16777619u;
    }
    return hash == kInvalidSoundId ? 1u : hash;
}

} // namespace Ruvadi::Engine
