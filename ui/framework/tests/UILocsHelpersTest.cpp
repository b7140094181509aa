/*
 * Checks the texts that UILocsHelpers finds for inventory items, by name and by description. For
 * kinds with a text table the answer is a key made of the table, the item's id and the field,
 * joined with dots. Rank experience is different: it gives finished text with the hero's name,
 * which needs templates and a roster behind the singletons. An item of a kind without texts gives
 * an empty string and a log line, while a null item gives an empty string and no log line.
 */
#include "ui/framework/UILocsHelpers.h"

#include "core/Singleton.h"
#include "core/SystemManager.h"
#include "core/tests/LogCapture.h"
#include "engine/ManualClock.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "protocol/inventory/RuvadiInventory.msg.h"
#include "state/RosterManager.h"
#include "state/api/IRosterManager.h"
#include "state/rules/GmtStore.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace Ruvadi::UI::Framework
{
namespace
{

using Protos::Inventory::RuvadiInventoryItemProto;

// The start of the message, without the kind's name that follows it. That lets one search find the
// reports for all kinds.
constexpr const char* kMissingKind = "UI Localization not set for item type";

struct ItemCase
{
    const char* Name;
    // Sets one sub-message on an empty item, and this choice is what makes the item one kind or
    // another.
    std::function<void(RuvadiInventoryItemProto&)> Fill;
    const char* NameKey;
    const char* DescriptionKey;
};

class ItemKeys : public testing::TestWithParam<ItemCase>
{
protected:
    Core::Testing::LogCapture m_log;
};

// Name and description must come from the same table and id and differ just in the last part. The
// log check makes sure that a kind with texts is not reported as well.
TEST_P(ItemKeys, NameTheItemsEntryInItsTable)
{
    const ItemCase& c = GetParam();
    RuvadiInventoryItemProto item;
    c.Fill(item);
    EXPECT_EQ(UILocsHelpers::GetNameLocsKey(&item), c.NameKey);
    EXPECT_EQ(UILocsHelpers::GetDescriptionLocsKey(&item), c.DescriptionKey);
    EXPECT_TRUE(m_log.Containing(kMissingKind).empty());
}

// A vault item and a vault share the "Vault" table and differ by id alone. In the last case
// MutablePlayerVaultItem selects the kind without setting an id, and the key becomes
// "Vault..Name": an empty id is no error and is not mistaken for a kind without texts.
INSTANTIATE_TEST_SUITE_P(
    UILocsHelpers, ItemKeys,
    testing::Values(
        ItemCase{"VaultItem", [](RuvadiInventoryItemProto& i) { i.MutablePlayerVaultItem().RefViId = "VI_gem"; },
                 "Vault.VI_gem.Name", "Vault.VI_gem.Description"},
        ItemCase{"Vault", [](RuvadiInventoryItemProto& i) { i.MutablePlayerVault().RefVtId = "VT_main"; },
                 "Vault.VT_main.Name", "Vault.VT_main.Description"},
        ItemCase{"Equipable",
                 [](RuvadiInventoryItemProto& i) { i.MutablePlayerEquipable().RefCcoeqEquipableId = "EQ_boots"; },
                 "CombatCoreEquipable.EQ_boots.Name", "CombatCoreEquipable.EQ_boots.Description"},
        ItemCase{"RiftRescueShot",
                 [](RuvadiInventoryItemProto& i) { i.MutableRiftRescueShotItem().RefRrscShotConfig = "RR_shot"; },
                 "RiftRescue.RR_shot.Name", "RiftRescue.RR_shot.Description"},
        ItemCase{"AvatarCollectable",
                 [](RuvadiInventoryItemProto& i) { i.MutablePlayerAvatarCollectable().RefAvcoId = "AV_cape"; },
                 "AvatarCollectable.AV_cape.Name", "AvatarCollectable.AV_cape.Description"},
        ItemCase{"EmptyId", [](RuvadiInventoryItemProto& i) { i.MutablePlayerVaultItem(); }, "Vault..Name",
                 "Vault..Description"}),
    [](const testing::TestParamInfo<ItemCase>& info) { return std::string(info.param.Name); });

// The overload for a bare vault item must give the same keys as one wrapped in an inventory item.
// The avatar collectable helper starts from the id itself and gives the name key.
TEST(UILocsHelpers, AVaultItemOfItsOwnAndAnAvatarCollectableId)
{
    Protos::Inventory::PlayerVaultItem vaultItem;
    vaultItem.RefViId = "VI_gem";
    EXPECT_EQ(UILocsHelpers::GetNameLocsKey(&vaultItem), "Vault.VI_gem.Name");
    EXPECT_EQ(UILocsHelpers::GetDescriptionLocsKey(&vaultItem), "Vault.VI_gem.Description");
    EXPECT_EQ(UILocsHelpers::GetAvatarCollectableLocsKey("AV_cape"), "AvatarCollectable.AV_cape.Name");
    EXPECT_EQ(UILocsHelpers::KUDOS_STRING, "Kudos");
}

TEST(UILocsHelpers, AKindWithoutTextsIsReportedAndAnswersNothing)
{
    Core::Testing::LogCapture log;
    struct Case
    {
        const char* Kind;
        std::function<void(RuvadiInventoryItemProto&)> Fill;
    };
    // The last entry leaves the item untouched, so no kind is selected at all; it is reported
    // under the name "None" like the others.
    const Case cases[] = {
        {"PlayerCharacter",
         [](RuvadiInventoryItemProto& i)
         {
             i.MutablePlayerCharacter();
         }},
        {"PlayerStat",
         [](RuvadiInventoryItemProto& i)
         {
             i.MutablePlayerStat();
         }},
        {"None",
         [](RuvadiInventoryItemProto&) {
         }},
    };
    std::size_t expected = 0;
    for (const Case& c : cases)
    {
        RuvadiInventoryItemProto item;
        c.Fill(item);
        EXPECT_EQ(UILocsHelpers::GetNameLocsKey(&item), "") << c.Kind;
        EXPECT_EQ(UILocsHelpers::GetDescriptionLocsKey(&item), "") << c.Kind;
        // The name lookup and the description lookup each report once, so three kinds make 6
        // lines. The loop checks 2 for each kind, and the total afterwards rules out reports under
        // some other name.
        expected += 2;
        EXPECT_EQ(log.Containing(std::string(kMissingKind) + " " + c.Kind).size(), 2U) << c.Kind;
    }
    const auto lines = log.Containing(kMissingKind);
    // Asserted because front() on an empty list would be undefined.
    ASSERT_EQ(lines.size(), expected);
    EXPECT_NE(lines.front().find("ui.locs_helper"), std::string::npos) << lines.front();
}

// The casts choose the overload: a plain nullptr fits both pointer types and would not compile.
TEST(UILocsHelpers, NullItemsAnswerNothingQuietly)
{
    Core::Testing::LogCapture log;
    EXPECT_EQ(UILocsHelpers::GetNameLocsKey(static_cast<const Protos::Inventory::PlayerVaultItem*>(nullptr)), "");
    EXPECT_EQ(UILocsHelpers::GetDescriptionLocsKey(static_cast<const Protos::Inventory::PlayerVaultItem*>(nullptr)),
              "");
    EXPECT_EQ(UILocsHelpers::GetNameLocsKey(static_cast<const RuvadiInventoryItemProto*>(nullptr)), "");
    EXPECT_EQ(UILocsHelpers::GetDescriptionLocsKey(static_cast<const RuvadiInventoryItemProto*>(nullptr)), "");
    // Compares the whole log, not just the message for kinds: a null item is an accepted input,
    // unlike an item with no kind set, which is reported.
    EXPECT_TRUE(log.Lines.empty());
}

// A hero's rank experience reads as the hero's name and " Kudos" from the roster of the moment.
class RankExperienceText : public testing::Test
{
protected:
    void SetUp() override
    {
        Protos::Gmt::RuvadiGMTProto hero;
        // The template id is "CI_" plus the hero's id: the items below name "blaze" and expect the
        // Name of CI_blaze.
        hero.TemplateId = "CI_blaze";
        hero.MutableCharacterInfo().Name = "Blaze";
        Protos::Gmt::RuvadiGMTProto variant;
        variant.TemplateId = "CI_frost";
        variant.MutableCharacterInfo().Name = "Frost(Classic)";
        m_templates->SetTemplates({hero, variant});
    }
    // The amount of 40 appears in none of the expected texts, so the text depends on the hero and
    // not on how much is gained.
    [[nodiscard]] static RuvadiInventoryItemProto RankExperienceOf(const std::string& characterId)
    {
        RuvadiInventoryItemProto item;
        item.MutableCharacterRankExperience().RefCiCharacterId = characterId;
        item.MutableCharacterRankExperience().RankExperience = 40;
        return item;
    }

    Core::Testing::LogCapture m_log;
    std::shared_ptr<Core::SystemManager> m_systems =
        std::make_shared<Core::SystemManager>(std::make_shared<Engine::ManualClock>(5000));
    // This swap and the one for the templates are in place before a test body creates its
    // RosterManager, which is constructed without arguments and so cannot be handed either of
    // them.
    Core::Singleton<Core::ISystemManager>::Restore m_systemsSwap =
        Core::Singleton<Core::ISystemManager>::Temp(m_systems);
    std::shared_ptr<State::Rules::GmtStore> m_templates = std::make_shared<State::Rules::GmtStore>();
    Core::Singleton<State::IGmtManager>::Restore m_gmtSwap = Core::Singleton<State::IGmtManager>::Temp(m_templates);
};

TEST_F(RankExperienceText, IsTheHerosNameAndKudos)
{
    // Made in the test body, after SetUp has filled the template store, and kept installed while
    // the texts are read.
    auto rosterSwap = Core::Singleton<State::IRosterManager>::Temp(std::make_shared<State::RosterManager>());
    struct Case
    {
        const char* Hero;
        const char* Shown;
    };
    // "Frost(Classic)" is cut at the bracket and gives "Frost Kudos". For an unknown or empty hero
    // id the name part is empty but the suffix stays, so the text begins with a space.
    const Case cases[] = {
        {"blaze", "Blaze Kudos"},
        {"frost", "Frost Kudos"}, // the name up to its variant
        {"nobody", " Kudos"},     // a hero the roster does not know: no name, no failure
        {"", " Kudos"},
    };
    for (const Case& c : cases)
    {
        const auto item = RankExperienceOf(c.Hero);
        EXPECT_EQ(UILocsHelpers::GetNameLocsKey(&item), c.Shown) << c.Hero;
        // The description is the same text as the name, and for this kind both are ready to show
        // instead of keys to look up.
        EXPECT_EQ(UILocsHelpers::GetDescriptionLocsKey(&item), c.Shown) << c.Hero;
    }
    EXPECT_TRUE(m_log.Containing(kMissingKind).empty());
}

} // namespace
} // namespace Ruvadi::UI::Framework
