#pragma once
// The start-combat screen's price as the store shows prices: the store's simple cost view
// (Economy::Store::StoreSimpleCostSubController, elements "<controller>.<id>.store_slot_cost_*") behind the combat
// screen's ICombatCostView. Install() makes it the view of the start-combat screens built afterwards. Main thread
// only.

#include "combat/presentation/ui/ICombatCostView.h"

#include <memory>
#include <string>

namespace Ruvadi::Economy::Store
{
class StoreSimpleCostSubController;
}

namespace Ruvadi::App
{

class CombatCostView final : public Combat::Presentation::ICombatCostView
{
public:
    CombatCostView(const std::string& id, const std::string& parentControllerId,
                   const UI::Framework::ColorConfig* colorConfig);
    ~CombatCostView() override;
    CombatCostView(const CombatCostView&) = delete;
    CombatCostView& operator=(const CombatCostView&) = delete;

    // The factory of the start-combat screen (before the UI manager makes its controllers).
    static void Install();

    void SetCost(const Protos::Gmt::CostBoxProto& costBox) override;
    void HideAll() override;

private:
    std::unique_ptr<Economy::Store::StoreSimpleCostSubController> m_view;
};

} // namespace Ruvadi::App
