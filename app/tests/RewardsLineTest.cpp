// The rewards line the roads print: each item by the name its reward screen shows (the text tables, else the key's
// table and id), its count, equal items of all the boxes summed, and the kinds that have no texts.

#include "roads/base/RewardsLine.h"

#include "core/Singleton.h"
#include "engine/TextAsset.h"
#include "protocol/core/CharacterRankExperience.msg.h"
#include "protocol/inventory/PlayerCharacter.msg.h"
#include "protocol/inventory/RuvadiInventory.msg.h"
#include "ui/framework/api/ITextManager.h"
#include "ui/framework/tests/RequirementTestKit.h"
#include "ui/framework/text/TextManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Ruvadi::App
{
namespace
{

using Protos::Inventory::RuvadiInventoryItemProto;
using Protos::Rpc::AwardedItemProto;
using Protos::Rpc::RewardBoxResultsProto;
using Boxes = std::vector<RewardBoxResultsProto>;

AwardedItemProto VaultItem(const char* id, int quantity)
{
    AwardedItemProto award;
    auto& item = award.Item.Mutable().MutablePlayerVaultItem();
    item.RefViId = id;
    item.Quantity = quantity;
    return award;
}

AwardedItemProto Award(const std::function<void(RuvadiInventoryItemProto&)>& fill)
{
    AwardedItemProto award;
    fill(award.Item.Mutable());
    return award;
}

RewardBoxResultsProto Box(std::vector<AwardedItemProto> items)
{
    RewardBoxResultsProto box;
    box.Reward = std::move(items);
    return box;
}

struct LineCase
{
    const char* Name;
    Boxes Rewards;
    const char* Expected;
};

// A game's texts: the vault's table names Credits; the hero Mirel is in the roster.
class RewardsLineOfBoxes : public testing::TestWithParam<LineCase>
{
protected:
    RewardsLineOfBoxes()
    {
        EXPECT_TRUE(m_texts.AddTextAsset(
            Engine::TextAsset("Vault", R"({"ValueTable":[{"Key":"Credits.Name","Value":"Credits"}]})"), "Vault"));
        m_roster.Names["CI_Mirel"] = "Mirel";
    }

    UI::Framework::Text::TextManager m_texts;
    Core::Singleton<UI::Framework::ITextManager>::Restore m_textsSwap =
        Core::Singleton<UI::Framework::ITextManager>::Temp(m_texts);
    UI::Framework::Testing::GenericRoster m_roster;
    Core::Singleton<State::IRosterManager>::Restore m_rosterSwap =
        Core::Singleton<State::IRosterManager>::Temp(m_roster);
};

TEST_P(RewardsLineOfBoxes, NamesEachItemWithItsCount)
{
    EXPECT_EQ(RewardsLine::Of(GetParam().Rewards), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RewardsLineOfBoxes,
    testing::Values(
        LineCase{"NoBoxes", {}, "rewards: none"}, LineCase{"EmptyBoxes", {Box({}), Box({})}, "rewards: none"},
        // The text table's name, and the key's table and id for an item the tables do not name.
        LineCase{"NamedAndUnnamed",
                 {Box({VaultItem("Credits", 100), VaultItem("StoryShard", 12)}), Box({VaultItem("Credits", 60)})},
                 "rewards: Credits x160, Vault.StoryShard x12"},
        LineCase{"OrderOfFirstAppearance",
                 {Box({VaultItem("Medkit", 1)}), Box({VaultItem("Credits", 20), VaultItem("Medkit", 2)})},
                 "rewards: Vault.Medkit x3, Credits x20"},
        LineCase{"VaultExpansion",
                 {Box({Award(
                     [](auto& item)
                     {
                         item.MutablePlayerVault().RefVtId = "Consumable";
                         item.MutablePlayerVault().ExpandedSlots = 10;
                     })})},
                 "rewards: Vault.Consumable x10"},
        LineCase{"HeroAndRankExperience",
                 {Box({Award([](auto& item) { item.MutablePlayerCharacter().RefCiCharacterInfo = "CI_Mirel"; }),
                       Award(
                           [](auto& item)
                           {
                               item.MutableCharacterRankExperience().RefCiCharacterId = "CI_Mirel";
                               item.MutableCharacterRankExperience().RankExperience = 40;
                           })})},
                 "rewards: Mirel x1, Mirel Kudos x40"},
        // A hero the roster does not know is named by its id.
        LineCase{"UnknownHero",
                 {Box({Award([](auto& item) { item.MutablePlayerCharacter().RefCiCharacterInfo = "CI_Nobody"; })})},
                 "rewards: CI_Nobody x1"},
        // Kinds without texts go by their kind; a record of no kind at all is still named, not dropped.
        LineCase{"KindWithoutTexts",
                 {Box({Award([](auto& item) { item.MutablePlayerEntitlement().Id = "EN_x"; }),
                       Award([](auto& item) { item.MutablePlayerEntitlement().Id = "EN_y"; }), AwardedItemProto()})},
                 "rewards: PlayerEntitlement x2, None x1"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(RewardsLine, ItemsOutsideBoxesAndARunWithoutTextsOrRoster)
{
    // No text manager and no roster installed: the keys' table and id, the hero's id.
    const std::vector<AwardedItemProto> items{
        VaultItem("Credits", 50), VaultItem("Credits", 25),
        Award([](auto& item) { item.MutableCharacterRankExperience().RefCiCharacterId = "CI_Mirel"; })};
    EXPECT_EQ(RewardsLine::Of(items), "rewards: Vault.Credits x75, CI_Mirel Kudos x0");
    EXPECT_EQ(RewardsLine::Of(std::vector<AwardedItemProto>{}), "rewards: none");
}

} // namespace
} // namespace Ruvadi::App
