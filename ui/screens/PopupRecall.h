#pragma once
// What the small popups do when they close: hand the popup sequence back to the popup manager, so that the next
// client message can come up. Without a popup manager (a run that has none) the close is logged on the popup's
// own log group. Main thread.

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::UI::Screens
{

void RecallPopups(const Core::LogGroup& log);
// Asks the popup manager to unload the model a popup showed; nothing without one.
void UnloadPopupModel(const Core::LogGroup& log);

} // namespace Ruvadi::UI::Screens
