#pragma once
// Reads the free-key allowance: the keys ready to collect and the time to the next key. Pure functions of the
// tracker record and the caller's server-corrected clock (UTC milliseconds); any thread.

#include "protocol/inventory/AllowanceTracker.msg.h"

#include <cstdint>
#include <string_view>

namespace Ruvadi::Protos::Inventory
{

// The Id of the time allowance of free keys.
inline constexpr std::string_view kFreeKeysTrackerId = "FreeKeysTimeConfig";

// The sum of the quantities ready to collect in the time tracker; 0 without record or time tracker. Summed in
// 64 bits, so no number of server entries overflows it.
[[nodiscard]] std::int64_t KeysAvailable(const AllowanceTracker* tracker) noexcept;

// Milliseconds until the time tracker's next accrual; 0 without record, time tracker or interval tracker, and 0
// once the accrual is due.
[[nodiscard]] std::int64_t MillisToNextKey(const AllowanceTracker* tracker, std::int64_t nowMs) noexcept;

} // namespace Ruvadi::Protos::Inventory
