#pragma once
// A price as the store shows prices: the store's simple cost view (Economy::Store::StoreSimpleCostSubController,
// elements "<controller>.<id>.store_slot_cost_*") behind the combat screen's ICombatCostView and the training tier
// panels' Progression::ICostView. Install() makes it the view of the start-combat screens built afterwards (under
// Combat::Presentation::ICombatCostViewFactory);
// CreateTrainingCostViews (a boot method) installs the training panels' factory. Main thread only.

#include "combat/presentation/ui/ICombatCostView.h"
#include "progression/api/ICostView.h"

#include <memory>
#include <string>

namespace Ruvadi::Economy::Store
{
class StoreSimpleCostSubController;
}

namespace Ruvadi::App
{

class CombatCostView final : public Combat::Presentation::ICombatCostView, public Progression::ICostView
{
public:
    CombatCostView(const std::string& id, const std::string& parentControllerId,
                   const UI::Framework::ColorConfig* colorConfig);
    ~CombatCostView() override;
    CombatCostView(const CombatCostView&) = delete;
    CombatCostView& operator=(const CombatCostView&) = delete;

    // Installs the factory of the start-combat screen (before the UI manager makes its controllers).
    static void Install();
    // The boot method: installs the training tier panels' factory under Progression::ICostViewFactory.
    static void CreateTrainingCostViews();

    void SetCost(const Protos::Gmt::CostBoxProto& costBox) override;
    void HideAll() override;

private:
    std::unique_ptr<Economy::Store::StoreSimpleCostSubController> m_view;
};

} // namespace Ruvadi::App
