/*
 * Forwards both calls to the installed IPopupManager singleton, looked up anew on each call, so no
 * pointer is kept here.
 */
#include "ui/screens/PopupRecall.h"

#include "core/Singleton.h"
#include "ui/framework/api/IPopupManager.h"

namespace Ruvadi::UI::Screens
{

void RecallPopups()
{
    Core::Singleton<Framework::IPopupManager>::Require().RecallPopups();
}

void UnloadPopupModel()
{
    Core::Singleton<Framework::IPopupManager>::Require().UnloadPopupModel();
}

} // namespace Ruvadi::UI::Screens
