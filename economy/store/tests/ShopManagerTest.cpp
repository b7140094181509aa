// The shop manager's slot calls against a scripted game RPC client and the real inventory holding the records a test
// gives: which event each end sends, when the slots are refreshed after a purchase, and that a refresh's callback
// runs on every end.

#include "economy/store/ShopManager.h"

#include "core/StaticCh.h"
#include "economy/store/tests/StoreTestKit.h"
#include "protocol/gamerpc/StoreRpc.msg.h"
#include "state/api/EvtSlotPurchased.h"
#include "state/api/EvtStoreSlotsUpdated.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Economy::Store
{
namespace
{

using namespace Testing;
using Protos::StatusCode;
using State::Testing::Entry;
namespace Rpc = Protos::Rpc;

// The manager under test talks to the stage's scripted RPC client and reads the stage's inventory,
// while the fixture collects the two events it sends. A test first puts records in with Hold, then
// sets the reply or the failure, and then makes the call, whose events can be checked as soon as
// it returns.
class ShopManagerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_subscriptions = Core::StaticCh<State::EvtStoreSlotsUpdated>::Subscribe(
            [this](const State::EvtStoreSlotsUpdated& event) { Updates.push_back(event.Error); });
        // Move joins the second subscription to the list that already holds the first, so one
        // member keeps both alive for the whole test.
        m_subscriptions.Move(Core::StaticCh<State::EvtSlotPurchased>::Subscribe(
            [this](const State::EvtSlotPurchased& event) { Purchases.push_back(event); }));
    }
    // Wraps the records as inventory entries and applies them in one go. The assertion leaves just
    // this helper when it fails; the calling test runs on with the failure recorded.
    void Hold(std::vector<Protos::Inventory::RuvadiInventoryItemProto> items)
    {
        std::vector<Corvane::Platform::Internal::Protos::InventoryItemProto> entries;
        for (const auto& item : items)
            entries.push_back(Entry(item));
        ASSERT_TRUE(Stage.Apply(std::move(entries)));
    }
    // Sets the bytes of the next reply. Nothing here ties the reply type to the request, so the
    // test must pick the message that the coming call expects.
    template <class Reply> void Answer(const Reply& reply) { Stage.Rpc.NextReply = reply.ToByteArray(); }
    // Counts by type name because purchases and refreshes land in the same request list. The name
    // is searched for as a part, so a prefix on the type does not matter.
    [[nodiscard]] std::size_t RefreshesSent() const
    {
        std::size_t n = 0;
        for (const auto& sent : Stage.Rpc.Requests)
            if (sent.Type.find("UpdatePlayerStoreSlotsRequestProto") != std::string::npos)
                ++n;
        return n;
    }
    // Rewards is an optional message: asking for its mutable form makes it present, and leaving it
    // alone keeps it absent. The success level gives a test something to recognise in the event.
    static Rpc::PurchaseStoreSlotResponseProto Bought(StatusCode status, bool withRewards)
    {
        Rpc::PurchaseStoreSlotResponseProto reply;
        reply.Result = status;
        if (withRewards)
            reply.Rewards.Mutable().SuccessLevel = Rpc::SuccessLevel::SUCCESSLEVEL_STANDARD;
        return reply;
    }

    State::Testing::ManagerStage Stage;
    ShopManager Shop;
    std::vector<std::optional<std::string>> Updates;
    std::vector<State::EvtSlotPurchased> Purchases;

private:
    // Declared last and so destroyed first, before the vectors that the subscribed callbacks write
    // to.
    Core::ChList m_subscriptions;
};

struct RefreshCase
{
    const char* Name;
    std::optional<StatusCode> Status; // none: the call fails in transport
    bool HoldsRecord;
    // The error text the event must carry; none means the event reports success.
    std::optional<std::string> Error;
};

class ShopRefresh : public ShopManagerTest, public testing::WithParamInterface<RefreshCase>
{
};

