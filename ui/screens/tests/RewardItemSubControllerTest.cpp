// The reward tile per record kind: a collectable with and without its swatch, a vault's slots, a vault item's
// quantity, a record of another kind that leaves the tile as it was, and the names, blueprint flag and forced
// image of a tile with and without an item.

#include "ui/screens/RewardItemSubController.h"

#include "core/Singleton.h"
#include "core/tests/LogCapture.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "state/rules/GmtStore.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/screens/ColorSwatchSubcontroller.h"
#include "ui/screens/tests/ScreensTestKit.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::UI::Screens
{
namespace
{

using Protos::Inventory::RuvadiInventoryItemProto;

// The builders from here on each make an inventory record of one kind, and the tests hand it to a
// reward tile, either in the constructor or through UpdateItem. Read then gathers what the tile's
// elements show into one Tile value, which is compared as a whole with the expected one. The
// fixture puts a template store in place beforehand, because a collectable's swatch takes its
// colour from a template.
RuvadiInventoryItemProto Collectable(std::string id, bool blueprint = false)
{
    RuvadiInventoryItemProto record;
    record.MutablePlayerAvatarCollectable().RefAvcoId = std::move(id);
    record.MutablePlayerAvatarCollectable().IsBlueprint = blueprint;
    return record;
}

RuvadiInventoryItemProto Vault(std::string id, std::int32_t slots)
{
    RuvadiInventoryItemProto record;
    record.MutablePlayerVault().RefVtId = std::move(id);
    record.MutablePlayerVault().ExpandedSlots = slots;
    return record;
}

RuvadiInventoryItemProto VaultItem(std::string id, std::int32_t quantity)
{
    RuvadiInventoryItemProto record;
    record.MutablePlayerVaultItem().RefViId = std::move(id);
    record.MutablePlayerVaultItem().Quantity = quantity;
    return record;
}

// The Mutable call alone selects the kind; the content stays at its defaults. The tests use it as
// a kind the tile has no display for.
RuvadiInventoryItemProto Hero()
{
    RuvadiInventoryItemProto record;
    record.MutablePlayerCharacter();
    return record;
}

Protos::Gmt::RuvadiGMTProto BasicColour(std::string id)
{
    Protos::Gmt::RuvadiGMTProto envelope;
    envelope.TemplateId = std::move(id);
    Protos::Gmt::AvColorProto_BasicColor basic;
    basic.Rgb = 0xFF0000;
    envelope.MutableAvatarCollectable().MutableColor().SetBasicColor(basic);
    return envelope;
}

// What the tile shows: icon path and visibility, label, quantity text, its one token and the two visibilities.
struct Tile
{
    std::string Icon;
    // The defaults describe a new tile: no texts, all parts visible. Tile{} therefore stands for
    // "nothing filled in yet", and an expected value names just what differs.
    bool IconShown = true;
    std::string Label;
    std::string Quantity;
    std::string Token;
    bool QuantityShown = true;
    bool ParentShown = true;
    bool operator==(const Tile&) const = default;
};

// Lets GoogleTest print both tiles in readable form when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Tile& t)
{
    return out << "icon '" << t.Icon << "' " << t.IconShown << " label '" << t.Label << "' quantity '" << t.Quantity
               << "' token '" << t.Token << "' " << t.QuantityShown << "/" << t.ParentShown;
}

// Each token is written as its type's character, a colon and its key, so a number token of 24
// reads "n:24". Tokens are joined without a separator, which means an unexpected second one also
// shows up as a mismatch. A null reference list gives an empty token.
Tile Read(const RewardItemSubController& sub)
{
    const auto quantity = sub.QuantityText().Data();
    std::string token;
    if (quantity._references != nullptr)
        for (const auto& reference : *quantity._references)
            token += std::string(1, static_cast<char>(reference.Type())) + ":" + reference.Key();
    return {.Icon = sub.Icon().Data()._imagePath,
            .IconShown = sub.Icon().Visible(),
            .Label = sub.Label().Data()._text,
            .Quantity = quantity._text,
            .Token = token,
            .QuantityShown = sub.QuantityText().Visible(),
            .ParentShown = sub.QuantityParent().Visible()};
}

class RewardItemTest : public testing::Test
{
protected:
    // Runs after the members below are initialised, so the store already exists here. The template
    // is "AVCO_red", while the collectables in the tests carry the id "red".
    RewardItemTest() { Templates->SetTemplates({BasicColour("AVCO_red")}); }

    Testing::ScreenStage Stage;
    // Must stay above TemplatesSwap, whose initialiser uses it. Members are destroyed in reverse
    // order, so the swap goes before this pointer does.
    std::shared_ptr<State::Rules::GmtStore> Templates = std::make_shared<State::Rules::GmtStore>();
    Core::Singleton<State::IGmtManager>::Restore TemplatesSwap = Core::Singleton<State::IGmtManager>::Temp(Templates);
};

// Element ids are the tile's name plus a suffix, so two tiles on one screen need different names.
// Without a record the tile also owns a swatch.
TEST_F(RewardItemTest, ElementsAreNamedByTheTileAndStartEmpty)
{
    const RewardItemSubController sub("reward_0", "Store_Controller");
    EXPECT_EQ(sub.Icon().Id(), "reward_0.icon");
    EXPECT_EQ(sub.QuantityText().Id(), "reward_0.quantity_text");
    EXPECT_EQ(sub.Label().Id(), "reward_0.label");
    EXPECT_EQ(sub.QuantityParent().Id(), "reward_0.quantity_parent");
    EXPECT_EQ(Read(sub), Tile{});
    EXPECT_FALSE(sub.Item().has_value());
    ASSERT_NE(sub.Swatch(), nullptr);
    EXPECT_EQ(sub.Swatch()->Swatch().Id(), "reward_0.color_swatch_rect");
}

// Each record is shown in two ways, through the constructor that takes it, which makes no swatch,
// and through UpdateItem on a tile that has one. Both must give the same tile.
TEST_F(RewardItemTest, EachKindFillsTheTile)
{
    struct Case
    {
        std::string Name;
        RuvadiInventoryItemProto Record;
        Tile Expected;
    };
    // A collectable has no quantity, so both the text and its parent are hidden. A vault shows its
    // slots and a vault item its count through the same text key, with the number as token.
    const std::vector<Case> cases = {
        {"collectable",
         Collectable("red"),
         {.Icon = "UI_Icon_red", .Label = "AvatarCollectable.red.Name", .QuantityShown = false, .ParentShown = false}},
        {"vault",
         Vault("VT_gear", 24),
         {.Icon = "UI_Icon_Vault_VT_gear",
          .Label = "Vault.VT_gear.Name",
          .Quantity = "UI.Item.Quantity",
          .Token = "n:24"}},
        {"vault item",
         VaultItem("XP", 3),
         {.Icon = "ui_reward_xp", .Label = "Vault.XP.Name", .Quantity = "UI.Item.Quantity", .Token = "n:3"}},
    };
    for (const Case& c : cases)
    {
        const RewardItemSubController first("reward", "Store_Controller", c.Record);
        EXPECT_EQ(Read(first), c.Expected) << c.Name << " (no swatch)";
        EXPECT_EQ(first.Swatch(), nullptr);

        RewardItemSubController second("reward", "Store_Controller");
        second.UpdateItem(c.Record);
        EXPECT_EQ(Read(second), c.Expected) << c.Name << " (with swatch)";
    }
}

// The record's id "red" goes with the basic colour template "AVCO_red" from the fixture, and the
// swatch must be shown with its group 1 visible.
TEST_F(RewardItemTest, ACollectableSetsTheSwatchWhenThereIsOne)
{
    RewardItemSubController sub("reward", "Store_Controller");
    sub.UpdateItem(Collectable("red"));
    ASSERT_NE(sub.Swatch(), nullptr);
    EXPECT_TRUE(sub.Swatch()->Swatch().Visible());
    EXPECT_TRUE(sub.Swatch()->Group(1).Visible());
}

TEST_F(RewardItemTest, ARecordOfAnotherKindLeavesTheTileAsItWasWithOneError)
{
    RewardItemSubController sub("reward", "Store_Controller");
    sub.UpdateItem(Vault("VT_gear", 24));
    const Tile before = Read(sub);
    // Started after the first update, so the count below covers the rejected record alone.
    Core::Testing::LogCapture log;
    EXPECT_NO_THROW(sub.UpdateItem(Hero()));
    EXPECT_EQ(Read(sub), before);
    EXPECT_EQ(log.Containing("left as it was").size(), 1U) << testing::PrintToString(log.Texts());

    // Through the constructor there is no earlier content to keep, so the tile stays at its
    // initial state.
    const RewardItemSubController fresh("reward_1", "Store_Controller", Hero());
    EXPECT_EQ(Read(fresh), Tile{});
}

// Two failures are kept apart: a record of a kind without names gives a "could not load" text, and
// a tile without a record gives "could not find item" and logs it, once per call.
TEST_F(RewardItemTest, NamesAndDescriptionsAreTheRecordsKeysOrAnErrorText)
{
    const RewardItemSubController vault("reward", "Store_Controller", Vault("VT_gear", 1));
    EXPECT_EQ(vault.GetItemName(), "Vault.VT_gear.Name");
    EXPECT_EQ(vault.GetItemDesc(), "Vault.VT_gear.Description");

    const RewardItemSubController hero("reward_1", "Store_Controller", Hero());
    EXPECT_EQ(hero.GetItemName(), "Error: Could not load name.");
    EXPECT_EQ(hero.GetItemDesc(), "Error: Could not load description.");

    const RewardItemSubController empty("reward_2", "Store_Controller");
    Core::Testing::LogCapture log;
    EXPECT_EQ(empty.GetItemName(), "Error: could not find item.");
    EXPECT_EQ(empty.GetItemDesc(), "Error: could not find item.");
    EXPECT_EQ(log.Containing("Item Proto Is Null").size(), 2U);
}

// Needs both the collectable kind and its flag; a tile without an item answers false instead of
// failing.
TEST_F(RewardItemTest, OnlyABlueprintCollectableIsABlueprint)
{
    EXPECT_TRUE(RewardItemSubController("a", "Store_Controller", Collectable("red", true)).IsBlueprint());
    EXPECT_FALSE(RewardItemSubController("b", "Store_Controller", Collectable("red")).IsBlueprint());
    EXPECT_FALSE(RewardItemSubController("c", "Store_Controller", Vault("VT_gear", 1)).IsBlueprint());
    EXPECT_FALSE(RewardItemSubController("d", "Store_Controller").IsBlueprint());
}

// The vault item first fills in a quantity of 3, so the test shows that the forced image hides a
// quantity that was visible.
TEST_F(RewardItemTest, AForcedImageHidesTheQuantity)
{
    RewardItemSubController sub("reward", "Store_Controller", VaultItem("VI_potion", 3));
    sub.ForceDisplayImage("UI_Icon_Mystery");
    EXPECT_EQ(sub.Icon().Data()._imagePath, "UI_Icon_Mystery");
    EXPECT_FALSE(sub.QuantityText().Visible());
    EXPECT_FALSE(sub.QuantityParent().Visible());
}

// After Dispose the swatch pointer is null, so a second Dispose and a later UpdateItem both have
// to cope with that. The update uses a collectable because that is the kind that sets the swatch,
// and its label must still be filled in.
TEST_F(RewardItemTest, DisposeDropsTheSwatchAndCanRunTwice)
{
    RewardItemSubController sub("reward", "Store_Controller");
    sub.Dispose();
    EXPECT_EQ(sub.Swatch(), nullptr);
    sub.Dispose();
    sub.UpdateItem(Collectable("red"));
    EXPECT_EQ(sub.Label().Data()._text, "AvatarCollectable.red.Name");
}

} // namespace
} // namespace Ruvadi::UI::Screens
