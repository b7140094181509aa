#pragma once
// Where the popup sequence stands; features hold back modal interface of their own unless it is IDLE. Set by the
// popup manager on the main thread.

#include <cstdint>
#include <string_view>

namespace Ruvadi::UI::Framework
{

enum class PopupState : std::int32_t
{
    IDLE = 0,
    CHECKING = 1,
    POPUP = 2,
    REWARD = 3,
    HEROIC_REWARD = 4,
};

// The state's name as the enum spells it; "UNKNOWN" for a value outside it.
[[nodiscard]] constexpr std::string_view ToString(PopupState state)
{
    switch (state)
    {
    case PopupState::IDLE:
        return "IDLE";
    case PopupState::CHECKING:
        return "CHECKING";
    case PopupState::POPUP:
        return "POPUP";
    case PopupState::REWARD:
        return "REWARD";
    case PopupState::HEROIC_REWARD:
        return "HEROIC_REWARD";
    }
    return "UNKNOWN";
}

} // namespace Ruvadi::UI::Framework
