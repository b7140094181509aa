#pragma once
// Reads the player's store slot record: purchase limits and units left of a slot's offer, expiry of a
// location's offers and the slot that a purchase bought. Pure functions of the records; any thread.

#include "protocol/inventory/PlayerStoreSlots.msg.h"
#include "protocol/world/RuvadiStoreItemPool.msg.h"

#include <cstdint>
#include <string_view>

namespace Ruvadi::Protos::Inventory
{

// The Id of the player's store slot record, the only one the store reads.
inline constexpr std::string_view kPlayerStoreSlotsId = "PLAYER_STORE_SLOTS";

// The limit of the slot's offer: PurchaseLimit of the first entry of the slot's item pool that names the offer,
// 0 (no limit) without such an entry or without the pool.
[[nodiscard]] std::uint32_t OfferPurchaseLimit(const PlayerStoreSlot& slot,
                                               const Ruvadi::Protos::Gmt::RuvadiStoreItemPoolProto* pool) noexcept;

// The larger of 0 and limit minus purchaseCount.
[[nodiscard]] std::int64_t UnitsLeft(std::uint32_t limit, std::uint32_t purchaseCount) noexcept;

// Sold out: a limit is set and no unit is left.
[[nodiscard]] bool IsSoldOut(std::uint32_t limit, std::uint32_t purchaseCount) noexcept;

// The number of units left is shown only when it is above 1.
[[nodiscard]] bool ShowsUnitsLeft(std::uint32_t limit, std::uint32_t purchaseCount) noexcept;

// The offers of a location whose template has a renewal interval have expired when its ResetTime is not later
// than now (a missing tracker reads as ResetTime 0).
[[nodiscard]] bool IsLocationExpired(const PlayerSlotLocation& location, bool templateHasInterval,
                                     std::int64_t nowMs) noexcept;

// A location shows a countdown only with an interval tracker.
[[nodiscard]] bool HasRenewalCountdown(const PlayerSlotLocation& location) noexcept;

struct PurchasedSlot
{
    const PlayerSlotLocation* Location = nullptr; // null: no location of the purchase's id
    const PlayerStoreSlot* Slot = nullptr;        // null: that location has no slot of the purchase's id
};

// The last location whose RefPslpLocation is locationId and, within it, the last slot whose RefPsspSlot is slotId.
[[nodiscard]] PurchasedSlot FindPurchasedSlot(const PlayerStoreSlots& record, std::string_view locationId,
                                              std::string_view slotId) noexcept;

} // namespace Ruvadi::Protos::Inventory
