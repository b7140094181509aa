#pragma once
// What a store slot shows, worked out from its purchase count, its pool entry's limit and its cost box alone: the
// remaining purchases, sold out or not, and which price marker stands in place of the cost view. The slot view draws
// from it and the road prints its label, so both say the same. Pure; any thread.
//
//     const StoreSlotState state = StoreSlotState::Of(slot.PurchaseCount, entry, costBox);
//     if (state.SoldOut) ShowOverride("Store.LOCS_ID_SOLD_OUT");

#include "economy/store/StoreHelper.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Ruvadi::Protos::Gmt
{
class CostBoxProto;
}
namespace Ruvadi::Protos::Inventory
{
class PlayerStoreSlot;
}

namespace Ruvadi::Economy::Store
{

struct StoreSlotState
{
    enum class Price
    {
        Cost,    // the cost view shows the cost box's items
        Free,    // an empty cost box: "Store.LOCS_ID_FREE"
        SoldOut, // "Store.LOCS_ID_SOLD_OUT"
        Out,     // no cost box could be read: "OUT", never buyable
    };

    std::uint32_t Limit = 0;     // 0: no limit
    std::uint32_t Remaining = 0; // limit less the purchases, never below 0 (0 without a limit too)
    bool SoldOut = false;        // a limit that the purchases have reached
    bool ShowAvailability = false;
    Price Marker = Price::Out;

    [[nodiscard]] static StoreSlotState Of(std::uint32_t purchaseCount, const std::optional<PoolItemEntry>& entry,
                                           const Protos::Gmt::CostBoxProto* costBox);
};

// "{slot} {item} {price} {remaining}": the slot template id, the store item id, the price ("50 Credits", several
// items joined by "+", or FREE, SOLD_OUT, OUT) and the purchases left ("-" without a limit).
[[nodiscard]] std::string DescribeStoreSlot(const Protos::Inventory::PlayerStoreSlot& slot, const StoreSlotState& state,
                                            const Protos::Gmt::CostBoxProto* costBox);

} // namespace Ruvadi::Economy::Store
