/*
 * Turns a cost and the player's holdings into what one line shows. The constructor and SetCost
 * both end in UpdateUI, which takes the answer and the held quantity from CanAfford and derives
 * colour, veil and text from them. The inventory is looked up at that moment and no quantity is
 * kept, so a later change in holdings shows after the next UpdateUI.
 */
#include "avatar/ui/CostItemSubController.h"

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "protocol/inventory/PlayerVaultItem.msg.h"
#include "state/api/IInventoryManager.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/screens/api/ISharedScreenParts.h"

#include <algorithm>
#include <utility>

namespace Ruvadi::Avatar::UI
{

namespace F = Ruvadi::UI::Framework;

const Core::LogGroup& CostItemSubController::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("ui.cost_item", Core::LogLevel::Error);
    return s_log;
}

CostItemSubController::CostItemSubController(std::string id, const std::string& parentControllerId,
                                             std::optional<Protos::Gmt::CostItem> costItem)
    : BaseSubController(std::move(id)), m_costItem(std::move(costItem)),
      m_costIcon(F::MakeElement<F::ImageElement>(ElementId("cost_icon"), parentControllerId, std::string(), 1.0F)),
      m_iconVeil(F::MakeElement<F::ImageElement>(ElementId("icon_veil"), parentControllerId, std::string(), 1.0F)),
      _costText(F::MakeElement<F::TextElement>(ElementId("cost_text"), parentControllerId, std::string())),
      m_costRect(F::MakeElement<F::RectElement>(ElementId("cost_rect"), parentControllerId, true))
{
    // Runs once the elements exist, as UpdateUI writes to them unchecked.
    UpdateUI();
}

void CostItemSubController::SetCost(Protos::Gmt::CostItem costItem)
{
    m_costItem = std::move(costItem);
    UpdateUI();
}

// Sets owned on every path, also when the answer is false. A count of 0 or less is met with
// nothing held.
bool CostItemSubController::CanAfford(const Protos::Gmt::CostItem& costItem, std::int32_t& owned)
{
    owned = 0;
    const auto* inventory = Core::Singleton<State::IInventoryManager>::Get(); // before boot: nothing is held
    if (inventory != nullptr)
        if (const auto* held = inventory->Get<Protos::Inventory::PlayerVaultItem>(costItem.RefViItem))
            owned = held->Quantity;
    return owned >= costItem.Count;
}

void CostItemSubController::UpdateUI()
{
    if (!m_costItem)
    {
        Log().Error("Error: trying to display an invalid cost");
        return;
    }
    const auto* parts = Core::Singleton<Ruvadi::UI::Screens::ISharedScreenParts>::Get(); // absent: no icon to name
    // Without the screen parts the bare item reference serves as the image path.
    m_costIcon->SetImagePath(
        parts != nullptr ? parts->GetRewardImagePath(m_costItem->RefViItem) : m_costItem->RefViItem, {});
    std::int32_t owned = 0;
    const bool affordable = CanAfford(*m_costItem, owned);
    _costText->SetColor(affordable ? Engine::Color::White() : Engine::Color::Red());
    m_iconVeil->SetActive(!affordable);
    // A negative count (bad content) reads 0, as no holding can fall short of it.
    const std::int32_t count = std::max(m_costItem->Count, 0);
    // std::clamp needs its upper bound at or above 0, which the floored count ensures: 9 held of 3
    // reads "3 / 3", 2 held of -4 reads "0 / 0".
    _costText->SetText(std::to_string(std::clamp(owned, 0, count)) + " / " + std::to_string(count), {});
}

} // namespace Ruvadi::Avatar::UI
