#pragma once
// The popup sequence's state changed: sent on its StaticCh by the popup manager after each change of state, once the
// popup cameras have been switched for the new state, so a listener sees the cameras as they run in it. Not sent
// when the manager is disposed. Main thread only.

#include "ui/framework/api/PopupState.h"

namespace Ruvadi::UI::Screens
{

struct EvtPopupStateChanged
{
    Framework::PopupState State = Framework::PopupState::IDLE;
};

} // namespace Ruvadi::UI::Screens
