// Player calls on the wire: get-or-create, code name, location upload, deletion, stats and developer calls.

#include "protocol/gamerpc/PlayerRpc.msg.h"
#include "protocol/tests/WireTest.h"

#include <gtest/gtest.h>

namespace Ruvadi::Protos::Rpc
{
namespace
{

using namespace ::Ruvadi::Protocol::Tests;

class PlayerCallBytes : public GoldenRowTable
{
};

TEST_P(PlayerCallBytes, EncodeAsExpected)
{
    ExpectGolden(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerCallBytes,
    testing::Values(
        GoldenRow{"LocationAtZeroIsEmpty", [] { return UpdatePlayerLocationRequestProto().ToByteArray(); }, ""},
        GoldenRow{"LocationDoublesAreFixed64",
                  []
                  {
                      UpdatePlayerLocationRequestProto request;
                      request.LatDegrees = 1.0;
                      request.LngDegrees = -2.0;
                      request.Heading = 0.5;
                      return request.ToByteArray();
                  },
                  "09 00 00 00 00 00 00 F0 3F 11 00 00 00 00 00 00 00 C0 19 00 00 00 00 00 00 E0 3F"},
        GoldenRow{"NegativeZeroLatitudeIsNotWritten",
                  []
                  {
                      UpdatePlayerLocationRequestProto request;
                      request.LatDegrees = -0.0;
                      return request.ToByteArray();
                  },
                  ""},
        GoldenRow{"DeleteScopeAllIsTen",
                  []
                  {
                      DeletePlayerRequestProto request;
                      request.DeletionScope = DeletePlayerRequestProto::Types::DeleteScope::ALL;
                      return request.ToByteArray();
                  },
                  "08 0A"},
        GoldenRow{"GetOrCreateWithLocaleAndDevice",
                  []
                  {
                      GetOrCreatePlayerRequestProto request;
                      request.CreateIfNeeded = true;
                      request.PlayerLocale.Mutable().Language = "en";
                      request.DeviceInfo.Mutable().ClientVersion = "0.12.0";
                      return request.ToByteArray();
                  },
                  "08 01 12 04 12 02 65 6E 1A 08 22 06 30 2E 31 32 2E 30"},
        GoldenRow{"EmptyDeletedKeyIsWritten",
                  []
                  {
                      DevChangeInventoryItemsRequestProto request;
                      request.Deleted.emplace_back();
                      return request.ToByteArray();
                  },
                  "12 00"},
        GoldenRow{"EmptyDeveloperReply", [] { return DevChangeInventoryItemsReplyProto().ToByteArray(); }, ""},
        GoldenRow{"StatsEntryKeyAndValue",
                  []
                  {
                      GetStatsResponseProto response;
                      response.Stats.Set("a", 1);
                      return response.ToByteArray();
                  },
                  "12 05 0A 01 61 10 01"}),
    GoldenRowName);

TEST(PlayerCalls, SuccessfulReplyWithoutReasonReadsExistingPlayerFailed)
{
    const auto response = ParseHex<GetOrCreatePlayerResponseProto>("08 01 12 00");
    EXPECT_TRUE(response.Success);
    EXPECT_TRUE(response.Player.HasValue());
    EXPECT_EQ(response.Reason, GetOrCreatePlayerResponseProto::Types::Reason::EXISTING_PLAYER_FAILED);
}

TEST(PlayerCalls, FailureReplyHasNoPlayer)
{
    const auto response = ParseHex<GetOrCreatePlayerResponseProto>("20 04");
    EXPECT_FALSE(response.Player.HasValue());
    EXPECT_EQ(response.Reason, GetOrCreatePlayerResponseProto::Types::Reason::CLIENT_VERSION_TOO_OLD);
}

TEST(PlayerCalls, CodenameStatusesDecodeByNumber)
{
    using Status = SetCodenameResponseProto::Types::Status;
    EXPECT_EQ(ParseHex<SetCodenameResponseProto>("08 01").Status, Status::ASSIGNED);
    EXPECT_EQ(ParseHex<SetCodenameResponseProto>("08 03").Status, Status::TOO_MANY_CHANGES);
    EXPECT_EQ(ParseHex<SetCodenameResponseProto>("08 06").Status, Status::ERROR);
    EXPECT_EQ(static_cast<int>(ParseHex<SetCodenameResponseProto>("08 09").Status), 9);
}

TEST(PlayerCalls, DeleteScopeKeepsItsNumbers)
{
    EXPECT_EQ(Ruvadi::Protocol::EnumName(DeletePlayerRequestProto::Types::DeleteScope::ALL), "ALL");
    EXPECT_EQ(ParseHex<DeletePlayerRequestProto>("08 0A").DeletionScope,
              DeletePlayerRequestProto::Types::DeleteScope::ALL);
    EXPECT_EQ(static_cast<int>(ParseHex<DeletePlayerRequestProto>("08 01").DeletionScope), 1);
}

TEST(PlayerCalls, MergingStatsRepliesOverwritesEqualKeys)
{
    auto first = ParseHex<GetStatsResponseProto>("12 05 0A 01 61 10 01 12 05 0A 01 62 10 02");
    const auto second = ParseHex<GetStatsResponseProto>("12 05 0A 01 61 10 07");
    first.MergeFrom(second);
    ASSERT_EQ(first.Stats.size(), 2u);
    EXPECT_EQ(*first.Stats.Find("a"), 7);
    EXPECT_EQ(*first.Stats.Find("b"), 2);
}

} // namespace
} // namespace Ruvadi::Protos::Rpc
