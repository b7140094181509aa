/*
 * Maps a daily slot's state to the action of a tap, reading the slot's selected case together with
 * facts that the caller supplies: the away mission's record, the quest's completion and the
 * current time. Nothing is stored or changed here, so the caller carries out the returned action.
 */
#include "protocol/inventory/DailyMissionSlots.h"

#include "protocol/inventory/AwayMissionIds.h"

namespace Ruvadi::Protos::Inventory
{

bool HasResetCountdown(const DailyMissionSlotStatusProto& slot) noexcept
{
    return slot.IntervalTracker.HasValue() && slot.IntervalTracker->ResetTime > 0;
}

bool AreAllMissionsComplete(const DailyMissionSlotStatusProto::Types::AllMissionCompleteMissionData& data) noexcept
{
    // A count past the total still counts as complete, and so does a total of 0 with a count of 0.
    return data.AllMissionCompletedProgress >= data.TotalMission;
}

std::string AllMissionsProgressText(const DailyMissionSlotStatusProto::Types::AllMissionCompleteMissionData& data)
{
    return std::to_string(data.AllMissionCompletedProgress) + "/" + std::to_string(data.TotalMission);
}

DailySlotTap DailySlotTapAction(const DailyMissionSlotStatusProto& slot, const AwayMissionStatusProto* awayMission,
                                bool questComplete, std::int64_t nowMs) noexcept
{
    // Comes before the case switch, so even a finished away mission gives Nothing while its slot
    // waits.
    if (slot.WaitingForReset)
    {
        return DailySlotTap::Nothing;
    }
    using Case = DailyMissionSlotStatusProto::DataOneofCase;
    switch (slot.DataCase())
    {
    case Case::AwayMission:
        // The state is read from the caller's record, which is dereferenced below.
        if (awayMission == nullptr)
        {
            return DailySlotTap::Nothing;
        }
        switch (AwayMissionStateOf(*awayMission, nowMs))
        {
        case AwayMissionState::NotStarted:
            return DailySlotTap::OpenAwayMissionDetails;
        case AwayMissionState::Running:
            return DailySlotTap::Nothing;
        case AwayMissionState::Finished:
            return DailySlotTap::Resolve;
        }
        // Reached only for a state value outside the three named ones.
        return DailySlotTap::Nothing;
    case Case::Quest:
        return questComplete ? DailySlotTap::Resolve : DailySlotTap::Nothing;
    case Case::AllMissionCompleted:
        return AreAllMissionsComplete(slot.AllMissionCompleted()) ? DailySlotTap::Resolve : DailySlotTap::Nothing;
    case Case::None:
        break;
    }
    return DailySlotTap::Nothing;
}

} // namespace Ruvadi::Protos::Inventory
