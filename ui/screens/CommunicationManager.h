#pragma once
// What the player is shown next when a screen that paces messages asks: the popup sequence when it has content,
// else the next toast that is due. Popups always win, so a due toast waits until the popups are through. Installed
// as Singleton<ICommunicationManager>, whose DisplayContent reads the popup and toast managers from the service
// locator at each call. Main thread only.
//
//     const int shown = Core::Singleton<ICommunicationManager>::Require().DisplayContent();   // 1, 2 or 0

#include "ui/screens/api/ICommunicationManager.h"

namespace Ruvadi::UI::Framework
{
class IPopupManager;
}

namespace Ruvadi::UI::Screens
{

class IToastManager;

class CommunicationManager final : public ICommunicationManager
{
public:
    // Installs a manager as Singleton<ICommunicationManager>.
    static void Create();

    // kPopups when the popup manager has content (the sequence is started), else kToast when the toast manager
    // showed one, else kNothing.
    static int DisplayContent(Framework::IPopupManager& popups, IToastManager& toasts);

    [[nodiscard]] int DisplayContent() override;
};

} // namespace Ruvadi::UI::Screens
