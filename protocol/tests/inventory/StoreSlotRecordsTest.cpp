// Store slot records: offer limits, units left, location expiry, purchase matching, and their bytes.

#include "protocol/inventory/StoreSlots.h"
#include "protocol/tests/WireTest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace Ruvadi::Protos::Inventory
{
namespace
{

using namespace ::Ruvadi::Protocol::Tests;

Ruvadi::Protos::Gmt::RuvadiStoreItemPoolProto Pool()
{
    Ruvadi::Protos::Gmt::RuvadiStoreItemPoolProto pool;
    auto& first = pool.PoolItemEntries.emplace_back();
    first.RefPsipipItem = "offer_a";
    first.PurchaseLimit = 3;
    auto& second = pool.PoolItemEntries.emplace_back();
    second.RefPsipipItem = "offer_a";
    second.PurchaseLimit = 9;
    auto& third = pool.PoolItemEntries.emplace_back();
    third.RefPsipipItem = "offer_b";
    return pool;
}

TEST(StoreSlots, LimitComesFromTheFirstPoolEntryOfTheOffer)
{
    const auto pool = Pool();
    PlayerStoreSlot slot;
    slot.RefPsipipItem = "offer_a";
    EXPECT_EQ(OfferPurchaseLimit(slot, &pool), 3u);
    slot.RefPsipipItem = "offer_b";
    EXPECT_EQ(OfferPurchaseLimit(slot, &pool), 0u);
    slot.RefPsipipItem = "offer_unknown";
    EXPECT_EQ(OfferPurchaseLimit(slot, &pool), 0u);
    EXPECT_EQ(OfferPurchaseLimit(slot, nullptr), 0u);
}

struct UnitsCase
{
    const char* Name;
    std::uint32_t Limit;
    std::uint32_t Count;
    std::int64_t Left;
    bool SoldOut;
    bool ShowsLeft;
};

class OfferUnits : public testing::TestWithParam<UnitsCase>
{
};

TEST_P(OfferUnits, NeverGoBelowZero)
{
    const UnitsCase& row = GetParam();
    EXPECT_EQ(UnitsLeft(row.Limit, row.Count), row.Left);
    EXPECT_EQ(IsSoldOut(row.Limit, row.Count), row.SoldOut);
    EXPECT_EQ(ShowsUnitsLeft(row.Limit, row.Count), row.ShowsLeft);
}

INSTANTIATE_TEST_SUITE_P(Cases, OfferUnits,
                         testing::Values(UnitsCase{"SeveralLeft", 5, 2, 3, false, true},
                                         UnitsCase{"OneLeftIsNotShown", 3, 2, 1, false, false},
                                         UnitsCase{"LimitReachedIsSoldOut", 3, 3, 0, true, false},
                                         UnitsCase{"CountAboveLimitIsSoldOut", 3, 7, 0, true, false},
                                         UnitsCase{"NoLimitStaysPurchasable", 0, 40, 0, false, false},
                                         UnitsCase{"LargestNumbers", UINT32_MAX, 0, UINT32_MAX, false, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(StoreSlots, LocationExpiresAtItsResetTime)
{
    PlayerSlotLocation location;
    EXPECT_FALSE(HasRenewalCountdown(location));
    EXPECT_TRUE(IsLocationExpired(location, true, 1000));
    EXPECT_FALSE(IsLocationExpired(location, false, 1000));

    location.IntervalTracker.Mutable().ResetTime = 1000;
    EXPECT_TRUE(HasRenewalCountdown(location));
    EXPECT_TRUE(IsLocationExpired(location, true, 1000));
    EXPECT_FALSE(IsLocationExpired(location, true, 999));
}

TEST(StoreSlots, PurchaseMatchesTheLastLocationAndItsLastSlot)
{
    PlayerStoreSlots record;
    record.Id = std::string(kPlayerStoreSlotsId);
    auto& early = record.SlotLocations.emplace_back();
    early.RefPslpLocation = "main";
    early.Slots.emplace_back().RefPsspSlot = "slot_1";
    auto& late = record.SlotLocations.emplace_back();
    late.RefPslpLocation = "main";
    late.Slots.emplace_back().RefPsspSlot = "slot_1";
    late.Slots.emplace_back().RefPsspSlot = "slot_1";
    late.Slots.back().PurchaseCount = 2;

    const PurchasedSlot found = FindPurchasedSlot(record, "main", "slot_1");
    EXPECT_EQ(found.Location, &record.SlotLocations[1]);
    ASSERT_NE(found.Slot, nullptr);
    EXPECT_EQ(found.Slot->PurchaseCount, 2u);

    const PurchasedSlot noSlot = FindPurchasedSlot(record, "main", "slot_9");
    EXPECT_NE(noSlot.Location, nullptr);
    EXPECT_EQ(noSlot.Slot, nullptr);
    EXPECT_EQ(FindPurchasedSlot(record, "faction", "slot_1").Location, nullptr);
}

class StoreSlotBytes : public GoldenRowTable
{
};

TEST_P(StoreSlotBytes, EncodeAsExpected)
{
    ExpectGolden(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Cases, StoreSlotBytes,
                         testing::Values(GoldenRow{"SlotFieldsInNumberOrder",
                                                   []
                                                   {
                                                       PlayerStoreSlot slot;
                                                       slot.PurchaseCount = 1;
                                                       slot.RefPsspSlot = "s";
                                                       slot.RefPsipipItem = "i";
                                                       return slot.ToByteArray();
                                                   },
                                                   "0A 01 69 12 01 73 18 01"},
                                         GoldenRow{"LocationWithEmptyTracker",
                                                   []
                                                   {
                                                       PlayerSlotLocation location;
                                                       location.IntervalTracker.Mutable();
                                                       return location.ToByteArray();
                                                   },
                                                   "1A 00"}),
                         GoldenRowName);

} // namespace
} // namespace Ruvadi::Protos::Inventory
