#include "ui/screens/PopupRecall.h"

#include "core/Singleton.h"
#include "ui/screens/api/IPopupManager.h"

namespace Ruvadi::UI::Screens
{

void RecallPopups()
{
    Core::Singleton<IPopupManager>::Require().RecallPopups();
}

void UnloadPopupModel()
{
    Core::Singleton<IPopupManager>::Require().UnloadPopupModel();
}

} // namespace Ruvadi::UI::Screens
