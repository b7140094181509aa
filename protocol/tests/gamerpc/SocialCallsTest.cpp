// Team-up, friend, message and inbox calls on the wire.

#include "protocol/gamerpc/FriendsRpc.msg.h"
#include "protocol/gamerpc/InboxRpc.msg.h"
#include "protocol/gamerpc/MessageRpc.msg.h"
#include "protocol/gamerpc/TeamUpServiceRpc.msg.h"
#include "protocol/tests/WireTest.h"

#include <gtest/gtest.h>

namespace Ruvadi::Protos::Rpc
{
namespace
{

using namespace ::Ruvadi::Protocol::Tests;

// Pins the wire bytes of team-up, friend, message and inbox calls, in two golden tables with plain
// parse tests between and after them. This fixture and MessageCallBytes are separate types so that
// each table runs under its own suite, which also lets both use the prefix Cases without their
// test names colliding.
class TeamUpCallBytes : public GoldenRowTable
{
};

TEST_P(TeamUpCallBytes, EncodeAsExpected)
{
    ExpectGolden(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TeamUpCallBytes,
    testing::Values(GoldenRow{"RejoinIsEmpty", [] { return RejoinTeamUpRequestProto().ToByteArray(); }, ""},
                    GoldenRow{"CreateIsEmpty", [] { return CreateTeamUpRequestProto().ToByteArray(); }, ""},
                    GoldenRow{"LeaveIsEmpty", [] { return LeaveTeamUpRequestProto().ToByteArray(); }, ""},
                    GoldenRow{"DisbandIsEmpty", [] { return DisbandTeamUpRequestProto().ToByteArray(); }, ""},
                    GoldenRow{"JoinWithEmptyTextHasNoId", [] { return JoinTeamUpRequestProto().ToByteArray(); }, ""},
                    GoldenRow{"JoinWithScannedText",
                              []
                              {
                                  JoinTeamUpRequestProto request;
                                  // TeamUpId is field 1: tag 0A, length 01, then 71 for "q".
                                  request.TeamUpId = "q";
                                  return request.ToByteArray();
                              },
                              "0A 01 71"},
                    GoldenRow{"LocationHeadingIsFixed64UnderTag33",
                              []
                              {
                                  TeamMateLocationBroadcastProto broadcast;
                                  broadcast.PlayerId = "p";
                                  broadcast.UpdatedTimeMs = 5;
                                  // Creates the location without filling it in, which is enough to
                                  // send it as 1A 00. Without this call the field would stay
                                  // absent.
                                  broadcast.PlayerLocation.Mutable();
                                  // The 33 in the row name is decimal, unlike the hex tags in the
                                  // bytes: 33 is 0x21, or (4 << 3) | 1, field 4 as eight fixed
                                  // bytes. 90.0 is 0x4056800000000000 and goes out low byte first,
                                  // ending in 80 56 40.
                                  broadcast.Heading = 90.0;
                                  return broadcast.ToByteArray();
                              },
                              "0A 01 70 10 05 1A 00 21 00 00 00 00 00 80 56 40"},
                    GoldenRow{"NorthHeadingIsAbsent",
                              []
                              {
                                  TeamMateLocationBroadcastProto broadcast;
                                  // 0.0 is also what a reader gets when the heading is missing, as
                                  // the broadcast test below shows, so a receiver cannot tell due
                                  // north from a heading that was not sent.
                                  broadcast.Heading = 0.0;
                                  return broadcast.ToByteArray();
                              },
                              ""},
                    GoldenRow{"ValidateInvite",
                              []
                              {
                                  ValidateAcceptFriendInviteRequestProto request;
                                  request.SenderCvxAccountId = "s";
                                  return request.ToByteArray();
                              },
                              "0A 01 73"}),
    GoldenRowName);

TEST(TeamUpCalls, BroadcastWithoutLocationReadsAsAbsent)
{
    // Carries field 1 alone, the player id "p". The location is a submessage and can report its
    // absence through HasValue, while the heading is a plain number and falls back to 0.0.
    const auto broadcast = ParseHex<TeamMateLocationBroadcastProto>("0A 01 70");
    EXPECT_FALSE(broadcast.PlayerLocation.HasValue());
    EXPECT_EQ(broadcast.Heading, 0.0);
}

TEST(TeamUpCalls, FriendListFlagsReadIndependently)
{
    // Host is field 1 and sender is field 2. Both set would look the same with the two tags
    // swapped, so the second input sends field 2 alone and expects just the sender flag.
    const auto both = ParseHex<ValidateAcceptFriendInviteResponseProto>("08 01 10 01");
    EXPECT_TRUE(both.HostFriendListFull);
    EXPECT_TRUE(both.SenderFriendListFull);
    const auto sender = ParseHex<ValidateAcceptFriendInviteResponseProto>("10 01");
    EXPECT_FALSE(sender.HostFriendListFull);
    EXPECT_TRUE(sender.SenderFriendListFull);
}

class MessageCallBytes : public GoldenRowTable
{
};

TEST_P(MessageCallBytes, EncodeAsExpected)
{
    ExpectGolden(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MessageCallBytes,
    testing::Values(GoldenRow{"NoIdsIsEmpty", [] { return ConsumeMessagesRequestProto().ToByteArray(); }, ""},
                    GoldenRow{"IdsAreKeptInOrderWithDuplicatesAndEmpties",
                              []
                              {
                                  ConsumeMessagesRequestProto request;
                                  // Elements of a repeated string are written one by one, even the
                                  // empty one, which becomes 0A 00. Dropping or merging entries
                                  // would change the list the receiver sees: three ids go in and
                                  // three tags come out.
                                  request.MessageId = {"a", "", "a"};
                                  return request.ToByteArray();
                              },
                              "0A 01 61 0A 00 0A 01 61"},
                    GoldenRow{"GetInboxIsEmpty", [] { return GetInboxRequestProto().ToByteArray(); }, ""},
                    GoldenRow{"DeleteNamesTheMessage",
                              []
                              {
                                  DeleteMessageRequestProto request;
                                  // The same name as in the request for several ids, but a single
                                  // string here. With one id, both forms put tag 0A, a length and
                                  // the text on the wire.
                                  request.MessageId = "m";
                                  return request.ToByteArray();
                              },
                              "0A 01 6D"},
                    GoldenRow{"InboxMapEntryKeyThenMessage",
                              []
                              {
                                  GetInboxResponseProto response;
                                  response.Result = Ruvadi::Protos::Common::InboxResult::INBOX_SUCCESS;
                                  // The subscript is used for its side effect: it inserts the key
                                  // "k" with a default message. A map entry travels as a small
                                  // message in field 2, with the key as its field 1 and the value
                                  // as its field 2. The key takes 0A 01 6B and the empty value 12
                                  // 00, which makes the entry length 05.
                                  response.Messages["k"];
                                  return response.ToByteArray();
                              },
                              "08 01 12 05 0A 01 6B 12 00"}),
    GoldenRowName);

TEST(MessageCalls, ConsumeReplyWithEmptyRewardsIsNormal)
{
    // Field 1 with value 1 is the whole reply, so the status is read as SUCCESS and the reward
    // list stays empty without counting as a parse error.
    const auto response = ParseHex<ConsumeMessageResponseProto>("08 01");
    EXPECT_EQ(response.Status, StatusCode::SUCCESS);
    EXPECT_TRUE(response.Rewards.empty());
}

TEST(MessageCalls, ConsumeInboxReplyLeavesMissingPartsAbsent)
{
    // Has the status and the message id "m" but neither submessage. Callers have to test HasValue
    // on both before using them, even when the call succeeded.
    const auto response = ParseHex<ConsumeInboxMessageResponseProto>("08 01 12 01 6D");
    EXPECT_EQ(response.MessageId, "m");
    EXPECT_FALSE(response.UpdatedMessageState.HasValue());
    EXPECT_FALSE(response.RewardResults.HasValue());
}

TEST(MessageCalls, GetInboxIgnoresWhateverArrives)
{
    // A varint in field 1 and three bytes of text in field 2. The length prefix 03 tells the
    // parser how far to skip.
    EXPECT_EQ(ParseHex<GetInboxRequestProto>("08 01 12 03 61 62 63").ToByteArray(), "");
}

} // namespace
} // namespace Ruvadi::Protos::Rpc
