#pragma once
// The order of the daily mission list and the reading of a slot's reset cadence. Each slot's keys are worked out
// once, before sorting (the availability condition is evaluated once per slot, never inside the comparison), so the
// comparison is a strict weak ordering however the conditions answer. First difference wins: an available slot
// before an unavailable one; an ordinary slot before the complete-all slot; a slot with an interval tracker before
// one without (of the same availability and kind); the earlier reset time; the smaller display order. Slots equal in
// every key keep the order they came in. Pure functions; any thread.
//
//     std::vector<DailySlotSortKey> keys = ...;            // one per slot, in record order
//     const auto order = SortedDailySlotOrder(keys);        // indices into keys, first row first

#include "protocol/core/ResetInterval.msg.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Ruvadi::Progression::Missions
{

struct DailySlotSortKey
{
    bool Available = false;
    bool CompleteAll = false;   // the template's CheckAllMissionsCompleted
    bool HasTracker = false;    // the record carries an IntervalTracker
    std::int64_t ResetTime = 0; // Unix milliseconds; read only with a tracker
    std::int32_t DisplayOrder = 0;
};

// True when a sorts strictly before b.
[[nodiscard]] bool DailySlotBefore(const DailySlotSortKey& a, const DailySlotSortKey& b) noexcept;

// The indices of keys in list order (a stable sort by DailySlotBefore).
[[nodiscard]] std::vector<std::size_t> SortedDailySlotOrder(const std::vector<DailySlotSortKey>& keys);

// Whether a slot's reset count-down shows days: weekly or longer, or daily with an ordinal above 1.
[[nodiscard]] bool ResetCountdownShowsDays(const Protos::Common::ResetIntervalProto& interval) noexcept;

} // namespace Ruvadi::Progression::Missions
