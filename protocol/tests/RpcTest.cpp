// The call envelope on the wire: what a first call carries, and the code vocabularies as the server spells them.

#include "protocol/core/Rpc.msg.h"
#include "protocol/tests/TestBytes.h"

#include <gtest/gtest.h>

#include <string>

namespace Ruvadi::Protos
{
namespace
{

using Protocol::Tests::FromHex;
using Protocol::Tests::Hex;

TEST(MutatingRPCRequest, BeforeAnyDeltaCarriesOnlyTheRequest)
{
    MutatingRPCRequest request;
    // A zero timestamp is not written, so the output begins with field 2: two bytes, 08 01.
    request.TimestampMillis = 0;
    request.RpcRequest = "\x08\x01";
    EXPECT_EQ(Hex(request.ToByteArray()), "12 02 08 01");
}

TEST(MutatingRPCRequest, CarriesTheLastDeltaTimestamp)
{
    MutatingRPCRequest request;
    // Needs more than 32 bits; as a varint it takes the six bytes after the tag 08.
    request.TimestampMillis = 1700000000000;
    EXPECT_EQ(Hex(request.ToByteArray()), "08 80 d0 95 ff bc 31");
}

TEST(MutatingRPCResponse, DecodesStatusDeltaAndReply)
{
    const auto response = MutatingRPCResponse::ParseFrom(FromHex("08 01 12 01 aa 1a 01 bb"));
    ASSERT_TRUE(response);
    EXPECT_EQ(response->Status, StatusCode::SUCCESS);
    // A lone 0xaa is not valid UTF-8, so this also shows that the payload is kept as raw bytes and
    // not repaired as text.
    EXPECT_EQ(response->InventoryDelta, "\xaa");
    EXPECT_EQ(response->RpcResponse, "\xbb");
}

TEST(MutatingSasUpdate, KeepsAMethodCodeThatHasNoName)
{
    // The bytes 85 4e give 5 + 78 * 128 = 9989. The number survives parsing and is written back,
    // while the empty field 4 (22 00) is left out of the new encoding.
    const auto update = MutatingSasUpdate::ParseFrom(FromHex("18 85 4e 22 00"));
    ASSERT_TRUE(update);
    EXPECT_EQ(static_cast<int>(update->RpcMethod), 9989);
    EXPECT_EQ(Protocol::EnumName(update->RpcMethod), "");
    EXPECT_EQ(Hex(update->ToByteArray()), "18 85 4e");
}

TEST(CodeVocabularies, HoldEveryCodeUnderItsExactName)
{
    // The sizes are exact, so adding or removing a code means changing the number here as well.
    EXPECT_EQ(Protocol::EnumValues<Method>().size(), 146u);
    EXPECT_EQ(Protocol::EnumValues<AdminMethod>().size(), 38u);
    EXPECT_EQ(Protocol::EnumValues<StatusCode>().size(), 34u);
    EXPECT_EQ(Protocol::EnumName(Method::SAS_UPDATE), "SAS_UPDATE");
    EXPECT_EQ(static_cast<int>(Method::SAS_UPDATE), 520);
    EXPECT_EQ(static_cast<int>(Method::DEV_TEST_INTERNAL_AUTH), 99999);
    EXPECT_EQ(Protocol::EnumFromName<StatusCode>("SUCCESS_ALLOWANCE_PARTIALLY_COLLECTED"),
              StatusCode::SUCCESS_ALLOWANCE_PARTIALLY_COLLECTED);
    EXPECT_EQ(static_cast<int>(StatusCode::SUCCESS_ALLOWANCE_PARTIALLY_COLLECTED), 220);
    EXPECT_EQ(static_cast<int>(AdminMethod::ADMIN_REDIS_DELETE_ALL_POIS), 2047);
}

} // namespace
} // namespace Ruvadi::Protos
