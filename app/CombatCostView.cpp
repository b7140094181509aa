/*
 * Adapts the store's simple cost view to the combat screen's cost interface: SetCost and HideAll
 * go straight to the one store view each object owns, and Install gives the start-combat
 * controller a factory that builds such objects.
 */
#include "app/CombatCostView.h"

#include "combat/presentation/ui/StartCombatScreenController.h"
#include "economy/store/StoreSimpleCostSubController.h"
#include "protocol/gmt/CostBoxGmt.msg.h"

namespace Ruvadi::App
{

CombatCostView::CombatCostView(const std::string& id, const std::string& parentControllerId,
                               const UI::Framework::ColorConfig* colorConfig)
    : m_view(std::make_unique<Economy::Store::StoreSimpleCostSubController>(id, parentControllerId, colorConfig))
{
}

// Defined here because the header only forward-declares the store controller, and unique_ptr needs
// the complete type to delete it.
CombatCostView::~CombatCostView() = default;

void CombatCostView::Install()
{
    Combat::Presentation::StartCombatScreenController::SetCostViewFactory(
        [](const std::string& id, const std::string& parentControllerId, const UI::Framework::ColorConfig* colors)
        { return std::make_unique<CombatCostView>(id, parentControllerId, colors); });
}

void CombatCostView::SetCost(const Protos::Gmt::CostBoxProto& costBox)
{
    m_view->SetCost(costBox);
}

void CombatCostView::HideAll()
{
    m_view->HideAll();
}

} // namespace Ruvadi::App