TEST_P(ShopRefresh, EveryEndSendsTheEventAndThenRunsTheCallback)
{
    const auto& row = GetParam();
    if (row.HoldsRecord)
        Hold({SlotsRecord({Location("Main", {Slot("Beacon", "Beacon_Pack")})})});
    if (row.Status)
    {
        Rpc::UpdatePlayerStoreSlotsResponseProto reply;
        reply.Result = *row.Status;
        Answer(reply);
    }
    else
        Stage.Rpc.NextFails = true;
    // Updates shows what was sent but not when, so a second listener and the callback write into
    // one list that gives their order.
    std::vector<std::string> order;
    const auto heard = Core::StaticCh<State::EvtStoreSlotsUpdated>::Subscribe([&](const State::EvtStoreSlotsUpdated&)
                                                                              { order.push_back("event"); });
    Shop.UpdatePlayerStoreSlots([&] { order.push_back("callback"); });
    // Comparing the whole vector also fails when the event is sent twice or not at all.
    EXPECT_EQ(Updates, (std::vector<std::optional<std::string>>{row.Error}));
    EXPECT_EQ(order, (std::vector<std::string>{"event", "callback"}));
}

// A SUCCESS from the server is not enough: without a slots record in the inventory the event
// carries the status name "SUCCESS" as its error. A refusal carries the name of its status, and a
// transport failure, which has no status, carries "ServerError".
INSTANTIATE_TEST_SUITE_P(Ends, ShopRefresh,
                         testing::Values(RefreshCase{"Success", StatusCode::SUCCESS, true, std::nullopt},
                                         RefreshCase{"SuccessWithoutTheRecord", StatusCode::SUCCESS, false, "SUCCESS"},
                                         RefreshCase{"Refused", StatusCode::ERR_SHOP_INVALID_LOCATION, true,
                                                     "ERR_SHOP_INVALID_LOCATION"},
                                         RefreshCase{"FailedInTransport", std::nullopt, true, "ServerError"}),
                         [](const testing::TestParamInfo<RefreshCase>& info) { return std::string(info.param.Name); });

struct PurchaseCase
{
    const char* Name;
    std::optional<StatusCode> Status; // none: the call fails in transport
    bool WithRewards;
    // The slots record as it stands when the reply is handled. It is applied before the call,
    // because the scripted reply changes nothing in the inventory.
    std::vector<Protos::Inventory::PlayerSlotLocation> Record;
    std::optional<std::string> Error;
    // Counted over the whole test, in which no other refresh is asked for.
    std::size_t Refreshes; // follow-up slot refreshes sent
};

class ShopPurchase : public ShopManagerTest, public testing::WithParamInterface<PurchaseCase>
{
};

TEST_P(ShopPurchase, EachEndSendsOnePurchaseEventAndRefreshesAfterTheServersAnswer)
{
    const auto& row = GetParam();
    Hold({SlotsRecord(row.Record)});
    if (row.Status)
        Answer(Bought(*row.Status, row.WithRewards));
    else
        Stage.Rpc.NextFails = true;
    Shop.PurchaseStoreSlot("Main", "Beacon", 2);
    ASSERT_EQ(Purchases.size(), 1U);
    EXPECT_EQ(Purchases[0].Error, row.Error);
    EXPECT_EQ(RefreshesSent(), row.Refreshes);
    // The purchase must be the first request sent; a follow-up refresh can come after it but never
    // before it.
    const auto sent = Rpc::PurchaseStoreSlotRequestProto::ParseFrom(Stage.Rpc.Requests.at(0).Bytes);
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->LocationId, "Main");
    EXPECT_EQ(sent->SlotId, "Beacon");
    EXPECT_EQ(sent->Quantity, 2);
}

