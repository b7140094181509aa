// The enemy card of a fight preview: where a view finds its elements, its level, name and portrait by the kind of
// character, its hero's faction, its shield and health left after the damage already taken, the cross of a
// defeated enemy, its faction bonus badges and its press.

#include "combat/presentation/CombatEnemySubController.h"

#include "combat/presentation/FactionBonusSubController.h"
#include "combat/presentation/tests/PresentationTestKit.h"
#include "protocol/combat/CombatcoreCharacter.msg.h"
#include "protocol/combat/CombatcoreConstants.msg.h"
#include "state/RosterManager.h"
#include "state/rules/CombatStatCalculator.h"
#include "state/tests/ManagerTestKit.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/framework/tests/ElementTestKit.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Combat::Presentation
{
namespace
{

namespace F = UI::Framework;
namespace Gmt = Protos::Gmt;
namespace Combat = Protos::Gmt::Combat;
using Combat::CombatTraits;
using State::Testing::Envelope;

// First part of each element path; Find puts the card's name and the element's suffix behind it.
constexpr const char* kParent = "Faction_Base_Attacking_Room_Controller";
// Used both for the enemy and for the expected totals in SetUp, which must agree. The level texts
// below spell it out as "5" and have to change with it.
constexpr int kLevel = 5;

// Builds the standard enemy. Its id is given without a prefix, while the template is stored as
// CCOC_Grunt, and its version tag matches the single version listed there.
Combat::CharacterProtoWrapper Grunt(int level = kLevel)
{
    Combat::CharacterProtoWrapper wrapper;
    wrapper.MutableCharacter().RefCcocCharacterId = "Grunt";
    wrapper.MutableCharacter().VersionTag = Combat::CharacterVersionTags::CCO_NPC;
    wrapper.CharacterLevel.Mutable().SetCharacterLevel(level);
    return wrapper;
}

// Supplies the templates, element registry and roster a card depends on, and works out the totals
// that the damage tests measure against.
class CombatEnemySubControllerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The enemy's stats are reached in steps: CCOC_Grunt lists a version that refers to
        // GruntNpc, and CCOCV_GruntNpc holds the modifiers. Factions come from the separate
        // CI_Grunt. Ghost has a name but neither version nor factions, which gives the tests a
        // character whose totals cannot be worked out.
        Stage.SetTemplates({
            State::Testing::DefaultCombatConstants(),
            Envelope("CCOC_Grunt",
                     [](Gmt::RuvadiGMTProto& e)
                     {
                         auto& character = e.MutableCombatCoreCharacter();
                         character.Name = "Street Grunt";
                         auto& version = character.Version.emplace_back();
                         version.SetRefCcocvVersion("GruntNpc");
                         version.Tag = Combat::CharacterVersionTags::CCO_NPC;
                     }),
            Envelope("CCOCV_GruntNpc",
                     [](Gmt::RuvadiGMTProto& e)
                     {
                         auto& npc = e.MutableCombatCoreCharVersion().MutableNpc();
                         // The two modifiers differ, so mixing up health and shield would show.
                         // They are repeated as 2.0F and 1.0F in the total calculations below;
                         // change them together.
                         npc.HpMod = 2.0F;
                         npc.ShieldMod = 1.0F;
                     }),
            Envelope("CI_Grunt",
                     [](Gmt::RuvadiGMTProto& e) {
                         // Two factions are listed so that a test can tell that the first one is
                         // the one shown.
                         e.MutableCharacterInfo().RefFacFactions = {"FAC_Wardens", "FAC_Umbra"};
                     }),
            Envelope("CCOC_Ghost", [](Gmt::RuvadiGMTProto& e) { e.MutableCombatCoreCharacter().Name = "Ghost"; }),
        });
        Registry.RegisterController(kParent);
        // The constants can be read here because the templates were set above.
        const auto& constants = Stage.Gmt->Get<Combat::CombatConstantsProto>("Default");
        // Expected totals come from the game's own calculator, so the tests check how a card uses
        // the totals, not the formula behind them.
        TotalHealth = State::Rules::CombatStatCalculator::GetTotalHealth(constants, kLevel, nullptr, 2.0F);
        TotalShields = State::Rules::CombatStatCalculator::GetTotalShields(constants, kLevel, nullptr, 1.0F);
        // The damage cases divide the totals as integers. Above 4, both s / 2 and h / 4 are at
        // least 1 and leave something over, so the partial cases really are partial.
        ASSERT_GT(TotalHealth, 4);
        ASSERT_GT(TotalShields, 4);
    }
    // Runs before the fixture's members are destroyed, so the registry is emptied while it is
    // still swapped in.
    void TearDown() override { Registry.Clear(); }

    // Gives null when nothing is registered under the path and also when the element is of another
    // type, so one comparison with a card's element checks path, type and identity. For "img_x"
    // the path is "Faction_Base_Attacking_Room_Controller.card.img_x".
    template <typename E> E* Find(const std::string& suffix)
    {
        return dynamic_cast<E*>(Registry.Lookup(std::string(kParent) + ".card." + suffix));
    }

    Testing::PresentationStage Stage;
    F::Testing::ListingRegistry Registry;
    // Declared after Registry, so it is destroyed first and the previous registry is back before
    // this one goes away.
    Ruvadi::Core::Singleton<F::IElementRegistry>::Restore RegistrySwap =
        Ruvadi::Core::Singleton<F::IElementRegistry>::Temp(Registry);
    Ruvadi::Core::Singleton<State::IRosterManager>::Restore RosterSwap =
        Ruvadi::Core::Singleton<State::IRosterManager>::Temp(std::make_shared<State::RosterManager>());
    // Both totals stay 0 until SetUp has loaded the templates.
    int TotalHealth = 0;
    int TotalShields = 0;
};

