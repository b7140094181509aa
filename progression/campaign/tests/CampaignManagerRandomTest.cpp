/*
 * Checks the campaign manager's answers for range and mutual consistency on random worlds rather
 * than for exact values. MakeWorld loads templates and then progress, and the test queries the
 * result with indices that reach past both ends. World and queries draw from one generator, so a
 * failing seed repeats with the same standard library, while a draw added or moved changes those
 * after it.
 */
#include "progression/campaign/CampaignManager.h"
#include "progression/campaign/tests/CampaignWorld.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace Ruvadi::Progression::Campaign::Testing
{
namespace
{

// Random campaign trees and progress records, drawn from a fixed seed: missions of every kind (none included),
// parents that name missions of any chapter or none at all, per-difficulty lists of 0 to 2 elements, and records
// whose lists are shorter or longer than the templates'. Every operation answers none, false, 0 or -1 for what does
// not fit together, within its range, and never fails.
class CampaignManagerRandom : public CampaignWorld, public testing::WithParamInterface<unsigned>
{
protected:
    std::mt19937 Random{GetParam()};

    // Both ends are included, so Draw(0, 4) == 0 holds for one draw in five on average.
    int Draw(int low, int high) { return std::uniform_int_distribution<int>(low, high)(Random); }

    std::string MissionName(int index) { return "M" + std::to_string(index); }

    void MakeWorld()
    {
        std::vector<RuvadiGMTProto> templates{
            CampaignTemplate("CA_Story", "Story", Draw(0, 4) == 0 ? "No" : "", Draw(0, 4) == 0 ? "Gone" : "")};
        std::vector<ChapterShape> chapters(static_cast<std::size_t>(Draw(0, 4)));
        // Runs on across chapters, so no mission is listed twice and the final value is the number
        // of listed missions.
        int next = 0;
        for (auto& chapter : chapters)
        {
            const int count = Draw(0, 5);
            for (int i = 0; i < count; ++i)
                chapter.Missions.push_back(MissionName(next++));
            chapter.Availability = Draw(0, 5) == 0 ? "Gone" : "";
        }
        templates.push_back(ChaptersTemplate("Story", chapters));
        static constexpr NodeKind kKinds[] = {NodeKind::None, NodeKind::Cinematic, NodeKind::Encounter,
                                              NodeKind::Reward, NodeKind::Task};
        for (int i = 0; i < next; ++i)
        {
            if (Draw(0, 9) == 0)
                continue; // a mission the chapters list without a template
            MissionShape shape{.Id = MissionName(i), .Kind = kKinds[Draw(0, 4)]};
            shape.Difficulties = Draw(0, 2);
            // Parent names run from M-2 to M{next + 2}, so a parent may be absent from every
            // chapter, be the mission itself or be named twice.
            for (int p = Draw(0, 2); p > 0; --p)
                shape.Parents.emplace_back(MissionName(Draw(-2, next + 2)), Draw(0, 1) == 1);
            templates.push_back(MissionTemplate(shape));
        }
        SetTemplates(std::move(templates));
        m_missionCount = next;

        static constexpr Mark kMarks[] = {Mark::Open, Mark::Done, Mark::Stars, Mark::TaskOpen, Mark::TaskClaimed};
        std::vector<std::vector<ChapterMarks>> progress(static_cast<std::size_t>(Draw(0, 3)));
        for (auto& difficulty : progress)
        {
            difficulty.resize(static_cast<std::size_t>(Draw(0, 5)));
            for (auto& chapter : difficulty)
            {
                chapter.Completed = Draw(0, 3) == 0;
                // Entries are drawn independently of the chapter they land in and of the mission's
                // kind: a name may repeat, belong to another chapter or, as M-1 and M{next}, to no
                // mission.
                for (int m = Draw(0, 6); m > 0; --m)
                    chapter.Missions.emplace_back(MissionName(Draw(-1, next)), kMarks[Draw(0, 4)]);
            }
        }
        SetProgress({ProgressRecord("Story", progress)});
    }

    int m_missionCount = 0;
};

TEST_P(CampaignManagerRandom, AnswersEveryOperationWithinItsRange)
{
    MakeWorld();
    auto& campaigns = *Campaigns;
    const int chapters = campaigns.GetCampaignChapterCount("Story");
    EXPECT_GE(chapters, 0);

    // Only Story has templates; the other ids exercise the answers for an unknown campaign.
    for (const std::string campaign : {"Story", "Other", ""})
    {
        const float fraction = campaigns.GetFractionCampaignMissionsComplete(campaign, Draw(-1, 2));
        EXPECT_GE(fraction, 0.0f);
        EXPECT_LE(fraction, 1.0f);
        (void)campaigns.IsCampaignComplete(campaign, Draw(-1, 2));
        (void)campaigns.IsCampaignVisible(campaign);
        (void)campaigns.IsCampaignAvailable(campaign);
        // Goes from one before the first index to two past the last: with 3 chapters, -1 to 4,
        // where 0 to 2 exist.
        for (int chapter = -1; chapter <= chapters + 1; ++chapter)
        {
            (void)campaigns.IsCampaignChapterVisible(campaign, chapter);
            (void)campaigns.IsCampaignChapterAvailable(campaign, chapter, 0);
            for (int d = -1; d <= 2; ++d)
            {
                const auto* data = campaigns.GetCampaignChapterData(campaign, chapter);
                const int missions = data != nullptr ? static_cast<int>(data->RefCamMission.size()) : 0;
                const int next = campaigns.GetPlayerNextMissionIdx(campaign, chapter, d);
                EXPECT_GE(next, -1);
                // For a chapter without missions the bound is 1, which admits -1 and 0; with four
                // missions it admits -1 to 3.
                EXPECT_LT(next, std::max(missions, 1));
                (void)campaigns.IsCampaignChapterComplete(campaign, chapter, d);
                for (int mission = -1; mission <= missions + 1; ++mission)
                {
                    const bool available = campaigns.IsCampaignMissionAvailable(campaign, chapter, mission, d);
                    const auto* proto = campaigns.GetCampaignMissionData(campaign, chapter, mission);
                    EXPECT_FALSE(available && proto == nullptr);
                    (void)campaigns.IsCampaignMissionComplete(campaign, chapter, mission, d);
                    // Held in a local so that the pointer handed to IsCampaignMissionComplete
                    // below stays valid; with no progress that call gets null.
                    const auto progress = campaigns.GetCampaignMissionProgress(campaign, chapter, mission, d);
                    if (proto != nullptr)
                    {
                        (void)campaigns.IsCampaignMissionAvailable(campaign, chapter, *proto, d);
                        (void)campaigns.IsCampaignMissionParentCompleted(campaign, chapter, *proto, d);
                        (void)campaigns.IsCampaignMissionComplete(progress ? &*progress : nullptr, *proto, d);
                        const auto [level, needed] = campaigns.GetMissionConditionalData(*proto);
                        // No mission of this world is given a requirement, so there is no level to
                        // report.
                        EXPECT_EQ(level, -1);
                        EXPECT_EQ(needed, -1);
                    }
                }
            }
        }
    }
    // Both ends of the loop name unlisted missions. For a mission that is found, the position must
    // lead back to the same id.
    for (int i = -1; i <= m_missionCount; ++i)
    {
        const auto found = campaigns.GetCampaignDataFromCampaignAndMission("Story", MissionName(i));
        if (found)
            EXPECT_EQ(campaigns.GetCampaignMissionId("Story", found->ChapterIndex, found->MissionIndex),
                      MissionName(i));
    }
    // May pick a chapter that does not exist; the checks on the rows must hold then as well.
    campaigns.SetActiveCampaign("Story", Draw(-1, chapters + 1));
    int placed = 0;
    for (const int row : campaigns.GetActiveMissionTreePositions())
    {
        EXPECT_GT(row, 0);
        placed += row;
    }
    // The rows cover one chapter, so together they cannot hold more than the missions listed in
    // all chapters.
    EXPECT_LE(placed, m_missionCount);
    for (const auto& active : campaigns.GetAllActiveCampaignMissions())
    {
        EXPECT_EQ(active.CampaignId(), "Story");
        EXPECT_TRUE(campaigns.GetCampaignMissionData(active.CampaignId(), active.ChapterIndex(),
                                                     active.MissionIndex()) != nullptr);
        EXPECT_GE(active.DifficultyIndex(), 0);
        EXPECT_LT(active.DifficultyIndex(), CampaignManager::kDifficultyCount);
    }
}

// Range leaves out its end, so seeds 1 to 100 run.
INSTANTIATE_TEST_SUITE_P(Seeds, CampaignManagerRandom, testing::Range(1u, 101u));

} // namespace
} // namespace Ruvadi::Progression::Campaign::Testing
