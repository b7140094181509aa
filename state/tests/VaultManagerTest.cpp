#include "state/VaultManager.h"

#include "protocol/heroes/VaultCapIncrease.msg.h"
#include "protocol/inventory/PlayerVault.msg.h"
#include "state/api/StateNotFoundError.h"
#include "state/tests/ManagerTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Ruvadi::State::Testing
{
namespace
{

namespace Gmt = Protos::Gmt;
namespace Inv = Protos::Inventory;
using Tag = Gmt::ConsumableEffectTag;
using Effect = Protos::Common::EffectDataProto::EffectOneofCase;

Gmt::RuvadiGMTProto Item(const std::string& id, const std::string& type, const std::string& itemClass,
                         std::vector<Tag> tags = {}, std::vector<Effect> effects = {})
{
    return Envelope("VI_" + id,
                    [&](Gmt::RuvadiGMTProto& e)
                    {
                        auto& item = e.MutableVaultItem();
                        item.RefVtVaultType = type;
                        item.RefVicClass = itemClass;
                        if (tags.empty() && effects.empty())
                            return;
                        auto& consume = item.MutableConsumeEffects();
                        consume.Tags = tags;
                        for (const auto effect : effects)
                        {
                            auto& data = consume.Effects.emplace_back();
                            if (effect == Effect::CharacterHealthIncrease)
                                data.MutableCharacterHealthIncrease();
                            else
                                data.MutableCharacterCharge();
                        }
                    });
}

Gmt::RuvadiGMTProto VaultType(const std::string& id, int soft, int hard, std::vector<std::string> increases = {})
{
    return Envelope("VT_" + id,
                    [&](Gmt::RuvadiGMTProto& e)
                    {
                        auto& type = e.MutableVaultType();
                        type.SoftLimit = soft;
                        type.HardLimit = hard;
                        type.RefVcipVaultIncreases = std::move(increases);
                    });
}

Gmt::RuvadiGMTProto Increase(const std::string& id, int purchases, const std::string& box, const std::string& cost)
{
    return Envelope("VCIP_" + id,
                    [&](Gmt::RuvadiGMTProto& e)
                    {
                        auto& step = e.MutableVaultCapIncrease();
                        step.NumPurchases = purchases;
                        step.RefRbCapIncreaseBox = box;
                        step.RefCbpCost = cost;
                    });
}

Gmt::RuvadiGMTProto SlotsBox(const std::string& id, int slots)
{
    return Envelope("RB_" + id,
                    [&](Gmt::RuvadiGMTProto& e)
                    {
                        auto& box = e.MutableRewardBox();
                        box.Items.emplace_back().MutableNestedBox(); // nested boxes are not opened
                        box.Items.emplace_back().MutableItem().MutablePlayerVault().ExpandedSlots = slots;
                    });
}

Gmt::CostBoxProto Cost(std::vector<std::pair<std::string, int>> items)
{
    Gmt::CostBoxProto box;
    for (const auto& [id, count] : items)
    {
        auto& item = box.Items.emplace_back();
        item.RefViItem = id;
        item.Count = count;
    }
    return box;
}

Gmt::RuvadiGMTProto CostTemplate(const std::string& id, std::vector<std::pair<std::string, int>> items)
{
    return Envelope("CBP_" + id, [&](Gmt::RuvadiGMTProto& e) { e.MutableCostBox() = Cost(std::move(items)); });
}

Inv::RuvadiInventoryItemProto Owned(const std::string& id, int quantity)
{
    Inv::RuvadiInventoryItemProto record;
    record.MutablePlayerVaultItem().RefViId = id;
    record.MutablePlayerVaultItem().Quantity = quantity;
    return record;
}

Inv::RuvadiInventoryItemProto Vault(const std::string& type, int expandedSlots, int timesExpanded)
{
    Inv::RuvadiInventoryItemProto record;
    auto& vault = record.MutablePlayerVault();
    vault.RefVtId = type;
    vault.ExpandedSlots = expandedSlots;
    vault.TimesExpanded = timesExpanded;
    return record;
}

std::vector<std::string> Ids(const std::vector<Inv::PlayerVaultItem>& records)
{
    std::vector<std::string> ids;
    for (const auto& record : records)
        ids.push_back(record.RefViId);
    return ids;
}

class VaultManagerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Stage.SetTemplates({
            Item("Coin", "Currency", "Money"),
            Item("Potion", "Consumables", "Drink", {Tag::CONSUMABLE_IN_COMBAT},
                 {Effect::CharacterHealthIncrease, Effect::CharacterHealthIncrease}),
            Item("Charge", "Consumables", "Drink", {Tag::CONSUMABLE_PRE_COMBAT}, {Effect::CharacterCharge}),
            VaultType("Currency", 50, 200, {"First", "Missing", "Second"}),
            VaultType("Consumables", 0, 0),
            Increase("First", 2, "Slots10", "Pay5"),
            Increase("Second", 3, "NoBox", "Empty"),
            SlotsBox("Slots10", 10),
            CostTemplate("Pay5", {{"Coin", 5}, {"Coin", 1}}),
            CostTemplate("Empty", {}),
        });
        ASSERT_TRUE(Stage.Apply({Entry(Owned("Coin", 12)), Entry(Owned("Potion", 3)), Entry(Owned("Charge", 1)),
                                 Entry(Vault("Currency", 20, 0)), Entry(Vault("Consumables", 5, 0))}));
    }

    void SetTimesExpanded(int times) { ASSERT_TRUE(Stage.Apply({Entry(Vault("Currency", 20, times))})); }

    ManagerStage Stage;
    VaultManager Vaults;
};

