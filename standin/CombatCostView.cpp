/*
 * Wraps the store's cost view so that two unrelated interfaces can show a price through one class.
 * Two stateless factories build the wrapper: one is handed its colours by the caller, the other
 * looks them up itself. Each install function puts one factory into its singleton slot, and a view
 * made from it then passes its calls straight to the store view it owns.
 */
#include "standin/CombatCostView.h"

#include "core/Singleton.h"
#include "economy/store/StoreSimpleCostSubController.h"
#include "protocol/gmt/CostBoxGmt.msg.h"
#include "ui/framework/api/IUIManager.h"

namespace Ruvadi::App
{
namespace
{

// The training tier panels' cost views, in the UI manager's colours.
// The start-combat screen's cost views.
class CombatCostViews final : public Combat::Presentation::ICombatCostViewFactory
{
public:
    [[nodiscard]] std::unique_ptr<Combat::Presentation::ICombatCostView>
    MakeCostView(const std::string& id, const std::string& parentControllerId,
                 const UI::Framework::ColorConfig* colorConfig) const override
    {
        return std::make_unique<CombatCostView>(id, parentControllerId, colorConfig);
    }
};

// This interface carries no colours, so they are read from the UI manager at each call; the
// factory can therefore be installed before that manager exists.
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

// Defaulted here because the header only forward-declares the store view, and unique_ptr needs the
// complete type to delete it.
CombatCostView::~CombatCostView() = default;

void CombatCostView::Install()
{
    Core::Singleton<Combat::Presentation::ICombatCostViewFactory>::Set(std::make_shared<CombatCostViews>());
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
