#pragma once
// Reads a daily-mission slot record: whether it counts down to a reset, the all-missions progress, and what a
// tap on the slot does. Pure functions; any thread.

#include "protocol/inventory/AwayMissionStatus.msg.h"
#include "protocol/inventory/DailyMissionSlotStatus.msg.h"

#include <cstdint>
#include <string>

namespace Ruvadi::Protos::Inventory
{

// A slot shows a countdown (and sets a reset timer) only with an interval tracker whose ResetTime is above 0.
[[nodiscard]] bool HasResetCountdown(const DailyMissionSlotStatusProto& slot) noexcept;

// The all-missions slot resolves once the completed count has reached the total.
[[nodiscard]] bool
AreAllMissionsComplete(const DailyMissionSlotStatusProto::Types::AllMissionCompleteMissionData& data) noexcept;

// "completed/total", as the slot shows it.
[[nodiscard]] std::string
AllMissionsProgressText(const DailyMissionSlotStatusProto::Types::AllMissionCompleteMissionData& data);

enum class DailySlotTap
{
    Nothing,
    OpenAwayMissionDetails, // then the start call
    Resolve,
};

// What a tap on a slot does, in this order: a slot waiting for its reset does nothing; an away mission opens its
// details while not started, does nothing while out and resolves once finished (nothing without its record); a
// quest resolves when questComplete; the all-missions slot resolves when complete; an empty slot does nothing.
[[nodiscard]] DailySlotTap DailySlotTapAction(const DailyMissionSlotStatusProto& slot,
                                              const AwayMissionStatusProto* awayMission, bool questComplete,
                                              std::int64_t nowMs) noexcept;

} // namespace Ruvadi::Protos::Inventory