// A follow-up refresh is expected after a completed purchase, a refusal and a success without
// rewards, but not after a transport failure or when the bought location or slot is missing from
// the record. The row without rewards has a location with no slots and still reports "SUCCESS"
// instead of ERR_SLOT_MISSING, so the missing rewards are noticed before the slot is looked up.
INSTANTIATE_TEST_SUITE_P(
    Ends, ShopPurchase,
    testing::Values(
        PurchaseCase{"Bought",
                     StatusCode::SUCCESS,
                     true,
                     {Location("Main", {Slot("Beacon", "Beacon_Pack", 2)})},
                     std::nullopt,
                     1},
        PurchaseCase{
            "TheLocationVanished", StatusCode::SUCCESS, true, {Location("Other", {})}, "ERR_LOCATION_MISSING", 0},
        PurchaseCase{"TheSlotVanished",
                     StatusCode::SUCCESS,
                     true,
                     {Location("Main", {Slot("Free", "Free_Tonic")})},
                     "ERR_SLOT_MISSING",
                     0},
        PurchaseCase{"SuccessWithoutRewards", StatusCode::SUCCESS, false, {Location("Main", {})}, "SUCCESS", 1},
        PurchaseCase{"Refused",
                     StatusCode::ERR_SHOP_PURCHASE_LIMIT_REACHED,
                     false,
                     {Location("Main", {})},
                     "ERR_SHOP_PURCHASE_LIMIT_REACHED",
                     1},
        PurchaseCase{"FailedInTransport", std::nullopt, false, {Location("Main", {})}, "ServerError", 0}),
    [](const testing::TestParamInfo<PurchaseCase>& info) { return std::string(info.param.Name); });

TEST_F(ShopManagerTest, APurchaseReportsTheLastMatchingSlotOfTheUpdatedRecordWithTheRewards)
{
    // Three slots match "Main" and "Beacon", spread over two locations of the same name. The
    // search must run through both and keep the last match, so the event carries "Second" and not
    // "Old" or "First".
    Hold({SlotsRecord({Location("Main", {Slot("Beacon", "Old", 1)}),
                       Location("Main", {Slot("Beacon", "First", 1), Slot("Beacon", "Second", 3)})})});
    Answer(Bought(StatusCode::SUCCESS, true));
    Shop.PurchaseStoreSlot("Main", "Beacon", 1);
    ASSERT_EQ(Purchases.size(), 1U);
    EXPECT_EQ(Purchases[0].LocationId, "Main");
    EXPECT_EQ(Purchases[0].SlotId, "Beacon");
    EXPECT_EQ(Purchases[0].Slot.RefPsipipItem, "Second");
    EXPECT_EQ(Purchases[0].Rewards.SuccessLevel, Rpc::SuccessLevel::SUCCESSLEVEL_STANDARD);
}

// The answer is true even for an empty sku, so a caller cannot read it as proof of a purchase; the
// empty request list shows that nothing went to the server.
TEST_F(ShopManagerTest, ACatalogueSkuPurchaseBuysNothingAndAnswersTrue)
{
    EXPECT_TRUE(Shop.PurchaseItem("sku_small"));
    EXPECT_TRUE(Shop.PurchaseItem(""));
    EXPECT_TRUE(Stage.Rpc.Requests.empty());
}

// Startup asks to be called again however often it runs, and the system never reports itself
// initialised. The store calls must still be harmless in that state: a forced refresh leaves both
// lists empty, and Shutdown finishes at its first call.
TEST_F(ShopManagerTest, WithoutAnEngineTheStoreLibraryNeverStartsAndTheSystemStaysDown)
{
    EXPECT_FALSE(Shop.IAPSystemHasInitialized());
    EXPECT_EQ(Shop.Startup(0.0F), Core::RepeatCall::Again);
    EXPECT_EQ(Shop.Startup(0.016F), Core::RepeatCall::Again);
    EXPECT_FALSE(Shop.IAPSystemHasInitialized());
    Shop.RefreshStore(true);
    EXPECT_TRUE(Shop.GetStoreItems().empty());
    EXPECT_TRUE(Shop.GetStoreBalances().empty());
    EXPECT_EQ(Shop.Shutdown(0.0F), Core::RepeatCall::Done);
    EXPECT_FALSE(Shop.IAPSystemHasInitialized());
}

} // namespace
} // namespace Ruvadi::Economy::Store
