#pragma once
// Away-mission record ids and states. An AwayMissionStatusProto's Id is a source, a full stop and the away
// mission's template name; the away mission of a daily-mission slot has the source "DailyMission_" followed by
// the slot's id. Pure functions; any thread.

#include "protocol/inventory/AwayMissionStatus.msg.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Ruvadi::Protos::Inventory
{

inline constexpr std::string_view kDailyMissionSourcePrefix = "DailyMission_";

struct AwayMissionIdParts
{
    std::string_view Source;
    std::string_view MissionName; // the away mission's template name
};

// The two parts of a record id, or nothing when the id does not hold exactly one full stop.
[[nodiscard]] std::optional<AwayMissionIdParts> SplitAwayMissionId(std::string_view id) noexcept;

// The record id of a daily-mission slot's away mission.
[[nodiscard]] std::string DailyAwayMissionId(std::string_view slotId, std::string_view pickedAwayMission);

// Whether a record belongs to a daily-mission slot (its source begins with "DailyMission_"); the away-mission
// list shows only the others. An id without a full stop is all source.
[[nodiscard]] bool IsDailyMissionAwayMission(std::string_view id) noexcept;

enum class AwayMissionState
{
    NotStarted, // no heroes sent: ExpireTime is 0
    Running,    // ExpireTime lies in the future
    Finished,   // the current time is at or past ExpireTime
};

[[nodiscard]] AwayMissionState AwayMissionStateOf(const AwayMissionStatusProto& record, std::int64_t nowMs) noexcept;

} // namespace Ruvadi::Protos::Inventory
