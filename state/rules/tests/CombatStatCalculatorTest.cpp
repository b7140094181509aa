/*
 * Checks the combat stat calculator: level lookups, health, shield, attack and defense totals, the
 * choice of team B's spawning actors, and the player's damage history. Small builders make the
 * constants, heroes, boosts and actors, and two fakes stand in for the conditional manager and the
 * inventory. The hand-worked cases rest on LinearConstants, whose figures can be followed in the
 * head; the last test replays a text table of constants and expected totals through the same four
 * total methods.
 */
#include "state/rules/CombatStatCalculator.h"

#include "protocol/combat/Combatcore.msg.h"
#include "protocol/combat/CombatcoreConstants.msg.h"
#include "protocol/combat/CombatcoreEnumandstats.msg.h"
#include "protocol/combat/CombatcoreStatusEffects.msg.h"
#include "protocol/core/PlayerProfile.msg.h"
#include "protocol/heroes/VaultItem.msg.h"
#include "state/api/IConditionalManager.h"
#include "state/api/IInventoryManager.h"
#include "state/rules/GeneralCombatCharacterData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <string>

namespace
{

using Ruvadi::State::Rules::CombatStatCalculator;
namespace Gmt = Ruvadi::Protos::Gmt::Combat;

// Keeps the entries in the order given, so callers list the levels in rising order.
Gmt::OverridePercentPerLevel Table(std::initializer_list<std::pair<int, float>> entries)
{
    Gmt::OverridePercentPerLevel table;
    for (const auto& [level, percent] : entries)
    {
        Gmt::PercentForLevel e;
        e.Level = level;
        e.Percent = percent;
        table.PercentForLevel.push_back(e);
    }
    return table;
}

// The entry in force is the last one whose level is not above the asked level, so 4 still reads
// the entry of level 1 and 12 that of level 10. Level 0 lies below the first entry and takes that
// entry, not the default. The default of -1 matches no percent in the table, so falling back to it
// would show.
TEST(CombatStatCalculator, PercentForLevelPicksTheEntryInForce)
{
    const auto table = Table({{1, 0.1f}, {5, 0.5f}, {10, 1.0f}});
    const struct
    {
        const char* name;
        int level;
        float expected;
    } rows[] = {{"below the first", 0, 0.1f}, {"first", 1, 0.1f}, {"between", 4, 0.1f},       {"exact", 5, 0.5f},
                {"between later", 9, 0.5f},   {"last", 10, 1.0f}, {"past the last", 12, 1.0f}};
    for (const auto& row : rows)
        EXPECT_FLOAT_EQ(CombatStatCalculator::GetPercentValueForLevel(&table, row.level, -1.0f), row.expected)
            << row.name;
}

// A table without entries and a null table are equal here: both return the caller's default.
TEST(CombatStatCalculator, PercentForLevelWithoutEntriesGivesTheDefault)
{
    const Gmt::OverridePercentPerLevel empty;
    EXPECT_FLOAT_EQ(CombatStatCalculator::GetPercentValueForLevel(&empty, 3, 0.25f), 0.25f);
    EXPECT_FLOAT_EQ(CombatStatCalculator::GetPercentValueForLevel(nullptr, 3, 0.25f), 0.25f);
}

// Unlike the percent lookup, this one does not carry an entry forward to later levels. With
// entries for 1 and 2, level 3 gives the fallback.
TEST(CombatStatCalculator, PercentAndTargetsNeedTwoEntriesAndAnExactLevel)
{
    Gmt::OverridePercentAndTargetsPerLevel table;
    const std::pair<float, int> fallback{0.5f, 2};
    Gmt::OverridePercentAndTargetsPerLevel::Types::PercentAndTargetPerLevel one;
    one.Level = 1;
    one.Percent = 0.3f;
    one.MaxtargetCount = 4;
    table.PercentAndTargetsPerLevel.push_back(one);
    // The level matches exactly, yet a single entry is not enough and the fallback comes back.
    EXPECT_EQ(CombatStatCalculator::GetPercentAndTargetValueForLevel(&table, 1, fallback), fallback);
    auto two = one;
    two.Level = 2;
    two.Percent = 0.6f;
    two.MaxtargetCount = 5;
    table.PercentAndTargetsPerLevel.push_back(two);
    EXPECT_EQ(CombatStatCalculator::GetPercentAndTargetValueForLevel(&table, 2, fallback),
              (std::pair<float, int>{0.6f, 5}));
    EXPECT_EQ(CombatStatCalculator::GetPercentAndTargetValueForLevel(&table, 3, fallback), fallback);
    EXPECT_EQ(CombatStatCalculator::GetPercentAndTargetValueForLevel(nullptr, 1, fallback), fallback);
}

} // namespace

