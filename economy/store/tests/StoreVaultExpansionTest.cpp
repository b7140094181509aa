// The store's vault-expansion views over the real template, inventory and vault managers: which vault types the
// special location lists as the player buys expansions, and what one expansion slot shows.

#include "economy/store/StoreSlotSubController.h"
#include "economy/store/StoreVaultExpansionViews.h"
#include "economy/store/tests/StoreTestKit.h"
#include "state/VaultManager.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/screens/tests/ScreensTestKit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Economy::Store
{
namespace
{

using namespace Testing;
using Protos::Gmt::RuvadiGMTProto;
using State::Testing::Entry;
using State::Testing::Envelope;

// Runs the store views against a fresh VaultManager that takes the place of the IVaultManager
// singleton in each test. Tests move the player through the expansion steps by changing the
// inventory with Expanded; the steps and prices stay as SetUp staged them.
class StoreVaultExpansionTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Held in a member, not a local, so that the replacement lasts beyond SetUp and through
        // the test body.
        m_vaultSwap = Core::Singleton<State::IVaultManager>::Temp(Vault);
        // "Currency": a step of 2 purchases for 10 Credits, then one of 3 for nothing; "Plain": no expansions.
        Stage.SetTemplates({
            Envelope("VT_Currency",
                     [](RuvadiGMTProto& e)
                     {
                         e.MutableVaultType().SoftLimit = 50;
                         // References leave out the template prefix: Currency_1 means
                         // VCIP_Currency_1. With 0 or 1 purchases made the next falls in the first
                         // step, with 2 to 4 in the second, and 5 (2 + 3) is past the last.
                         e.MutableVaultType().RefVcipVaultIncreases = {"Currency_1", "Currency_2"};
                     }),
            Envelope("VT_Plain", [](RuvadiGMTProto& e) { e.MutableVaultType().SoftLimit = 10; }),
            Envelope("VCIP_Currency_1",
                     [](RuvadiGMTProto& e)
                     {
                         auto& step = e.MutableVaultCapIncrease();
                         step.NumPurchases = 2;
                         step.RefCbpCost = "Exp_1";
                         step.RefRbCapIncreaseBox = "Exp_1";
                     }),
            Envelope("VCIP_Currency_2",
                     [](RuvadiGMTProto& e)
                     {
                         auto& step = e.MutableVaultCapIncrease();
                         step.NumPurchases = 3;
                         step.RefCbpCost = "Exp_2";
                         step.RefRbCapIncreaseBox = "Exp_1";
                     }),
            Envelope("CBP_Exp_1",
                     [](RuvadiGMTProto& e)
                     {
                         auto& item = e.MutableCostBox().Items.emplace_back();
                         item.RefViItem = "Credits";
                         item.Count = 10;
                     }),
            Envelope("CBP_Exp_2", [](RuvadiGMTProto& e) { (void)e.MutableCostBox(); }),
            Envelope("RB_Exp_1",
                     [](RuvadiGMTProto& e)
                     {
                         // Both steps point at this one reward, so the paid and the free
                         // expansions alike add 5 slots.
                         auto& vault = e.MutableRewardBox().Items.emplace_back().MutableItem().MutablePlayerVault();
                         vault.RefVtId = "Currency";
                         vault.ExpandedSlots = 5;
                     }),
        });
    }
    // Puts the inventory in the state after the given number of expansions without running a
    // purchase, so Credits are 15 every time, above the price of 10. The ASSERT leaves only this
    // helper when it fails; the calling test carries on with the failure recorded.
    void Expanded(int times)
    {
        Protos::Inventory::RuvadiInventoryItemProto item;
        item.MutablePlayerVault().RefVtId = "Currency";
        item.MutablePlayerVault().TimesExpanded = times;
        ASSERT_TRUE(Stage.Apply({Entry(item), Entry(Held("Credits", 15))}));
    }

    UI::Screens::Testing::ScreenStage Screens;
    State::Testing::ManagerStage Stage;
    std::shared_ptr<State::VaultManager> Vault = std::make_shared<State::VaultManager>();

private:
    // Declared last, so it is destroyed first, while the vault manager and the stages still exist.
    Core::Singleton<State::IVaultManager>::Restore m_vaultSwap;
};

TEST_F(StoreVaultExpansionTest, TheSpecialLocationListsATypeUntilAllItsExpansionsAreBought)
{
    std::vector<std::string> selected;
    // The callback writes to selected by reference, so selected is declared first and outlives the
    // controller.
    StoreSpecialLocationSubController special("special", "store_controller", "Special", {},
                                              [&](const std::string& type) { selected.push_back(type); });
    for (int times = 0; times <= 5; ++times)
    {
        SCOPED_TRACE(times);
        Expanded(times);
        special.PopulateSlots();
        // The count also shows that Plain, which has no steps, is not listed. At 4 purchases one
        // of the second step's 3 is left; at 5 nothing is. ASSERT rather than EXPECT, because the
        // next check indexes slot 0.
        ASSERT_EQ(special.Slots().size(), times < 5 ? 1U : 0U);
        if (times < 5)
            EXPECT_EQ(special.Slots()[0]->VaultTypeId(), "Currency");
    }
    // Going back from 5 to 0 must bring the type back: the list follows the current inventory and
    // does not remember a sold-out type.
    Expanded(0);
    special.PopulateSlots();
    ASSERT_EQ(special.Slots().size(), 1U);
    // The index in the id is still 0 after several earlier fills, so numbering starts again with
    // each PopulateSlots.
    EXPECT_EQ(special.Slots()[0]->Id(), "special.store_slots_list.store_slot_subcontroller_0");
    special.Slots()[0]->OnPurchaseButton();
    // Exactly one entry: filling the list in the loop above must not have called the selection
    // callback.
    EXPECT_EQ(selected, (std::vector<std::string>{"Currency"}));
}

TEST_F(StoreVaultExpansionTest, AnExpansionSlotShowsItsPriceThenFreeThenSoldOut)
{
    Expanded(0);
    // Built after the first inventory update and kept for the whole test, so the later checks
    // cover a live slot changing state, not a new one.
    StoreSlotVaultExpansionSubController slot("slot", "store_controller", "Currency", &Screens.Ui.Colors, {});
    EXPECT_FALSE(slot.SoldOut());
    EXPECT_FALSE(slot.OverrideText().Visible()) << "the cost view shows 10 Credits";
    EXPECT_TRUE(slot.PurchaseButton().Data()._isInteractable);

    Expanded(2); // the free step: refreshed by the inventory update
    // Two purchases use up the paid step, and the second step's cost box has no items, so the
    // override text replaces the price.
    EXPECT_TRUE(slot.OverrideText().Visible());
    EXPECT_EQ(slot.OverrideText().Data()._text, StoreSlotSubController::kFreeKey);
    EXPECT_TRUE(slot.PurchaseButton().Data()._isInteractable);

    Expanded(5);
    EXPECT_TRUE(slot.SoldOut());
    // The override text shows for free and for sold out alike, so the key is what tells the two
    // states apart.
    EXPECT_EQ(slot.OverrideText().Data()._text, StoreSlotSubController::kSoldOutKey);
    EXPECT_TRUE(slot.UnavailableFilter().Visible());
    EXPECT_FALSE(slot.PurchaseButton().Data()._isInteractable);
}

} // namespace
} // namespace Ruvadi::Economy::Store
