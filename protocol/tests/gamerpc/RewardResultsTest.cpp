// Reward result messages on the wire.

#include "protocol/gamerpc/RewardSystemRpc.msg.h"
#include "protocol/tests/WireTest.h"

#include <gtest/gtest.h>

namespace Ruvadi::Protos::Rpc
{
namespace
{

using namespace ::Ruvadi::Protocol::Tests;

// Pins the wire bytes of the reward messages: a table feeds encode cases to one parameterized
// test, and the plain tests after it parse handwritten bytes to check unknown enum numbers, list
// order and unknown fields. The class adds no members; GoogleTest ties an instantiation to its
// tests through the fixture, so a type of its own keeps this table apart from other golden tables.
class RewardResultBytes : public GoldenRowTable
{
};

TEST_P(RewardResultBytes, EncodeAsExpected)
{
    ExpectGolden(GetParam());
}

// A row holds a name, an encoder and the expected hex. The encoder is handed over as a callable
// and is not called while the row is built. GoogleTest needs parameter names that are unique in
// the suite and made of letters, digits or underscores, so the row names are written as single
// words.
INSTANTIATE_TEST_SUITE_P(
    Cases, RewardResultBytes,
    testing::Values(GoldenRow{"UnsetEmptyBoxIsEmpty", [] { return RewardBoxResultsProto().ToByteArray(); }, ""},
                    GoldenRow{"BoxGainsUnderTag12",
                              []
                              {
                                  // Tag numbers in the row names of this table are hex tag bytes,
                                  // not field numbers: 0x12 is (2 << 3) | 2, field 2 with a
                                  // length-delimited payload.
                                  RewardBoxResultsProto box;
                                  box.SuccessLevel = SuccessLevel::SUCCESSLEVEL_STANDARD;
                                  // An element left at its defaults still takes its place in the
                                  // list and encodes as 12 00, tag plus zero length.
                                  box.Reward.emplace_back();
                                  box.RefRbRewardBox = std::string("r");
                                  return box.ToByteArray();
                              },
                              "08 02 12 00 1A 01 72"},
                    GoldenRow{"UnmodifiedGainWritesOnlyItsItem",
                              []
                              {
                                  AwardedItemProto gain;
                                  // Mutable() is enough to make the item present, so an empty
                                  // submessage goes out as 0A 00.
                                  gain.Item.Mutable();
                                  return gain.ToByteArray();
                              },
                              "0A 00"},
                    GoldenRow{"GainWithoutItemWritesTheFlags",
                              []
                              {
                                  AwardedItemProto gain;
                                  gain.Modified = true;
                                  gain.ModifiedBy = std::string("m");
                                  return gain.ToByteArray();
                              },
                              "10 01 1A 01 6D"},
                    GoldenRow{"BareListUnderTag0A",
                              []
                              {
                                  GetRewardResultsProto results;
                                  results.Items.emplace_back();
                                  return results.ToByteArray();
                              },
                              "0A 00"},
                    GoldenRow{"SpinGainsUnderTag12",
                              []
                              {
                                  DevSpinBoxResponseProto response;
                                  // The gains are field 2 here but field 1 in
                                  // GetRewardResultsProto, so the same empty element starts with
                                  // 12 instead of 0A.
                                  response.Items.emplace_back();
                                  return response.ToByteArray();
                              },
                              "12 00"},
                    GoldenRow{"BoxIdsAreRepeatedStrings",
                              []
                              {
                                  GetAllRewardBoxesResponseProto response;
                                  response.BoxIds = {"a", "b"};
                                  return response.ToByteArray();
                              },
                              "0A 01 61 0A 01 62"},
                    GoldenRow{"OddsZeroIsNotWritten", [] { return PossibleRewardItemProto().ToByteArray(); }, ""},
                    GoldenRow{"OddsAreAFloatUnderTag15",
                              []
                              {
                                  PossibleRewardItemProto item;
                                  // 0.5F is 0x3F000000, sent low byte first as 00 00 00 3F. Tag
                                  // 0x15 is (2 << 3) | 5, field 2 as four fixed bytes.
                                  item.Odds = 0.5F;
                                  return item.ToByteArray();
                              },
                              "15 00 00 00 3F"},
                    GoldenRow{"SpinRequestMirrorsTheRewardRequest",
                              []
                              {
                                  DevSpinBoxRequestProto request;
                                  request.RefRbRewardBox = std::string("r");
                                  // ALL has the number 4 and gives the pair 10 04. The five
                                  // assignments follow field order 1 to 5, and the distinct values
                                  // 2 and 3 for picks and spins would expose swapped tags.
                                  request.Strategy = Ruvadi::Protos::Common::PickStrategyEnum::ALL;
                                  request.NumberOfPicks = 2;
                                  request.NumberOfSpins = 3;
                                  request.AddToInventory = true;
                                  return request.ToByteArray();
                              },
                              "0A 01 72 10 04 18 02 20 03 28 01"},
                    GoldenRow{"GetAllRewardBoxesIsEmpty", [] { return GetAllRewardBoxesRequestProto().ToByteArray(); },
                              ""}),
    GoldenRowName);

TEST(RewardResults, LevelOutsideTheTableSurvivesAsItsNumber)
{
    // 0D is 13, a number without an enumerator. The field keeps it as it came, so encoding again
    // gives the same two bytes.
    const auto box = ParseHex<RewardBoxResultsProto>("08 0D");
    EXPECT_EQ(static_cast<int>(box.SuccessLevel), 13);
    EXPECT_EQ(Ruvadi::Protocol::EnumName(box.SuccessLevel), "");
    EXPECT_EQ(UpperHex(box.ToByteArray()), "08 0D");
}

TEST(RewardResults, GainsKeepTheServersOrder)
{
    // Three entries of field 2: one whose ModifiedBy has length 0, one with no content at all, and
    // one holding "mm". The differing third entry shows that the order is kept and that empty
    // entries are not dropped.
    const auto box = ParseHex<RewardBoxResultsProto>("12 02 1A 00 12 00 12 04 1A 02 6D 6D");
    // ASSERT stops the test here on a wrong count, before index 2 is read.
    ASSERT_EQ(box.Reward.size(), 3u);
    EXPECT_EQ(box.Reward[0].ModifiedBy, "");
    EXPECT_EQ(box.Reward[2].ModifiedBy, "mm");
}

TEST(RewardResults, InspectionRequestSkipsEveryField)
{
    // The input is well framed, field 1 as varint 1 and field 2 as the string "a", so the parser
    // can step over both by wire type.
    EXPECT_EQ(ParseHex<GetAllRewardBoxesRequestProto>("08 01 12 01 61").ToByteArray(), "");
}

} // namespace
} // namespace Ruvadi::Protos::Rpc
