#pragma once
// One campaign mission at one difficulty: the campaign id (the template id without its leading "CA_"), the chapter
// and mission positions and the difficulty index (Normal 0, Hard 1). An immutable value; any thread.
//
//     const CampaignReference current("Story", 0, 1, 0);
//     campaigns.IsCampaignMissionComplete(current.CampaignId(), current.ChapterIndex(), current.MissionIndex(),
//                                         current.DifficultyIndex());

#include <string>
#include <utility>

namespace Ruvadi::Progression
{

class CampaignReference
{
public:
    CampaignReference(std::string campaignId, int chapterIndex, int missionIndex, int difficultyIndex)
        : m_campaignId(std::move(campaignId)), m_chapterIndex(chapterIndex), m_missionIndex(missionIndex),
          m_difficultyIndex(difficultyIndex)
    {
    }

    [[nodiscard]] const std::string& CampaignId() const { return m_campaignId; }
    [[nodiscard]] int ChapterIndex() const { return m_chapterIndex; }
    [[nodiscard]] int MissionIndex() const { return m_missionIndex; }
    [[nodiscard]] int DifficultyIndex() const { return m_difficultyIndex; }

    friend bool operator==(const CampaignReference&, const CampaignReference&) = default;

private:
    std::string m_campaignId;
    int m_chapterIndex;
    int m_missionIndex;
    int m_difficultyIndex;
};

} // namespace Ruvadi::Progression
