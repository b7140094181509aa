/*
 * Picks the status that applies to a hero and turns its Start and Expiry into remaining time,
 * progress and an end test. The timing functions share one saturating subtraction, because the
 * record's instants are unsigned while the clock is signed. They do not look at the reason, so
 * whether the hero is busy at all is a separate question.
 */
#include "protocol/inventory/CharacterAvailability.h"

#include <algorithm>
#include <limits>

namespace Ruvadi::Protos::Inventory
{
namespace
{

constexpr std::int64_t kOverThresholdMs = 999;
constexpr std::uint64_t kInt64Max = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());

// expiry - now in milliseconds, saturated to the int64 range: expiry is unsigned on the wire and may lie
// anywhere in it, so neither operand is converted to the other's type unchecked.
std::int64_t MillisUntil(std::uint64_t expiry, std::int64_t nowMs) noexcept
{
    if (nowMs < 0)
    {
        // expiry + |nowMs|, without negating INT64_MIN.
        const std::uint64_t magnitude = static_cast<std::uint64_t>(-(nowMs + 1)) + 1;
        // The first test guards the second: with expiry above kInt64Max the subtraction would
        // wrap. For nowMs -5 the magnitude is 5, so expiry 10 gives 15.
        const bool overflows = expiry > kInt64Max || magnitude > kInt64Max - expiry;
        return overflows ? std::numeric_limits<std::int64_t>::max() : static_cast<std::int64_t>(expiry + magnitude);
    }
    const auto now = static_cast<std::uint64_t>(nowMs);
    if (expiry >= now)
    {
        const std::uint64_t span = expiry - now;
        return span > kInt64Max ? std::numeric_limits<std::int64_t>::max() : static_cast<std::int64_t>(span);
    }
    return -static_cast<std::int64_t>(now - expiry); // now - expiry <= now <= INT64_MAX
}

} // namespace

const AvailabilityStatus& AvailabilityOf(std::string_view heroId, const PlayerCharacter* record)
{
    if (heroId == kPlayerAvatarId || record == nullptr)
    {
        return Ruvadi::Protocol::DefaultInstance<AvailabilityStatus>();
    }
    // The reference may point into record, so it must not be kept longer than the record.
    return record->AvailabilityStatus.Get();
}

bool IsBusy(const AvailabilityStatus& status) noexcept
{
    return status.ReasonCase() != AvailabilityStatus::ReasonOneofCase::None;
}

double BusySecondsLeft(const AvailabilityStatus& status, std::int64_t nowMs) noexcept
{
    return std::max<double>(0.0, static_cast<double>(MillisUntil(status.Expiry, nowMs)) / 1000.0);
}

double BusyProgress(const AvailabilityStatus& status, std::int64_t nowMs) noexcept
{
    // Unsigned subtraction would wrap if Expiry came before Start, and equal instants would divide
    // by zero below.
    if (status.Expiry <= status.Start)
    {
        return 0.0;
    }
    const double total = static_cast<double>(status.Expiry - status.Start) / 1000.0;
    const double left = BusySecondsLeft(status, nowMs);
    // Start 10000, Expiry 30000 and now 15000 give total 20, left 15 and progress 0.25. Before
    // Start, left exceeds total and the negative share is clamped to 0.
    return std::clamp((total - left) / total, 0.0, 1.0);
}

bool IsBusyPeriodOver(const AvailabilityStatus& status, std::int64_t nowMs) noexcept
{
    // Expiry 10999 at 10000 is over, 11000 is not; BusySecondsLeft can therefore still be positive
    // when this is true.
    return MillisUntil(status.Expiry, nowMs) <= kOverThresholdMs;
}

const UpgradeSlot* UpgradeSlotAt(const PlayerCharacter& record, std::int32_t slotIdx) noexcept
{
    if (slotIdx < 0 || static_cast<std::size_t>(slotIdx) >= record.UpgradeSlots.size())
    {
        return nullptr;
    }
    return &record.UpgradeSlots[static_cast<std::size_t>(slotIdx)];
}

} // namespace Ruvadi::Protos::Inventory
