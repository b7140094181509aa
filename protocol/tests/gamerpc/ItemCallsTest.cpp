// Consumable, briefcase, beacon and blueprint calls on the wire.

#include "protocol/gamerpc/BeaconRpc.msg.h"
#include "protocol/gamerpc/BlueprintRpc.msg.h"
#include "protocol/gamerpc/BriefcaseRpc.msg.h"
#include "protocol/gamerpc/ConsumableRpc.msg.h"
#include "protocol/tests/gamerpc/GoldenBytes.h"

#include <gtest/gtest.h>

#include <string>

namespace Ruvadi::Protos::Rpc
{
namespace
{

using Tests::GoldenBytesTest;
using Tests::GoldenCase;
using Tests::ParseHex;

ConsumeContext Keyed()
{
    ConsumeContext context;
    context.Key = "k";
    return context;
}

class ConsumeContextBytes : public GoldenBytesTest
{
};

TEST_P(ConsumeContextBytes, EncodeAsExpected)
{
    CheckEncoding();
}

INSTANTIATE_TEST_SUITE_P(Cases, ConsumeContextBytes,
                         testing::Values(GoldenCase{"UnsetDataWritesOnlyTheKey", [] { return Keyed().ToByteArray(); },
                                                    "0A 01 6B"},
                                         GoldenCase{"Int32ZeroIsWritten",
                                                    []
                                                    {
                                                        auto context = Keyed();
                                                        context.SetInt32Value(0);
                                                        return context.ToByteArray();
                                                    },
                                                    "0A 01 6B 60 00"},
                                         GoldenCase{"DoubleIsFixed64UnderTag51",
                                                    []
                                                    {
                                                        auto context = Keyed();
                                                        context.SetDoubleValue(1.0);
                                                        return context.ToByteArray();
                                                    },
                                                    "0A 01 6B 51 00 00 00 00 00 00 F0 3F"},
                                         GoldenCase{"FloatIsFixed32UnderTag5D",
                                                    []
                                                    {
                                                        auto context = Keyed();
                                                        context.SetFloatValue(1.5F);
                                                        return context.ToByteArray();
                                                    },
                                                    "0A 01 6B 5D 00 00 C0 3F"},
                                         GoldenCase{"Int64Negative",
                                                    []
                                                    {
                                                        auto context = Keyed();
                                                        context.SetInt64Value(-1);
                                                        return context.ToByteArray();
                                                    },
                                                    "0A 01 6B 68 FF FF FF FF FF FF FF FF FF 01"},
                                         GoldenCase{"Uint32AndUint64Varints",
                                                    []
                                                    {
                                                        auto context = Keyed();
                                                        context.SetUint64Value(300);
                                                        return context.ToByteArray();
                                                    },
                                                    "0A 01 6B 78 AC 02"},
                                         GoldenCase{"BoolFalseHasTwoByteTag",
                                                    []
                                                    {
                                                        ConsumeContext context;
                                                        context.SetBoolValue(false);
                                                        return context.ToByteArray();
                                                    },
                                                    "80 01 00"},
                                         GoldenCase{"EmptyStringIsWritten",
                                                    []
                                                    {
                                                        ConsumeContext context;
                                                        context.SetStringValue("");
                                                        return context.ToByteArray();
                                                    },
                                                    "8A 01 00"},
                                         GoldenCase{"BytesHaveTwoByteTag",
                                                    []
                                                    {
                                                        ConsumeContext context;
                                                        context.SetBytesValue(std::string("\x00\xFF", 2));
                                                        return context.ToByteArray();
                                                    },
                                                    "92 01 02 00 FF"},
                                         GoldenCase{"OneConsumableWithAwayMissionContext",
                                                    []
                                                    {
                                                        ConsumeItemsRequestProto request;
                                                        auto& item = request.Items.emplace_back();
                                                        item.RefViConsumableId = "c";
                                                        item.Quantity = 1;
                                                        auto& context = item.Context.emplace_back();
                                                        context.Key = "id";
                                                        context.SetStringValue("m");
                                                        return request.ToByteArray();
                                                    },
                                                    "0A 0F 0A 01 63 10 01 1A 08 0A 02 69 64 8A 01 01 6D"}),
                         Tests::GoldenCaseName);

TEST(ConsumableCalls, SettingAnotherMemberReplacesTheFirst)
{
    auto context = Keyed();
    context.SetStringValue("text");
    context.SetUint32Value(7);
    EXPECT_EQ(context.DataCase(), ConsumeContext::DataOneofCase::Uint32Value);
    EXPECT_EQ(context.StringValue(), "");
    EXPECT_EQ(Tests::ToHex(context.ToByteArray()), "0A 01 6B 70 07");
}

TEST(ConsumableCalls, LastMemberOnTheWireWins)
{
    const auto context = ParseHex<ConsumeContext>("60 05 80 01 01");
    EXPECT_EQ(context.DataCase(), ConsumeContext::DataOneofCase::BoolValue);
    EXPECT_TRUE(context.BoolValue());
    EXPECT_EQ(context.Int32Value(), 0);
}

class ItemCallBytes : public GoldenBytesTest
{
};

TEST_P(ItemCallBytes, EncodeAsExpected)
{
    CheckEncoding();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ItemCallBytes,
    testing::Values(GoldenCase{"OpenTwoBriefcases",
                               []
                               {
                                   OpenBriefcaseRequestProto request;
                                   request.BriefcaseRef = "b";
                                   request.Quantity = 2;
                                   return request.ToByteArray();
                               },
                               "0A 01 62 10 02"},
                    GoldenCase{"TriggerBeacon",
                               []
                               {
                                   TriggerBeaconRequestProto request;
                                   request.BeaconItemId = "x";
                                   return request.ToByteArray();
                               },
                               "0A 01 78"},
                    GoldenCase{"CraftRefusedForOwnedItem",
                               []
                               {
                                   CraftBlueprintResponseProto response;
                                   response.Result =
                                       StatusCode::ERR_TRYING_TO_CRAFT_BLUEPRINT_WHEN_WE_ALREADY_HAVE_ITEM;
                                   return response.ToByteArray();
                               },
                               "08 9D 01"}),
    Tests::GoldenCaseName);

} // namespace
} // namespace Ruvadi::Protos::Rpc
