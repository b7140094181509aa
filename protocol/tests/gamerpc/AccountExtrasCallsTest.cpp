// Quest giver, alternate reality, avatar, log upload, leaderboard and test calls on the wire.

#include "protocol/gamerpc/AltRealityRpc.msg.h"
#include "protocol/gamerpc/LeaderboardAddScoreRpc.msg.h"
#include "protocol/gamerpc/LeaderboardGetRankingsRpc.msg.h"
#include "protocol/gamerpc/LeaderboardPushScoreRpc.msg.h"
#include "protocol/gamerpc/LogsRpc.msg.h"
#include "protocol/gamerpc/PlayerAvatarRpc.msg.h"
#include "protocol/gamerpc/QuestGiverRpc.msg.h"
#include "protocol/gamerpc/RedisIntegrationTest.msg.h"
#include "protocol/tests/WireTest.h"

#include <gtest/gtest.h>

#include <string>

namespace Ruvadi::Protos::Rpc
{
namespace
{

using namespace ::Ruvadi::Protocol::Tests;

// Pins the exact bytes of these calls in both directions. A golden row holds a name, a lambda that
// fills one message and returns ToByteArray(), and the expected hex; three fixtures pass such rows
// to ExpectGolden. The plain tests go the other way, feeding hex to ParseHex and checking values,
// presence and defaults. The hex follows the protobuf wire format, where a key byte is field
// number * 8 + wire type: 0A is field 1 with a length, 10 is field 2 as a varint. Each lambda and
// test builds its own messages, so order does not matter.
class QuestRealityCallBytes : public GoldenRowTable
{
};

// gtest runs this body once per row, and GetParam() returns the current one. A new case is
// therefore a new row, not a new test.
TEST_P(QuestRealityCallBytes, EncodeAsExpected)
{
    ExpectGolden(GetParam());
}

// The prefix Cases recurs for all three byte suites; gtest joins it to the suite name, so the full
// names stay distinct. Within one suite the row names must differ.
INSTANTIATE_TEST_SUITE_P(Cases, QuestRealityCallBytes,
                         testing::Values(GoldenRow{"AddQuestWithoutSource",
                                                   []
                                                   {
                                                       AddQuestGiverTaskRequestProto request;
                                                       request.EncounterId = "e";
                                                       // Source was not touched, so nothing is written for
                                                       // field 2. What remains is key 0A, length 01 and 65
                                                       // for "e".
                                                       return request.ToByteArray();
                                                   },
                                                   "0A 01 65"},
                                         GoldenRow{"AddQuestSourceUnderTag18",
                                                   []
                                                   {
                                                       AddQuestGiverTaskRequestProto request;
                                                       request.EncounterId = "e";
                                                       // Mutable() makes the optional Source present and
                                                       // gives access to it for writing. The nested message
                                                       // encodes as 52 01 63, field 10 holding "c", and
                                                       // those three bytes are the length in 12 03. The 18
                                                       // in the row name is the key byte 0x12 in decimal;
                                                       // the field number is 2.
                                                       request.Source.Mutable().RefCbpCostBoxEntry = "c";
                                                       return request.ToByteArray();
                                                   },
                                                   "0A 01 65 12 03 52 01 63"},
                                         GoldenRow{"NegativeViewRadiusIsTenBytes",
                                                   []
                                                   {
                                                       SwitchRealityRequestProto request;
                                                       request.TargetRealityId = "r";
                                                       // A negative value is sign-extended to 64 bits
                                                       // before varint encoding. At seven bits per byte
                                                       // that takes ten bytes: nine FF, then 01 for the
                                                       // last bit.
                                                       request.EntityViewRadiusM = -1;
                                                       return request.ToByteArray();
                                                   },
                                                   "0A 01 72 10 FF FF FF FF FF FF FF FF FF 01"},
                                         GoldenRow{"DeveloperSwitchHasTheSameLayout",
                                                   []
                                                   {
                                                       DevSwitchRealityRequestProto request;
                                                       request.TargetRealityId = "r";
                                                       // 500 is 3 * 128 + 116. The low group goes first
                                                       // with its continuation bit set, 0x74 | 0x80 = F4,
                                                       // followed by 03.
                                                       request.EntityViewRadiusM = 500;
                                                       return request.ToByteArray();
                                                   },
                                                   "0A 01 72 10 F4 03"}),
                         GoldenRowName);

TEST(QuestCalls, ClaimWithoutRewardsIsStillASuccess)
{
    // Only field 1 is on the wire. A missing repeated field parses to an empty list, so a claim
    // that grants nothing still reads as SUCCESS.
    const auto response = ParseHex<ClaimQuestGiverRewardResponseProto>("08 01");
    EXPECT_EQ(response.Status, StatusCode::SUCCESS);
    EXPECT_TRUE(response.Rewards.empty());
    // Field 2 carries a three-byte message whose own field 1 is 71, "q". These bytes are what make
    // QuestGiverItem present for the read below.
    const auto added = ParseHex<AddQuestGiverTaskResponseProto>("08 01 12 03 0A 01 71");
    EXPECT_EQ(added.QuestGiverItem->Id, "q");
}

// Though empty, the class gives the avatar rows a suite name of their own, so they can be filtered
// separately.
class AvatarCallBytes : public GoldenRowTable
{
};

TEST_P(AvatarCallBytes, EncodeAsExpected)
{
    ExpectGolden(GetParam());
}

// Zero is the default for the index, and default scalars are not written, so selecting slot 0
// produces no bytes. A reader has to take a missing index as slot 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, AvatarCallBytes,
    testing::Values(GoldenRow{"ActivatingSlotZeroIsEmpty",
                              [] { return SetPlayerAvatarPresetIndexRequestProto().ToByteArray(); }, ""},
                    GoldenRow{"SaveWithoutPortraitAtSlotZero",
                              []
                              {
                                  UpdatePlayerAvatarRequestProto request;
                                  // Calling Mutable() without assigning anything is enough to mark
                                  // the avatar as present, giving 0A 00. Without this line the
                                  // payload would be empty. ForPresetIndex stays 0 and is left
                                  // out.
                                  request.NewPlayerAvatar.Mutable();
                                  return request.ToByteArray();
                              },
                              "0A 00"},
                    GoldenRow{"PortraitIsOneLengthDelimitedField",
                              []
                              {
                                  UpdatePlayerAvatarRequestProto request;
                                  // The eight bytes are copied unchanged after 12 08. The 0A bytes
                                  // among them are not taken for keys, because the length tells a
                                  // reader where the field ends.
                                  request.Image = FromHex("89 50 4E 47 0D 0A 1A 0A");
                                  request.ForPresetIndex = 1;
                                  return request.ToByteArray();
                              },
                              "12 08 89 50 4E 47 0D 0A 1A 0A 18 01"},
                    GoldenRow{"StorePresetBodyParts",
                              []
                              {
                                  UpdatePlayerAvatarPresetRequestProto request;
                                  request.PresetIndex = 2;
                                  // The single part "p" encodes as 0A 01 70 inside PresetData,
                                  // which gives the outer 12 03.
                                  request.PresetData.Mutable().BodyPart = {"p"};
                                  return request.ToByteArray();
                              },
                              "08 02 12 03 0A 01 70"},
                    GoldenRow{"AliasRequest",
                              []
                              {
                                  SetAvatarAliasRequestProto request;
                                  request.DesiredAlias = "a";
                                  return request.ToByteArray();
                              },
                              "0A 01 61"},
                    GoldenRow{"UnlockAllCollectablesIsEmpty",
                              [] { return DevUnlockAllCollectablesRequestProto().ToByteArray(); }, ""}),
    GoldenRowName);

TEST(AvatarCalls, RefusedAliasStatusesDecode)
{
    // Ties the numbers to the enum: 2 must decode to FAILED_NO_ERR and 3 to ERR. Renumbering
    // StatusCode would break these two checks.
    EXPECT_EQ(ParseHex<SetAvatarAliasResponseProto>("08 02").Status, StatusCode::FAILED_NO_ERR);
    EXPECT_EQ(ParseHex<SetAvatarAliasResponseProto>("08 03").Status, StatusCode::ERR);
    // Field 2 with length 00 is not the same as a missing field 2: PresetData is present, but its
    // BodyPart list is empty.
    const auto empty = ParseHex<SetPlayerAvatarPresetIndexResponseProto>("08 01 12 00");
    EXPECT_TRUE(empty.PresetData.HasValue());
    EXPECT_TRUE(empty.PresetData->BodyPart.empty());
}

class ToolCallBytes : public GoldenRowTable
{
};

TEST_P(ToolCallBytes, EncodeAsExpected)
{
    ExpectGolden(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Cases, ToolCallBytes,
                         testing::Values(GoldenRow{"EmptyLogBatchIsEmpty",
                                                   [] { return DevSendLogsRequestProto().ToByteArray(); }, ""},
                                         GoldenRow{"LogEntriesInQueueOrder",
                                                   []
                                                   {
                                                       DevSendLogsRequestProto request;
                                                       // Finish writing through this reference before the
                                                       // next emplace_back, since adding an element may
                                                       // move the earlier ones.
                                                       auto& entry = request.Entries.emplace_back();
                                                       entry.Level = "E";
                                                       entry.Message = "m";
                                                       // An entry with no fields set still takes its place
                                                       // as 1A 00. Repeated messages are not dropped for
                                                       // being empty, so the number and order of entries
                                                       // survive.
                                                       request.Entries.emplace_back();
                                                       return request.ToByteArray();
                                                   },
                                                   "1A 06 0A 01 45 12 01 6D 1A 00"},
                                         GoldenRow{"UploadFileAndDevice",
                                                   []
                                                   {
                                                       DevUploadLogsRequestProto request;
                                                       request.File = "f";
                                                       // DeviceModel is field 3, so the bytes jump from key
                                                       // 0A to 1A, and the unset field 2 leaves no gap
                                                       // marker.
                                                       request.DeviceModel = "d";
                                                       return request.ToByteArray();
                                                   },
                                                   "0A 01 66 1A 01 64"},
                                         GoldenRow{"EmptySegmentAndZeroScoreIsEmpty",
                                                   [] { return LeaderboardPushScoreRequestProto().ToByteArray(); }, ""},
                                         GoldenRow{"ScoreMinusOneIsTenBytes",
                                                   []
                                                   {
                                                       LeaderboardAddScoreRequestProto request;
                                                       // Score is field 2, hence key 10 before the ten
                                                       // varint bytes. Nothing precedes it because no other
                                                       // field was set.
                                                       request.Score = -1;
                                                       return request.ToByteArray();
                                                   },
                                                   "10 FF FF FF FF FF FF FF FF FF 01"},
                                         GoldenRow{"RankingEntriesAreMessages",
                                                   []
                                                   {
                                                       LeaderboardGetPlayerScoresRankingsResponseProto response;
                                                       // Each score is a nested message under field 2. The
                                                       // first holds 18 01, its field 3 set to 1, so its
                                                       // length is 02; the second is empty and becomes 12
                                                       // 00.
                                                       response.LeaderboardScores.emplace_back().Score = 1;
                                                       response.LeaderboardScores.emplace_back();
                                                       return response.ToByteArray();
                                                   },
                                                   "12 02 18 01 12 00"},
                                         GoldenRow{"RedisTest",
                                                   []
                                                   {
                                                       RedisIntegrationTestRequestProto request;
                                                       request.RedisChannel = "c";
                                                       request.RedisMessage = "m";
                                                       return request.ToByteArray();
                                                   },
                                                   "0A 01 63 12 01 6D"}),
                         GoldenRowName);

TEST(ToolCalls, UploadReplyWithOnlyAnIdReadsAsFailure)
{
    // Only field 1 is sent. A false Success and an empty Message are defaults that are not
    // written, so a reader cannot tell them from fields that were left out.
    const auto reply = ParseHex<DevUploadLogsResponseProto>("0A 01 72");
    EXPECT_EQ(reply.RequestId, "r");
    EXPECT_FALSE(reply.Success);
    EXPECT_EQ(reply.Message, "");
}

TEST(ToolCalls, ScoresRoundTripNegativeValues)
{
    // The reverse of ScoreMinusOneIsTenBytes: the ten varint bytes must fold back into -1, not
    // into a large positive number.
    const auto added = ParseHex<LeaderboardAddScoreRequestProto>("10 FF FF FF FF FF FF FF FF FF 01");
    EXPECT_EQ(added.Score, -1);
    // A reply with only a status leaves LeaderboardScore absent, so callers should test HasValue()
    // before reading it.
    EXPECT_FALSE(ParseHex<LeaderboardAddScoreResponseProto>("08 01").LeaderboardScore.HasValue());
}

} // namespace
} // namespace Ruvadi::Protos::Rpc
