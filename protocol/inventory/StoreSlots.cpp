/*
 * Works out what a store slot may still sell and finds the records behind a purchase. A limit from
 * OfferPurchaseLimit feeds the unit checks, where 0 stands for no limit. FindPurchasedSlot returns
 * pointers into the record, valid only while its lists stay unchanged.
 */
#include "protocol/inventory/StoreSlots.h"

#include <algorithm>

namespace Ruvadi::Protos::Inventory
{

std::uint32_t OfferPurchaseLimit(const PlayerStoreSlot& slot,
                                 const Ruvadi::Protos::Gmt::RuvadiStoreItemPoolProto* pool) noexcept
{
    if (pool == nullptr)
    {
        return 0;
    }
    for (const auto& entry : pool->PoolItemEntries)
    {
        if (entry.RefPsipipItem == slot.RefPsipipItem)
        {
            return entry.PurchaseLimit;
        }
    }
    return 0;
}

std::int64_t UnitsLeft(std::uint32_t limit, std::uint32_t purchaseCount) noexcept
{
    // Widened before subtracting: limit 3 with 5 purchases gives -2, then 0, where 32-bit unsigned
    // arithmetic would wrap to 4294967294.
    return std::max<std::int64_t>(0, static_cast<std::int64_t>(limit) - static_cast<std::int64_t>(purchaseCount));
}

bool IsSoldOut(std::uint32_t limit, std::uint32_t purchaseCount) noexcept
{
    // UnitsLeft is 0 for limit 0 too, so the limit test keeps unlimited offers from reading as
    // sold out.
    return limit != 0 && UnitsLeft(limit, purchaseCount) == 0;
}

bool ShowsUnitsLeft(std::uint32_t limit, std::uint32_t purchaseCount) noexcept
{
    return UnitsLeft(limit, purchaseCount) > 1;
}

bool IsLocationExpired(const PlayerSlotLocation& location, bool templateHasInterval, std::int64_t nowMs) noexcept
{
    // A ResetTime equal to nowMs already counts as expired.
    return templateHasInterval && location.IntervalTracker->ResetTime <= nowMs;
}

bool HasRenewalCountdown(const PlayerSlotLocation& location) noexcept
{
    return location.IntervalTracker.HasValue();
}

PurchasedSlot FindPurchasedSlot(const PlayerStoreSlots& record, std::string_view locationId,
                                std::string_view slotId) noexcept
{
    PurchasedSlot found;
    // Runs to the end on purpose of the rule that the last duplicate wins; stopping at a match
    // would pick the first. Slots are then searched in that location only.
    for (const PlayerSlotLocation& location : record.SlotLocations)
    {
        if (location.RefPslpLocation == locationId)
        {
            found.Location = &location;
        }
    }
    if (found.Location == nullptr)
    {
        return found;
    }
    for (const PlayerStoreSlot& slot : found.Location->Slots)
    {
        if (slot.RefPsspSlot == slotId)
        {
            found.Slot = &slot;
        }
    }
    return found;
}

} // namespace Ruvadi::Protos::Inventory
