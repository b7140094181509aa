// Arbitrary bytes as a player's store slots record, with the first two bytes choosing the pool entry's purchase
// limit and the cost box's shape: every slot's display state and label is worked out, and holds its rules (never
// more remaining than the limit, sold out only with a limit reached, a label that starts with the slot's id), never
// a crash. A record that does not parse is refused.

#include "economy/store/StoreSlotState.h"
#include "protocol/gmt/CostBoxGmt.msg.h"
#include "protocol/inventory/PlayerStoreSlots.msg.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Ruvadi;
    if (size < 2)
        return 0;
    std::optional<Economy::Store::PoolItemEntry> entry;
    if (data[0] != 0)
    {
        entry.emplace();
        entry->PurchaseLimit = data[0] == 0xFF ? 0xFFFFFFFFU : data[0] - 1U;
    }
    std::optional<Protos::Gmt::CostBoxProto> cost;
    if (data[1] != 0)
    {
        cost.emplace();
        for (int i = 1; i < data[1] % 5; ++i)
        {
            auto& item = cost->Items.emplace_back();
            item.RefViItem = "Credits";
            item.Count = (data[1] & 0x80) != 0 ? -i : i * 0x7FFFFFF;
        }
    }
    const auto record = Protos::Inventory::PlayerStoreSlots::ParseFrom(
        std::string_view(reinterpret_cast<const char*>(data + 2), size - 2));
    if (!record)
        return 0;
    for (const auto& location : record->SlotLocations)
        for (const auto& slot : location.Slots)
        {
            const auto state = Economy::Store::StoreSlotState::Of(slot.PurchaseCount, entry, cost ? &*cost : nullptr);
            if (state.Remaining > state.Limit || (state.SoldOut && (state.Limit == 0 || state.Remaining != 0)))
                __builtin_trap();
            const auto label = Economy::Store::DescribeStoreSlot(slot, state, cost ? &*cost : nullptr);
            if (label.compare(0, slot.RefPsspSlot.size(), slot.RefPsspSlot) != 0)
                __builtin_trap();
        }
    return 0;
}
