/*
 * Takes a snapshot of the popup screens by asking each controller what it shows. Now starts from
 * the defaults, which mean that nothing shows, and each block fills only its own fields, so a
 * missing UI manager or controller leaves them as they are. The result holds no controller
 * pointers, and two snapshots can be compared to find a change.
 */
#include "roads/base/PopupScreensWatch.h"

#include "core/Singleton.h"
#include "economy/vault/VaultOverflowPopupController.h"
#include "map/screens/MapStrideLinkEnablePrompt.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/screens/CharacterEventPopupController.h"
#include "ui/screens/PromptScreenController.h"
#include "ui/screens/RewardOverviewController.h"
#include "ui/screens/api/HealthAndSafetyWarningPrompt.h"
#include "ui/screens/templates/CharacterEventPopupView.h"
#include "ui/screens/templates/RewardOverviewView.h"

namespace Ruvadi::App
{

const char* const PopupScreensShown::kCharacterEventClose = UI::Screens::kCharacterEventCloseObject;
const char* const PopupScreensShown::kRewardOverviewClose = UI::Screens::kRewardOverviewCloseObject;
// MapPromptButton points at one of these two, and the defaulted comparison compares that pointer,
// not the text, so set it from these constants rather than from a fresh literal.
const char* const PopupScreensShown::kPromptFirstButton = "first_btn";
const char* const PopupScreensShown::kPromptSecondButton = "second_btn";

PopupScreensShown PopupScreensShown::Now()
{
    PopupScreensShown shown;
    const auto* ui = Core::Singleton<UI::Framework::IUIManager>::Get(); // none in a run that stops before the UI
    if (ui == nullptr)
        return shown;
    using UI::Screens::CharacterEventPopupController;
    using UI::Screens::RewardOverviewController;
    if (const auto* popup = dynamic_cast<const CharacterEventPopupController*>(
            ui->GetController(CharacterEventPopupController::ControllerID)))
        shown.CharacterEventKind = popup->ShownPopupKind();
    if (const auto* overview =
            dynamic_cast<const RewardOverviewController*>(ui->GetController(RewardOverviewController::ControllerId)))
    {
        shown.Rewards = overview->ShownDisplayType();
        // Rows count only while an overview shows, so rows left in a hidden one do not make two
        // snapshots differ.
        shown.RewardRows = shown.Rewards ? overview->ShownRowCount() : 0;
    }
    using Economy::Vault::VaultOverflowPopupController;
    if (const auto* overflow =
            dynamic_cast<const VaultOverflowPopupController*>(ui->GetController(VaultOverflowPopupController::kId)))
        shown.VaultOverflow =
            overflow->Showing() && overflow->CurrentMode() == VaultOverflowPopupController::Mode::Popup;
    using UI::Screens::PromptScreenController;
    if (const auto* prompt =
            dynamic_cast<const PromptScreenController*>(ui->GetController(PromptScreenController::kId));
        prompt != nullptr && prompt->IsOpen())
    {
        // With a null current prompt both casts below give null and MapPrompt is false.
        const auto* data = prompt->Current().get();
        const bool strideLink = dynamic_cast<const Map::Screens::MapStrideLinkEnablePrompt*>(data) != nullptr;
        shown.MapPrompt = dynamic_cast<const UI::Screens::HealthAndSafetyWarningPrompt*>(data) != nullptr || strideLink;
        // The warning keeps the default first button; only the offer is closed by the second.
        if (strideLink)
            shown.MapPromptButton = kPromptSecondButton;
    }
    return shown;
}

} // namespace Ruvadi::App
