// The fake game server's discard and vault expansion answers over a small set of templates and records: each checks
// before it changes anything, answers a refusal with its status and no change, and a success with the changed
// records.

#include "plugin/fakegame/FakeVaultHandlers.h"

#include "plugin/fakegame/FakeGameServer.h"
#include "plugin/fakegame/FakeWorld.h"
#include "protocol/gamerpc/VaultRpc.msg.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "protocol/inventory/RuvadiInventory.msg.h"
#include "state/tests/ManagerTestKit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Economy::Vault
{
namespace
{

using namespace Plugin::FakeGame;
using Protos::StatusCode;
using Protos::Inventory::RuvadiInventoryItemProto;
using State::Testing::Envelope;
namespace Rpc = Protos::Rpc;

// A vault item record in its serialized form, the form in which FakeGameData holds its inventory.
std::string Held(const std::string& id, int quantity)
{
    RuvadiInventoryItemProto item;
    item.MutablePlayerVaultItem().RefViId = id;
    item.MutablePlayerVaultItem().Quantity = quantity;
    return item.ToByteArray();
}

// The whole economy of these tests: 120 Credits, one Medal that cannot be discarded, and one
// expansion of the Currency vault that costs 50 Credits and adds 10 slots. The templates refer to
// each other without their id prefixes: VT_Currency names "Currency_1", which is VCIP_Currency_1,
// and that names the box "Slots" (RB_Slots) and the cost "Expand" (CBP_Expand).
FakeGameData Data()
{
    FakeGameData data;
    const auto add = [&data](Protos::Gmt::RuvadiGMTProto envelope)
    {
        // The id is stored beside the bytes, so a template can be found without parsing it.
        data.Templates.push_back({envelope.TemplateId, envelope.ToByteArray()});
    };
    add(Envelope("VI_Credits", [](auto& e) { e.MutableVaultItem().RefVtVaultType = "Currency"; }));
    add(Envelope("VI_Medal",
                 [](auto& e)
                 {
                     // Same vault type as Credits, so this flag is what makes the two items differ
                     // when they are discarded.
                     e.MutableVaultItem().RefVtVaultType = "Currency";
                     e.MutableVaultItem().CannotBeDiscarded = true;
                 }));
    add(Envelope("VT_Currency",
                 [](auto& e)
                 {
                     e.MutableVaultType().SoftLimit = 50;
                     e.MutableVaultType().RefVcipVaultIncreases = {"Currency_1"};
                 }));
    add(Envelope("VCIP_Currency_1",
                 [](auto& e)
                 {
                     auto& step = e.MutableVaultCapIncrease();
                     // One purchase in the only step of the schedule: a second expansion has to be
                     // refused.
                     step.NumPurchases = 1;
                     step.RefRbCapIncreaseBox = "Slots";
                     step.RefCbpCost = "Expand";
                 }));
    add(Envelope("CBP_Expand",
                 [](auto& e)
                 {
                     Protos::Gmt::CostItem credits;
                     credits.RefViItem = "Credits";
                     credits.Count = 50;
                     e.MutableCostBox().Items.push_back(credits);
                 }));
    add(Envelope("RB_Slots",
                 [](auto& e)
                 {
                     // The reward is itself a vault record: it names the vault type and the number
                     // of slots to add to it.
                     Protos::Gmt::RewardBoxItemProto slots;
                     auto& vault = slots.MutableItem().MutablePlayerVault();
                     vault.RefVtId = "Currency";
                     vault.ExpandedSlots = 10;
                     e.MutableRewardBox().Items.push_back(slots);
                 }));
    data.InventoryItems = {Held("Credits", 120), Held("Medal", 1)};
    return data;
}

// World and handlers are shared by reference: the handlers change the same FakeWorld that the
// tests read, so a test can compare an answer with what is really held. Vault must stay above
// Handlers, whose initializer uses it. Each test gets a new fixture and so starts from the
// quantities in Data().
class FakeVaultHandlersTest : public testing::Test
{
protected:
    std::shared_ptr<FakeWorld> Vault = std::make_shared<FakeWorld>(Data().InventoryItems);
    std::shared_ptr<FakeVaultHandlers> Handlers = FakeVaultHandlers::Make(Data(), Vault);

    // Sends the request as bytes through Handle, so parsing and the choice of the method are
    // exercised along with the discard.
    MutatingAnswer Discard(const std::string& id, int quantity)
    {
        Rpc::DiscardVaultItemRequestProto request;
        request.ItemId = id;
        request.DiscardQuantity = quantity;
        return Handlers->Handle(FakeVaultHandlers::kDiscardVaultItem, request.ToByteArray());
    }
    MutatingAnswer Expand(const std::string& type)
    {
        Rpc::PurchaseVaultExpansionRequestProto request;
        request.VaultType = type;
        return Handlers->Handle(FakeVaultHandlers::kPurchaseVaultExpansion, request.ToByteArray());
    }
};

struct RefusalCase
{
    // Becomes the last part of the test's name, so it must be unique in the list and made of
    // letters and digits only; GoogleTest rejects other names.
    const char* Name;
    const char* Item;
    int Quantity;
    StatusCode Status;
};

class DiscardRefusals : public FakeVaultHandlersTest, public testing::WithParamInterface<RefusalCase>
{
};

TEST_P(DiscardRefusals, ChangeNothing)
{
    const auto answer = Discard(GetParam().Item, GetParam().Quantity);
    EXPECT_EQ(answer.Status, GetParam().Status);
    // The status is given twice, on the answer and inside the typed reply, and a refusal must
    // carry the same one in both.
    const auto reply = Rpc::DiscardVaultItemResponseProto::ParseFrom(answer.TypedReply);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->Result, GetParam().Status);
    EXPECT_TRUE(answer.ChangedItems.empty());
    // Both holdings are checked in every case, whichever item the request named.
    EXPECT_EQ(Vault->Held("Credits"), 120);
    EXPECT_EQ(Vault->Held("Medal"), 1);
}

// 121 is one more than the 120 held, the smallest quantity that fails for that reason. The Medal
// is asked for in exactly the quantity held, so its refusal can only come from its flag.
INSTANTIATE_TEST_SUITE_P(Discard, DiscardRefusals,
                         testing::Values(RefusalCase{"MoreThanHeld", "Credits", 121,
                                                     StatusCode::ERR_COULD_NOT_DECREMENT_INVENTORY},
                                         RefusalCase{"None", "Credits", 0, StatusCode::ERR_INVALID_QUANTITY},
                                         RefusalCase{"Negative", "Credits", -3, StatusCode::ERR_INVALID_QUANTITY},
                                         RefusalCase{"CannotBeDiscarded", "Medal", 1, StatusCode::FAILED_NO_ERR},
                                         RefusalCase{"UnknownItem", "Nothing", 1, StatusCode::ERR_GMT_NOT_FOUND},
                                         RefusalCase{"NoId", "", 1, StatusCode::ERR_ID_FIELD_EMPTY}),
                         [](const testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.Name); });

