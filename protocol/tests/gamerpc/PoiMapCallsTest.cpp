// POI, map and POU calls on the wire. The map and POU rows give their tag bytes in hex.

#include "protocol/gamerpc/MapRpc.msg.h"
#include "protocol/gamerpc/PoiEncounterRpc.msg.h"
#include "protocol/gamerpc/PoiSystemRpc.msg.h"
#include "protocol/gamerpc/PouRpc.msg.h"
#include "protocol/tests/WireTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Ruvadi::Protos::Rpc
{
namespace
{

using namespace ::Ruvadi::Protocol::Tests;

class PoiCallBytes : public GoldenRowTable
{
};

TEST_P(PoiCallBytes, EncodeAsExpected)
{
    ExpectGolden(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Cases, PoiCallBytes,
                         testing::Values(GoldenRow{"EncounterWithEmptyCombatCase",
                                                   []
                                                   {
                                                       PoiEncounterInteractionRequestProto request;
                                                       request.EncounterId = "e";
                                                       request.MutableCombatReqest();
                                                       return request.ToByteArray();
                                                   },
                                                   "0A 01 65 12 00"},
                                         GoldenRow{"EncounterWithoutCaseWritesNothingMore",
                                                   []
                                                   {
                                                       PoiEncounterInteractionRequestProto request;
                                                       request.EncounterId = "e";
                                                       return request.ToByteArray();
                                                   },
                                                   "0A 01 65"},
                                         GoldenRow{"ChangePoiToFactionBase",
                                                   []
                                                   {
                                                       DevChangePoiRequestProto request;
                                                       request.NewPoiType = PoiType::FACTION_BASE;
                                                       return request.ToByteArray();
                                                   },
                                                   "18 06"},
                                         GoldenRow{"InstrumentationHasATwoByteTag",
                                                   []
                                                   {
                                                       SubscribedPoiObjectSASUpdateMessageProto update;
                                                       update.InstrumentationData = "x";
                                                       return update.ToByteArray();
                                                   },
                                                   "F2 01 01 78"},
                                         GoldenRow{"BasicInteractionNamesThePoi",
                                                   []
                                                   {
                                                       PoiBasicInteractionRequestProto request;
                                                       request.PoiId = "p";
                                                       return request.ToByteArray();
                                                   },
                                                   "0A 01 70"}),
                         GoldenRowName);

TEST(PoiCalls, PushFieldsParseInAnyOrder)
{
    const auto update = ParseHex<SubscribedPoiObjectSASUpdateMessageProto>("F2 01 01 78 18 01 12 03 0A 01 70 0A 01 69");
    EXPECT_EQ(update.Id, "i");
    EXPECT_TRUE(update.Unsubscribed);
    EXPECT_EQ(update.PoiObject->Id, "p");
    EXPECT_EQ(update.InstrumentationData, "x");
}

TEST(PoiCalls, InteractionSuccessWithoutRewards)
{
    const auto response = ParseHex<PoiBasicInteractionResponseProto>("08 01");
    EXPECT_EQ(response.StatusCode, StatusCode::SUCCESS);
    EXPECT_TRUE(response.Rewards.empty());
}

class MapCallBytes : public GoldenRowTable
{
};

TEST_P(MapCallBytes, EncodeAsExpected)
{
    ExpectGolden(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MapCallBytes,
    testing::Values(
        GoldenRow{"LocalMapObjectsIsEmpty", [] { return GetLocalMapObjectsRequestProto().ToByteArray(); }, ""},
        GoldenRow{"RadiusRequestIsEmpty", [] { return DevGetSpawnsVisibilityRadiusRequestProto().ToByteArray(); }, ""},
        GoldenRow{"SurroundingPousIsEmpty", [] { return DevGetSurroundingPousRequestProto().ToByteArray(); }, ""},
        GoldenRow{"RadiusIsAFloatUnderTag0D",
                  []
                  {
                      DevGetSpawnsVisibilityRadiusResponseProto response;
                      response.VisibilityRadius = 1.5F;
                      return response.ToByteArray();
                  },
                  "0D 00 00 C0 3F"},
        GoldenRow{"NegativeZeroRadiusIsNotWritten",
                  []
                  {
                      DevGetSpawnsVisibilityRadiusResponseProto response;
                      response.VisibilityRadius = -0.0F;
                      return response.ToByteArray();
                  },
                  ""},
        GoldenRow{"NanRadiusIsWritten",
                  []
                  {
                      DevGetSpawnsVisibilityRadiusResponseProto response;
                      response.VisibilityRadius = std::numeric_limits<float>::quiet_NaN();
                      return response.ToByteArray();
                  },
                  "0D 00 00 C0 7F"},
        GoldenRow{"PouWithOnlyTitle",
                  []
                  {
                      DebugPouData pou;
                      pou.Title = "A";
                      return pou.ToByteArray();
                  },
                  "2A 01 41"},
        GoldenRow{"PouCoordinatesAreFixed64Under09_11_21",
                  []
                  {
                      DebugPouData pou;
                      pou.LatDegrees = 1.0;
                      pou.LonDegrees = 1.0;
                      pou.DistanceFromPlayer = 1.0;
                      return pou.ToByteArray();
                  },
                  "09 00 00 00 00 00 00 F0 3F 11 00 00 00 00 00 00 F0 3F 21 00 00 00 00 00 00 F0 3F"},
        GoldenRow{"CategoryIdsAreSeparateRecords",
                  []
                  {
                      DevGetPousFromCategoryRequestProto request;
                      request.CategoryIds = {"a", "b"};
                      return request.ToByteArray();
                  },
                  "0A 01 61 0A 01 62"},
        GoldenRow{"NoCategoriesWriteNothing", [] { return DevGetPousFromCategoryRequestProto().ToByteArray(); }, ""}),
    GoldenRowName);

TEST(MapCalls, EmptyRequestsParseFromAnyBytes)
{
    EXPECT_EQ(ParseHex<GetLocalMapObjectsRequestProto>("").ToByteArray(), "");
    EXPECT_EQ(ParseHex<GetLocalMapObjectsRequestProto>("08 01 0A 00").ToByteArray(), "");
    EXPECT_EQ(ParseHex<DevGetSurroundingPousRequestProto>("11 00 00 00 00 00 00 F0 3F").ToByteArray(), "");
}

TEST(MapCalls, PouOnTheEquatorReadsBackAsZero)
{
    const auto pou = ParseHex<DebugPouData>("11 00 00 00 00 00 00 F0 3F");
    EXPECT_EQ(pou.LatDegrees, 0.0);
    EXPECT_EQ(pou.LonDegrees, 1.0);
}

} // namespace
} // namespace Ruvadi::Protos::Rpc
