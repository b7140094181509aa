/*
 * Turns a purchase count, a pool entry and a cost box into a slot's display state, and that state
 * into a one-line label. Of picks a single price marker, which DescribeStoreSlot then turns into
 * text, so both need to be given the same cost box.
 */
#include "economy/store/StoreSlotState.h"

#include "protocol/gmt/CostBoxGmt.msg.h"
#include "protocol/inventory/PlayerStoreSlots.msg.h"
#include "protocol/inventory/StoreSlots.h"

namespace Ruvadi::Economy::Store
{

StoreSlotState StoreSlotState::Of(std::uint32_t purchaseCount, const std::optional<PoolItemEntry>& entry,
                                  const Protos::Gmt::CostBoxProto* costBox)
{
    StoreSlotState state;
    state.Limit = entry ? entry->PurchaseLimit : 0;
    state.Remaining = static_cast<std::uint32_t>(Protos::Inventory::UnitsLeft(state.Limit, purchaseCount));
    state.SoldOut = Protos::Inventory::IsSoldOut(state.Limit, purchaseCount);
    state.ShowAvailability = Protos::Inventory::ShowsUnitsLeft(state.Limit, purchaseCount);
    // The order sets the priority. A used-up limit wins over everything, so a slot with limit 1
    // and 1 purchase is SoldOut even if its cost box is empty or absent. The null test must
    // precede Items.empty(), which dereferences the box.
    if (state.SoldOut)
        state.Marker = Price::SoldOut;
    else if (costBox == nullptr)
        state.Marker = Price::Out;
    else if (costBox->Items.empty())
        state.Marker = Price::Free;
    else
        state.Marker = Price::Cost;
    return state;
}

std::string DescribeStoreSlot(const Protos::Inventory::PlayerStoreSlot& slot, const StoreSlotState& state,
                              const Protos::Gmt::CostBoxProto* costBox)
{
    std::string price;
    switch (state.Marker)
    {
    case StoreSlotState::Price::Free:
        price = "FREE";
        break;
    case StoreSlotState::Price::SoldOut:
        price = "SOLD_OUT";
        break;
    case StoreSlotState::Price::Out:
        price = "OUT";
        break;
    case StoreSlotState::Price::Cost:
        // Dereferences costBox unchecked: Of yields Cost only for a box that is present and has
        // items. Items of 50 Credits and 2 Gems give "50 Credits+2 Gems", the plus being added
        // only once price holds text.
        for (const auto& item : costBox->Items)
        {
            if (!price.empty())
                price += "+";
            price += std::to_string(item.Count);
            price += ' ';
            price += item.RefViItem;
        }
        break;
    }
    std::string label = slot.RefPsspSlot;
    label += ' ';
    label += slot.RefPsipipItem;
    label += ' ';
    label += price;
    label += ' ';
    label += state.Limit == 0 ? std::string("-") : std::to_string(state.Remaining);
    return label;
}

} // namespace Ruvadi::Economy::Store