TEST_F(FakeVaultHandlersTest, ADiscardAnswersTheNewQuantity)
{
    const auto answer = Discard("Credits", 20);
    EXPECT_EQ(answer.Status, StatusCode::SUCCESS);
    ASSERT_EQ(answer.ChangedItems.size(), 1U);
    const auto record = RuvadiInventoryItemProto::ParseFrom(answer.ChangedItems[0]);
    ASSERT_TRUE(record);
    // The record carries the new total, 120 - 20 = 100, and not the difference.
    EXPECT_EQ(record->PlayerVaultItem().Quantity, 100);
    EXPECT_EQ(Vault->Held("Credits"), 100);
}

TEST_F(FakeVaultHandlersTest, AnExpansionPaysItsCostAndAddsItsSlotsOnce)
{
    const auto bought = Expand("Currency");
    EXPECT_EQ(bought.Status, StatusCode::SUCCESS);
    // 120 - 50 = 70.
    EXPECT_EQ(Vault->Held("Credits"), 70);
    // Two records change, the item paid with and the vault. The order matters to the test, which
    // reads the vault from the second place.
    ASSERT_EQ(bought.ChangedItems.size(), 2U);
    const auto vault = RuvadiInventoryItemProto::ParseFrom(bought.ChangedItems[1]);
    ASSERT_TRUE(vault);
    EXPECT_EQ(vault->PlayerVault().RefVtId, "Currency");
    EXPECT_EQ(vault->PlayerVault().ExpandedSlots, 10);
    EXPECT_EQ(vault->PlayerVault().TimesExpanded, 1);

    // The 70 Credits left would still pay the cost of 50, so this refusal is due to the purchase
    // limit and not to the price.
    const auto again = Expand("Currency");
    EXPECT_EQ(again.Status, StatusCode::ERR_SHOP_PURCHASE_LIMIT_REACHED) << "the schedule has one purchase";
    EXPECT_EQ(Vault->Held("Credits"), 70);
    EXPECT_TRUE(again.ChangedItems.empty());
}

TEST_F(FakeVaultHandlersTest, AnExpansionWhoseCostIsNotHeldIsRefused)
{
    // A negative amount takes from the vault: 120 - 100 leaves 20, less than the cost of 50. No
    // expansion has been bought yet, so the limit plays no part.
    Vault->AddToVault("Credits", -100);
    const auto answer = Expand("Currency");
    EXPECT_EQ(answer.Status, StatusCode::ERR_INSUFFICIENT_ITEMS_FOR_COST_BOX);
    // Nothing is taken in part: the 20 stay, and the expansion is not counted, so it can still be
    // bought later.
    EXPECT_EQ(Vault->Held("Credits"), 20);
    EXPECT_EQ(Handlers->TimesExpanded("Currency"), 0);
}

TEST_F(FakeVaultHandlersTest, AScriptedStatusFailsTheNextCallOnly)
{
    // The same valid request is sent twice below. The first takes the scripted status and changes
    // nothing; the second is handled normally, which shows that the script is used up by one call.
    Handlers->ScriptStatus(FakeVaultHandlers::kDiscardVaultItem, StatusCode::ERR);
    EXPECT_EQ(Discard("Credits", 1).Status, StatusCode::ERR);
    EXPECT_EQ(Vault->Held("Credits"), 120);
    EXPECT_EQ(Discard("Credits", 1).Status, StatusCode::SUCCESS);
}

TEST_F(FakeVaultHandlersTest, BytesThatAreNoRequestAreAnError)
{
    // The length is passed explicitly, so the string holds exactly these three bytes. They do not
    // parse as a request, and the handler must answer with an error instead of going on with an
    // empty one.
    const auto answer = Handlers->Handle(FakeVaultHandlers::kPurchaseVaultExpansion, std::string("\xff\xff\xff", 3));
    EXPECT_EQ(answer.Status, StatusCode::ERR);
    EXPECT_TRUE(answer.ChangedItems.empty());
}

} // namespace
} // namespace Ruvadi::Economy::Vault
