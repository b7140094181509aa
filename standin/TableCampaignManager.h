/*
 * Answers campaign questions by scanning a flat list of rows that is fixed at construction. The
 * constructor also derives a second table from the rows, with one entry per distinct campaign, and
 * campaign-level lookups use that while mission-level ones use the rows. Row order matters,
 * because the searches stop at the first match. The changeable state is the active campaign and
 * chapter plus an optional override of the tree rows, and only the mission tree query reads it.
 * Completion, availability and progress come straight from the flags in the rows, so nothing a
 * caller does through the manager advances a mission.
 */
#pragma once
// A campaign manager answered from a table of missions, the stand-in for the campaign manager in the samples and in
// tests that need campaign answers without templates: each row names a campaign's mission, where it stands and its
// state at one difficulty. It holds no templates, so template lookups answer none, and it talks to no server: the
// task claim and the intro cinematic run their failure action. A value; main thread.
//
//     TableCampaignManager campaigns({{"Story", "M1", 0, 2, 0, true, false, true}});
//
// Header-only, so that the tests of the folders before this one (the rules' world, the progression's screens) use it
// without linking the stand-ins' library.

#include "progression/api/ICampaignManager.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::App
{

class TableCampaignManager final : public Progression::ICampaignManager
{
public:
    // One mission at one difficulty; a mission playable at three difficulties takes three rows.
    // Rows are written as positional lists, so field order is part of the interface: swapping two
    // int or two bool fields would still compile and silently change existing tables. {"Story",
    // "M1", 0, 2, 0, true, false, true} reads as chapter 0, mission 2, difficulty 0, available,
    // not activated, complete.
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
    explicit TableCampaignManager(std::vector<Row> rows) : m_rows(std::move(rows))
    {
        // Walks m_rows and not the parameter, which has been moved from by now. A campaign is
        // added only when its id is not in the table yet, so entries are unique and keep the order
        // of first appearance: rows for Story, Event, Story give Story, Event. Each entry gets an
        // empty proto, since rows carry no campaign data.
        for (const auto& row : m_rows)
            if (std::none_of(m_table.begin(), m_table.end(),
                             [&](const auto& entry) { return entry.Id == row.Campaign; }))
                m_table.push_back({row.Campaign, {}});
    }

    [[nodiscard]] int DefaultChapterIdx() const override { return 0; }
    [[nodiscard]] int DefaultDifficultyIdx() const override { return 0; }
    void SetActiveCampaign(std::string_view campaignId, int chapterIdx) override
    {
        // Copies the id into an owned string, so the caller's view need not outlive the call.
        // Neither value is checked against the rows; an unknown campaign simply yields no tree
        // rows later.
        m_activeCampaign = campaignId;
        m_activeChapter = chapterIdx;
    }
    [[nodiscard]] const CampaignTable& GetAllCampaignData() const override { return m_table; }
    [[nodiscard]] CampaignTable GetCampaignData(Protos::Gmt::CampaignType campaignType) const override
    {
        CampaignTable result;
        // The protos all start out equal and empty, so this filter passes either the whole table
        // or nothing, depending on whether the requested type equals the proto's default.
        for (const auto& entry : m_table)
            if (entry.Proto.CampaignType == campaignType)
                result.push_back(entry);
        return result;
    }
    // The mission tree rows to answer, whatever the active chapter (the table knows no parents).
    void SetMissionTreeRows(std::vector<int> rows) { m_treeRows = std::move(rows); }
    // The rows set, else one row per mission of the active chapter.
    [[nodiscard]] std::vector<int> GetActiveMissionTreePositions() const override
    {
        // The optional tells "not set" from "set to an empty list": an empty override is returned
        // as it is, without falling back to the rows below.
        if (m_treeRows)
            return *m_treeRows;
        std::vector<int> rows;
        if (m_activeCampaign.empty())
            return rows;
        // Counting difficulty 0 alone keeps a mission listed at several difficulties from
        // appearing more than once. Three missions in the active chapter give {1, 1, 1}; a mission
        // without a difficulty 0 row is left out.
        for (const auto& row : m_rows)
            if (row.Campaign == m_activeCampaign && row.ChapterIndex == m_activeChapter && row.DifficultyIndex == 0)
                rows.push_back(1);
        return rows;
    }
    [[nodiscard]] std::vector<std::string> GetAvailableCampaigns() const override
    {
        std::vector<std::string> ids;
        for (const auto& entry : m_table)
            ids.push_back(entry.Id);
        return ids;
    }
    [[nodiscard]] const Protos::Gmt::CampaignProto* GetCampaignProtoById(std::string_view campaignId) const override
    {
        // The returned pointer aims into m_table, which no method changes after construction, so
        // it holds until the manager is destroyed or assigned over.
        for (const auto& entry : m_table)
            if (entry.Id == campaignId)
                return &entry.Proto;
        return nullptr;
    }
    [[nodiscard]] int GetCampaignChapterCount(std::string_view campaignId) const override
    {
        // The highest chapter index plus one, not the number of distinct chapters: rows in
        // chapters 0 and 2 give 3, and chapter 1 then counts as visible too. An unknown campaign
        // gives 0, which makes all its chapters invisible.
        int count = 0;
        for (const auto& row : m_rows)
            if (row.Campaign == campaignId)
                count = std::max(count, row.ChapterIndex + 1);
        return count;
    }
    // The first mission of each campaign that is not complete at its row's difficulty.
    [[nodiscard]] std::vector<Progression::CampaignReference> GetAllActiveCampaignMissions() const override
    {
        std::vector<Progression::CampaignReference> active;
        // The outer loop fixes the campaign order and the break limits each campaign to one
        // reference. "First" means first in row order, not lowest index, and the Available and
        // Activated flags play no part. A fully completed campaign contributes nothing.
        for (const auto& entry : m_table)
            for (const auto& row : m_rows)
                if (row.Campaign == entry.Id && !row.Complete)
                {
                    active.emplace_back(row.Campaign, row.ChapterIndex, row.MissionIndex, row.DifficultyIndex);
                    break;
                }
        return active;
    }
    [[nodiscard]] const Protos::Gmt::CampaignChapter* GetCampaignChapterData(std::string_view, int) const override
    {
        return nullptr;
    }
    [[nodiscard]] std::optional<std::string> GetCampaignMissionId(std::string_view campaignId, int chapterIdx,
                                                                  int missionIdx) const override
    {
        // Difficulty is not part of the question, so rows that differ only in difficulty should
        // name the same mission; the first one answers.
        for (const auto& row : m_rows)
            if (row.Campaign == campaignId && row.ChapterIndex == chapterIdx && row.MissionIndex == missionIdx)
                return row.Mission;
        return std::nullopt;
    }
    [[nodiscard]] const Protos::Gmt::CampaignMissionProto* GetCampaignMissionData(std::string_view, int,
                                                                                  int) const override
    {
        return nullptr;
    }
    [[nodiscard]] const Protos::Gmt::CampaignMissionProto* GetCampaignMissionData(std::string_view) const override
    {
        return nullptr;
    }
    [[nodiscard]] std::optional<Protos::Inventory::MissionProgress>
    GetCampaignMissionProgress(std::string_view campaignId, int chapterIdx, int missionIdx,
                               int difficultyIdx) const override
    {
        const auto* row = Find(campaignId, chapterIdx, missionIdx, difficultyIdx);
        // No row means no progress at all, whereas a row that is neither activated nor complete
        // still yields a progress object. Callers can tell an unknown mission from an untouched
        // one.
        if (row == nullptr)
            return std::nullopt;
        Protos::Inventory::MissionProgress progress;
        progress.Id = row->Mission;
        progress.Activated = row->Activated;
        if (row->Complete)
            progress.SetCompleted(true);
        return progress;
    }
    [[nodiscard]] float GetFractionCampaignMissionsComplete(std::string_view campaignId,
                                                            int difficultyIdx) const override
    {
        int total = 0;
        int done = 0;
        for (const auto& row : m_rows)
            if (row.Campaign == campaignId && row.DifficultyIndex == difficultyIdx)
            {
                ++total;
                done += row.Complete ? 1 : 0;
            }
        // The zero check avoids dividing 0 by 0 for an unknown campaign or a difficulty without
        // rows. One complete row out of four gives 0.25; the cast comes before the division, which
        // would otherwise truncate to 0.
        return total == 0 ? 0.0f : static_cast<float>(done) / static_cast<float>(total);
    }
    [[nodiscard]] bool IsCampaignComplete(std::string_view campaignId, int difficultyIdx) const override
    {
        // Without this flag a campaign with no rows at the difficulty would pass as complete,
        // because the loop would find nothing unfinished.
        bool any = false;
        for (const auto& row : m_rows)
            if (row.Campaign == campaignId && row.DifficultyIndex == difficultyIdx)
            {
                any = true;
                if (!row.Complete)
                    return false;
            }
        return any;
    }
    [[nodiscard]] bool IsCampaignChapterComplete(std::string_view campaignId, int chapterIdx,
                                                 int difficultyIdx) const override
    {
        bool any = false;
        for (const auto& row : m_rows)
            if (row.Campaign == campaignId && row.ChapterIndex == chapterIdx && row.DifficultyIndex == difficultyIdx)
            {
                any = true;
                if (!row.Complete)
                    return false;
            }
        return any;
    }
    [[nodiscard]] bool IsCampaignMissionComplete(std::string_view campaignId, int chapterIdx, int missionIdx,
                                                 int difficultyIdx) const override
    {
        const auto* row = Find(campaignId, chapterIdx, missionIdx, difficultyIdx);
        return row != nullptr && row->Complete;
    }
    [[nodiscard]] bool IsCampaignMissionComplete(const Protos::Inventory::MissionProgress* missionProgress,
                                                 const Protos::Gmt::CampaignMissionProto&, int) const override
    {
        // Judges only the progress handed in and ignores the rows, unlike the overload that takes
        // indices. Null counts as not complete.
        return missionProgress != nullptr && missionProgress->Completed();
    }
    [[nodiscard]] bool IsCampaignVisible(std::string_view campaignId) const override
    {
        return GetCampaignProtoById(campaignId) != nullptr;
    }
    [[nodiscard]] bool IsCampaignAvailable(std::string_view campaignId) const override
    {
        return IsCampaignVisible(campaignId);
    }
    [[nodiscard]] bool IsCampaignChapterVisible(std::string_view campaignId, int chapterIdx) const override
    {
        // The lower bound matters because callers may pass a negative index for "no chapter"; the
        // upper bound is the count derived from the highest index in the rows.
        return chapterIdx >= 0 && chapterIdx < GetCampaignChapterCount(campaignId);
    }
    [[nodiscard]] bool IsCampaignChapterAvailable(std::string_view campaignId, int chapterIdx, int) const override
    {
        // The difficulty is ignored: a chapter counts as available at any difficulty once it is
        // visible, even when it has no rows there.
        return IsCampaignChapterVisible(campaignId, chapterIdx);
    }
    [[nodiscard]] bool IsCampaignMissionAvailable(std::string_view campaignId, int chapterIdx, int missionIdx,
                                                  int difficultyIdx) const override
    {
        const auto* row = Find(campaignId, chapterIdx, missionIdx, difficultyIdx);
        return row != nullptr && row->Available;
    }
    [[nodiscard]] bool IsCampaignMissionAvailable(std::string_view, int, const Protos::Gmt::CampaignMissionProto&,
                                                  int) const override
    {
        return false;
    }
    [[nodiscard]] bool IsCampaignMissionParentCompleted(std::string_view, int, const Protos::Gmt::CampaignMissionProto&,
                                                        int) const override
    {
        return false;
    }
    [[nodiscard]] std::string GetCampaignName(std::string_view campaignId) const override
    {
        return Key("Campaign", campaignId, "Name");
    }
    [[nodiscard]] std::string GetCampaignDescription(std::string_view campaignId) const override
    {
        return Key("Campaign", campaignId, "Description");
    }
    [[nodiscard]] std::string GetMissionName(std::string_view missionId) const override
    {
        return Key("CampaignMission", missionId, "Name");
    }
    [[nodiscard]] std::string GetMissionDescription(std::string_view missionId) const override
    {
        return Key("CampaignMission", missionId, "Description");
    }
    [[nodiscard]] std::pair<int, int> GetMissionConditionalData(const Protos::Gmt::CampaignMissionProto&) const override
    {
        return {-1, -1};
    }
    [[nodiscard]] int GetPlayerNextMissionIdx(std::string_view campaignId, int chapterIdx,
                                              int difficultyIdx) const override
    {
        // Returns the mission index stored in the row, not the row's position. Rows with mission
        // indices 0 (complete), 1 and 2 give 1. The -1 below covers both a finished chapter and
        // one without rows, so use IsCampaignChapterComplete to tell them apart.
        for (const auto& row : m_rows)
            if (row.Campaign == campaignId && row.ChapterIndex == chapterIdx && row.DifficultyIndex == difficultyIdx &&
                !row.Complete)
                return row.MissionIndex;
        return -1;
    }
    void ResolveTaskNode(std::string_view, int, int, int, OnTaskResolved, Action onFailure) override
    {
        // The failure action runs inside this call, before it returns, so a caller must have its
        // own state ready first. The resolved callback is dropped uncalled, and an empty failure
        // action is skipped.
        if (onFailure)
            onFailure();
    }
    void WatchMissionIntroCinematic(std::string_view, int, int, int, const Protos::Gmt::CampaignMissionProto&, Action,
                                    Action onFailure, bool, bool) override
    {
        if (onFailure)
            onFailure();
    }
    [[nodiscard]] std::optional<MissionIndex>
    GetCampaignDataFromCampaignAndMission(std::string_view campaignId, std::string_view missionId) const override
    {
        // The reverse of GetCampaignMissionId. The mission is matched within its campaign, so two
        // campaigns may reuse a mission id; within one campaign the first row with that id decides
        // the indices.
        for (const auto& row : m_rows)
            if (row.Campaign == campaignId && row.Mission == missionId)
                return MissionIndex{row.ChapterIndex, row.MissionIndex};
        return std::nullopt;
    }

private:
    [[nodiscard]] const Row* Find(std::string_view campaignId, int chapterIdx, int missionIdx, int difficultyIdx) const
    {
        // All four keys must match, and if two rows share them the first hides the second. The
        // pointer refers into m_rows, so it is meant for use within the calling method.
        for (const auto& row : m_rows)
            if (row.Campaign == campaignId && row.ChapterIndex == chapterIdx && row.MissionIndex == missionIdx &&
                row.DifficultyIndex == difficultyIdx)
                return &row;
        return nullptr;
    }
    // The text system's general key form, "{table}.{id}.{field}".
    [[nodiscard]] static std::string Key(std::string_view table, std::string_view id, std::string_view field)
    {
        // Key("Campaign", "Story", "Name") gives "Campaign.Story.Name". The id is not checked
        // against the rows, so unknown ids still get a key.
        std::string key(table);
        key.append(".").append(id).append(".").append(field);
        return key;
    }

    std::vector<Row> m_rows;
    CampaignTable m_table;
    std::string m_activeCampaign;
    int m_activeChapter = 0;
    std::optional<std::vector<int>> m_treeRows;
};

} // namespace Ruvadi::App