namespace
{

using Ruvadi::State::Rules::GeneralCombatCharacterData;
namespace Heroes = Ruvadi::Protos::Gmt;

// Constants with exponents of 1, so every figure is plain arithmetic. At level 5 the pool is 100 +
// 10 x 5 = 150, split into 120 health and 30 shields, and attack is 10 x 5 = 50. Team A takes the
// whole of it and team B half. Changing a value here shifts the expected numbers in several tests
// below.
Gmt::CombatConstantsProto LinearConstants()
{
    Gmt::CombatConstantsProto k;
    k.BaseMaxHP = 100;
    k.MaxHPPerLevel = 10;
    k.BaseMaxHPExponent = 1;
    k.PercentOfHPIsHealth = 0.8f;
    k.PercentOfHPIsShields = 0.2f;
    k.BaseStatPctTeamA = 1;
    k.BaseStatPctTeamB = 0.5f;
    k.AtkDefPerLevel = 10;
    k.BaseAttkDefExponent = 1;
    return k;
}

// Builds one consumable that carries all the listed effects, health first. Percents are whole
// numbers: 10 raises a total by a tenth. With two empty lists the item is still a consumable, only
// without effects.
Heroes::VaultItemProto Boost(std::initializer_list<float> healthPercents, std::initializer_list<float> shieldPercents)
{
    Heroes::VaultItemProto item;
    auto& effects = item.MutableConsumeEffects().Effects;
    for (const float percent : healthPercents)
        effects.emplace_back().MutableCharacterHealthIncrease().IncreasePercent = percent;
    for (const float percent : shieldPercents)
        effects.emplace_back().MutableCharacterShieldIncrease().IncreasePercent = percent;
    return item;
}

GeneralCombatCharacterData Hero(int level, std::vector<Heroes::VaultItemProto> consumables = {})
{
    return GeneralCombatCharacterData("Hero", level, std::move(consumables), "", "");
}

// Boosts multiply one after another: 120 x 1.1 = 132, then 132 x 1.1 = 145.2, which rounds to 145.
// Adding the percents first would give 120 x 1.2 = 144, so the third figure tells the two ways
// apart.
TEST(CombatStatCalculator, HealthOfTheWorkedExampleAndItsCompoundingBoosts)
{
    const auto k = LinearConstants();
    const auto plain = Hero(5);
    EXPECT_EQ(CombatStatCalculator::GetTotalHealth(k, 5, &plain, 1.0f), 120);
    const auto once = Hero(5, {Boost({10.0f}, {})});
    EXPECT_EQ(CombatStatCalculator::GetTotalHealth(k, 5, &once, 1.0f), 132);
    const auto twice = Hero(5, {Boost({10.0f}, {}), Boost({10.0f}, {})});
    EXPECT_EQ(CombatStatCalculator::GetTotalHealth(k, 5, &twice, 1.0f), 145) << "132 x 1.1 = 145.2";
    // Items without effects and shield effects leave health alone; a consumable of another kind is skipped.
    Heroes::VaultItemProto material;
    // The call alone selects the item's kind; no field of the material needs a value.
    material.MutableUpgradeMaterial();
    const auto others = Hero(5, {Boost({}, {50.0f}), material, Heroes::VaultItemProto{}});
    EXPECT_EQ(CombatStatCalculator::GetTotalHealth(k, 5, &others, 1.0f), 120);
}

// The bases are picked so that the total is an exact half, which a float holds without error.
// 122.5 must go down to 122 and 123.5 up to 124; rounding halves up would fail the first,
// truncation the second.
TEST(CombatStatCalculator, TotalsRoundHalvesToEven)
{
    auto k = LinearConstants();
    k.MaxHPPerLevel = 0;
    // With no growth per level and the whole pool counted as health, the total is BaseMaxHP
    // itself.
    k.PercentOfHPIsHealth = 1;
    const auto hero = Hero(1);
    for (const auto& [base, expected] : {std::pair{122.5f, 122}, std::pair{123.5f, 124}})
    {
        k.BaseMaxHP = base;
        EXPECT_EQ(CombatStatCalculator::GetTotalHealth(k, 1, &hero, 1.0f), expected) << base;
    }
    // Without growth per level the flat AttkDefScoocher is all that remains, so 2.5 and 3.5 reach
    // the rounding unchanged.
    k.AtkDefPerLevel = 0;
    k.AttkDefScoocher = 2.5f;
    EXPECT_EQ(CombatStatCalculator::GetTotalAttack(k, 1, &hero, 1.0f), 2);
    k.AttkDefScoocher = 3.5f;
    EXPECT_EQ(CombatStatCalculator::GetTotalDefense(k, 1, &hero, 1.0f), 4);
}

// A null hero selects team B. At level 5 its half share gives 150 x 0.5 x 0.8 = 60 health, 150 x
// 0.5 x 0.2 = 15 shields and, with a modifier of 2, 50 x 0.5 x 2 = 50 attack. The boosted hero
// gives team A's figures for contrast.
TEST(CombatStatCalculator, TeamBUsesItsPercentAndIgnoresConsumables)
{
    const auto k = LinearConstants();
    EXPECT_EQ(CombatStatCalculator::GetTotalHealth(k, 5, nullptr, 1.0f), 60);
    EXPECT_EQ(CombatStatCalculator::GetTotalShields(k, 5, nullptr, 1.0f), 15);
    EXPECT_EQ(CombatStatCalculator::GetTotalAttack(k, 5, nullptr, 2.0f), 50);
    const auto boosted = Hero(5, {Boost({10.0f}, {10.0f})});
    EXPECT_EQ(CombatStatCalculator::GetTotalShields(k, 5, &boosted, 1.0f), 33) << "team A: 30 x 1.1";
    EXPECT_EQ(CombatStatCalculator::GetTotalAttack(k, 5, &boosted, 2.0f), 100) << "boosts do not touch attack";
}

// Converting an infinite, NaN or too large float to int is undefined in C++, so the totals must be
// bounded before the cast. Positive infinity gives the largest int, negative infinity the
// smallest, and NaN gives 0.
TEST(CombatStatCalculator, NonFiniteFiguresSaturateInsteadOfBeingUndefined)
{
    auto k = LinearConstants();
    k.BaseMaxHP = std::numeric_limits<float>::max();
    // The largest float plus five times itself overflows to infinity.
    k.MaxHPPerLevel = std::numeric_limits<float>::max();
    const auto hero = Hero(5);
    EXPECT_EQ(CombatStatCalculator::GetTotalHealth(k, 5, &hero, 1.0f), std::numeric_limits<int>::max());
    k.BaseMaxHP = std::nanf("");
    EXPECT_EQ(CombatStatCalculator::GetTotalShields(k, 5, &hero, 1.0f), 0);
    k = LinearConstants();
    // Level 10 under an exponent of 400 passes even the range of a double, and the modifier of -1
    // turns the infinity negative.
    k.BaseAttkDefExponent = 400;
    EXPECT_EQ(CombatStatCalculator::GetTotalAttack(k, 10, &hero, -1.0f), std::numeric_limits<int>::min());
}

// Follows the same rule as the percent lookup: level 0 takes the first entry, 9 stays on that of
// level 5, and 12 on that of level 10. An empty or null table gives the default.
TEST(CombatStatCalculator, ValueForLevelNumberUsesTheSharedLookup)
{
    Gmt::LevelNumber table;
    for (const auto& [level, value] : {std::pair{1, 11}, std::pair{5, 55}, std::pair{10, 100}})
    {
        Gmt::LevelNumber::Types::PerLevelNumber entry;
        entry.ForLevel = level;
        // Only the first number is expected back; 999 would show up if a later position were read.
        entry.PerCombo = {value, 999};
        table.PerLevel.push_back(entry);
    }
    const std::pair<int, int> rows[] = {{0, 11}, {1, 11}, {4, 11}, {5, 55}, {9, 55}, {10, 100}, {12, 100}};
    for (const auto& [level, expected] : rows)
        EXPECT_EQ(CombatStatCalculator::GetValueForLevelNumber(&table, level, -1), expected) << level;
    const Gmt::LevelNumber empty;
    EXPECT_EQ(CombatStatCalculator::GetValueForLevelNumber(&empty, 3, 42), 42);
    EXPECT_EQ(CombatStatCalculator::GetValueForLevelNumber(nullptr, 3, 42), 42);
}

// Conditions answered from a table; an id it does not hold fails the test.
class TableConditions final : public Ruvadi::State::IConditionalManager
{
public:
    explicit TableConditions(std::map<std::string, bool> answers) : m_answers(std::move(answers)) {}
    [[nodiscard]] Ruvadi::Core::Result<bool> Evaluate(std::string_view id,
                                                      const Ruvadi::State::IExpressionVariableProvider*) const override
    {
        // Noted before the lookup, so an unexpected id is recorded as well.
        Asked.insert(std::string(id));
        const auto found = m_answers.find(std::string(id));
        EXPECT_NE(found, m_answers.end()) << "unexpected condition " << id;
        // EXPECT_NE reports a failure but does not stop the call, so the end iterator must still
        // be kept from being read. An unknown id answers false.
        return found != m_answers.end() && found->second;
    }
    // The calculator asks by id only.
    [[nodiscard]] Ruvadi::Core::Result<bool> Evaluate(const Ruvadi::Protos::Gmt::ConditionalProto&,
                                                      const Ruvadi::State::IExpressionVariableProvider*) const override
    {
        // ADD_FAILURE lets the call continue, so a value has to be returned all the same.
        ADD_FAILURE() << "a condition tree was asked";
        return false;
    }
    [[nodiscard]] std::vector<std::string>
    FilterCharacterSetByCondition(const std::vector<std::string>& keys,
                                  const Ruvadi::Protos::Gmt::ConditionalProto&) const override
    {
        ADD_FAILURE() << "a character set was filtered";
        return keys;
    }
    // Mutable because Evaluate is const. Being a set, it shows which ids were asked but not how
    // often: "holds" is used by a wave and by an actor and appears once.
    mutable std::set<std::string> Asked;

private:
    std::map<std::string, bool> m_answers;
};

// A spawn rule given as a plain yes or no, with no condition to look up.
Gmt::SpawningConditional Flag(bool spawn)
{
    Gmt::SpawningConditional condition;
    condition.SetShouldSpawn(spawn);
    return condition;
}

// A spawn rule that refers to a condition by id; the id may be empty.
Gmt::SpawningConditional Condition(std::string id)
{
    Gmt::SpawningConditional condition;
    condition.SetRefCondToSpawn(std::move(id));
    return condition;
}

// actionPoints serves as a tag by which the spawn test recognizes an actor in the result. Passing
// nullopt leaves ShouldSpawn untouched, which differs from passing a conditional with nothing set.
// The history is created only when a damage is not 0, so the other actors start without one.
Gmt::CombatCoreDataProto_ActorInfo Actor(int actionPoints, std::optional<Gmt::SpawningConditional> spawn,
                                         int healthDamage = 0, int shieldDamage = 0)
{
    Gmt::CombatCoreDataProto_ActorInfo actor;
    actor.ActionPoints = actionPoints;
    if (spawn)
        actor.ShouldSpawn = *spawn;
    if (healthDamage != 0 || shieldDamage != 0)
    {
        actor.ActorHistoryData.Mutable().HealthDamage = healthDamage;
        actor.ActorHistoryData.Mutable().ShieldDamage = shieldDamage;
    }
    return actor;
}

// Covers each form of spawn rule. In the first wave actor 1 is flagged to spawn, 2 has a failing
// condition, 3 has no rule and 4 an empty one, so 1, 3 and 4 remain. Actor 5 is flagged out and
// leaves its row empty. The second wave is dropped whole, so the third, whose condition holds,
// becomes waves[1].
TEST(CombatStatCalculator, CorrectTeamBCopiesTheWavesAndActorsThatSpawn)
{
    Gmt::CombatCoreDataProto proto;
    auto& first = proto.TeamB.emplace_back();
    // An empty id counts as holding. TableConditions has no entry for it, so evaluating it would
    // fail the test.
    first.ShouldSpawn = Condition("");
    auto& row = first.Rows.emplace_back();
    row.Actor.push_back(Actor(1, Flag(true), 40, 5));
    row.Actor.push_back(Actor(2, Condition("fails")));
    row.Actor.push_back(Actor(3, std::nullopt));
    row.Actor.push_back(Actor(4, Gmt::SpawningConditional{}));
    // The row reference above is no longer used from here on, since adding another row may move
    // the earlier ones. The same goes for first once the next wave is added.
    first.Rows.emplace_back().Actor.push_back(Actor(5, Flag(false)));
    proto.TeamB.emplace_back().ShouldSpawn = Flag(false);
    auto& third = proto.TeamB.emplace_back();
    third.ShouldSpawn = Condition("holds");
    third.Rows.emplace_back().Actor.push_back(Actor(6, Condition("holds")));
    // A full copy, compared at the end to show that filtering works on copies of the waves.
    const auto before = proto;

    const TableConditions conditions({{"fails", false}, {"holds", true}});
    const auto waves = CombatStatCalculator::GetCorrectTeamB(proto, conditions);

    // ASSERT rather than EXPECT, because the lines below index into both waves and would read past
    // the end of a shorter list.
    ASSERT_EQ(waves.size(), 2u) << "the wave flagged not to spawn is left out";
    ASSERT_EQ(waves[0].Rows.size(), 2u) << "an emptied row stays";
    std::vector<int> points;
    for (const auto& actor : waves[0].Rows[0].Actor)
        points.push_back(actor.ActionPoints);
    EXPECT_EQ(points, (std::vector<int>{1, 3, 4}));
    EXPECT_TRUE(waves[0].Rows[1].Actor.empty());
    // Actor 1 keeps the damage set in the template, while actor 3, which had no history, receives
    // one with zeros.
    ASSERT_TRUE(waves[0].Rows[0].Actor[0].ActorHistoryData.HasValue());
    EXPECT_EQ(waves[0].Rows[0].Actor[0].ActorHistoryData.Get().HealthDamage, 40);
    EXPECT_EQ(waves[0].Rows[0].Actor[0].ActorHistoryData.Get().ShieldDamage, 5);
    ASSERT_TRUE(waves[0].Rows[0].Actor[1].ActorHistoryData.HasValue()) << "every actor gets a fresh history";
    EXPECT_EQ(waves[0].Rows[0].Actor[1].ActorHistoryData.Get().HealthDamage, 0);
    EXPECT_EQ(waves[1].Rows[0].Actor.size(), 1u);
    EXPECT_TRUE(proto == before) << "the template is not changed";
    EXPECT_EQ(conditions.Asked, (std::set<std::string>{"fails", "holds"})) << "an empty id is not evaluated";
}

// An inventory holding at most a player profile.
class ProfileInventory final : public Ruvadi::State::IInventoryManager
{
public:
    // Left empty, it makes FindRecord report no profile; a test fills it to add one.
    std::optional<Ruvadi::Protos::PlayerProfileProto> Profile;

