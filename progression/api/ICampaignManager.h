#pragma once
// The campaigns' missions as the conditions ask about them: where a mission stands in its campaign, and whether it
// is available, activated or complete at a difficulty. Installed as Singleton<ICampaignManager> once the campaigns
// land; until then a condition on a campaign finds no mission. Main thread only.

#include "protocol/inventory/PlayerCampaign.msg.h"

#include <optional>
#include <string_view>

namespace Ruvadi::Progression
{

class ICampaignManager
{
public:
    // A mission's place in its campaign.
    struct MissionIndex
    {
        int ChapterIndex = 0;
        int MissionIndex = 0;
    };

    virtual ~ICampaignManager() = default;

    // The chapter and mission indices of missionId within campaignId; nothing when the campaign has no such mission.
    [[nodiscard]] virtual std::optional<MissionIndex>
    GetCampaignDataFromCampaignAndMission(std::string_view campaignId, std::string_view missionId) const = 0;
    [[nodiscard]] virtual bool IsCampaignMissionAvailable(std::string_view campaignId, int chapterIdx, int missionIdx,
                                                          int difficultyIdx) const = 0;
    // The mission's progress record (an empty one when the player has none).
    [[nodiscard]] virtual Protos::Inventory::MissionProgress GetCampaignMissionProgress(std::string_view campaignId,
                                                                                        int chapterIdx, int missionIdx,
                                                                                        int difficultyIdx) const = 0;
    [[nodiscard]] virtual bool IsCampaignMissionComplete(std::string_view campaignId, int chapterIdx, int missionIdx,
                                                         int difficultyIdx) const = 0;
};

} // namespace Ruvadi::Progression
