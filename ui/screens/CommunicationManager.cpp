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

int CommunicationManager::DisplayContent(Framework::IPopupManager* popups, IToastManager* toasts)
{
    if (popups != nullptr && popups->HasContentToDisplay())
    {
        popups->StartPopupSequence();
        return kPopups;
    }
    if (toasts != nullptr && toasts->CheckForToasts())
        return kToast;
    return kNothing;
}

int CommunicationManager::DisplayContent()
{
    return DisplayContent(Core::Singleton<Framework::IPopupManager>::Get(), Core::Singleton<IToastManager>::Get());
}

} // namespace Ruvadi::UI::Screens
