#pragma once
// Reads a hero's busy status: whether the hero is busy, how long is left and how far the busy period has run.
// Pure functions of the record and the caller's server-corrected clock (UTC milliseconds); any thread.

#include "protocol/inventory/PlayerCharacter.msg.h"

#include <cstdint>
#include <string_view>

namespace Ruvadi::Protos::Inventory
{

// The id under which the player's own avatar stands in hero lists; it never has a hero record.
inline constexpr std::string_view kPlayerAvatarId = "PlayerAvatar";

// The status to show for a hero: the record's own, or an empty status (available) for the player's avatar, for
// a hero without a record and for a record without a status.
[[nodiscard]] const AvailabilityStatus& AvailabilityOf(std::string_view heroId, const PlayerCharacter* record);

// Busy exactly while a reason is set; the instants alone never make a hero busy.
[[nodiscard]] bool IsBusy(const AvailabilityStatus& status) noexcept;

// Seconds until the busy period ends, never below 0.
[[nodiscard]] double BusySecondsLeft(const AvailabilityStatus& status, std::int64_t nowMs) noexcept;

// Share of the busy period already run, from 0 to 1; 0 when the period has no length.
[[nodiscard]] double BusyProgress(const AvailabilityStatus& status, std::int64_t nowMs) noexcept;

// The hero information screen counts the period as over once at most 999 ms are left.
[[nodiscard]] bool IsBusyPeriodOver(const AvailabilityStatus& status, std::int64_t nowMs) noexcept;

// The upgrade slot at slotIdx of a hero (from 0), or null when the record has no slot there. The index comes
// from the server (UpgradeCraftingAvailability.SlotIdx), so it is checked, never trusted.
[[nodiscard]] const UpgradeSlot* UpgradeSlotAt(const PlayerCharacter& record, std::int32_t slotIdx) noexcept;

} // namespace Ruvadi::Protos::Inventory
