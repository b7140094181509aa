/*
 * Derives the collectable key count and the wait for the next key from one tracker. Both readers
 * pass the same null and case check before they touch the time tracker.
 */
#include "protocol/inventory/AllowanceKeys.h"

namespace Ruvadi::Protos::Inventory
{
namespace
{

bool HasTimeTracker(const AllowanceTracker* tracker) noexcept
{
    return tracker != nullptr &&
           tracker->TrackingTypeCase() == AllowanceTracker::TrackingTypeOneofCase::AllowanceTimeTracker;
}

} // namespace

std::int64_t KeysAvailable(const AllowanceTracker* tracker) noexcept
{
    if (!HasTimeTracker(tracker))
    {
        return 0;
    }
    std::int64_t keys = 0;
    for (const auto& item : tracker->AllowanceTimeTracker().ReadyToCollectAllowanceFromTime)
    {
        keys += item.Quantity;
    }
    return keys;
}

std::int64_t MillisToNextKey(const AllowanceTracker* tracker, std::int64_t nowMs) noexcept
{
    if (!HasTimeTracker(tracker))
    {
        return 0;
    }
    const auto& interval = tracker->AllowanceTimeTracker().AllowanceFromTimeIntervalTracker;
    // Presence is tested before the interval is read. ResetTime 5000 gives 800 at 4200 and 0 from
    // 5000 on.
    if (!interval.HasValue() || interval->ResetTime <= nowMs)
    {
        return 0;
    }
    return interval->ResetTime - nowMs;
}

} // namespace Ruvadi::Protos::Inventory
