#pragma once
// Where a screen is in its opening and closing (GuiController::CurrentState).

namespace Corvane::Platform::GuiFrameworkCommon
{

enum class TransitionState
{
    None = 0,
    Closing = 1,
    Opening = 2,
    OpenComplete = 3,
    CloseComplete = 4,
};

[[nodiscard]] const char* ToString(TransitionState state);

} // namespace Corvane::Platform::GuiFrameworkCommon
