/*
 * Answers campaign queries by scanning a fixed list of rows, front to back, with no index. A
 * caller first turns a campaign and mission name into chapter and mission indices, then passes
 * those with a difficulty to the state queries, which share one private lookup. No match is an
 * ordinary answer: nullopt, false or a default progress.
 */
#pragma once
// A campaign manager answered from a table of missions, for tests and tools until the campaigns land: each row
// names a campaign's mission, where it stands and its state at one difficulty. A value; main thread.
//
//     TableCampaignManager campaigns({{"Story", "M1", 0, 2, 0, true, false, true}});

#include "progression/api/ICampaignManager.h"

#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Progression
{

class TableCampaignManager final : public ICampaignManager
{
public:
    // One mission at one difficulty. The rows are filled by position, so swapping two fields of
    // the same type changes existing tables without a compile error.
    struct Row
    {
        std::string Campaign;
        std::string Mission;
        int ChapterIndex = 0;
        int MissionIndex = 0;
        int DifficultyIndex = 0;
        bool Available = false;
        bool Activated = false;
        bool Complete = false;
    };

    TableCampaignManager() = default;
    explicit TableCampaignManager(std::vector<Row> rows) : m_rows(std::move(rows)) {}

    // Difficulty plays no part here and the first matching row wins, so rows for one mission at
    // several difficulties must carry the same indices. With the row above, "Story" and "M1" give
    // {0, 2}.
    [[nodiscard]] std::optional<MissionIndex>
    GetCampaignDataFromCampaignAndMission(std::string_view campaignId, std::string_view missionId) const override
    {
        for (const auto& row : m_rows)
            if (row.Campaign == campaignId && row.Mission == missionId)
                return MissionIndex{row.ChapterIndex, row.MissionIndex};
        return std::nullopt;
    }
    [[nodiscard]] bool IsCampaignMissionAvailable(std::string_view campaignId, int chapterIdx, int missionIdx,
                                                  int difficultyIdx) const override
    {
        const auto* row = Find(campaignId, chapterIdx, missionIdx, difficultyIdx);
        return row != nullptr && row->Available;
    }
    [[nodiscard]] Protos::Inventory::MissionProgress GetCampaignMissionProgress(std::string_view campaignId,
                                                                                int chapterIdx, int missionIdx,
                                                                                int difficultyIdx) const override
    {
        Protos::Inventory::MissionProgress progress;
        // Without a row the Id is left as constructed. Complete is not copied into the progress;
        // only IsCampaignMissionComplete reports it.
        if (const auto* row = Find(campaignId, chapterIdx, missionIdx, difficultyIdx))
        {
            progress.Id = row->Mission;
            progress.Activated = row->Activated;
        }
        return progress;
    }
    [[nodiscard]] bool IsCampaignMissionComplete(std::string_view campaignId, int chapterIdx, int missionIdx,
                                                 int difficultyIdx) const override
    {
        const auto* row = Find(campaignId, chapterIdx, missionIdx, difficultyIdx);
        return row != nullptr && row->Complete;
    }

private:
    // All four keys must match: ("Story", 0, 2, 0) finds the example row, difficulty 1 gives null.
    // The pointer refers into m_rows, and of duplicates only the first is seen.
    [[nodiscard]] const Row* Find(std::string_view campaignId, int chapterIdx, int missionIdx, int difficultyIdx) const
    {
        for (const auto& row : m_rows)
            if (row.Campaign == campaignId && row.ChapterIndex == chapterIdx && row.MissionIndex == missionIdx &&
                row.DifficultyIndex == difficultyIdx)
                return &row;
        return nullptr;
    }

    std::vector<Row> m_rows;
};

} // namespace Ruvadi::Progression