    [[nodiscard]] std::optional<Ruvadi::Protocol::MessageRef> FindRecord(std::int32_t kind,
                                                                         std::string_view key) const override
    {
        // The profile is found only under its own kind and the fixed key "true"; any other request
        // finds nothing.
        if (!Profile || kind != Ruvadi::Protos::Inventory::Type2Enum<Ruvadi::Protos::PlayerProfileProto>() ||
            key != "true")
            return std::nullopt;
        return Ruvadi::Protocol::RefTo(*Profile);
    }
    [[nodiscard]] std::unique_ptr<Ruvadi::State::IRecordCursor> EnumerateKind(std::int32_t) const override
    {
        // There is no cursor to walk, so a test of code that enumerates records needs a fuller
        // fake.
        return nullptr;
    }
    [[nodiscard]] Ruvadi::Core::Result<std::unique_ptr<Ruvadi::State::IInventoryLocalChanges>>
    LocalChangeRecords(std::vector<Ruvadi::Protos::Inventory::RuvadiInventoryItemProto>) override
    {
        return Ruvadi::Core::Result<std::unique_ptr<Ruvadi::State::IInventoryLocalChanges>>::Fail(
            Ruvadi::Core::ErrorCode::InvalidInput, "read only");
    }
    [[nodiscard]] std::int64_t LastTimestamp() const override { return 0; }
};

// Without a profile the result equals a value-initialized PersistentCombatData. With one, health
// and shield damage are taken over as 70 and 12, and the third member stays 0.
TEST(CombatStatCalculator, DamageHistoryComesFromTheProfileOrIsZero)
{
    ProfileInventory inventory;
    EXPECT_EQ(CombatStatCalculator::GetPlayerDamageHistory(inventory), (Ruvadi::State::Rules::PersistentCombatData{}));
    inventory.Profile.emplace();
    inventory.Profile->HealthDamage = 70;
    inventory.Profile->ShieldsDamage = 12;
    EXPECT_EQ(CombatStatCalculator::GetPlayerDamageHistory(inventory),
              (Ruvadi::State::Rules::PersistentCombatData{70, 12, 0}));
}

// The golden table: constants and figures written by a separate reference (fixtures/make_golden.py).
float ParseFloat(const std::string& text)
{
    // Parses as double and then narrows to float. Text that is no number gives 0 without an error,
    // so a misspelled figure shows up only as a mismatch.
    return static_cast<float>(std::strtod(text.c_str(), nullptr));
}

// Each line starts with a kind and a name. A "constants" line stores ten numbers under its name,
// and a "stat" line names such a set, then gives team, level, modifier, boosts and the four
// expected totals. The totals are ints compared exactly, with no tolerance.
TEST(CombatStatCalculator, MatchesTheReferenceTableBitForBit)
{
    std::ifstream in(std::string(RUVADI_STATE_RULES_FIXTURE_DIR) + "/combat_stats_golden.txt");
    ASSERT_TRUE(in) << "golden table missing";
    std::map<std::string, Gmt::CombatConstantsProto> constants;
    int checked = 0;
    // Lines of another kind, blank ones included, match neither branch and are passed over.
    for (std::string line; std::getline(in, line);)
    {
        std::istringstream fields(line);
        std::string kind, name;
        fields >> kind >> name;
        if (kind == "constants")
        {
            // The position in the line decides the field, so the order of the assignments below
            // must match the table's columns.
            std::string v[10];
            for (auto& text : v)
                fields >> text;
            auto& k = constants[name];
            k.BaseMaxHP = ParseFloat(v[0]);
            k.MaxHPPerLevel = ParseFloat(v[1]);
            k.BaseMaxHPExponent = ParseFloat(v[2]);
            k.PercentOfHPIsHealth = ParseFloat(v[3]);
            k.PercentOfHPIsShields = ParseFloat(v[4]);
            k.BaseStatPctTeamA = ParseFloat(v[5]);
            k.BaseStatPctTeamB = ParseFloat(v[6]);
            k.AtkDefPerLevel = ParseFloat(v[7]);
            k.BaseAttkDefExponent = ParseFloat(v[8]);
            k.AttkDefScoocher = ParseFloat(v[9]);
        }
        else if (kind == "stat")
        {
            std::string team, mod, boosts;
            int level = 0, health = 0, shields = 0, attack = 0, defense = 0;
            fields >> team >> level >> mod >> boosts >> health >> shields >> attack >> defense;
            // Checked before the lookup, since operator[] would quietly add a default set for an
            // unknown name. A constants line must therefore come before the stat lines that use
            // it.
            ASSERT_EQ(constants.count(name), 1u) << line;
            const auto& k = constants[name];
            std::vector<Heroes::VaultItemProto> items;
            // A dash means no boosts, because reading with >> would skip an empty field and shift
            // the rest. Otherwise "10,5" makes two items, each raising both health and shields,
            // which then compound in that order.
            if (boosts != "-")
            {
                std::istringstream list(boosts);
                for (std::string percent; std::getline(list, percent, ',');)
                    items.push_back(Boost({ParseFloat(percent)}, {ParseFloat(percent)}));
            }
            const auto hero = Hero(level, items);
            // Any team other than "A" is computed as team B, through the null hero.
            const auto* data = team == "A" ? &hero : nullptr;
            const float m = ParseFloat(mod);
            EXPECT_EQ(CombatStatCalculator::GetTotalHealth(k, level, data, m), health) << line;
            EXPECT_EQ(CombatStatCalculator::GetTotalShields(k, level, data, m), shields) << line;
            EXPECT_EQ(CombatStatCalculator::GetTotalAttack(k, level, data, m), attack) << line;
            EXPECT_EQ(CombatStatCalculator::GetTotalDefense(k, level, data, m), defense) << line;
            ++checked;
        }
    }
    // A table that opens but holds no stat line would otherwise pass without a single comparison.
    EXPECT_GT(checked, 0) << "the table holds no figures";
}

} // namespace
