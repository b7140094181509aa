#pragma once
// What the small popups do when they close: hand the popup sequence back to the popup manager, so that the next
// client message can come up. Main thread.

namespace Ruvadi::UI::Screens
{

void RecallPopups();
// Asks the popup manager to unload the model a popup showed.
void UnloadPopupModel();

} // namespace Ruvadi::UI::Screens
