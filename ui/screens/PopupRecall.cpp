#include "ui/screens/PopupRecall.h"

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "ui/framework/api/IPopupManager.h"

namespace Ruvadi::UI::Screens
{

void RecallPopups(const Core::LogGroup& log)
{
    if (auto* popups = Core::Singleton<Framework::IPopupManager>::Get())
        popups->RecallPopups();
    else
        log.Error("No popup manager: the popup sequence cannot go on");
}

void UnloadPopupModel(const Core::LogGroup& log)
{
    if (auto* popups = Core::Singleton<Framework::IPopupManager>::Get())
        popups->UnloadPopupModel();
    else
        log.Error("No popup manager: the popup model stays loaded");
}

} // namespace Ruvadi::UI::Screens