TEST_F(VaultManagerTest, ListsOwnedItemsByTypeClassKindTagAndEffect)
{
    // In the inventory's order, which is the records' key order.
    EXPECT_EQ(Ids(Vaults.GetAllInVaultType("Consumables")), (std::vector<std::string>{"Charge", "Potion"}));
    EXPECT_EQ(Ids(Vaults.GetAllOfVaultItemClass("Money")), (std::vector<std::string>{"Coin"}));
    EXPECT_EQ(Ids(Vaults.GetAllConsumables()), (std::vector<std::string>{"Charge", "Potion"}));
    EXPECT_EQ(Ids(Vaults.GetAllConsumablesWithTag(Tag::CONSUMABLE_IN_COMBAT)), (std::vector<std::string>{"Potion"}));
    EXPECT_EQ(Ids(Vaults.GetAllConsumablesWithEffectType(Effect::CharacterHealthIncrease, false)),
              (std::vector<std::string>{"Potion"}))
        << "two effects of the kind list the item once";
    EXPECT_EQ(Ids(Vaults.GetAllItemsOfType(IVaultManager::ItemKind::ConsumeEffects, true)),
              (std::vector<std::string>{"Charge", "Potion"}));
    EXPECT_EQ(Vaults.GetVaultTypeQuantity("Consumables"), 4);
    EXPECT_EQ(Vaults.GetVaultTypeQuantity("Nothing"), 0);
}

TEST_F(VaultManagerTest, AnOwnedItemWithoutTemplateFailsTheListingsButTheTagListingSkipsIt)
{
    ASSERT_TRUE(Stage.Apply({Entry(Owned("Unknown", 2))}));
    EXPECT_EQ(Ids(Vaults.GetAllConsumablesWithTag(Tag::CONSUMABLE_PRE_COMBAT)), (std::vector<std::string>{"Charge"}));
    EXPECT_THROW((void)Vaults.GetAllConsumables(), StateNotFoundError);
    EXPECT_THROW((void)Vaults.GetAllInVaultType("Currency"), StateNotFoundError);
}

TEST_F(VaultManagerTest, CapacitiesAddPurchasedSlotsToTheSoftLimitOnly)
{
    EXPECT_EQ(Vaults.GetSoftCapacityOfVaultType("Currency"), 70);
    EXPECT_EQ(Vaults.GetHardCapacityOfVaultType("Currency"), 200);
    EXPECT_EQ(Vaults.GetSoftCapacityOfVaultType("Consumables"), -1) << "a soft limit of 0 is no limit";
    EXPECT_EQ(Vaults.GetHardCapacityOfVaultType("Consumables"), -1);
    EXPECT_EQ(Vaults.GetSoftCapacityOfVaultType(""), -1);
    EXPECT_EQ(Vaults.GetHardCapacityOfVaultType("Nothing"), -1);
}

TEST_F(VaultManagerTest, TheExpansionScheduleCoversItsStepsPurchasesInOrder)
{
    const struct
    {
        int TimesExpanded;
        const char* Step; // nullptr: fully expanded
        int Amount;
        bool CostBoxExists;
        int CostCount; // 0: no cost item
    } cases[] = {
        {0, "First", 10, true, 5}, {1, "First", 10, true, 5}, {2, "Second", 0, true, 0},
        {4, "Second", 0, true, 0}, {5, nullptr, 0, false, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.TimesExpanded);
        SetTimesExpanded(c.TimesExpanded);
        const auto* step = Vaults.GetNextVaultExpansionProto("Currency");
        if (c.Step == nullptr)
        {
            EXPECT_EQ(step, nullptr);
        }
        else
        {
            ASSERT_NE(step, nullptr);
        }
        if (step != nullptr)
        {
            EXPECT_EQ(step->NumPurchases, std::string(c.Step) == "First" ? 2 : 3);
        }
        EXPECT_EQ(Vaults.GetNextVaultExpansionAmount("Currency"), c.Amount);
        bool exists = !c.CostBoxExists;
        const auto cost = Vaults.GetNextVaultExpansionCost("Currency", exists);
        EXPECT_EQ(exists, c.CostBoxExists);
        EXPECT_EQ(cost.has_value(), c.CostCount > 0);
        if (cost)
        {
            EXPECT_EQ(cost->Count, c.CostCount) << "only the first cost item is reported";
        }
    }
}

TEST_F(VaultManagerTest, AffordabilityAddsUpTheCountsOfOneItem)
{
    const auto split = Cost({{"Coin", 10}, {"Coin", 5}});
    EXPECT_FALSE(Vaults.CanPlayerAffordCost(&split)) << "15 coins asked, 12 owned";
    EXPECT_EQ(Vaults.GetRequiredItemAmountInCostBox(&split, "Coin"), 15);
    const auto fits = Cost({{"Coin", 7}, {"Potion", 3}, {"Coin", 5}});
    EXPECT_TRUE(Vaults.CanPlayerAffordCost(&fits));
    const auto empty = Cost({});
    EXPECT_TRUE(Vaults.CanPlayerAffordCost(&empty));
    EXPECT_FALSE(Vaults.CanPlayerAffordCost(nullptr));
    EXPECT_EQ(Vaults.GetRequiredItemAmountInCostBox(nullptr, "Coin"), 0);
    const auto unowned = Cost({{"Gem", 1}});
    EXPECT_FALSE(Vaults.CanPlayerAffordCost(&unowned));
    EXPECT_TRUE(Vaults.CanAfford(&fits.Items[0]));
    EXPECT_FALSE(Vaults.CanAfford(&unowned.Items[0]));
    EXPECT_FALSE(Vaults.CanAfford(nullptr));
}

} // namespace
} // namespace Ruvadi::State::Testing
