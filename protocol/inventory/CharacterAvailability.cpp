#include "protocol/inventory/CharacterAvailability.h"

#include <algorithm>

namespace Ruvadi::Protos::Inventory
{
namespace
{

constexpr std::int64_t kOverThresholdMs = 999;

// expiry - now in milliseconds, saturated to the int64 range (expiry is unsigned on the wire).
std::int64_t MillisUntil(std::uint64_t expiry, std::int64_t nowMs) noexcept
{
    if (nowMs < 0)
    {
        const std::uint64_t span = expiry + static_cast<std::uint64_t>(-(nowMs + 1)) + 1;
        return span > static_cast<std::uint64_t>(INT64_MAX) ? INT64_MAX : static_cast<std::int64_t>(span);
    }
    const auto now = static_cast<std::uint64_t>(nowMs);
    if (expiry >= now)
    {
        const std::uint64_t span = expiry - now;
        return span > static_cast<std::uint64_t>(INT64_MAX) ? INT64_MAX : static_cast<std::int64_t>(span);
    }
    const std::uint64_t span = now - expiry;
    return span > static_cast<std::uint64_t>(INT64_MAX) ? INT64_MIN : -static_cast<std::int64_t>(span);
}

} // namespace

const AvailabilityStatus& AvailabilityOf(std::string_view heroId, const PlayerCharacter* record)
{
    if (heroId == kPlayerAvatarId || record == nullptr)
    {
        return Ruvadi::Protocol::DefaultInstance<AvailabilityStatus>();
    }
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
    if (status.Expiry <= status.Start)
    {
        return 0.0;
    }
    const double total = static_cast<double>(status.Expiry - status.Start) / 1000.0;
    const double left = BusySecondsLeft(status, nowMs);
    return std::clamp((total - left) / total, 0.0, 1.0);
}

bool IsBusyPeriodOver(const AvailabilityStatus& status, std::int64_t nowMs) noexcept
{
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
