#pragma once
// The steps of the AR hero reveal, in the only order the sequence takes them; SequenceComplete is final.

#include <cstdint>
#include <string_view>

namespace Ruvadi::Economy::PackOpening
{

enum class SequenceState : std::int32_t
{
    Init = 0,
    CapabilityCheck = 1,
    WaitingForMesh = 2,
    AutoPositioning = 3,
    PlaySequence = 4,
    SequenceComplete = 5,
};

// The enum name ("WaitingForMesh"); "Unknown" for a value outside the enum.
[[nodiscard]] constexpr std::string_view SequenceStateName(SequenceState state)
{
    switch (state)
    {
    case SequenceState::Init:
        return "Init";
    case SequenceState::CapabilityCheck:
        return "CapabilityCheck";
    case SequenceState::WaitingForMesh:
        return "WaitingForMesh";
    case SequenceState::AutoPositioning:
        return "AutoPositioning";
    case SequenceState::PlaySequence:
        return "PlaySequence";
    case SequenceState::SequenceComplete:
        return "SequenceComplete";
    }
    return "Unknown";
}

} // namespace Ruvadi::Economy::PackOpening
