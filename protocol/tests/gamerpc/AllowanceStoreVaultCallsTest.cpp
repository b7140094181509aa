// Allowance, store and vault calls on the wire.

#include "protocol/gamerpc/AllowanceRpc.msg.h"
#include "protocol/gamerpc/StoreRpc.msg.h"
#include "protocol/gamerpc/VaultRpc.msg.h"
#include "protocol/tests/WireTest.h"

#include <gtest/gtest.h>

namespace Ruvadi::Protos::Rpc
{
namespace
{

using namespace ::Ruvadi::Protocol::Tests;

class AllowanceCallBytes : public GoldenRowTable
{
};

TEST_P(AllowanceCallBytes, EncodeAsExpected)
{
    ExpectGolden(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AllowanceCallBytes,
    testing::Values(GoldenRow{"UpdateAllIsEmpty", [] { return UpdateAllAllowanceTrackersRequestProto().ToByteArray(); },
                              ""},
                    GoldenRow{"CollectAllIsEmpty", [] { return CollectAllAllowancesRequestProto().ToByteArray(); }, ""},
                    GoldenRow{"UpdateByIdNamesTheTracker",
                              []
                              {
                                  UpdateAllowanceTrackerByIdRequestProto request;
                                  request.TrackerId = "FreeKeysTimeConfig";
                                  return request.ToByteArray();
                              },
                              "0A 12 46 72 65 65 4B 65 79 73 54 69 6D 65 43 6F 6E 66 69 67"},
                    GoldenRow{"PartialCollectWithoutRewards",
                              []
                              {
                                  CollectAllowanceByIdResponseProto response;
                                  response.Result = StatusCode::SUCCESS_ALLOWANCE_PARTIALLY_COLLECTED;
                                  return response.ToByteArray();
                              },
                              "08 DC 01"},
                    GoldenRow{"CollectAllWithEmptyRewards",
                              []
                              {
                                  CollectAllAllowancesResponseProto response;
                                  response.Result = StatusCode::SUCCESS;
                                  response.Rewards.Mutable();
                                  return response.ToByteArray();
                              },
                              "08 01 12 00"}),
    GoldenRowName);

TEST(AllowanceCalls, UnsetResultReadsAsNoResult)
{
    EXPECT_EQ(ParseHex<UpdateAllowanceTrackerByIdResponseProto>("").Result, StatusCode::STATUS_CODE_UNSET);
    EXPECT_FALSE(ParseHex<CollectAllowanceByIdResponseProto>("08 DC 01").Rewards.HasValue());
}

class StoreVaultCallBytes : public GoldenRowTable
{
};

TEST_P(StoreVaultCallBytes, EncodeAsExpected)
{
    ExpectGolden(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Cases, StoreVaultCallBytes,
                         testing::Values(GoldenRow{"StoreSlotRenewalIsEmpty",
                                                   [] { return UpdatePlayerStoreSlotsRequestProto().ToByteArray(); },
                                                   ""},
                                         GoldenRow{"PurchaseOfOneUnit",
                                                   []
                                                   {
                                                       PurchaseStoreSlotRequestProto request;
                                                       request.LocationId = "l";
                                                       request.SlotId = "s";
                                                       request.Quantity = 1;
                                                       return request.ToByteArray();
                                                   },
                                                   "0A 01 6C 12 01 73 18 01"},
                                         GoldenRow{"QuantityZeroIsNotWritten",
                                                   []
                                                   {
                                                       PurchaseStoreSlotRequestProto request;
                                                       request.SlotId = "s";
                                                       return request.ToByteArray();
                                                   },
                                                   "12 01 73"},
                                         GoldenRow{"DiscardNamesItemAndCount",
                                                   []
                                                   {
                                                       DiscardVaultItemRequestProto request;
                                                       request.ItemId = "i";
                                                       request.DiscardQuantity = 3;
                                                       return request.ToByteArray();
                                                   },
                                                   "0A 01 69 10 03"},
                                         GoldenRow{"ExpansionNamesTheVaultType",
                                                   []
                                                   {
                                                       PurchaseVaultExpansionRequestProto request;
                                                       request.VaultType = "v";
                                                       return request.ToByteArray();
                                                   },
                                                   "0A 01 76"},
                                         GoldenRow{"PurchaseLimitFailure",
                                                   []
                                                   {
                                                       PurchaseStoreSlotResponseProto response;
                                                       response.Result = StatusCode::ERR_SHOP_PURCHASE_LIMIT_REACHED;
                                                       return response.ToByteArray();
                                                   },
                                                   "08 A0 01"}),
                         GoldenRowName);

TEST(StoreCalls, SuccessWithoutRewardsLeavesRewardsAbsent)
{
    const auto response = ParseHex<PurchaseStoreSlotResponseProto>("08 01");
    EXPECT_EQ(response.Result, StatusCode::SUCCESS);
    EXPECT_FALSE(response.Rewards.HasValue());
}

} // namespace
} // namespace Ruvadi::Protos::Rpc
