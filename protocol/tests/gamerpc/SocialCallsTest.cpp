// Team-up, friend, message and inbox calls on the wire.

#include "protocol/gamerpc/FriendsRpc.msg.h"
#include "protocol/gamerpc/InboxRpc.msg.h"
#include "protocol/gamerpc/MessageRpc.msg.h"
#include "protocol/gamerpc/TeamUpServiceRpc.msg.h"
#include "protocol/tests/gamerpc/GoldenBytes.h"

#include <gtest/gtest.h>

namespace Ruvadi::Protos::Rpc
{
namespace
{

using Tests::GoldenBytesTest;
using Tests::GoldenCase;
using Tests::ParseHex;

class TeamUpCallBytes : public GoldenBytesTest
{
};

TEST_P(TeamUpCallBytes, EncodeAsExpected)
{
    CheckEncoding();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TeamUpCallBytes,
    testing::Values(GoldenCase{"RejoinIsEmpty", [] { return RejoinTeamUpRequestProto().ToByteArray(); }, ""},
                    GoldenCase{"CreateIsEmpty", [] { return CreateTeamUpRequestProto().ToByteArray(); }, ""},
                    GoldenCase{"LeaveIsEmpty", [] { return LeaveTeamUpRequestProto().ToByteArray(); }, ""},
                    GoldenCase{"DisbandIsEmpty", [] { return DisbandTeamUpRequestProto().ToByteArray(); }, ""},
                    GoldenCase{"JoinWithEmptyTextHasNoId", [] { return JoinTeamUpRequestProto().ToByteArray(); }, ""},
                    GoldenCase{"JoinWithScannedText",
                               []
                               {
                                   JoinTeamUpRequestProto request;
                                   request.TeamUpId = "q";
                                   return request.ToByteArray();
                               },
                               "0A 01 71"},
                    GoldenCase{"LocationHeadingIsFixed64UnderTag33",
                               []
                               {
                                   TeamMateLocationBroadcastProto broadcast;
                                   broadcast.PlayerId = "p";
                                   broadcast.UpdatedTimeMs = 5;
                                   broadcast.PlayerLocation.Mutable();
                                   broadcast.Heading = 90.0;
                                   return broadcast.ToByteArray();
                               },
                               "0A 01 70 10 05 1A 00 21 00 00 00 00 00 80 56 40"},
                    GoldenCase{"NorthHeadingIsAbsent",
                               []
                               {
                                   TeamMateLocationBroadcastProto broadcast;
                                   broadcast.Heading = 0.0;
                                   return broadcast.ToByteArray();
                               },
                               ""},
                    GoldenCase{"ValidateInvite",
                               []
                               {
                                   ValidateAcceptFriendInviteRequestProto request;
                                   request.SenderCvxAccountId = "s";
                                   return request.ToByteArray();
                               },
                               "0A 01 73"}),
    Tests::GoldenCaseName);

TEST(TeamUpCalls, BroadcastWithoutLocationReadsAsAbsent)
{
    const auto broadcast = ParseHex<TeamMateLocationBroadcastProto>("0A 01 70");
    EXPECT_FALSE(broadcast.PlayerLocation.HasValue());
    EXPECT_EQ(broadcast.Heading, 0.0);
}

TEST(TeamUpCalls, FriendListFlagsReadIndependently)
{
    const auto both = ParseHex<ValidateAcceptFriendInviteResponseProto>("08 01 10 01");
    EXPECT_TRUE(both.HostFriendListFull);
    EXPECT_TRUE(both.SenderFriendListFull);
    const auto sender = ParseHex<ValidateAcceptFriendInviteResponseProto>("10 01");
    EXPECT_FALSE(sender.HostFriendListFull);
    EXPECT_TRUE(sender.SenderFriendListFull);
}

class MessageCallBytes : public GoldenBytesTest
{
};

TEST_P(MessageCallBytes, EncodeAsExpected)
{
    CheckEncoding();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MessageCallBytes,
    testing::Values(GoldenCase{"NoIdsIsEmpty", [] { return ConsumeMessagesRequestProto().ToByteArray(); }, ""},
                    GoldenCase{"IdsAreKeptInOrderWithDuplicatesAndEmpties",
                               []
                               {
                                   ConsumeMessagesRequestProto request;
                                   request.MessageId = {"a", "", "a"};
                                   return request.ToByteArray();
                               },
                               "0A 01 61 0A 00 0A 01 61"},
                    GoldenCase{"GetInboxIsEmpty", [] { return GetInboxRequestProto().ToByteArray(); }, ""},
                    GoldenCase{"DeleteNamesTheMessage",
                               []
                               {
                                   DeleteMessageRequestProto request;
                                   request.MessageId = "m";
                                   return request.ToByteArray();
                               },
                               "0A 01 6D"},
                    GoldenCase{"InboxMapEntryKeyThenMessage",
                               []
                               {
                                   GetInboxResponseProto response;
                                   response.Result = Ruvadi::Protos::Common::InboxResult::INBOX_SUCCESS;
                                   response.Messages["k"];
                                   return response.ToByteArray();
                               },
                               "08 01 12 05 0A 01 6B 12 00"}),
    Tests::GoldenCaseName);

TEST(MessageCalls, ConsumeReplyWithEmptyRewardsIsNormal)
{
    const auto response = ParseHex<ConsumeMessageResponseProto>("08 01");
    EXPECT_EQ(response.Status, StatusCode::SUCCESS);
    EXPECT_TRUE(response.Rewards.empty());
}

TEST(MessageCalls, ConsumeInboxReplyLeavesMissingPartsAbsent)
{
    const auto response = ParseHex<ConsumeInboxMessageResponseProto>("08 01 12 01 6D");
    EXPECT_EQ(response.MessageId, "m");
    EXPECT_FALSE(response.UpdatedMessageState.HasValue());
    EXPECT_FALSE(response.RewardResults.HasValue());
}

TEST(MessageCalls, GetInboxIgnoresWhateverArrives)
{
    EXPECT_EQ(ParseHex<GetInboxRequestProto>("08 01 12 03 61 62 63").ToByteArray(), "");
}

} // namespace
} // namespace Ruvadi::Protos::Rpc
