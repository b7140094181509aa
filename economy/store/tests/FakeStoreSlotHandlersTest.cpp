// The fake game server's slot store over the fixture's store templates and the new player's vault: the first refresh
// makes the player's record, and a purchase is checked before anything changes and booked after.

#include "plugin/fakegame/FakeStoreSlotHandlers.h"

#include "plugin/fakegame/FakeGameServer.h"
#include "plugin/fakegame/FakeWorld.h"
#include "protocol/gamerpc/StoreRpc.msg.h"
#include "protocol/inventory/RuvadiInventory.msg.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Economy::Store
{
namespace
{

using namespace Plugin::FakeGame;
using Protos::StatusCode;
namespace Rpc = Protos::Rpc;

// The start time lies inside a day rather than on a boundary: 1'700'000'000'000 / 86'400'000 is
// 19675 with 80'000'000 ms left over, so the next day begins 6'400'000 ms later. A test that adds
// a whole day therefore certainly crosses a reset.
constexpr std::int64_t kNowMs = 1'700'000'000'000;
constexpr std::int64_t kDayMs = 86'400'000;

// The vault is shared between the fixture and the handlers, so a test reads debits and grants
// straight from it instead of from the answers. A test that wants a purchase to succeed calls
// Refresh first, because the slots do not exist before that.
class FakeStoreSlotsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The store templates and the new player's items come from the game data's default folder,
        // so the ids and amounts expected below must agree with that data. A failed load stops the
        // test here with the loader's message.
        auto data = FakeGameData::Load(FakeGameData::DefaultFolder());
        ASSERT_TRUE(data) << data.Error().Message;
        Vault = std::make_shared<FakeWorld>(data->InventoryItems);
        // The clock is a callback that reads Now whenever the handlers ask for the time. A test
        // moves time by changing Now, without making new handlers.
        Handlers = FakeStoreSlotHandlers::Make(*data, Vault, [this] { return Now; });
    }
    MutatingAnswer Refresh() { return Handlers->Handle(FakeStoreSlotHandlers::kUpdateStoreSlots, ""); }
    // Builds the request as a client would and passes its bytes through the same entry point as
    // Refresh. The quantity is not checked here, so a test can send 0.
    MutatingAnswer Buy(const std::string& location, const std::string& slot, int quantity)
    {
        Rpc::PurchaseStoreSlotRequestProto request;
        request.LocationId = location;
        request.SlotId = slot;
        request.Quantity = quantity;
        return Handlers->Handle(FakeStoreSlotHandlers::kPurchaseStoreSlot, request.ToByteArray());
    }
    // Reads the count from the handlers' own record, not from an answer. It gives 0 for a missing
    // record, location or slot as well as for a slot never bought, so a 0 alone does not show that
    // the slot exists.
    [[nodiscard]] std::uint32_t Bought(const std::string& location, const std::string& slot)
    {
        const auto record = Handlers->Record();
        if (record)
            for (const auto& held : record->SlotLocations)
                if (held.RefPslpLocation == location)
                    for (const auto& s : held.Slots)
                        if (s.RefPsspSlot == slot)
                            return s.PurchaseCount;
        return 0;
    }

    // The handlers' clock refers to this field through the fixture. It is declared before
    // Handlers, so it outlives the fixture's hold on them.
    std::int64_t Now = kNowMs;
    std::shared_ptr<FakeWorld> Vault;
    std::shared_ptr<FakeStoreSlotHandlers> Handlers;
};