TEST_F(CombatEnemySubControllerTest, TheViewFindsEveryElementUnderTheParentController)
{
    CombatEnemySubController card("card", kParent, Grunt(), 0, 0, 1);
    EXPECT_EQ(Find<F::ImageElement>("img_portrait"), &card.Portrait());
    EXPECT_EQ(Find<F::ImageElement>("img_faction"), &card.FactionIcon());
    EXPECT_EQ(Find<F::ImageElement>("img_shield_fill"), &card.ShieldFill());
    EXPECT_EQ(Find<F::ImageElement>("img_health_fill"), &card.HealthFill());
    EXPECT_EQ(Find<F::ImageElement>("img_x"), &card.XIcon());
    EXPECT_EQ(Find<F::TextElement>("txt_level"), &card.LevelText());
    EXPECT_EQ(Find<F::TextElement>("txt_name"), &card.NameText());
    EXPECT_EQ(Find<F::ButtonElement>("btn_clickarea"), &card.ClickArea());
    // Badge elements sit one level deeper, as in "card.faction1.txt_faction_bonus_name". Here it
    // is enough that they exist with the right type.
    for (const std::string badge : {"faction1", "faction2"})
    {
        EXPECT_NE(Find<F::RectElement>(badge + ".rect_faction_bonus_parent"), nullptr) << badge;
        EXPECT_NE(Find<F::TextElement>(badge + ".txt_faction_bonus_name"), nullptr) << badge;
        EXPECT_NE(Find<F::ImageElement>(badge + ".img_faction_bonus_portrait"), nullptr) << badge;
    }
}

TEST_F(CombatEnemySubControllerTest, AnEnemyShowsItsLevelNamePortraitAndItsHerosFirstFaction)
{
    CombatEnemySubController card("card", kParent, Grunt(), 0, 0, 1);
    EXPECT_EQ(card.LevelText().Data()._text, "5");
    EXPECT_EQ(card.NameText().Data()._text, "Street Grunt") << "a character's name is its template's";
    EXPECT_EQ(card.Portrait().Data()._imagePath, "UI_Portrait_Grunt");
    EXPECT_TRUE(card.FactionIcon().Visible());
    // The icon path is made from the faction's name without its prefix: FAC_Wardens gives
    // UI_Icon_Wardens_Faction. FAC_Umbra, second in the list, is not used.
    EXPECT_EQ(card.FactionIcon().Data()._imagePath, "UI_Icon_Wardens_Faction");
    EXPECT_FALSE(card.XIcon().Visible());
    EXPECT_FALSE(card.Faction1().ParentRect().Visible()) << "the room's cards have no bonus list";
    EXPECT_FALSE(card.Faction2().ParentRect().Visible());
}

