/*
 * Ranks daily slots by sorting indices over precomputed keys, so the keys themselves stay where
 * they are, and decides from a reset interval whether its count-down needs days.
 */
#include "progression/missions/DailyMissionSort.h"

#include <algorithm>
#include <numeric>

namespace Ruvadi::Progression::Missions
{

bool DailySlotBefore(const DailySlotSortKey& a, const DailySlotSortKey& b) noexcept
{
    if (a.Available != b.Available)
        return a.Available;
    if (a.CompleteAll != b.CompleteAll)
        return !a.CompleteAll;
    if (a.HasTracker != b.HasTracker)
        return a.HasTracker;
    // Both sides have the same HasTracker here, so testing one is enough; without trackers the
    // times are skipped.
    if (a.HasTracker && a.ResetTime != b.ResetTime)
        return a.ResetTime < b.ResetTime;
    return a.DisplayOrder < b.DisplayOrder;
}

std::vector<std::size_t> SortedDailySlotOrder(const std::vector<DailySlotSortKey>& keys)
{
    std::vector<std::size_t> order(keys.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // With display orders 3, 1, 2 and all else equal, the result is 1, 2, 0.
    std::stable_sort(order.begin(), order.end(),
                     [&keys](std::size_t a, std::size_t b) { return DailySlotBefore(keys[a], keys[b]); });
    return order;
}

bool ResetCountdownShowsDays(const Protos::Common::ResetIntervalProto& interval) noexcept
{
    using Interval = Protos::Common::ResetIntervalProto_Interval;
    switch (interval.ResetInterval)
    {
    case Interval::INTERVAL_DAILY:
        // An ordinal of 1 gives false, 2 gives true.
        return interval.Ordinal > 1;
    case Interval::INTERVAL_WEEKLY:
    case Interval::INTERVAL_MONTHLY:
    case Interval::INTERVAL_YEARLY:
        return true;
    default:
        // Minutes, hours, none, and a value this client does not know.
        return false;
    }
}

} // namespace Ruvadi::Progression::Missions