TEST_F(FakeStoreSlotsTest, TheFirstRefreshMakesTheNewPlayersSlotsFromTheStoreLocations)
{
    EXPECT_FALSE(Handlers->Record().has_value());
    const auto answer = Refresh();
    EXPECT_EQ(answer.Status, StatusCode::SUCCESS);
    ASSERT_EQ(answer.ChangedItems.size(), 1U);
    // The changed item travels as bytes; parsing it back checks what a client would receive, not
    // the handlers' inner state.
    const auto item = Protos::Inventory::RuvadiInventoryItemProto::ParseFrom(answer.ChangedItems[0]);
    ASSERT_TRUE(item);
    const auto& record = item->PlayerStoreSlots();
    EXPECT_EQ(record.Id, "PLAYER_STORE_SLOTS");
    ASSERT_EQ(record.SlotLocations.size(), 2U);
    const auto& main = record.SlotLocations[0];
    EXPECT_EQ(main.RefPslpLocation, "Main");
    ASSERT_EQ(main.Slots.size(), 3U);
    EXPECT_EQ(main.Slots[0].RefPsspSlot, "Beacon");
    EXPECT_EQ(main.Slots[0].RefPsipipItem, "Beacon_Pack");
    ASSERT_TRUE(main.IntervalTracker.HasValue());
    // The reset is the start of the next day: (19675 + 1) * 86'400'000 = 1'700'006'400'000, not a
    // full day after the refresh.
    EXPECT_EQ(main.IntervalTracker->ResetTime, (kNowMs / kDayMs + 1) * kDayMs);
    EXPECT_EQ(record.SlotLocations[1].RefPslpLocation, "WardensBase");
    EXPECT_FALSE(record.SlotLocations[1].IntervalTracker.HasValue()) << "a location that never resets";
}

// One purchase that must be refused. The rows are written for the state the test sets up first,
// with two beacons already bought.
struct RefusalCase
{
    const char* Name;
    const char* Location;
    const char* Slot;
    int Quantity;
    StatusCode Status;
};

class FakeStoreSlotRefusals : public FakeStoreSlotsTest, public testing::WithParamInterface<RefusalCase>
{
};

TEST_P(FakeStoreSlotRefusals, ARefusedPurchaseChangesNothing)
{
    const auto& row = GetParam();
    ASSERT_EQ(Refresh().Status, StatusCode::SUCCESS);
    ASSERT_EQ(Buy("Main", "Beacon", 2).Status, StatusCode::SUCCESS); // 20 Credits left, two of three bought
    // Read after the successful purchase, so the comparison further down sees just what the
    // refused one did.
    const auto credits = Vault->Held("Credits");
    const auto answer = Buy(row.Location, row.Slot, row.Quantity);
    EXPECT_EQ(answer.Status, row.Status);
    EXPECT_TRUE(answer.ChangedItems.empty());
    // A refusal still carries a typed reply, which repeats the status of the answer and leaves the
    // rewards unset.
    const auto reply = Rpc::PurchaseStoreSlotResponseProto::ParseFrom(answer.TypedReply);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->Result, row.Status);
    EXPECT_FALSE(reply->Rewards.HasValue());
    EXPECT_EQ(Vault->Held("Credits"), credits);
    EXPECT_EQ(Bought("Main", "Beacon"), 2U);
}

// Two rows differ by one unit of quantity. With two of three beacons bought, asking for 2 gives 2
// + 2 = 4 and breaks the limit, while asking for 1 gives exactly 3 and fails on the cost. The
// remaining credits do not pay for one beacon, so they cannot pay for two either: the limit must
// be checked before the cost for the first of these rows to get its status.
INSTANTIATE_TEST_SUITE_P(
    Refusals, FakeStoreSlotRefusals,
    testing::Values(
        RefusalCase{"UnknownLocation", "Nowhere", "Beacon", 1, StatusCode::ERR_SHOP_INVALID_LOCATION},
        RefusalCase{"UnknownSlot", "Main", "Nothing", 1, StatusCode::ERR_SHOP_INVALID_SLOT},
        RefusalCase{"ASlotOfAnotherLocation", "Main", "WardensSupply", 1, StatusCode::ERR_SHOP_INVALID_SLOT},
        RefusalCase{"NoQuantity", "Main", "Beacon", 0, StatusCode::ERR_INVALID_QUANTITY},
        RefusalCase{"CountPlusQuantityBeyondTheLimit", "Main", "Beacon", 2,
                    StatusCode::ERR_SHOP_PURCHASE_LIMIT_REACHED},
        RefusalCase{"TheCostNotHeld", "Main", "Beacon", 1, StatusCode::ERR_INSUFFICIENT_ITEMS_FOR_COST_BOX},
        RefusalCase{"ADevelopersCrateNotPaid", "Main", "DevCrate", 1, StatusCode::ERR_INSUFFICIENT_ITEMS_FOR_COST_BOX}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.Name); });

// Without a record even a location that the templates define is unknown, so the purchase fails on
// the location and not on the slot or the cost.
TEST_F(FakeStoreSlotsTest, APurchaseBeforeTheFirstRefreshFindsNoLocation)
{
    EXPECT_EQ(Buy("Main", "Beacon", 1).Status, StatusCode::ERR_SHOP_INVALID_LOCATION);
}

