/*
 * Fills one cost box from data the caller supplies. The constructor binds the three elements under
 * the parent controller's id, InitData writes count, icon and colour into them, and SetVisibility
 * switches the box. Whether the cost is affordable is decided by the caller, and InitData leaves
 * visibility alone.
 */
#include "activities/heroicchoice/HeroicChoiceCostSubController.h"

#include "activities/ActivityElements.h"
#include "core/Singleton.h"
#include "protocol/gmt/CostBoxGmt.msg.h"
#include "ui/framework/api/ColorConfig.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/screens/api/ISharedScreenParts.h"

#include <vector>

namespace Ruvadi::Activities::HeroicChoice
{

HeroicChoiceCostSubController::HeroicChoiceCostSubController(std::string id, const std::string& parentControllerId)
    : BaseSubController(std::move(id)),
      _quantityText(ActivityElements::Text(ElementId("txt_cost_quantity"), parentControllerId)),
      _icon(ActivityElements::Image(ElementId("img_cost_icon"), parentControllerId)),
      _background(ActivityElements::Image(ElementId("img_cost_bg"), parentControllerId))
{
}

void HeroicChoiceCostSubController::InitData(const Protos::Gmt::CostItem& costItem, bool canAfford)
{
    // A Count of 250 is passed as the Number token "250", so the wording around it stays with the
    // text key.
    _quantityText->SetText(
        kCostLabelKey,
        std::make_shared<const std::vector<UI::Framework::TextReference>>(std::vector<UI::Framework::TextReference>{
            UI::Framework::TextReference(UI::Framework::TokenTypeEnum::Number, std::to_string(costItem.Count))}));
    // Get: none in a boot without the shared screens (a sample): no reward picture or row
    if (const auto* parts = Core::Singleton<UI::Screens::ISharedScreenParts>::Get())
        _icon->SetImagePath(parts->GetRewardImagePath(costItem.RefViItem), {});
    // Only a null colour configuration is tolerated here; the background then keeps whatever
    // colour it had before.
    if (const auto* colours = Core::Singleton<UI::Framework::IUIManager>::Require().ColorConfig())
        _background->SetColor(canAfford ? colours->CostBoxEnabled : colours->CostBoxDisabled);
}

void HeroicChoiceCostSubController::SetVisibility(bool visible)
{
    _background->SetActive(visible);
}

} // namespace Ruvadi::Activities::HeroicChoice
