// Campaign, daily and away mission, and achievement calls on the wire.

#include "protocol/gamerpc/AchievementsRpc.msg.h"
#include "protocol/gamerpc/AwayMissionsRpc.msg.h"
#include "protocol/gamerpc/CampaignRpc.msg.h"
#include "protocol/gamerpc/DailyMissionsRpc.msg.h"
#include "protocol/tests/WireTest.h"

#include <gtest/gtest.h>

#include <vector>

namespace Ruvadi::Protos::Rpc
{
namespace
{

using namespace ::Ruvadi::Protocol::Tests;

using Inventory::MilestoneState;

class CampaignCallBytes : public GoldenRowTable
{
};

TEST_P(CampaignCallBytes, EncodeAsExpected)
{
    ExpectGolden(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Cases, CampaignCallBytes,
                         testing::Values(GoldenRow{"FirstNodeCarriesOnlyTheCampaign",
                                                   []
                                                   {
                                                       CompleteCampaignMissionNodeRequestProto request;
                                                       request.CampaignId = "c";
                                                       return request.ToByteArray();
                                                   },
                                                   "0A 01 63"},
                                         GoldenRow{"ActivationWithAllPositions",
                                                   []
                                                   {
                                                       ActivateCampaignMissionNodeRequestProto request;
                                                       request.CampaignId = "c";
                                                       request.ChapterIdx = 1;
                                                       request.MissionIdx = 2;
                                                       request.DifficultyIdx = 1;
                                                       return request.ToByteArray();
                                                   },
                                                   "0A 01 63 10 01 18 02 20 01"},
                                         GoldenRow{"CinematicNodeDifficultyUnderFieldSix",
                                                   []
                                                   {
                                                       CompleteCampaignCinematicNodeRequestProto request;
                                                       request.DifficultyIdx = 1;
                                                       return request.ToByteArray();
                                                   },
                                                   "30 01"},
                                         GoldenRow{"CompletionReplyWithRewards",
                                                   []
                                                   {
                                                       CompleteCampaignRewardNodeResponseProto response;
                                                       response.ErrorStatus = StatusCode::SUCCESS;
                                                       response.Rewards.Mutable();
                                                       return response.ToByteArray();
                                                   },
                                                   "08 01 12 00"}),
                         GoldenRowName);

TEST(CampaignCalls, CinematicNodeSkipsADifficultyUnderFieldFour)
{
    const auto request = ParseHex<CompleteCampaignCinematicNodeRequestProto>("20 05 30 01");
    EXPECT_EQ(request.DifficultyIdx, 1);
    EXPECT_EQ(UpperHex(request.ToByteArray()), "30 01");
}

TEST(CampaignCalls, CompletionReplyWithoutRewardsLeavesThemAbsent)
{
    EXPECT_FALSE(ParseHex<CompleteCampaignMissionNodeResponseProto>("08 01").Rewards.HasValue());
}

class MissionCallBytes : public GoldenRowTable
{
};

TEST_P(MissionCallBytes, EncodeAsExpected)
{
    ExpectGolden(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Cases, MissionCallBytes,
                         testing::Values(GoldenRow{"UpdateSlotsIsEmpty",
                                                   [] { return UpdateDailyMissionSlotsRequestProto().ToByteArray(); },
                                                   ""},
                                         GoldenRow{"StartWithoutHeroesStillWritesTheMember",
                                                   []
                                                   {
                                                       StartDailyMissionRequestProto request;
                                                       request.MutableAwayMission();
                                                       return request.ToByteArray();
                                                   },
                                                   "52 00"},
                                         GoldenRow{"HeroesKeepTheirSlotsInFillingOrder",
                                                   []
                                                   {
                                                       StartDailyMissionRequestProto request;
                                                       request.DailyMissionSlotStatusId = "d";
                                                       auto& second =
                                                           request.MutableAwayMission().Characters.emplace_back();
                                                       second.Slot = 1;
                                                       second.RefCiCharacterId = "b";
                                                       auto& first =
                                                           request.MutableAwayMission().Characters.emplace_back();
                                                       first.RefCiCharacterId = "a";
                                                       return request.ToByteArray();
                                                   },
                                                   "0A 01 64 52 0C 0A 05 08 01 12 01 62 0A 03 12 01 61"},
                                         GoldenRow{"ResolveNamesTheSlot",
                                                   []
                                                   {
                                                       ResolveDailyMissionRequestProto request;
                                                       request.DailyMissionSlotStatusId = "s";
                                                       return request.ToByteArray();
                                                   },
                                                   "0A 01 73"},
                                         GoldenRow{"StandaloneAwayMissionStart",
                                                   []
                                                   {
                                                       StartAwayMissionRequestProto request;
                                                       request.Characters.emplace_back().Slot = 2;
                                                       request.RefAmAwayMissionId = "m";
                                                       request.StartedBy = "o";
                                                       return request.ToByteArray();
                                                   },
                                                   "0A 02 08 02 12 01 6D 1A 01 6F"}),
                         GoldenRowName);

TEST(MissionCalls, ResolveRepliesCarryRewardLists)
{
    const auto daily = ParseHex<ResolveDailyMissionResponseProto>("08 01 12 00 12 00");
    EXPECT_EQ(daily.Rewards.size(), 2u);
    const auto away = ParseHex<ResolveAwayMissionResponseProto>("12 02 08 02");
    ASSERT_EQ(away.Rewards.size(), 1u);
    EXPECT_EQ(away.Rewards[0].SuccessLevel, SuccessLevel::SUCCESSLEVEL_STANDARD);
}

class AchievementCallBytes : public GoldenRowTable
{
};

TEST_P(AchievementCallBytes, EncodeAsExpected)
{
    ExpectGolden(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AchievementCallBytes,
    testing::Values(
        GoldenRow{"GetIsEmpty", [] { return GetAchievementsRequestProto().ToByteArray(); }, ""},
        GoldenRow{"EmptyStatusIsStillAnElement",
                  []
                  {
                      GetAchievementsResponseProto response;
                      response.Achievements.emplace_back();
                      return response.ToByteArray();
                  },
                  "12 00"},
        GoldenRow{"MilestonesArePacked",
                  []
                  {
                      GetAchievementsResponseProto::Types::WireAchievementStatusProto status;
                      status.MilestoneStatus = {MilestoneState::MILESTONE_ACTIVE, MilestoneState::MILESTONE_CLAIMED};
                      return status.ToByteArray();
                  },
                  "1A 02 02 03"}),
    GoldenRowName);

TEST(AchievementCalls, UnpackedMilestonesReadLikePacked)
{
    using Status = GetAchievementsResponseProto::Types::WireAchievementStatusProto;
    EXPECT_EQ(ParseHex<Status>("18 02 18 03"), ParseHex<Status>("1A 02 02 03"));
    EXPECT_EQ(ParseHex<Status>("18 02 18 03").MilestoneStatus,
              (std::vector<MilestoneState>{MilestoneState::MILESTONE_ACTIVE, MilestoneState::MILESTONE_CLAIMED}));
}

} // namespace
} // namespace Ruvadi::Protos::Rpc
