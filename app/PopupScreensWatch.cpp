/*
 * Reads, from the UI manager's controllers, what the character event popup and the reward overview
 * show at this moment. Each call looks the controllers up afresh and returns a plain value, so a
 * caller that wants to see a change calls again and compares.
 */
#include "app/PopupScreensWatch.h"

#include "core/Singleton.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/screens/CharacterEventPopupController.h"
#include "ui/screens/RewardOverviewController.h"
#include "ui/screens/templates/CharacterEventPopupView.h"
#include "ui/screens/templates/RewardOverviewView.h"

namespace Ruvadi::App
{

const char* const PopupScreensShown::kCharacterEventClose = UI::Screens::kCharacterEventCloseObject;
const char* const PopupScreensShown::kRewardOverviewClose = UI::Screens::kRewardOverviewCloseObject;

PopupScreensShown PopupScreensShown::Now()
{
    PopupScreensShown shown;
    const auto* ui = Core::Singleton<UI::Framework::IUIManager>::Get(); // none in a run that stops before the UI
    if (ui == nullptr)
        return shown;
    using UI::Screens::CharacterEventPopupController;
    using UI::Screens::RewardOverviewController;
    // A null controller or one of another type fails the cast, and the field then keeps its
    // default.
    if (const auto* popup = dynamic_cast<const CharacterEventPopupController*>(
            ui->GetController(CharacterEventPopupController::ControllerID)))
        shown.CharacterEventKind = popup->ShownPopupKind();
    if (const auto* overview =
            dynamic_cast<const RewardOverviewController*>(ui->GetController(RewardOverviewController::ControllerId)))
    {
        shown.Rewards = overview->ShownDisplayType();
        // Rows count only together with a display type; without one the count is 0.
        shown.RewardRows = shown.Rewards ? overview->ShownRowCount() : 0;
    }
    return shown;
}

} // namespace Ruvadi::App
