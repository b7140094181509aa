#pragma once
// The mission being played or last completed, as the campaign manager and its mission flow share it: the campaign,
// chapter, mission and difficulty positions, the mission's template and the trigger cinematics of the encounter node
// that runs. The campaign manager owns the one record; the mission flow writes it as nodes start and complete. A
// value; main thread only.

#include "protocol/world/CampaignMission.msg.h"

#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Progression::Campaign
{

struct ActiveCampaignData
{
    // The trigger cinematics of the running encounter node; none while no encounter node runs.
    std::optional<std::vector<Protos::Gmt::CampaignCinematicTriggerData>> TriggerData;
    std::string CampaignId;
    int ChapterIdx = 0;
    int MissionIdx = 0;
    int DifficultyIdx = 0;
    std::optional<Protos::Gmt::CampaignMissionProto> MissionProto;
};

} // namespace Ruvadi::Progression::Campaign