TEST_F(CombatEnemySubControllerTest, TheNameComesFromTheKindOfCharacter)
{
    struct Case
    {
        const char* Kind;
        Combat::CharacterProtoWrapper Wrapper;
        std::string Name;
        bool FactionShown;
    };
    // Each wrapper fills a different member, which is what decides where the name is taken from.
    // An avatar, a bot preset and a player variant show their reference as it stands; a character
    // goes through its template.
    Combat::CharacterProtoWrapper avatar, bot, variant, unknown;
    avatar.MutableAvatar().AvatarId = "PlayerAvatar";
    bot.MutableBotPreset().RefCcobotBotPreset = "Bot_Brawler";
    variant.MutablePlayerVariant().RefPavvVariant = "Variant_Red";
    // No template exists under this id, so the lookup itself fails, unlike Ghost, which is found
    // but has no version.
    unknown.MutableCharacter().RefCcocCharacterId = "Nobody";
    const Case cases[] = {
        {"avatar", avatar, "PlayerAvatar", false},         {"bot preset", bot, "Bot_Brawler", false},
        {"player variant", variant, "Variant_Red", false}, {"character without template", unknown, "", false},
        {"character", Grunt(), "Street Grunt", true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Kind);
        // The card is built without an enemy and filled afterwards, which covers UpdateEnemyInfo
        // apart from the constructors that take a wrapper.
        CombatEnemySubController card("card", kParent);
        card.UpdateEnemyInfo(c.Wrapper, std::nullopt);
        EXPECT_EQ(card.NameText().Data()._text, c.Name);
        // Grunt is the one case with a CI_ template, hence the one with a faction to show.
        EXPECT_EQ(card.FactionIcon().Visible(), c.FactionShown) << "a character without factions shows no icon";
    }
}

TEST_F(CombatEnemySubControllerTest, TheFillsShowWhatIsLeftAfterTheDamageTaken)
{
    // Two damages go in; Shield and Health are the fills expected, from 0 for empty to 1 for full.
    struct Case
    {
        int ShieldDamage;
        int HealthDamage;
        float Shield;
        float Health;
        bool Defeated;
    };
    const int h = TotalHealth;
    const int s = TotalShields;
    // Expected fills subtract the same rounded damage the card receives, so odd totals work too:
    // with a shield of 9, s / 2 is 4 and the fill is 5 / 9, not one half. The third case leaves a
    // single point of health behind a broken shield, and the cross stays hidden: defeat depends on
    // health running out, not on the shield.
    const Case cases[] = {
        {0, 0, 1.0F, 1.0F, false},
        {s / 2, h / 4, static_cast<float>(s - s / 2) / s, static_cast<float>(h - h / 4) / h, false},
        {s, h - 1, 0.0F, 1.0F / h, false},
        {s, h, 0.0F, 0.0F, true},
        {s * 3, h * 3, 0.0F, 0.0F, true}, // more damage than the totals: never below empty
        {-s, 0, 1.0F, 1.0F, false},       // a healed record never fills beyond full
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string("shield damage ") + std::to_string(c.ShieldDamage) + ", health damage " +
                     std::to_string(c.HealthDamage));
        // Shield damage comes before health damage in the argument list. Both are plain integers,
        // so the compiler would not notice a swap.
        CombatEnemySubController card("card", kParent, Grunt(), c.ShieldDamage, c.HealthDamage, 0);
        EXPECT_FLOAT_EQ(card.ShieldFill().Data()._fillValue, c.Shield);
        EXPECT_FLOAT_EQ(card.HealthFill().Data()._fillValue, c.Health);
        EXPECT_EQ(card.XIcon().Visible(), c.Defeated);
    }
}

TEST_F(CombatEnemySubControllerTest, AnEnemyWithoutVersionOrConstantsStaysWhole)
{
    Combat::CharacterProtoWrapper ghost;
    ghost.MutableCharacter().RefCcocCharacterId = "Ghost";
    // Damage of 5000 would count as a defeat against a small or zero total. With no version there
    // is no total to compare it with, so the bars stay full.
    CombatEnemySubController card("card", kParent, ghost, 5, 5000, 0);
    EXPECT_EQ(card.NameText().Data()._text, "Ghost");
    EXPECT_FLOAT_EQ(card.HealthFill().Data()._fillValue, 1.0F);
    EXPECT_FLOAT_EQ(card.ShieldFill().Data()._fillValue, 1.0F);
    EXPECT_FALSE(card.XIcon().Visible()) << "an enemy whose totals are unknown is not shown as defeated";

    // Takes away the combat constants along with the characters, so even Grunt, whose totals were
    // known until now, can no longer be calculated.
    Stage.SetTemplates({});
    CombatEnemySubController bare("card", kParent, Grunt(), 0, 5000, 0);
    EXPECT_FLOAT_EQ(bare.HealthFill().Data()._fillValue, 1.0F);
    EXPECT_FALSE(bare.XIcon().Visible());
    // The level is carried by the wrapper and needs no template.
    EXPECT_EQ(bare.LevelText().Data()._text, "5");
}

