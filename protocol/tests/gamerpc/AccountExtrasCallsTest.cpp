// Quest giver, alternate reality, avatar, log upload, leaderboard and test calls on the wire.

#include "protocol/gamerpc/AltRealityRpc.msg.h"
#include "protocol/gamerpc/LeaderboardAddScoreRpc.msg.h"
#include "protocol/gamerpc/LeaderboardGetRankingsRpc.msg.h"
#include "protocol/gamerpc/LeaderboardPushScoreRpc.msg.h"
#include "protocol/gamerpc/LogsRpc.msg.h"
#include "protocol/gamerpc/PlayerAvatarRpc.msg.h"
#include "protocol/gamerpc/QuestGiverRpc.msg.h"
#include "protocol/gamerpc/RedisIntegrationTest.msg.h"
#include "protocol/tests/gamerpc/GoldenBytes.h"

#include <gtest/gtest.h>

#include <string>

namespace Ruvadi::Protos::Rpc
{
namespace
{

using Tests::FromHex;
using Tests::GoldenBytesTest;
using Tests::GoldenCase;
using Tests::ParseHex;

class QuestRealityCallBytes : public GoldenBytesTest
{
};

TEST_P(QuestRealityCallBytes, EncodeAsExpected)
{
    CheckEncoding();
}

INSTANTIATE_TEST_SUITE_P(Cases, QuestRealityCallBytes,
                         testing::Values(GoldenCase{"AddQuestWithoutSource",
                                                    []
                                                    {
                                                        AddQuestGiverTaskRequestProto request;
                                                        request.EncounterId = "e";
                                                        return request.ToByteArray();
                                                    },
                                                    "0A 01 65"},
                                         GoldenCase{"AddQuestSourceUnderTag18",
                                                    []
                                                    {
                                                        AddQuestGiverTaskRequestProto request;
                                                        request.EncounterId = "e";
                                                        request.Source.Mutable().RefCbpCostBoxEntry = "c";
                                                        return request.ToByteArray();
                                                    },
                                                    "0A 01 65 12 03 52 01 63"},
                                         GoldenCase{"NegativeViewRadiusIsTenBytes",
                                                    []
                                                    {
                                                        SwitchRealityRequestProto request;
                                                        request.TargetRealityId = "r";
                                                        request.EntityViewRadiusM = -1;
                                                        return request.ToByteArray();
                                                    },
                                                    "0A 01 72 10 FF FF FF FF FF FF FF FF FF 01"},
                                         GoldenCase{"DeveloperSwitchHasTheSameLayout",
                                                    []
                                                    {
                                                        DevSwitchRealityRequestProto request;
                                                        request.TargetRealityId = "r";
                                                        request.EntityViewRadiusM = 500;
                                                        return request.ToByteArray();
                                                    },
                                                    "0A 01 72 10 F4 03"}),
                         Tests::GoldenCaseName);

TEST(QuestCalls, ClaimWithoutRewardsIsStillASuccess)
{
    const auto response = ParseHex<ClaimQuestGiverRewardResponseProto>("08 01");
    EXPECT_EQ(response.Status, StatusCode::SUCCESS);
    EXPECT_TRUE(response.Rewards.empty());
    const auto added = ParseHex<AddQuestGiverTaskResponseProto>("08 01 12 03 0A 01 71");
    EXPECT_EQ(added.QuestGiverItem->Id, "q");
}

class AvatarCallBytes : public GoldenBytesTest
{
};

TEST_P(AvatarCallBytes, EncodeAsExpected)
{
    CheckEncoding();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AvatarCallBytes,
    testing::Values(GoldenCase{"ActivatingSlotZeroIsEmpty",
                               [] { return SetPlayerAvatarPresetIndexRequestProto().ToByteArray(); }, ""},
                    GoldenCase{"SaveWithoutPortraitAtSlotZero",
                               []
                               {
                                   UpdatePlayerAvatarRequestProto request;
                                   request.NewPlayerAvatar.Mutable();
                                   return request.ToByteArray();
                               },
                               "0A 00"},
                    GoldenCase{"PortraitIsOneLengthDelimitedField",
                               []
                               {
                                   UpdatePlayerAvatarRequestProto request;
                                   request.Image = FromHex("89 50 4E 47 0D 0A 1A 0A");
                                   request.ForPresetIndex = 1;
                                   return request.ToByteArray();
                               },
                               "12 08 89 50 4E 47 0D 0A 1A 0A 18 01"},
                    GoldenCase{"StorePresetBodyParts",
                               []
                               {
                                   UpdatePlayerAvatarPresetRequestProto request;
                                   request.PresetIndex = 2;
                                   request.PresetData.Mutable().BodyPart = {"p"};
                                   return request.ToByteArray();
                               },
                               "08 02 12 03 0A 01 70"},
                    GoldenCase{"AliasRequest",
                               []
                               {
                                   SetAvatarAliasRequestProto request;
                                   request.DesiredAlias = "a";
                                   return request.ToByteArray();
                               },
                               "0A 01 61"},
                    GoldenCase{"UnlockAllCollectablesIsEmpty",
                               [] { return DevUnlockAllCollectablesRequestProto().ToByteArray(); }, ""}),
    Tests::GoldenCaseName);

TEST(AvatarCalls, RefusedAliasStatusesDecode)
{
    EXPECT_EQ(ParseHex<SetAvatarAliasResponseProto>("08 02").Status, StatusCode::FAILED_NO_ERR);
    EXPECT_EQ(ParseHex<SetAvatarAliasResponseProto>("08 03").Status, StatusCode::ERR);
    const auto empty = ParseHex<SetPlayerAvatarPresetIndexResponseProto>("08 01 12 00");
    EXPECT_TRUE(empty.PresetData.HasValue());
    EXPECT_TRUE(empty.PresetData->BodyPart.empty());
}

class ToolCallBytes : public GoldenBytesTest
{
};

TEST_P(ToolCallBytes, EncodeAsExpected)
{
    CheckEncoding();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ToolCallBytes,
    testing::Values(GoldenCase{"EmptyLogBatchIsEmpty", [] { return DevSendLogsRequestProto().ToByteArray(); }, ""},
                    GoldenCase{"LogEntriesInQueueOrder",
                               []
                               {
                                   DevSendLogsRequestProto request;
                                   auto& entry = request.Entries.emplace_back();
                                   entry.Level = "E";
                                   entry.Message = "m";
                                   request.Entries.emplace_back();
                                   return request.ToByteArray();
                               },
                               "1A 06 0A 01 45 12 01 6D 1A 00"},
                    GoldenCase{"UploadFileAndDevice",
                               []
                               {
                                   DevUploadLogsRequestProto request;
                                   request.File = "f";
                                   request.DeviceModel = "d";
                                   return request.ToByteArray();
                               },
                               "0A 01 66 1A 01 64"},
                    GoldenCase{"EmptySegmentAndZeroScoreIsEmpty",
                               [] { return LeaderboardPushScoreRequestProto().ToByteArray(); }, ""},
                    GoldenCase{"ScoreMinusOneIsTenBytes",
                               []
                               {
                                   LeaderboardAddScoreRequestProto request;
                                   request.Score = -1;
                                   return request.ToByteArray();
                               },
                               "10 FF FF FF FF FF FF FF FF FF 01"},
                    GoldenCase{"RankingEntriesAreMessages",
                               []
                               {
                                   LeaderboardGetPlayerScoresRankingsResponseProto response;
                                   response.LeaderboardScores.emplace_back().Score = 1;
                                   response.LeaderboardScores.emplace_back();
                                   return response.ToByteArray();
                               },
                               "12 02 18 01 12 00"},
                    GoldenCase{"RedisTest",
                               []
                               {
                                   RedisIntegrationTestRequestProto request;
                                   request.RedisChannel = "c";
                                   request.RedisMessage = "m";
                                   return request.ToByteArray();
                               },
                               "0A 01 63 12 01 6D"}),
    Tests::GoldenCaseName);

TEST(ToolCalls, UploadReplyWithOnlyAnIdReadsAsFailure)
{
    const auto reply = ParseHex<DevUploadLogsResponseProto>("0A 01 72");
    EXPECT_EQ(reply.RequestId, "r");
    EXPECT_FALSE(reply.Success);
    EXPECT_EQ(reply.Message, "");
}

TEST(ToolCalls, ScoresRoundTripNegativeValues)
{
    const auto added = ParseHex<LeaderboardAddScoreRequestProto>("10 FF FF FF FF FF FF FF FF FF 01");
    EXPECT_EQ(added.Score, -1);
    EXPECT_FALSE(ParseHex<LeaderboardAddScoreResponseProto>("08 01").LeaderboardScore.HasValue());
}

} // namespace
} // namespace Ruvadi::Protos::Rpc
