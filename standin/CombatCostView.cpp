#include "standin/CombatCostView.h"

#include "combat/presentation/ui/StartCombatScreenController.h"
#include "core/Singleton.h"
#include "economy/store/StoreSimpleCostSubController.h"
#include "protocol/gmt/CostBoxGmt.msg.h"
#include "ui/framework/api/IUIManager.h"

namespace Ruvadi::App
{
namespace
{

// The training tier panels' cost views, in the UI manager's colours.
class TrainingCostViews final : public Progression::ICostViewFactory
{
public:
    [[nodiscard]] std::unique_ptr<Progression::ICostView>
    MakeCostView(const std::string& id, const std::string& parentControllerId) const override
    {
        const auto* ui = Core::Singleton<UI::Framework::IUIManager>::Get(); // Get: no UI manager, default colours
        return std::make_unique<CombatCostView>(id, parentControllerId, ui != nullptr ? ui->ColorConfig() : nullptr);
    }
};

} // namespace

CombatCostView::CombatCostView(const std::string& id, const std::string& parentControllerId,
                               const UI::Framework::ColorConfig* colorConfig)
    : m_view(std::make_unique<Economy::Store::StoreSimpleCostSubController>(id, parentControllerId, colorConfig))
{
}

CombatCostView::~CombatCostView() = default;

void CombatCostView::Install()
{
    Combat::Presentation::StartCombatScreenController::SetCostViewFactory(
        [](const std::string& id, const std::string& parentControllerId, const UI::Framework::ColorConfig* colors)
        { return std::make_unique<CombatCostView>(id, parentControllerId, colors); });
}

void CombatCostView::CreateTrainingCostViews()
{
    Core::Singleton<Progression::ICostViewFactory>::Set(std::make_shared<TrainingCostViews>());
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