TEST_F(FakeStoreSlotsTest, APurchaseDebitsTheCostTimesTheQuantityGrantsTheRewardsAndCountsIt)
{
    ASSERT_EQ(Refresh().Status, StatusCode::SUCCESS);
    // The vault may already hold beacons, so the grant is measured as a difference from this
    // count.
    const auto beacons = Vault->Held("Beacon_Heroes");
    const auto answer = Buy("Main", "Beacon", 2);
    ASSERT_EQ(answer.Status, StatusCode::SUCCESS);
    EXPECT_EQ(Vault->Held("Credits"), 20);
    EXPECT_EQ(Vault->Held("Beacon_Heroes"), beacons + 2);
    EXPECT_EQ(Bought("Main", "Beacon"), 2U);
    const auto reply = Rpc::PurchaseStoreSlotResponseProto::ParseFrom(answer.TypedReply);
    ASSERT_TRUE(reply);
    ASSERT_TRUE(reply->Rewards.HasValue());
    ASSERT_EQ(reply->Rewards->Reward.size(), 1U);
    EXPECT_EQ(reply->Rewards->Reward[0].Item->PlayerVaultItem().RefViId, "Beacon_Heroes");
    EXPECT_EQ(reply->Rewards->Reward[0].Item->PlayerVaultItem().Quantity, 2);
    // The changed records: the credits, the beacons and the slots.
    EXPECT_EQ(answer.ChangedItems.size(), 3U);

    // A free slot costs nothing and is bought once a period.
    EXPECT_EQ(Buy("Main", "Free", 1).Status, StatusCode::SUCCESS);
    // The balance is unchanged after the free purchase, and the second attempt then fails on the
    // count alone.
    EXPECT_EQ(Vault->Held("Credits"), 20);
    EXPECT_EQ(Buy("Main", "Free", 1).Status, StatusCode::ERR_SHOP_PURCHASE_LIMIT_REACHED);
}

// The first extra refresh falls in the same period and must keep the count. Once the day has been
// added the reset time has passed, and the next refresh sets the count to 0, which opens the limit
// again.
TEST_F(FakeStoreSlotsTest, ARefreshAfterTheResetStartsTheCountsAgain)
{
    ASSERT_EQ(Refresh().Status, StatusCode::SUCCESS);
    ASSERT_EQ(Buy("Main", "Free", 1).Status, StatusCode::SUCCESS);
    (void)Refresh();
    EXPECT_EQ(Bought("Main", "Free"), 1U);
    Now += kDayMs;
    (void)Refresh();
    EXPECT_EQ(Bought("Main", "Free"), 0U);
    EXPECT_EQ(Buy("Main", "Free", 1).Status, StatusCode::SUCCESS);
}

// The scripted status replaces the outcome of one purchase: the count stays 0, and the same
// request succeeds straight afterwards because the script has been used up.
TEST_F(FakeStoreSlotsTest, AScriptedStatusFailsTheNextCallOnly)
{
    ASSERT_EQ(Refresh().Status, StatusCode::SUCCESS);
    Handlers->ScriptStatus(FakeStoreSlotHandlers::kPurchaseStoreSlot, StatusCode::ERR_SHOP_ERROR_PURCHASING_ITEM);
    EXPECT_EQ(Buy("Main", "Free", 1).Status, StatusCode::ERR_SHOP_ERROR_PURCHASING_ITEM);
    EXPECT_EQ(Bought("Main", "Free"), 0U);
    EXPECT_EQ(Buy("Main", "Free", 1).Status, StatusCode::SUCCESS);
}

TEST_F(FakeStoreSlotsTest, ARequestThatDoesNotParseIsRefused)
{
    ASSERT_EQ(Refresh().Status, StatusCode::SUCCESS);
    // The length is given explicitly so that the request is exactly these two bytes. The slots are
    // refreshed first, which leaves the unreadable request as the reason for the failure.
    const auto answer = Handlers->Handle(FakeStoreSlotHandlers::kPurchaseStoreSlot, std::string("\x0a\xff", 2));
    EXPECT_EQ(answer.Status, StatusCode::ERR);
    EXPECT_TRUE(answer.ChangedItems.empty());
}

} // namespace
} // namespace Ruvadi::Economy::Store
