/*
 * Splits and builds away-mission ids and derives a mission's state from its expiry and the
 * caller's clock.
 */
#include "protocol/inventory/AwayMissionIds.h"

namespace Ruvadi::Protos::Inventory
{

std::optional<AwayMissionIdParts> SplitAwayMissionId(std::string_view id) noexcept
{
    const std::size_t dot = id.find('.');
    if (dot == std::string_view::npos || id.find('.', dot + 1) != std::string_view::npos)
    {
        return std::nullopt;
    }
    // Both parts are views into id, so its characters must outlive them. Either part may be empty:
    // ".A" gives an empty Source.
    return AwayMissionIdParts{id.substr(0, dot), id.substr(dot + 1)};
}

std::string DailyAwayMissionId(std::string_view slotId, std::string_view pickedAwayMission)
{
    std::string id;
    id.reserve(kDailyMissionSourcePrefix.size() + slotId.size() + 1 + pickedAwayMission.size());
    id.append(kDailyMissionSourcePrefix).append(slotId).append(".").append(pickedAwayMission);
    return id;
}

bool IsDailyMissionAwayMission(std::string_view id) noexcept
{
    // Without a full stop, find returns npos and substr keeps the whole id.
    const std::string_view source = id.substr(0, id.find('.'));
    return source.starts_with(kDailyMissionSourcePrefix);
}

AwayMissionState AwayMissionStateOf(const AwayMissionStatusProto& record, std::int64_t nowMs) noexcept
{
    if (record.ExpireTime == 0)
    {
        return AwayMissionState::NotStarted;
    }
    // The sign test keeps a negative clock from wrapping to a large unsigned value and reading as
    // Finished.
    if (nowMs >= 0 && static_cast<std::uint64_t>(nowMs) >= record.ExpireTime)
    {
        return AwayMissionState::Finished;
    }
    return AwayMissionState::Running;
}

} // namespace Ruvadi::Protos::Inventory
