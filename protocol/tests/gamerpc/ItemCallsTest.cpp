// Consumable, briefcase, beacon and blueprint calls on the wire.

#include "protocol/gamerpc/BeaconRpc.msg.h"
#include "protocol/gamerpc/BlueprintRpc.msg.h"
#include "protocol/gamerpc/BriefcaseRpc.msg.h"
#include "protocol/gamerpc/ConsumableRpc.msg.h"
#include "protocol/tests/WireTest.h"

#include <gtest/gtest.h>

#include <string>

namespace Ruvadi::Protos::Rpc
{
namespace
{

using namespace ::Ruvadi::Protocol::Tests;

ConsumeContext Keyed()
{
    ConsumeContext context;
    context.Key = "k";
    return context;
}

class ConsumeContextBytes : public GoldenRowTable
{
};

TEST_P(ConsumeContextBytes, EncodeAsExpected)
{
    ExpectGolden(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Cases, ConsumeContextBytes,
                         testing::Values(GoldenRow{"UnsetDataWritesOnlyTheKey", [] { return Keyed().ToByteArray(); },
                                                   "0A 01 6B"},
                                         GoldenRow{"Int32ZeroIsWritten",
                                                   []
                                                   {
                                                       auto context = Keyed();
                                                       context.SetInt32Value(0);
                                                       return context.ToByteArray();
                                                   },
                                                   "0A 01 6B 60 00"},
                                         GoldenRow{"DoubleIsFixed64UnderTag51",
                                                   []
                                                   {
                                                       auto context = Keyed();
                                                       context.SetDoubleValue(1.0);
                                                       return context.ToByteArray();
                                                   },
                                                   "0A 01 6B 51 00 00 00 00 00 00 F0 3F"},
                                         GoldenRow{"FloatIsFixed32UnderTag5D",
                                                   []
                                                   {
                                                       auto context = Keyed();
                                                       context.SetFloatValue(1.5F);
                                                       return context.ToByteArray();
                                                   },
                                                   "0A 01 6B 5D 00 00 C0 3F"},
                                         GoldenRow{"Int64Negative",
                                                   []
                                                   {
                                                       auto context = Keyed();
                                                       context.SetInt64Value(-1);
                                                       return context.ToByteArray();
                                                   },
                                                   "0A 01 6B 68 FF FF FF FF FF FF FF FF FF 01"},
                                         GoldenRow{"Uint32AndUint64Varints",
                                                   []
                                                   {
                                                       auto context = Keyed();
                                                       context.SetUint64Value(300);
                                                       return context.ToByteArray();
                                                   },
                                                   "0A 01 6B 78 AC 02"},
                                         GoldenRow{"BoolFalseHasTwoByteTag",
                                                   []
                                                   {
                                                       ConsumeContext context;
                                                       context.SetBoolValue(false);
                                                       return context.ToByteArray();
                                                   },
                                                   "80 01 00"},
                                         GoldenRow{"EmptyStringIsWritten",
                                                   []
                                                   {
                                                       ConsumeContext context;
                                                       context.SetStringValue("");
                                                       return context.ToByteArray();
                                                   },
                                                   "8A 01 00"},
                                         GoldenRow{"BytesHaveTwoByteTag",
                                                   []
                                                   {
                                                       ConsumeContext context;
                                                       context.SetBytesValue(std::string("\x00\xFF", 2));
                                                       return context.ToByteArray();
                                                   },
                                                   "92 01 02 00 FF"},
                                         GoldenRow{"OneConsumableWithAwayMissionContext",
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
                         GoldenRowName);

TEST(ConsumableCalls, SettingAnotherMemberReplacesTheFirst)
{
    auto context = Keyed();
    context.SetStringValue("text");
    context.SetUint32Value(7);
    EXPECT_EQ(context.DataCase(), ConsumeContext::DataOneofCase::Uint32Value);
    EXPECT_EQ(context.StringValue(), "");
    EXPECT_EQ(UpperHex(context.ToByteArray()), "0A 01 6B 70 07");
}

TEST(ConsumableCalls, LastMemberOnTheWireWins)
{
    const auto context = ParseHex<ConsumeContext>("60 05 80 01 01");
    EXPECT_EQ(context.DataCase(), ConsumeContext::DataOneofCase::BoolValue);
    EXPECT_TRUE(context.BoolValue());
    EXPECT_EQ(context.Int32Value(), 0);
}

class ItemCallBytes : public GoldenRowTable
{
};

TEST_P(ItemCallBytes, EncodeAsExpected)
{
    ExpectGolden(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ItemCallBytes,
    testing::Values(GoldenRow{"OpenTwoBriefcases",
                              []
                              {
                                  OpenBriefcaseRequestProto request;
                                  request.BriefcaseRef = "b";
                                  request.Quantity = 2;
                                  return request.ToByteArray();
                              },
                              "0A 01 62 10 02"},
                    GoldenRow{"TriggerBeacon",
                              []
                              {
                                  TriggerBeaconRequestProto request;
                                  request.BeaconItemId = "x";
                                  return request.ToByteArray();
                              },
                              "0A 01 78"},
                    GoldenRow{"CraftRefusedForOwnedItem",
                              []
                              {
                                  CraftBlueprintResponseProto response;
                                  response.Result = StatusCode::ERR_TRYING_TO_CRAFT_BLUEPRINT_WHEN_WE_ALREADY_HAVE_ITEM;
                                  return response.ToByteArray();
                              },
                              "08 9D 01"}),
    GoldenRowName);

} // namespace
} // namespace Ruvadi::Protos::Rpc
