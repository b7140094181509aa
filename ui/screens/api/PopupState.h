#pragma once
// Where the popup sequence stands; features hold back modal interface of their own unless it is IDLE. Set by the
// popup manager on the main thread.

#include <cstdint>

namespace Ruvadi::UI::Screens
{

enum class PopupState : std::int32_t
{
    IDLE = 0,
    CHECKING = 1,
    POPUP = 2,
    REWARD = 3,
    HEROIC_REWARD = 4,
};

} // namespace Ruvadi::UI::Screens
