// Progress records: campaign progress look-ups and completion, and the wire forms of the progress records.

#include "protocol/inventory/CampaignProgress.h"
#include "protocol/inventory/PlayerAchievementStatus.msg.h"
#include "protocol/tests/WireTest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Ruvadi::Protos::Inventory
{
namespace
{

using namespace ::Ruvadi::Protocol::Tests;

MissionProgress Completed(bool value)
{
    MissionProgress mission;
    mission.SetCompleted(value);
    return mission;
}

MissionProgress Task(bool rewardClaimed)
{
    MissionProgress mission;
    mission.MutableTaskProgress().RewardClaimed = rewardClaimed;
    return mission;
}

MissionProgress Stars(std::int32_t stars)
{
    MissionProgress mission;
    mission.SetStarsEarned(stars);
    return mission;
}

// A campaign with one difficulty entry of the given chapters.
PlayerCampaignProgress Campaign(std::vector<ChapterProgress> chapters)
{
    PlayerCampaignProgress record;
    record.Id = "CA_test";
    record.CampaignProgress.emplace_back().ChapterProgress = std::move(chapters);
    return record;
}

ChapterProgress Chapter(std::vector<MissionProgress> missions, bool completed = false)
{
    ChapterProgress chapter;
    chapter.MissionProgress = std::move(missions);
    chapter.Completed = completed;
    return chapter;
}

struct MissionCase
{
    const char* Name;
    MissionProgress Mission;
    NodeCompletion Completion;
    bool Complete;
};

class MissionCompletion : public testing::TestWithParam<MissionCase>
{
};

TEST_P(MissionCompletion, ReadsTheMemberOfTheNodeKind)
{
    EXPECT_EQ(IsMissionComplete(&GetParam().Mission, GetParam().Completion), GetParam().Complete);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MissionCompletion,
    testing::Values(MissionCase{"CompletedFlagSet", Completed(true), NodeCompletion::ByCompletedFlag, true},
                    MissionCase{"CompletedFlagFalse", Completed(false), NodeCompletion::ByCompletedFlag, false},
                    MissionCase{"StarsAreNotCompletion", Stars(3), NodeCompletion::ByCompletedFlag, false},
                    MissionCase{"TaskRewardClaimed", Task(true), NodeCompletion::ByTaskReward, true},
                    MissionCase{"TaskRewardNotClaimed", Task(false), NodeCompletion::ByTaskReward, false},
                    MissionCase{"TaskNodeIgnoresCompletedFlag", Completed(true), NodeCompletion::ByTaskReward, false},
                    MissionCase{"FlagNodeIgnoresTask", Task(true), NodeCompletion::ByCompletedFlag, false},
                    MissionCase{"NothingSet", MissionProgress(), NodeCompletion::ByCompletedFlag, false}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(CampaignProgress, PositionsOutsideTheListsMeanNoProgress)
{
    const PlayerCampaignProgress record = Campaign({Chapter({Completed(true)})});

    EXPECT_NE(FindMission(&record, 0, 0, 0), nullptr);
    EXPECT_EQ(FindDifficulty(&record, 1), nullptr);
    EXPECT_EQ(FindChapter(&record, 0, 1), nullptr);
    EXPECT_EQ(FindMission(&record, 0, 0, 1), nullptr);
    EXPECT_EQ(FindMission(&record, -1, 0, 0), nullptr);
    EXPECT_EQ(FindMission(&record, 0, -1, 0), nullptr);
    EXPECT_EQ(FindMission(&record, 0, 0, INT32_MIN), nullptr);
    EXPECT_EQ(FindMission(&record, INT32_MAX, INT32_MAX, INT32_MAX), nullptr);
    EXPECT_EQ(FindMission(nullptr, 0, 0, 0), nullptr);
}

TEST(CampaignProgress, CampaignIsCompleteWithEveryChapterAndTheLastCompleted)
{
    const PlayerCampaignProgress done = Campaign({Chapter({}, true), Chapter({}, true)});
    const PlayerCampaignProgress lastOpen = Campaign({Chapter({}, true), Chapter({}, false)});

    EXPECT_TRUE(IsCampaignComplete(&done, 0, 2));
    EXPECT_FALSE(IsCampaignComplete(&done, 0, 3));
    EXPECT_FALSE(IsCampaignComplete(&lastOpen, 0, 2));
    EXPECT_FALSE(IsCampaignComplete(&done, 1, 2));
    EXPECT_FALSE(IsCampaignComplete(&done, 0, 0));
    EXPECT_FALSE(IsCampaignComplete(nullptr, 0, 2));
}

struct FractionCase
{
    const char* Name;
    bool HasRecord;
    std::vector<ChapterProgress> Chapters;
    std::int32_t Difficulty;
    double Expected;
};

class CampaignFraction : public testing::TestWithParam<FractionCase>
{
};

TEST_P(CampaignFraction, CountsCompleteMissions)
{
    const FractionCase& row = GetParam();
    const PlayerCampaignProgress record = Campaign(row.Chapters);
    // Missions at position 1 are task nodes in this campaign.
    const NodeCompletionOf completionOf = [](std::size_t, std::size_t mission)
    {
        return mission == 1 ? NodeCompletion::ByTaskReward : NodeCompletion::ByCompletedFlag;
    };
    EXPECT_DOUBLE_EQ(CompletedFraction(row.HasRecord ? &record : nullptr, row.Difficulty, completionOf), row.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CampaignFraction,
    testing::Values(FractionCase{"NoRecord", false, {Chapter({Completed(true)})}, 0, 0.0},
                    FractionCase{"NoEntryForDifficulty", true, {Chapter({Completed(true)})}, 1, 0.0},
                    FractionCase{"NoChapter", true, {}, 0, 0.0},
                    FractionCase{"ChaptersWithoutMissions", true, {Chapter({}), Chapter({})}, 0, 1.0},
                    FractionCase{"HalfOfFour",
                                 true,
                                 {Chapter({Completed(true), Task(false)}), Chapter({Completed(false), Task(true)})},
                                 0,
                                 0.5},
                    FractionCase{"CompletedChapterCountsAll",
                                 true,
                                 {Chapter({Completed(false), Task(false)}, true), Chapter({Stars(2)})},
                                 0,
                                 2.0 / 3.0}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(CampaignProgress, ActivationIsReadAtTheFirstDifficultyByMissionName)
{
    MissionProgress activated;
    activated.Id = "CAM_two";
    activated.Activated = true;
    MissionProgress other;
    other.Id = "CAM_one";
    PlayerCampaignProgress record = Campaign({Chapter({other}), Chapter({activated})});
    MissionProgress hardOnly;
    hardOnly.Id = "CAM_hard";
    hardOnly.Activated = true;
    record.CampaignProgress.emplace_back().ChapterProgress.push_back(Chapter({hardOnly}));

    EXPECT_TRUE(IsMissionActivated(&record, "CAM_two"));
    EXPECT_FALSE(IsMissionActivated(&record, "CAM_one"));
    EXPECT_FALSE(IsMissionActivated(&record, "CAM_hard"));
    EXPECT_FALSE(IsMissionActivated(nullptr, "CAM_two"));
}

TEST(ProgressRecords, CompletedFalseAndStarsZeroStillChooseTheirCase)
{
    const auto completed = ParseHex<MissionProgress>("10 00");
    const auto stars = ParseHex<MissionProgress>("18 00");
    EXPECT_EQ(completed.CompletionCase(), MissionProgress::CompletionOneofCase::Completed);
    EXPECT_EQ(stars.CompletionCase(), MissionProgress::CompletionOneofCase::StarsEarned);
    EXPECT_FALSE(stars.Completed());
}

TEST(ProgressRecords, UnpackedMilestoneStatesParseLikePacked)
{
    const auto packed = ParseHex<PlayerAchievementStatus>("2A 02 01 03");
    const auto unpacked = ParseHex<PlayerAchievementStatus>("28 01 28 03");
    EXPECT_EQ(packed.MilestoneStates,
              (std::vector<MilestoneState>{MilestoneState::MILESTONE_INACTIVE, MilestoneState::MILESTONE_CLAIMED}));
    EXPECT_EQ(unpacked, packed);
}

class ProgressRecordBytes : public GoldenRowTable
{
};

TEST_P(ProgressRecordBytes, EncodeAsExpected)
{
    ExpectGolden(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgressRecordBytes,
    testing::Values(
        GoldenRow{"CompletedFalseIsWritten", [] { return Completed(false).ToByteArray(); }, "10 00"},
        GoldenRow{"StarsZeroIsWritten", [] { return Stars(0).ToByteArray(); }, "18 00"},
        GoldenRow{"EmptyTaskProgressIsWritten", [] { return Task(false).ToByteArray(); }, "22 00"},
        GoldenRow{"DifficultyNormalIsNotWritten",
                  []
                  {
                      DifficultyProgress difficulty;
                      difficulty.Difficulty = Difficulty::Normal;
                      return difficulty.ToByteArray();
                  },
                  ""},
        GoldenRow{"MilestoneStatesArePacked",
                  []
                  {
                      PlayerAchievementStatus status;
                      status.MilestoneStates = {MilestoneState::MILESTONE_ACTIVE, MilestoneState::MILESTONE_INVALID};
                      return status.ToByteArray();
                  },
                  "2A 02 02 00"}),
    GoldenRowName);

} // namespace
} // namespace Ruvadi::Protos::Inventory
