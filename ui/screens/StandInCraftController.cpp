/*
 * Drives a craft overlay with a craft view and an equip view, keeping one of them up at a time.
 * ShowCraftPopup records the entry and opens the craft view; the craft button then feeds a success
 * into RunCraftResult, which hands over to the host's crafted action. ShowCostumeEquip swaps the
 * views, and Close hides both before telling the host.
 */
#include "ui/screens/StandInCraftController.h"

#include "core/LogGroup.h"
#include "ui/framework/controls/UIAssetLoadHelper.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/RectElement.h"

#include <utility>

namespace Ruvadi::UI::Screens
{

const Core::LogGroup& StandInCraftController::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create(kLogGroup, Core::LogLevel::Error);
    return s_log;
}

StandInCraftController::StandInCraftController(std::string id, const std::string& parentControllerId,
                                               Action onCloseOverlay, Action onGearCrafted)
    : BaseSubController(std::move(id)), _onCloseOverlay(std::move(onCloseOverlay)),
      _onGearCrafted(std::move(onGearCrafted)),
      _craftRect(Framework::MakeElement<Framework::RectElement>(ElementId("craft_rect"), parentControllerId, false)),
      _equipRect(Framework::MakeElement<Framework::RectElement>(ElementId("equip_rect"), parentControllerId, false)),
      _gearImage(Framework::MakeElement<Framework::ImageElement>(ElementId("gear_img"), parentControllerId,
                                                                 std::string(), 1.0F)),
      _craftButton(Framework::MakeElement<Framework::ButtonElement>(
          ElementId("craft_button"), parentControllerId, std::string(), std::string(),
          [this] { RunCraftResult(true, std::string()); }, Framework::TextReferenceList())),
      _closeButton(Framework::MakeElement<Framework::ButtonElement>(
          ElementId("close_button"), parentControllerId, std::string(), std::string(), [this] { Close(); },
          Framework::TextReferenceList()))
{
}

void StandInCraftController::ShowCraftPopup(const Progression::AvatarCollectableUIData& data)
{
    _shown.push_back(data);
    // The empty second argument means no load callback work is needed here; the icon is looked up
    // from the entry's id alone.
    _gearImage->SetImagePath(Framework::UIAssetLoadHelper::GetAvatarCollectableIcon(data.AvatarCollectableId), {});
    _equipRect->SetActive(false, false);
    _craftRect->SetActive(true, false);
    _craftButton->SetInteractable(true);
}

void StandInCraftController::ShowCostumeEquip()
{
    _craftRect->SetActive(false, false);
    _equipRect->SetActive(true, false);
}

// Needs both a recorded entry and a visible craft view, because entries stay in the list after
// Close: without the view check, a result arriving after the overlay closed would still run the
// crafted action. Success leaves the views untouched, so moving on to the equip view is up to the
// host.
void StandInCraftController::RunCraftResult(bool success, const std::string& error)
{
    if (_shown.empty() || !_craftRect->Visible())
        return;
    if (!success)
    {
        Log().Error(kCraftFailed, _shown.back().AvatarCollectableId, error);
        _craftButton->SetInteractable(true);
        return;
    }
    if (_onGearCrafted)
        _onGearCrafted();
}

void StandInCraftController::Close()
{
    // Both views go down before the host's action runs, so the host finds the overlay already
    // hidden.
    _craftRect->SetActive(false, false);
    _equipRect->SetActive(false, false);
    if (_onCloseOverlay)
        _onCloseOverlay();
}

} // namespace Ruvadi::UI::Screens