TEST_F(CombatEnemySubControllerTest, AnEnemyWithoutShieldsShowsAnEmptyShieldBar)
{
    // A total known to be zero gives an empty bar, in contrast to an unknown total, which leaves
    // the bar full.
    EXPECT_FLOAT_EQ(CombatEnemySubController::RemainingFraction(0, 0), 0.0F) << "no division by zero";
    // A negative total is treated like zero.
    EXPECT_FLOAT_EQ(CombatEnemySubController::RemainingFraction(-3, 0), 0.0F);
    // The total comes first, then the damage: (200 - 50) / 200 = 0.75.
    EXPECT_FLOAT_EQ(CombatEnemySubController::RemainingFraction(200, 50), 0.75F);
}

TEST_F(CombatEnemySubControllerTest, BonusBadgesShowTheFirstTwoBonusesOfTheList)
{
    struct Case
    {
        // No list and an empty list are separate inputs, though both leave the two badges hidden.
        std::optional<std::vector<CombatTraits>> Bonuses;
        bool First;
        bool Second;
    };
    // The last case has three bonuses for two badges: the third is dropped and the order of the
    // list decides which are shown.
    const Case cases[] = {
        {std::nullopt, false, false},
        {std::vector<CombatTraits>{}, false, false},
        {std::vector<CombatTraits>{CombatTraits::CCO_CT_GROLLAX}, true, false},
        {std::vector<CombatTraits>{CombatTraits::CCO_CT_GROLLAX, CombatTraits::CCO_CT_DUNMERE,
                                   CombatTraits::CCO_CT_VALIQUOR},
         true, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Bonuses ? std::to_string(c.Bonuses->size()) + " bonuses" : "no list");
        CombatEnemySubController card("card", kParent);
        card.UpdateEnemyInfo(Grunt(), c.Bonuses);
        EXPECT_EQ(card.Faction1().ParentRect().Visible(), c.First);
        EXPECT_EQ(card.Faction2().ParentRect().Visible(), c.Second);
        if (c.First)
        {
            // The name is the trait's enumerator without its CCO_CT_ prefix; the portrait path
            // uses the same word with just its first letter in capitals.
            EXPECT_EQ(card.Faction1().FactionName().Data()._text, "GROLLAX");
            EXPECT_EQ(card.Faction1().FactionPortrait().Data()._imagePath, "UI_Portrait_Grollax");
        }
        // The second badge is filled from the second entry, independently of the first, and is
        // visible even for a trait that has no portrait.
        if (c.Second)
        {
            EXPECT_EQ(card.Faction2().FactionName().Data()._text, "DUNMERE");
            EXPECT_EQ(card.Faction2().FactionPortrait().Data()._imagePath, "") << "a trait without a portrait";
        }
    }
}

TEST_F(CombatEnemySubControllerTest, APressReportsTheWaveAndIndexToTheOwner)
{
    // Declared before the card, whose callback keeps a reference to it.
    std::vector<std::pair<int, int>> pressed;
    // This constructor takes the index, 3, right after the name and the wave, 2, at the very end,
    // while the callback receives the wave first. Using different numbers makes a swap visible.
    CombatEnemySubController card(
        "card", 3, kParent, Grunt(), [&](std::int32_t wave, std::int32_t index) { pressed.emplace_back(wave, index); },
        0, 0, 2);
    const auto click = card.ClickArea().Data()._actionClick;
    // Stops the test here if no action was set, since calling an empty one would throw.
    ASSERT_TRUE(click);
    click();
    EXPECT_EQ(pressed, (std::vector<std::pair<int, int>>{{2, 3}}));
    EXPECT_EQ(card.WaveId(), 2);
    EXPECT_EQ(card.Index(), 3);

    CombatEnemySubController noOwner("card", kParent, Grunt(), 0, 0, 1);
    // Built without a callback, so a press has nobody to report to and must simply return.
    EXPECT_NO_THROW(noOwner.OnPress());
    noOwner.SetNameStatus(false);
    EXPECT_FALSE(noOwner.NameText().Visible());
}

} // namespace
} // namespace Ruvadi::Combat::Presentation
