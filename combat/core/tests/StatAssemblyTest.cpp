// The combatants' stats as the fight builder assembles them: energies, boss and gear modifiers, consumables,
// synergy, the stored conversion of a float stat, bots and the start-of-combat health check.

#include "combat/core/BotData.h"
#include "combat/core/CombatHealthCheck.h"
#include "combat/core/DataProtoBuilder.h"
#include "combat/core/FightAssembly.h"
#include "combat/core/tests/BuilderTestSupport.h"
#include "core/Singleton.h"
#include "protocol/heroes/HeroAttributes.msg.h"
#include "state/api/IPlayerManager.h"
#include "state/rules/ValueCurveManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace Ruvadi::Combat::Core
{
namespace
{

using namespace Testing;
namespace G = ::Ruvadi::Protos::Gmt::Combat;
using Record = G::CombatCoreDataProto;
using CT = G::CombatType;

struct StatCase
{
    const char* Name;
    float Input;
    std::int32_t Expected;
};

class StoredStat : public testing::TestWithParam<StatCase>
{
};

TEST_P(StoredStat, ConvertsAsTheEngineStoresIt)
{
    EXPECT_EQ(DataProtoBuilder::ToStat(GetParam().Input), GetParam().Expected);
}

constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
// Fractions are cut toward zero, so 1.9 gives 1 and -1.9 gives -1. Finite values past the 32-bit
// range stop at the nearer limit, as 3e9 does at kMax. Infinity breaks that pattern: both signs
// give kMin, so a positive overflow ends up as the lowest stat. NaN gives 0.
INSTANTIATE_TEST_SUITE_P(Cases, StoredStat,
                         testing::Values(StatCase{"PositiveInfinity", std::numeric_limits<float>::infinity(), kMin},
                                         StatCase{"NegativeInfinity", -std::numeric_limits<float>::infinity(), kMin},
                                         StatCase{"NaN", std::numeric_limits<float>::quiet_NaN(), 0},
                                         StatCase{"Huge", 3e9f, kMax}, StatCase{"HugeNegative", -3e9f, kMin},
                                         StatCase{"Fraction", 1.9f, 1}, StatCase{"NegativeFraction", -1.9f, -1},
                                         StatCase{"LowestInt", -2147483648.0f, kMin}),
                         [](const auto& info) { return std::string(info.param.Name); });

std::vector<G::StartingEnergyWrapper> Starts(std::vector<std::pair<CT, int>> entries)
{
    std::vector<G::StartingEnergyWrapper> list;
    for (auto [type, energy] : entries)
    {
        auto& e = list.emplace_back();
        e.CombatType = type;
        e.Energy = energy;
    }
    return list;
}

// The PvP fight meets 5, 7 and 9 and ends with 9, the last entry of its own type. A campaign fight
// has no entry of its own and takes the general 5. With an empty list the caller's default of 3 is
// the answer.
TEST(StatAssembly, AbilityEnergyTakesTheGeneralEntryThenTheLastOfTheFightsType)
{
    const auto list = Starts({{CT::CCO_GENERAL, 5}, {CT::CCO_PVP, 7}, {CT::CCO_PVP, 9}});
    EXPECT_EQ(DataProtoBuilder::GetAbilityEnergy(list, CT::CCO_PVP, 3), 9);
    EXPECT_EQ(DataProtoBuilder::GetAbilityEnergy(list, CT::CCO_CAMPAIGN, 3), 5);
    EXPECT_EQ(DataProtoBuilder::GetAbilityEnergy({}, CT::CCO_PVP, 3), 3);

    std::vector<G::MaxEnergyWrapper> max(1);
    max[0].CombatType = CT::CCO_PVP;
    max[0].MaxEnergy = 0;
    // A stored maximum of 0 counts as not set: it gives way to a default of 6 and yields 0 when no
    // default is passed. A nonzero entry beats the default, so 4 wins over 6.
    EXPECT_EQ(DataProtoBuilder::GetMaxAbilityEnergy(max, CT::CCO_PVP), 0);
    EXPECT_EQ(DataProtoBuilder::GetMaxAbilityEnergy(max, CT::CCO_PVP, 6), 6);
    max[0].MaxEnergy = 4;
    EXPECT_EQ(DataProtoBuilder::GetMaxAbilityEnergy(max, CT::CCO_PVP, 6), 4);
}

TEST(StatAssembly, SynergyMultipliersByCountAndStat)
{
    G::SynergyBonusItem item;
    item.SameFaction2 = 1.2f;
    item.SameFaction10 = 2.0f;
    EXPECT_EQ(DataProtoBuilder::GetMultiplierForFactionCount(2, item), 1.2f);
    EXPECT_EQ(DataProtoBuilder::GetMultiplierForFactionCount(10, item), 2.0f);
    // Counts without a multiplier of their own give the neutral 1, so multiplying by the result
    // leaves a stat as it is.
    for (const int count : {0, 1, 11})
        EXPECT_EQ(DataProtoBuilder::GetMultiplierForFactionCount(count, item), 1.0f) << count;

    G::CharacterProto character;
    // Entries 1 and 3 are maximum health and shields, as the hand check of the built fight shows.
    // Health is scaled in place, so a second call applies its bonus on top of the first: 1000,
    // 1200, 1440.
    character.CharacterStat.assign(26, 0);
    character.CharacterStat[1] = 1000;
    character.CharacterStat[3] = 500;
    character.UpgradeBoost = {0, 0, 1, 1, 0, 0, 0};
    DataProtoBuilder::ApplySynergyBuffsToCharacter(1.2f, character, G::SynergyBonusStats::CCO_FB_MAX_HEALTH);
    EXPECT_EQ(character.CharacterStat[1], 1200);
    DataProtoBuilder::ApplySynergyBuffsToCharacter(1.2f, character, G::SynergyBonusStats::CCO_FB_MAX_HEALTH);
    EXPECT_EQ(character.CharacterStat[1], 1440); // health bonuses multiply
    DataProtoBuilder::ApplySynergyBuffsToCharacter(1.5f, character, G::SynergyBonusStats::CCO_FB_DEFENSE);
    DataProtoBuilder::ApplySynergyBuffsToCharacter(1.1f, character, G::SynergyBonusStats::CCO_FB_DEFENSE);
    EXPECT_EQ(character.UpgradeBoost[3], 1.1f); // the last defense bonus wins
    DataProtoBuilder::ApplySynergyBuffsToCharacter(3.0f, character, G::SynergyBonusStats::CCO_FB_AB01_ENERGY);
    EXPECT_EQ(character.CharacterStat[3], 500);

    G::CharacterProto bare; // no stats yet: nothing to scale, nothing read out of range
    DataProtoBuilder::ApplySynergyBuffsToCharacter(2.0f, bare, G::SynergyBonusStats::CCO_FB_MAX_SHIELDS);
    EXPECT_TRUE(bare.CharacterStat.empty());
}

// A fight built from the fixture templates after an edit, with the player's characters given.
struct Built
{
    // Declared before the fight, so it is destroyed after it and outlives anything the fight may
    // still refer to.
    std::unique_ptr<State::Rules::GmtStore> store;
    Ruvadi::Core::Result<BuiltFight> fight =
        Ruvadi::Core::Result<BuiltFight>::Fail(Ruvadi::Core::ErrorCode::Internal, "");
};

// Takes the templates by value, so a caller's edited list stays as it was. The request holds a
// pointer to the avatar, which has to live until Build returns. A failed build is handed back and
// not asserted here, so that tests can expect failures too.
Built BuildWith(Envelopes list, const State::Rules::ICharacterData& avatar)
{
    Built b;
    b.store = StoreOf(std::move(list));
    FightRequest request;
    request.FightName = "Fixture";
    request.Characters = {&avatar};
    b.fight = FightAssembly::Build(*b.store, request);
    return b;
}

// Follows the first wave, row, actor and character of team A. Nothing is checked on the way, so a
// test has to assert that the build succeeded before it calls this or GruntStats.
const std::vector<std::int32_t>& PlayerStats(const BuiltFight& f)
{
    return f.Record.TeamA[0].Rows[0].Actor[0].CharacterData[0].CharacterGmt->CharacterStat;
}
const std::vector<std::int32_t>& GruntStats(const BuiltFight& f)
{
    return f.Record.TeamB[0].Rows[0].Actor[0].CharacterData[0].CharacterGmt->CharacterStat;
}

TEST(StatAssembly, FixedEntriesAndEnergiesOfTheBuiltFight)
{
    const auto avatar = Character("PlayerAvatar");
    const auto b = BuildWith(FixtureTemplates(), avatar);
    ASSERT_TRUE(b.fight) << b.fight.Error().Message;
    for (const auto* stats : {&PlayerStats(*b.fight), &GruntStats(*b.fight)})
    {
        EXPECT_EQ((*stats)[0], 0);
        for (std::size_t i = 16; i <= 21; ++i)
            EXPECT_EQ((*stats)[i], 100) << i;
    }
    // The avatar's first ability: 3 energies at most (its general entry); the second the constants' default 6.
    EXPECT_EQ(PlayerStats(*b.fight)[14], 3);
    EXPECT_EQ(PlayerStats(*b.fight)[23], 6);
    // The Grunt has no first ability: both its first ability energies are 0.
    EXPECT_EQ(GruntStats(*b.fight)[14], 0);
    EXPECT_EQ(GruntStats(*b.fight)[24], 0);
    // Hand check at level 1: (100 + 10 x 1) x 0.8 = 88 health points per modifier point; shields 110 x 0.2 = 22.
    EXPECT_EQ(PlayerStats(*b.fight)[1], 132); // x 1.5
    EXPECT_EQ(PlayerStats(*b.fight)[3], 33);  // x 1.5
    // Modifiers are stored in hundredths: the health modifier of 1.5 becomes 150 in entry 2.
    EXPECT_EQ(PlayerStats(*b.fight)[2], 150);
    EXPECT_EQ(PlayerStats(*b.fight)[5], 100);
    EXPECT_EQ(GruntStats(*b.fight)[1], 44); // x 0.5
    EXPECT_EQ(GruntStats(*b.fight)[3], 0);
}

TEST(StatAssembly, ABossTemplateReplacesTheVersionsModifiers)
{
    auto list = FixtureTemplates();
    // The version's 1.5 differs from the boss's 2, so the result tells which one was used. The
    // ranged modifier is set on the version alone.
    At(list, "CCOCV_Grunt_Npc").MutableCombatCoreCharVersion().MutableNpc().HpMod = 1.5f;
    At(list, "CCOCV_Grunt_Npc").MutableCombatCoreCharVersion().MutableNpc().RangedAttackMod = 0.7f;
    auto& boss = At(list, "BOSS_Big").MutableBossActorProto();
    boss.HpMod = 2;
    boss.AttackMod = 3;
    // The reference sits on the first wave's actor, so the boss values must reach that one Grunt
    // and not the version both waves share; the second wave keeps its 1.5 as 150.
    At(list, "CCOD_Fixture").MutableCombatCoreData().TeamB[0].Rows[0].Actor[0].SetRefBossActorDetails("Big");
    const auto avatar = Character("PlayerAvatar");
    const auto b = BuildWith(list, avatar);
    ASSERT_TRUE(b.fight) << b.fight.Error().Message;
    EXPECT_EQ(GruntStats(*b.fight)[2], 200);
    EXPECT_EQ(GruntStats(*b.fight)[1], 176); // 88 x 2
    EXPECT_EQ(GruntStats(*b.fight)[5], 300);
    // 0.7f lies just under 0.7, but its product with 100 rounds to exactly 70 in single precision,
    // so cutting the fraction does not turn it into 69.
    EXPECT_EQ(GruntStats(*b.fight)[22], 70); // the ranged modifier stays the version's
    // The other wave's Grunt is no boss.
    EXPECT_EQ(b.fight->Record.TeamB[1].Rows[0].Actor[0].CharacterData[0].CharacterGmt->CharacterStat[2], 150);
}

Protos::Gmt::VaultItemProto DamageBoost(float percent)
{
    Protos::Gmt::VaultItemProto item;
    item.MutableConsumeEffects().Effects.emplace_back().MutableCharacterDamagePctIncrease().IncreasePercent = percent;
    return item;
}

TEST(StatAssembly, PreCombatConsumablesRaiseTheAttackFromTheSameBase)
{
    const State::Rules::GeneralCombatCharacterData avatar("PlayerAvatar", 1,
                                                          std::vector{DamageBoost(10), DamageBoost(20)}, "", "");
    const auto b = BuildWith(FixtureTemplates(), avatar);
    ASSERT_TRUE(b.fight) << b.fight.Error().Message;
    // Both boosts apply to the base of 100: 100 + 10 + 20 = 130. Applied one after the other they
    // would compound to 132.
    EXPECT_EQ(PlayerStats(*b.fight)[5], 130);
}

TEST(StatAssembly, EnergyConsumablesFillTheBoostsOfTheFirstAndSecondAbility)
{
    Protos::Gmt::VaultItemProto item;
    auto& energy = item.MutableConsumeEffects().Effects.emplace_back().MutableCharacterEnergyIncrease();
    energy.IncreasePercentCharAbility = 50;
    energy.IncreasePercentObAbility = 50;
    const State::Rules::GeneralCombatCharacterData avatar("PlayerAvatar", 1, std::vector{item}, "", "");
    const auto b = BuildWith(FixtureTemplates(), avatar);
    ASSERT_TRUE(b.fight) << b.fight.Error().Message;
    // The two ability boosts are amounts of energy and not factors: 50 percent of the first
    // ability's maximum of 3 is 1.5, and 50 percent of the second's 6 is 3.0.
    EXPECT_EQ(b.fight->Record.TeamA[0].Rows[0].Actor[0].CharacterData[0].CharacterGmt->UpgradeBoost,
              (std::vector<float>{0, 0, 1, 1, 1.5f, 3.0f, 0}));
}

// One gear effect and the stat it is to change: Entry is the index into CharacterStat, Expected
// the value found there after the build, and Warns whether the build also has to report the
// agility template.
struct GearCase
{
    const char* Name;
    Protos::Gmt::GameAttributeEffect Game;
    Protos::Gmt::CombatAttributeEffect Combat;
    std::int32_t PointsPerPercent;
    std::size_t Entry;
    std::int32_t Expected;
    bool Warns;
};

class GearAttributes : public testing::TestWithParam<GearCase>
{
};

// The constants name six gear templates; agility has the given effects, the other five none.
Envelopes WithGearTemplates(Envelopes list, Protos::Gmt::GameAttributeEffect game,
                            Protos::Gmt::CombatAttributeEffect combat, std::int32_t pointsPerPercent)
{
    // A named template that cannot be found ends the build, as AMissingGearTemplateFailsTheBuild
    // shows for agility. That is why the five without effects are created below as well.
    auto& k = At(list, "CCOCC_Default").MutableCombatConstants();
    k.RefGeagiAgilityProto = "Agi";
    k.RefGecharCharismaProto = "Cha";
    k.RefGedurDurabilityProto = "Dur";
    k.RefGegeniusGeniusProto = "Gen";
    k.RefGemightMightProto = "Mig";
    k.RefGepercPerceptionProto = "Per";
    auto& agility = At(list, "GEAGI_Agi").MutableAgilityGearAttribute();
    agility.GameAttributeEffect = game;
    agility.CombatAttributeEffect = combat;
    agility.PointsFor1PercentIncrease = pointsPerPercent;
    At(list, "GECHAR_Cha").MutableCharismaGearAttribute();
    At(list, "GEDUR_Dur").MutableDurabilityGearAttribute();
    At(list, "GEGENIUS_Gen").MutableGeniusGearAttribute();
    At(list, "GEMIGHT_Mig").MutableMightGearAttribute();
    At(list, "GEPERC_Per").MutablePerceptionGearAttribute();
    return list;
}

TEST_P(GearAttributes, ChangeThePlayersAvatar)
{
    const auto list =
        WithGearTemplates(FixtureTemplates(), GetParam().Game, GetParam().Combat, GetParam().PointsPerPercent);
    auto avatar = Character("PlayerAvatar");
    Protos::Gmt::HeroAttributesProto points;
    points.AgilitySkillpoints = 10;
    points.MightAttributeSkillpoints = 40; // a might template without effects changes nothing
    avatar.SetPlayerAttributes(points);
    const auto b = BuildWith(list, avatar);
    ASSERT_TRUE(b.fight) << b.fight.Error().Message;
    EXPECT_EQ(PlayerStats(*b.fight)[GetParam().Entry], GetParam().Expected);
    bool warned = false;
    for (const auto& w : b.fight->Warnings)
        warned = warned || w.find("gear attribute 'Agi'") != std::string::npos;
    EXPECT_EQ(warned, GetParam().Warns);
}

using GE = Protos::Gmt::GameAttributeEffect;
using CE = Protos::Gmt::CombatAttributeEffect;
// With 10 points at 5 per percent, dodge and the second ability's gain end at 10 / 5 = 2, while
// attack goes from 100 to 150. Zero points per percent makes 10 / 0 infinite in floating point,
// which is stored as kMin and draws the warning. Map visibility has no effect in combat, so attack
// stays at 100.
INSTANTIATE_TEST_SUITE_P(
    Cases, GearAttributes,
    testing::Values(GearCase{"AttackHalfAgain", GE::ADD_ATTACK, CE::NO_COMBAT_EFFECT, 5, 5, 150, false},
                    GearCase{"DefenseHalfAgain", GE::ADD_DEFENSE, CE::NO_COMBAT_EFFECT, 5, 6, 150, false},
                    GearCase{"DodgeTwoMore", GE::NO_GAME_EFFECT, CE::ADD_BASE_DODGE, 5, 10, 2, false},
                    GearCase{"SecondAbilityBonus", GE::NO_GAME_EFFECT, CE::ADD_AB02_ENERGY_GAIN, 5, 15, 2, false},
                    GearCase{"MapVisibilityOnly", GE::ADD_MAP_VISIBILITY, CE::NO_COMBAT_EFFECT, 5, 5, 100, false},
                    GearCase{"ZeroPointsPerPercent", GE::NO_GAME_EFFECT, CE::ADD_BASE_DODGE, 0, 10, kMin, true}),
    [](const auto& info) { return std::string(info.param.Name); });

// A registered player manager that answers the gear attribute points it is given, or none.
class AnsweringPlayer final : public State::IPlayerManager
{
public:
    explicit AnsweringPlayer(std::optional<Protos::Gmt::HeroAttributesProto> answer) : m_answer(std::move(answer)) {}
    [[nodiscard]] std::string PlayerAlias() const override { return {}; }
    [[nodiscard]] std::optional<std::string> PlayerCodename() const override { return std::nullopt; }
    [[nodiscard]] std::int32_t PlayerLevel() const override { return 1; }
    [[nodiscard]] std::optional<std::string> PlayerId() const override { return std::nullopt; }
    [[nodiscard]] std::optional<std::string> HelpshiftPlayerId() const override { return std::nullopt; }
    void SetPlayerCodename(const std::string&, CodenameCallback) override {}
    [[nodiscard]] Protos::PlayerLocaleProto GetLocale() const override { return {}; }
    // Counts the calls as well as answering, so a test can tell a manager that was asked and had
    // nothing from one that was never asked.
    [[nodiscard]] std::optional<Protos::Gmt::HeroAttributesProto> GetPlayerAttributes() override
    {
        ++Asked;
        return m_answer;
    }
    [[nodiscard]] std::uint32_t PresetIndex() const override { return 0; }
    int Asked = 0;

private:
    std::optional<Protos::Gmt::HeroAttributesProto> m_answer;
};

// Returns an optional so that the cases can use it for either source. Agility(0) is still an
// answer, with zero points, and so differs from std::nullopt.
std::optional<Protos::Gmt::HeroAttributesProto> Agility(std::int32_t points)
{
    Protos::Gmt::HeroAttributesProto attributes;
    attributes.AgilitySkillpoints = points;
    return attributes;
}

// Where the gear points come from, as every entry that fills the player's actor reads them: the registered player
// manager's answer whenever one is registered, its "none" included (no gear, whatever the character data holds);
// the character data's only without one. Agility adds attack (5 points per percent): 10 points make 150, 20 make
// 200, none or 0 leave 100.
struct GearSourceCase
{
    const char* Name;
    bool Registered;
    std::optional<Protos::Gmt::HeroAttributesProto> ManagerAnswer;
    std::optional<Protos::Gmt::HeroAttributesProto> CharacterData;
    std::int32_t Attack;
};

// The value serves as an index into kEntries in GearSourceName, so the names there have to keep
// this order, and a new entry needs its name at the same place.
enum class PlayerEntry
{
    FightAssembly,
    PopulatePlayerCharacterData,
    PopulateReferences,
};

class GearSources : public testing::TestWithParam<std::tuple<GearSourceCase, PlayerEntry>>
{
};

std::string GearSourceName(const testing::TestParamInfo<std::tuple<GearSourceCase, PlayerEntry>>& info)
{
    static const char* const kEntries[] = {"FightAssembly", "PopulatePlayerCharacterData", "PopulateReferences"};
    return std::string(std::get<0>(info.param).Name) + "_" + kEntries[static_cast<int>(std::get<1>(info.param))];
}

TEST_P(GearSources, FollowOneOrderForEveryEntry)
{
    const auto& [c, entry] = GetParam();
    const auto store = StoreOf(WithGearTemplates(FixtureTemplates(), GE::ADD_ATTACK, CE::NO_COMBAT_EFFECT, 5));
    auto avatar = Character("PlayerAvatar");
    if (c.CharacterData)
        avatar.SetPlayerAttributes(*c.CharacterData);
    AnsweringPlayer player(c.ManagerAnswer);
    // Declared after player and so destroyed before it, also when an ASSERT leaves the test early:
    // the manager still exists when the destructor of swap runs.
    Ruvadi::Core::Singleton<State::IPlayerManager>::Restore swap;
    if (c.Registered)
        swap = Ruvadi::Core::Singleton<State::IPlayerManager>::Temp(player);

    // The test works on its own copy of the record. The two Populate entries fill it in place,
    // while FightAssembly starts from the store and its result replaces the copy, so the checks
    // after the switch can read one variable.
    Record record = store->Get<Record>("Fixture");
    const auto& k = store->Get<G::CombatConstantsProto>("Default");
    const State::Rules::ICharacterData* inputs[] = {&avatar};
    switch (entry)
    {
    case PlayerEntry::FightAssembly:
    {
        FightRequest request;
        request.FightName = "Fixture";
        request.Characters = {&avatar};
        auto built = FightAssembly::Build(*store, request);
        ASSERT_TRUE(built) << built.Error().Message;
        record = std::move(built->Record);
        break;
    }
    case PlayerEntry::PopulatePlayerCharacterData:
    {
        const auto done = DataProtoBuilder::PopulatePlayerCharacterData(record, k, inputs, *store, {}, 0, 0);
        ASSERT_TRUE(done) << done.Error().Message;
        break;
    }
    case PlayerEntry::PopulateReferences:
    {
        const auto done = DataProtoBuilder::PopulateReferences(record, k, inputs, *store, {});
        ASSERT_TRUE(done) << done.Error().Message;
        break;
    }
    }
    const auto& stats = record.TeamA[0].Rows[0].Actor[0].CharacterData[0].CharacterGmt->CharacterStat;
    ASSERT_GT(stats.size(), 5u);
    EXPECT_EQ(stats[5], c.Attack);
    // A registered manager is to be asked exactly once, whatever it answers, none and zero
    // included.
    EXPECT_EQ(player.Asked, c.Registered ? 1 : 0);
}

// Seven sources times three entries give 21 tests. Where a registered manager meets character
// data, the data alone would give 150, so a result of 100 or 200 shows that the manager decided.
INSTANTIATE_TEST_SUITE_P(
    Cases, GearSources,
    testing::Combine(testing::Values(GearSourceCase{"NoManagerNoData", false, std::nullopt, std::nullopt, 100},
                                     GearSourceCase{"NoManagerTheDatas", false, std::nullopt, Agility(10), 150},
                                     GearSourceCase{"ManagerNoneOverTheDatas", true, std::nullopt, Agility(10), 100},
                                     GearSourceCase{"ManagerNoneNoData", true, std::nullopt, std::nullopt, 100},
                                     GearSourceCase{"ManagersOverTheDatas", true, Agility(20), Agility(10), 200},
                                     GearSourceCase{"ManagersWithoutData", true, Agility(20), std::nullopt, 200},
                                     GearSourceCase{"ManagersZeroOverTheDatas", true, Agility(0), Agility(10), 100}),
                     testing::Values(PlayerEntry::FightAssembly, PlayerEntry::PopulatePlayerCharacterData,
                                     PlayerEntry::PopulateReferences)),
    GearSourceName);

TEST(StatAssembly, AMissingGearTemplateFailsTheBuild)
{
    auto list = FixtureTemplates();
    At(list, "CCOCC_Default").MutableCombatConstants().RefGeagiAgilityProto = "Agi";
    auto avatar = Character("PlayerAvatar");
    // Default attributes are enough for the gear template to be looked up, so the unresolved name
    // ends the build although the test sets no points.
    avatar.SetPlayerAttributes(Protos::Gmt::HeroAttributesProto());
    const auto b = BuildWith(list, avatar);
    ASSERT_FALSE(b.fight);
    EXPECT_NE(b.fight.Error().Message.find("No AgilityGearAttributeProto entry named 'Agi' found"), std::string::npos)
        << b.fight.Error().Message;
}

TEST(StatAssembly, AHugeModifierIsStoredSaturatedAndReportedAsATemplateError)
{
    auto list = FixtureTemplates();
    // 1e38 still fits a float, but in hundredths it passes the float limit of about 3.4e38. The
    // infinity is stored as kMin, as in the StoredStat cases, although the modifier is positive.
    // The build still succeeds and names the character in its warnings.
    At(list, "CCOCV_Grunt_Npc").MutableCombatCoreCharVersion().MutableNpc().AttackMod = 1e38f;
    const auto avatar = Character("PlayerAvatar");
    const auto b = BuildWith(list, avatar);
    ASSERT_TRUE(b.fight) << b.fight.Error().Message;
    EXPECT_EQ(GruntStats(*b.fight)[5], kMin); // 1e40 is infinite in single precision
    bool warned = false;
    for (const auto& w : b.fight->Warnings)
        warned = warned || w.find("template error: character 'Grunt' (version 'Grunt_Npc')") != std::string::npos;
    EXPECT_TRUE(warned);
}

TEST(StatAssembly, NpcAbilityLevelFollowsTheLeadsLevelThroughTheTierTable)
{
    auto list = FixtureTemplates();
    auto& k = At(list, "CCOCC_Default").MutableCombatConstants();
    // A step holds from its level up to the next one: level 12 is past the step at 10, so the
    // expected ability level is 2. A lead at level 9 would still be on the first step.
    for (auto [from, tier] : {std::pair{1, 1}, std::pair{10, 2}})
    {
        auto& step = k.NpcCharacterLevelToAbilityTier.Mutable().PerLevel.emplace_back();
        step.ForLevel = from;
        step.PerCombo = {tier};
    }
    auto& npc = At(list, "CCOCV_Grunt_Npc").MutableCombatCoreCharVersion().MutableNpc();
    npc.CharacterLevel.Mutable().SetCharacterLevel(12);
    // This is the avatar's own punch, so the Grunt gets the same maximum of 3 energies in entry
    // 14, where it has 0 without a first ability.
    npc.Ability01.Mutable().SetRefCcoaActionTaskId("PlayerAvatar_Punch");
    const auto avatar = Character("PlayerAvatar");
    const auto b = BuildWith(list, avatar);
    ASSERT_TRUE(b.fight) << b.fight.Error().Message;
    const auto& grunt = *b.fight->Record.TeamB[0].Rows[0].Actor[0].CharacterData[0].CharacterGmt;
    EXPECT_EQ(grunt.Version[0].CharVersion().Npc().Ability01->ActionTask().Level, 2);
    EXPECT_EQ(grunt.CharacterStat[14], 3); // an NPC with a first ability gets its energies
}

TEST(BotData, LevelsFromFixedRulesCurvesAndNothing)
{
    auto list = FixtureTemplates();
    // A single row maps 0 to 7. The lookup at 5 lies past it and still gives 7, so the last row's
    // value holds beyond its input.
    auto& curve = At(list, "VC_BotLevel").MutableValueCurve().MutableTable();
    auto& row = curve.Rows.emplace_back();
    row.In = 0;
    row.Out = 7;
    const auto store = StoreOf(list);
    const State::Rules::ValueCurveManager curves;
    G::CharacterLevelProto rule;
    EXPECT_EQ(BotData::GetCharacterLevel(rule, 5, *store, &curves), 1);
    rule.SetCharacterLevel(9);
    EXPECT_EQ(BotData::GetCharacterLevel(rule, 5, *store, &curves), 9);
    rule.SetRefVcLevelCurve("BotLevel");
    EXPECT_EQ(BotData::GetCharacterLevel(rule, 5, *store, &curves), 7);
    // A curve that is not in the store gives level 1, the same as an empty rule, and reports no
    // error through the return value.
    rule.SetRefVcLevelCurve("Missing");
    EXPECT_EQ(BotData::GetCharacterLevel(rule, 5, *store, &curves), 1);
}

TEST(BotData, WritesItsAvatarAndAlliesIntoTheFirstEnemyActor)
{
    const auto store = StoreOf(FixtureTemplates());
    G::CombatCoreBots preset;
    preset.CharacterLevel.Mutable().SetCharacterLevel(4);
    preset.RefCcoaAb01 = "PlayerAvatar_Punch";
    auto& ally = preset.BotAllies.emplace_back();
    ally.RefCcocCharacterId = "Grunt";
    ally.LevelDetails.Mutable().SetCharacterLevel(2);
    // The avatar comes first in CharacterDatas and the ally after it. UpdateCCODWithValues matches
    // them to the actor's characters by position, so this order matters.
    auto bot = BotData::Create("Rival", preset, 1, *store, nullptr, false, nullptr);
    ASSERT_TRUE(bot);
    ASSERT_EQ(bot->CharacterDatas.size(), 2u);
    EXPECT_EQ(bot->CharacterDatas[0].Name(), "PlayerAvatar");
    EXPECT_EQ(bot->CharacterDatas[0].Ref_Action_AB01Chosen(), "PlayerAvatar_Punch");
    EXPECT_EQ(bot->CharacterDatas[1].Level(), 2);
    EXPECT_FALSE(bot->ModelRef.has_value()); // a random look needs a look source

    Record record = store->Get<Record>("Fixture");
    const Record before = record;
    // A refused update must not leave a half-written actor: the record has to equal the copy taken
    // before the call.
    const auto refused = bot->UpdateCCODWithValues(record); // one character there, two entries
    ASSERT_FALSE(refused);
    EXPECT_EQ(record, before);

    auto& actor = record.TeamB[0].Rows[0].Actor[0];
    // Gives the actor one character for each bot entry, of the matching kind: an avatar first,
    // then a character for the ally. The reference is read again after the update, which therefore
    // has to write into the existing actor.
    actor.CharacterData[0].MutableAvatar();
    actor.CharacterData.emplace_back().MutableCharacter();
    ASSERT_TRUE(bot->UpdateCCODWithValues(record));
    EXPECT_EQ(actor.CharacterData[0].Avatar().AvatarId, "Rival");
    EXPECT_EQ(actor.CharacterData[0].CharacterLevel->CharacterLevel(), 4);
    EXPECT_EQ(actor.CharacterData[1].Character().RefCcocCharacterId, "Grunt");
    EXPECT_EQ(actor.CharacterData[1].CharacterLevel->CharacterLevel(), 2);
}

struct HealthCase
{
    const char* Name;
    int Damage;
    bool Allowed;
};

class HealthCheck : public testing::TestWithParam<HealthCase>
{
};

// Chosen so that the avatar's maximum health at level 1 is 1000: a base of 1000, all of it health,
// with the factor, exponent and modifier at 1. The 20 percent minimum is then 200 points.
Envelopes HealthTemplates()
{
    Envelopes list;
    auto& k = At(list, "CCOCC_Default").MutableCombatConstants();
    k.BaseMaxHP = 1000;
    k.PercentOfHPIsHealth = 1;
    k.BaseStatPctTeamA = 1;
    k.BaseMaxHPExponent = 1;
    k.MinHealthPctToBeginCombat = 20;
    At(list, "CCOCV_PlayerAvatar_Default").MutableCombatCoreCharVersion().MutableAvatar().HpMod = 1;
    return list;
}

TEST_P(HealthCheck, AllowsTheFightWhileEnoughHealthIsLeft)
{
    const auto store = StoreOf(HealthTemplates());
    const auto avatar = Character("PlayerAvatar");
    const auto ok = CombatHealthCheck::CanBeginCombat(*store, 1, &avatar, GetParam().Damage);
    ASSERT_TRUE(ok) << ok.Error().Message;
    EXPECT_EQ(*ok, GetParam().Allowed);
}

// The limit itself is allowed: 800 damage leaves 200, exactly 20 percent, while 801 leaves 199.
// The extremes test the arithmetic: 1000 minus the lowest int is 2147484648, past the 32-bit
// range, so a plain int subtraction would overflow where the fight has to be allowed.
INSTANTIATE_TEST_SUITE_P(Cases, HealthCheck,
                         testing::Values(HealthCase{"NoDamage", 0, true}, HealthCase{"EightHundred", 800, true},
                                         HealthCase{"EightHundredOne", 801, false},
                                         HealthCase{"HugeDamage", std::numeric_limits<int>::max(), false},
                                         HealthCase{"NegativeDamage", std::numeric_limits<int>::min(), true}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(HealthCheck, NamesAMissingTemplate)
{
    // One template is removed per round, so the message has to name that one. No character data is
    // passed either, and the check then still looks for the PlayerAvatar_Default version, as the
    // second message shows.
    for (const std::string missing : {"CCOCC_Default", "CCOCV_PlayerAvatar_Default"})
    {
        auto list = HealthTemplates();
        Remove(list, missing);
        const auto store = StoreOf(list);
        const auto ok = CombatHealthCheck::CanBeginCombat(*store, 1, nullptr, 0);
        ASSERT_FALSE(ok) << missing;
        EXPECT_NE(ok.Error().Message.find(missing == "CCOCC_Default"
                                              ? "CombatConstantsProto with id Default"
                                              : "CombatCoreCharacterVersion with id PlayerAvatar_Default"),
                  std::string::npos)
            << ok.Error().Message;
    }
}

} // namespace
} // namespace Ruvadi::Combat::Core
