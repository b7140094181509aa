/*
 * Picks the next message to show, popups before toasts, and reports the choice as a result code.
 */
#include "ui/screens/CommunicationManager.h"

#include "core/Singleton.h"
#include "ui/framework/api/IPopupManager.h"
#include "ui/screens/api/IToastManager.h"

#include <memory>

namespace Ruvadi::UI::Screens
{

void CommunicationManager::Create()
{
    Core::Singleton<ICommunicationManager>::Set(std::make_shared<CommunicationManager>());
}

int CommunicationManager::DisplayContent(Framework::IPopupManager& popups, IToastManager& toasts)
{
    if (popups.HasContentToDisplay())
    {
        popups.StartPopupSequence();
        return kPopups;
    }
    // The check itself shows the toast, so it must run only after the popups have been ruled out.
    if (toasts.CheckForToasts())
        return kToast;
    return kNothing;
}

int CommunicationManager::DisplayContent()
{
    return DisplayContent(Core::Singleton<Framework::IPopupManager>::Require(),
                          Core::Singleton<IToastManager>::Require());
}

} // namespace Ruvadi::UI::Screens
