#pragma once
// What an action on an event does to its playing voices, in the sound engine's numbering.

#include <cstdint>
#include <string_view>

namespace Ruvadi::Engine
{

enum class SoundEventAction : std::int32_t
{
    Stop = 0,             // fades out, then the voice ends
    Pause = 1,            // fades out, then the voice holds its place
    Resume = 2,           // a paused voice goes on from its place and fades in
    Break = 3,            // a looping voice ends at the end of its current pass; others play on
    Release_Envelope = 4, // accepted; this engine has no envelopes, so nothing changes
};

// "Stop", "Pause", ...; empty for a value outside the five.
[[nodiscard]] std::string_view SoundEventActionName(SoundEventAction action);

} // namespace Ruvadi::Engine
