#pragma once
// The toasts as the screens that pace them and the toast banner see them: show the next toast that is due, report
// that the banner went away, and follow a tapped toast's link. Installed at boot as Singleton<IToastManager> by the
// toast manager; main thread only.
//
//     if (auto* toasts = Core::Singleton<IToastManager>::Get(); toasts != nullptr && !toasts->CheckForToasts())
//         WaitForTheNextCheck();

#include "protocol/inventory/SimpleTextToast.msg.h"

namespace Ruvadi::UI::Screens
{

class IToastManager
{
public:
    virtual ~IToastManager() = default;

    // Announces the first waiting toast whose time has come (EvtDisplayToast); false when none is due.
    [[nodiscard]] virtual bool CheckForToasts() = 0;
    // Sends EvtToastDismissed.
    virtual void OnToastDismissed() = 0;
    // Sends the navigation request of the toast's link; a toast without a link goes nowhere.
    virtual void ToastClicked(const Protos::Inventory::Messages::SimpleTextToast& toast) = 0;
};

} // namespace Ruvadi::UI::Screens
