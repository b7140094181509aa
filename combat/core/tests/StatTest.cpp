/*
 * These tests pin down the integer arithmetic and bookkeeping of actor stats: changes, locks,
 * level tables, modifiers and the records that undo them. The numeric rules run as a table of rows
 * through one parameterized body, which builds an actor, applies an operation and compares one
 * value read back. The other tests build a Fight, act on its actors directly and check stat
 * values, undo lists and the event lines that Drain returns. Drain also empties the queue, so
 * several tests call it once after the setup and can then assert on just the events of the next
 * step. Two small builders, Table and Simple, supply the level-dependent numbers that the helper
 * and modifier tests feed in.
 */
#include "combat/core/CoreEvents.h"
#include "combat/core/StatHelper.h"
#include "combat/core/StatModifierHelpers.h"
#include "combat/core/tests/CombatFixture.h"
#include "state/rules/LevelNumberHelper.h"

#include <gtest/gtest.h>

namespace Ruvadi::Combat::Core
{
namespace
{

using namespace Testing;

// The expected values agree with (value * percent + 99) / 100 in integer division that truncates
// toward zero: 7 * 110 = 770 gives 869 / 100 = 8.
TEST(StatHelper, MultiplyPctUpRoundsPositiveProductsUp)
{
    EXPECT_EQ(StatHelper::MultiplyPctUp(7, 110), 8);
    // A negative product also moves up, toward zero: -770 + 99 = -671, and dividing by 100 leaves
    // -6, not -7 or -8.
    EXPECT_EQ(StatHelper::MultiplyPctUp(-7, 110), -6);
    // An exact product must not gain a point: 115000 + 99 still divides to 1150.
    EXPECT_EQ(StatHelper::MultiplyPctUp(1000, 115), 1150);
    EXPECT_EQ(StatHelper::GetPctStat(Stat::CCO_CS_MAX_HP), Stat::CCO_CS_MAX_HP_PCT);
    EXPECT_EQ(StatHelper::GetPctStat(Stat::CCO_CS_SHIELD), Stat::CCO_CS_SHIELD_PCT);
    // A stat that is already a percentage maps to itself, so a caller can pass either form.
    EXPECT_EQ(StatHelper::GetPctStat(Stat::CCO_CS_ATTACK_PCT), Stat::CCO_CS_ATTACK_PCT);
}

// One row per numeric rule of the stat layer: an actor is built, one operation runs, one value is read.
struct StatCase
{
    const char* Name;
    // The outer list has one entry per character of the single actor, the inner list that
    // character's starting stats.
    std::vector<std::vector<std::pair<Stat, int>>> Characters;
    // Zero is a real starting value here, so just the negative numbers mean that nothing is set.
    int StartHealth; // -1 keeps the template's
    // May be left empty for rows that check a value straight after the setup; the test body tests
    // it before calling.
    std::function<void(Actor&)> Operation;
    // Must be set in each row, because the body calls it without a check and an empty
    // std::function throws.
    std::function<int(Actor&)> Read;
    int Expected;
};

class StatRules : public testing::TestWithParam<StatCase>
{
};

// The order matters: health is set before the operation, so that a max HP change acts on the row's
// starting health, and the read comes last.
TEST_P(StatRules, GiveTheExpectedValue)
{
    Fight fight;
    std::vector<CharacterSetup> specs;
    for (const auto& stats : GetParam().Characters)
        specs.push_back(CharacterSetup{}.WithStats(stats));
    // The setups go to Add in one call, which makes them characters of one actor and lets rows
    // address them by index.
    Actor& actor = fight.Add(specs);
    if (GetParam().StartHealth >= 0)
        actor.UpdateHealthValueForPartialMission(GetParam().StartHealth);
    if (GetParam().Operation)
        GetParam().Operation(actor);
    EXPECT_EQ(GetParam().Read(actor), GetParam().Expected);
}

const auto kHp = [](Actor& a)
{
    return a.Health();
};
// The stored maximum without the percentage stat; the row that adds 20 to 100 reads 120 here while
// health goes from 80 to 100.
const auto kMaxHp = [](Actor& a)
{
    return a.Get(Stat::CCO_CS_MAX_HP, false, -1);
};
// The maximum after MAX_HP_PCT is applied: 1000 with 15 gives 1000 * 115 / 100 = 1150, and with
// -100 the factor becomes 0 and so does the result.
const auto kEffectiveMaxHp = [](Actor& a)
{
    return a.GetEffective(Stat::CCO_CS_MAX_HP, false, -1);
};
// Attack changes are percentages of a value, not additions. From 100, a base-scaled +50 gives 150;
// a further +20 adds 30 when taken from the current 150, ending at 180, but 20 when taken from the
// base 100, ending at 170. The index picks the character to read, with -1 for the selected one.
const auto kAttack = [](int c)
{
    return [c](Actor& a)
    {
        return a.Get(Stat::CCO_CS_ATTACK_PCT, false, c);
    };
};
// Dodge, unlike attack, changes by plain addition: 3 + 7 = 10, and taking 7 away again restores
// the start exactly, where attack at 100 goes to 120 and then loses 24 to end at 96.
const auto kDodge = [](int c)
{
    return [c](Actor& a)
    {
        return a.Get(Stat::CCO_CS_DODGE_CHANCE_PCT, false, c);
    };
};
// The index 99 reaches every character of the actor, each scaled from its own value: with +50,
// attacks of 100 and 80 become 150 and 120. With -1 the change goes to the selected character.
const auto kChange = [](Stat s, int delta, bool base, int c)
{
    // The capture is by value because the returned function runs long after the arguments of this
    // call are gone.
    return [=](Actor& a)
    {
        a.Change(s, delta, base, c);
    };
};
// Runs two operations in the given order on the same actor; the order counts for attack, where the
// second change may scale from the result of the first.
const auto kTwice = [](std::function<void(Actor&)> first, std::function<void(Actor&)> second)
{
    return [=](Actor& a)
    {
        first(a);
        second(a);
    };
};

// The last row fixes 32-bit wrap-around as the expected result. 2000000000 * 2000000000 wraps to
// -1651507200, dividing by 100 gives -16515072, and adding that to 2000000000 gives 1983484928.
// Wider arithmetic or a clamp would break this row. The names double as test names, so they must
// be unique and made of letters, digits or underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(
    Cases, StatRules,
    testing::Values(StatCase{"EffectiveMaxHpWithPlus15",
                             {{{Stat::CCO_CS_MAX_HP, 1000}, {Stat::CCO_CS_MAX_HP_PCT, 15}}},
                             -1,
                             {},
                             kEffectiveMaxHp,
                             1150},
                    StatCase{"EffectiveMaxHpWithMinus100",
                             {{{Stat::CCO_CS_MAX_HP, 1000}, {Stat::CCO_CS_MAX_HP_PCT, -100}}},
                             -1,
                             {},
                             kEffectiveMaxHp,
                             0},
                    StatCase{"MaxHpPlus20HealsToFull",
                             {{{Stat::CCO_CS_MAX_HP, 100}}},
                             80,
                             kChange(Stat::CCO_CS_MAX_HP, 20, false, -1),
                             kHp,
                             100},
                    StatCase{"MaxHpPlus20RaisesTheMaximum",
                             {{{Stat::CCO_CS_MAX_HP, 100}}},
                             80,
                             kChange(Stat::CCO_CS_MAX_HP, 20, false, -1),
                             kMaxHp,
                             120},
                    StatCase{"MaxHpMinus30LowersHealth",
                             {{{Stat::CCO_CS_MAX_HP, 100}}},
                             80,
                             kChange(Stat::CCO_CS_MAX_HP, -30, false, -1),
                             kHp,
                             50},
                    StatCase{"MaxHpMinus30LowersTheMaximum",
                             {{{Stat::CCO_CS_MAX_HP, 100}}},
                             80,
                             kChange(Stat::CCO_CS_MAX_HP, -30, false, -1),
                             kMaxHp,
                             70},
                    StatCase{"MaxHpPctScalesHealth",
                             {{{Stat::CCO_CS_MAX_HP, 100}}},
                             80,
                             kChange(Stat::CCO_CS_MAX_HP_PCT, 50, false, -1),
                             kHp,
                             100},
                    StatCase{"AttackPlus20OnCurrent150",
                             {{{Stat::CCO_CS_ATTACK_PCT, 100}}},
                             -1,
                             kTwice(kChange(Stat::CCO_CS_ATTACK_PCT, 50, true, -1),
                                    kChange(Stat::CCO_CS_ATTACK_PCT, 20, false, -1)),
                             kAttack(-1),
                             180},
                    StatCase{"AttackPlus20OnBase100",
                             {{{Stat::CCO_CS_ATTACK_PCT, 100}}},
                             -1,
                             kTwice(kChange(Stat::CCO_CS_ATTACK_PCT, 50, true, -1),
                                    kChange(Stat::CCO_CS_ATTACK_PCT, 20, true, -1)),
                             kAttack(-1),
                             170},
                    StatCase{"EveryCharacterAttackPlus50First",
                             {{{Stat::CCO_CS_ATTACK_PCT, 100}}, {{Stat::CCO_CS_ATTACK_PCT, 80}}},
                             -1,
                             kChange(Stat::CCO_CS_ATTACK_PCT, 50, false, 99),
                             kAttack(0),
                             150},
                    StatCase{"EveryCharacterAttackPlus50Second",
                             {{{Stat::CCO_CS_ATTACK_PCT, 100}}, {{Stat::CCO_CS_ATTACK_PCT, 80}}},
                             -1,
                             kChange(Stat::CCO_CS_ATTACK_PCT, 50, false, 99),
                             kAttack(1),
                             120},
                    StatCase{"EveryCharacterAttackUpAndDownIsNotExact",
                             {{{Stat::CCO_CS_ATTACK_PCT, 100}}},
                             -1,
                             kTwice(kChange(Stat::CCO_CS_ATTACK_PCT, 20, false, 99),
                                    kChange(Stat::CCO_CS_ATTACK_PCT, -20, false, 99)),
                             kAttack(0),
                             96},
                    StatCase{"EveryCharacterDodgePlus7",
                             {{{Stat::CCO_CS_DODGE_CHANCE_PCT, 10}}, {{Stat::CCO_CS_DODGE_CHANCE_PCT, 3}}},
                             -1,
                             kChange(Stat::CCO_CS_DODGE_CHANCE_PCT, 7, false, 99),
                             kDodge(1),
                             10},
                    StatCase{"EveryCharacterDodgeBackExactly",
                             {{{Stat::CCO_CS_DODGE_CHANCE_PCT, 10}}, {{Stat::CCO_CS_DODGE_CHANCE_PCT, 3}}},
                             -1,
                             kTwice(kChange(Stat::CCO_CS_DODGE_CHANCE_PCT, 7, false, 99),
                                    kChange(Stat::CCO_CS_DODGE_CHANCE_PCT, -7, false, 99)),
                             kDodge(0),
                             10},
                    StatCase{"ExtremeMaxHpPctWraps",
                             {{{Stat::CCO_CS_MAX_HP, 100000}}},
                             -1,
                             kChange(Stat::CCO_CS_MAX_HP_PCT, 2000000000, false, -1),
                             kMaxHp,
                             100000},
                    StatCase{"ExtremeAttackPctWraps",
                             {{{Stat::CCO_CS_ATTACK_PCT, 2000000000}}},
                             -1,
                             kChange(Stat::CCO_CS_ATTACK_PCT, 2000000000, false, -1),
                             kAttack(-1),
                             1983484928}),
    [](const auto& info) { return std::string(info.param.Name); });

// A lock hides the characters' own values instead of overwriting them: dodge 10 and 20 both read
// 55 while it holds and come back afterwards.
TEST(StatLocks, LockedStatReadsTheLockValueForEveryCharacterAndIgnoresChanges)
{
    Fight fight;
    Actor& actor = fight.Add({CharacterSetup{}.WithStats({{Stat::CCO_CS_DODGE_CHANCE_PCT, 10}}),
                              CharacterSetup{}.WithStats({{Stat::CCO_CS_DODGE_CHANCE_PCT, 20}})});
    // The events of the lock are drained right after it, so that the emptiness check below
    // concerns the change alone.
    actor.Lock(Stat::CCO_CS_DODGE_CHANCE_PCT, 55);
    (void)fight.Drain();
    actor.Change(Stat::CCO_CS_DODGE_CHANCE_PCT, 5, false, 1);
    EXPECT_TRUE(fight.Drain().empty()) << "a change of a locked stat emits nothing";
    EXPECT_EQ(actor.Get(Stat::CCO_CS_DODGE_CHANCE_PCT, false, 0), 55);
    EXPECT_EQ(actor.Get(Stat::CCO_CS_DODGE_CHANCE_PCT, false, 1), 55);
    // The lock value also wins when the second argument of Get is true.
    EXPECT_EQ(actor.Get(Stat::CCO_CS_DODGE_CHANCE_PCT, true, 1), 55);
    actor.UnLock(Stat::CCO_CS_DODGE_CHANCE_PCT);
    // The unlock is reported once, for character 0, going from the lock value 55 back to its own
    // 10.
    EXPECT_EQ(fight.Drain(), (std::vector<std::string>{"stat Unlock CCO_CS_DODGE_CHANCE_PCT(0_hero 0 55->10)"}));
    // The +5 tried under the lock was dropped, not postponed: character 1 reads 20, not 25.
    EXPECT_EQ(actor.Get(Stat::CCO_CS_DODGE_CHANCE_PCT, false, 1), 20);
}

// The second lock is ignored, so 5 stays in force instead of 9, and one UnLock does not uncover
// another lock value.
TEST(StatLocks, LockingTwiceKeepsTheFirstLock)
{
    Fight fight;
    Actor& actor = fight.Add({CharacterSetup{}});
    actor.Lock(Stat::CCO_CS_BLOCK_CHANCE_PCT, 5);
    actor.Lock(Stat::CCO_CS_BLOCK_CHANCE_PCT, 9);
    EXPECT_EQ(actor.Get(Stat::CCO_CS_BLOCK_CHANCE_PCT, false, -1), 5);
    actor.UnLock(Stat::CCO_CS_BLOCK_CHANCE_PCT);
    // An unlock without a lock in place is harmless; the stat still reads 0, its value in a setup
    // that names no stats.
    actor.UnLock(Stat::CCO_CS_BLOCK_CHANCE_PCT);
    EXPECT_EQ(actor.Get(Stat::CCO_CS_BLOCK_CHANCE_PCT, false, -1), 0);
}

// Builds a level table in the order given, without sorting. An empty value list is allowed and
// yields an entry that exists for its level but holds no number.
Gmt::LevelNumber Table(std::vector<std::pair<int, std::vector<int>>> entries)
{
    Gmt::LevelNumber table;
    for (auto& [level, values] : entries)
    {
        Gmt::LevelNumber::Types::PerLevelNumber entry;
        entry.ForLevel = level;
        entry.PerCombo = values;
        table.PerLevel.push_back(entry);
    }
    return table;
}

// The lookup takes the last entry whose level is not above the one asked for: 7 lies between 5 and
// 10 and reads 500. Level 0 lies below the first entry and falls back to that entry, 100.
TEST(LevelNumberHelper, PicksTheEntryAtOrBelowTheLevel)
{
    // The second value 7 is there to show that the first per-combo value is the one returned.
    const auto table = Table({{1, {100, 7}}, {5, {500}}, {10, {1000}}});
    const std::vector<std::pair<int, int>> rows = {{0, 100}, {1, 100},   {4, 100},  {5, 500},
                                                   {7, 500}, {10, 1000}, {99, 1000}};
    // The default of -1 appears in no row, so a lookup that wrongly finds nothing cannot pass.
    for (const auto& [level, expected] : rows)
        EXPECT_EQ(State::Rules::LevelNumberHelper::Get(&table, level, -1), expected) << "level " << level;
}

// An empty table, a null pointer and an unset message field all lead to the caller's default.
TEST(LevelNumberHelper, MissingDataGivesTheDefault)
{
    const Gmt::LevelNumber empty;
    EXPECT_EQ(State::Rules::LevelNumberHelper::Get(&empty, 3, 42), 42);
    EXPECT_EQ(State::Rules::LevelNumberHelper::Get(nullptr, 3, 42), 42);
    EXPECT_EQ(State::Rules::LevelNumberHelper::Get(Protocol::MessageField<Gmt::LevelNumber>{}, 3, 42), 42);
    // Level 2 selects the entry for level 1, which has no number. The result is the default 42;
    // the search does not move on to the 500 of level 5.
    const auto noValue = Table({{1, {}}, {5, {500}}});
    EXPECT_EQ(State::Rules::LevelNumberHelper::Get(&noValue, 2, 42), 42) << "an entry without a per-combo value";
    EXPECT_EQ(State::Rules::LevelNumberHelper::Get(&noValue, 5, 42), 500);
}

// The table starts at level 0, so the same value applies at whatever level the tests pass.
Gmt::SimpleStatModifier Simple(Stat stat, int value)
{
    Gmt::SimpleStatModifier modifier;
    modifier.CharacterStat = stat;
    modifier.CharacterDelta = Table({{0, {value}}});
    return modifier;
}

// A record made with index -1 does not remember which character it changed. Here +5 raises
// character 0 from 10 to 15, and after the selection moves, the undo takes 5 from character 1, 30
// to 25.
TEST(StatUndo, RecordForTheSelectedCharacterIsTakenBackFromWhoeverIsSelected)
{
    Fight fight;
    Actor& actor = fight.Add({CharacterSetup{}.WithName("a").WithStats({{Stat::CCO_CS_CRIT_CHANCE_PCT, 10}}),
                              CharacterSetup{}.WithName("b").WithStats({{Stat::CCO_CS_CRIT_CHANCE_PCT, 30}})});
    UndoList undo;
    const std::vector<Gmt::SimpleStatModifier> modifiers = {Simple(Stat::CCO_CS_CRIT_CHANCE_PCT, 5)};
    GeneralHelper::Apply(&modifiers, undo, &actor, &actor, actor, 1, 0, -1);
    ASSERT_TRUE(undo.has_value());
    EXPECT_EQ(actor.Get(Stat::CCO_CS_CRIT_CHANCE_PCT, false, 0), 15);
    actor.SetSelectedCharacter(1);
    GeneralHelper::Dispose(undo);
    // Dispose empties the list but leaves the optional engaged, so has_value alone does not tell
    // whether records remain.
    EXPECT_TRUE(undo->empty());
    EXPECT_EQ(actor.Get(Stat::CCO_CS_CRIT_CHANCE_PCT, false, 0), 15) << "the character swapped out keeps the change";
    EXPECT_EQ(actor.Get(Stat::CCO_CS_CRIT_CHANCE_PCT, false, 1), 25) << "the one swapped in receives its reverse";
}

// A base-scaled +20 adds 20 and its undo removes the same 20, since both are taken from the base
// 100.
TEST(StatUndo, BaseScaledChangesCancelAndPlainOnesDoNot)
{
    Fight fight;
    Actor& actor = fight.Add({CharacterSetup{}.WithStats({{Stat::CCO_CS_DEFENSE_PCT, 100}})});
    {
        StatUndo record(actor, Stat::CCO_CS_DEFENSE_PCT, 20, false, true, -1);
        EXPECT_EQ(actor.Get(Stat::CCO_CS_DEFENSE_PCT, false, -1), 120);
        record.Dispose();
        EXPECT_EQ(actor.Get(Stat::CCO_CS_DEFENSE_PCT, false, -1), 100);
        record.Dispose(); // a second dispose is refused and changes nothing
        EXPECT_EQ(actor.Get(Stat::CCO_CS_DEFENSE_PCT, false, -1), 100);
    }
    StatUndo plain(actor, Stat::CCO_CS_DEFENSE_PCT, 20, false, false, -1);
    EXPECT_EQ(actor.Get(Stat::CCO_CS_DEFENSE_PCT, false, -1), 120);
    // Without base scaling the undo takes 20 percent of the current 120, which is 24, and ends at
    // 96.
    plain.Dispose();
    EXPECT_EQ(actor.Get(Stat::CCO_CS_DEFENSE_PCT, false, -1), 96);
}

// The two modifier kinds treat a zero differently: StatModHelper drops it without record or event,
// while GeneralHelper records it and emits an update of 10->10.
TEST(StatModifiers, ZeroValuedModifierMakesNoRecordButZeroSimpleModifierDoes)
{
    Fight fight;
    Actor& actor = fight.Add({CharacterSetup{}.WithStats({{Stat::CCO_CS_CRIT_CHANCE_PCT, 10}})});
    // The role must match the modifier's OnActor; without it the modifier would be skipped for its
    // role and the zero rule would go untested.
    actor.SetRole(Gmt::CCOOnActor::CCO_OC_PRIMARY);
    (void)fight.Drain();

    Gmt::StatModifier zero;
    zero.CharacterStat = Stat::CCO_CS_CRIT_CHANCE_PCT;
    zero.CharacterDelta = Table({{0, {0}}});
    zero.OnActor = Gmt::CCOOnActor::CCO_OC_PRIMARY;
    UndoList undo;
    const std::vector<Gmt::StatModifier> modifiers = {zero};
    StatModHelper::Apply(&modifiers, undo, actor, actor, 1, false);
    EXPECT_FALSE(undo.has_value());
    EXPECT_TRUE(fight.Drain().empty());

    const std::vector<Gmt::SimpleStatModifier> simple = {Simple(Stat::CCO_CS_CRIT_CHANCE_PCT, 0)};
    GeneralHelper::Apply(&simple, undo, &actor, &actor, actor, 1, 0, -1);
    ASSERT_TRUE(undo.has_value());
    EXPECT_EQ(undo->size(), 1u);
    EXPECT_EQ(fight.Drain(), (std::vector<std::string>{"stat Update CCO_CS_CRIT_CHANCE_PCT(0_hero 0 10->10)"}));
}

// The same modifier of +4 lands or not by the target's role, and CCO_OC_SELF redirects it from the
// target to the owner.
TEST(StatModifiers, RoleDecidesAndSelfGoesToTheOwner)
{
    Fight fight;
    Actor& owner = fight.Add({CharacterSetup{}.WithName("o").WithStats({{Stat::CCO_CS_DODGE_CHANCE_PCT, 1}})});
    Actor& target = fight.Add({CharacterSetup{}.WithName("t").WithStats({{Stat::CCO_CS_DODGE_CHANCE_PCT, 1}})},
                              Gmt::CombatTeam::CCO_T_ENEMIES_OR_TEAMB);
    Gmt::StatModifier onPrimary;
    onPrimary.CharacterStat = Stat::CCO_CS_DODGE_CHANCE_PCT;
    onPrimary.CharacterDelta = Table({{0, {4}}});
    onPrimary.OnActor = Gmt::CCOOnActor::CCO_OC_PRIMARY;
    Gmt::StatModifier onSelf = onPrimary;
    onSelf.OnActor = Gmt::CCOOnActor::CCO_OC_SELF;

    EXPECT_FALSE(StatModHelper::Apply(onPrimary, nullptr, owner, target, 1, false).has_value()) << "no role yet";
    target.SetRole(Gmt::CCOOnActor::CCO_OC_PRIMARY);
    auto record = StatModHelper::Apply(onPrimary, nullptr, owner, target, 1, false);
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(target.Get(Stat::CCO_CS_DODGE_CHANCE_PCT, false, -1), 5);
    // The target is still the one passed in, yet the owner's dodge goes from 1 to 5.
    auto self = StatModHelper::Apply(onSelf, nullptr, owner, target, 1, false);
    ASSERT_TRUE(self.has_value());
    EXPECT_EQ(owner.Get(Stat::CCO_CS_DODGE_CHANCE_PCT, false, -1), 5);

    const std::vector<const Actor*> already = {&target};
    EXPECT_FALSE(StatModHelper::Apply(onPrimary, &already, owner, target, 1, false).has_value())
        << "a target that already had a record before the list is skipped";
}

// HasEntryFor needs both an engaged undo list and a data list. An empty data list then counts as
// fulfilled, because no stat is left to look for, while a null one does not.
TEST(StatLockHelper, HasEntryForNeedsEveryStatOfTheData)
{
    Fight fight;
    Actor& actor = fight.Add({CharacterSetup{}.WithStats({{Stat::CCO_CS_ATTACK_PCT, 100}})});
    UndoList none;
    EXPECT_FALSE(StatLockHelper::HasEntryFor(none, &actor, nullptr));
    UndoList undo;
    undo.emplace();
    const std::vector<Gmt::StatLock> empty;
    EXPECT_TRUE(StatLockHelper::HasEntryFor(undo, &actor, &empty)) << "an empty data list with a present undo list";
    EXPECT_FALSE(StatLockHelper::HasEntryFor(undo, &actor, nullptr));

    Gmt::StatLock lock;
    lock.CharacterStat = Stat::CCO_CS_ATTACK_PCT;
    lock.CharacterValue = Table({{0, {10}}});
    lock.On = Gmt::CCOOnActor::CCO_OC_SELF;
    const std::vector<Gmt::StatLock> locks = {lock};
    // With true as the last argument the lock of 10 acts as a change: 10 percent of the base 100
    // is added, giving 110 rather than a fixed reading of 10.
    StatLockHelper::Apply(&locks, actor, undo, actor, 1, 0, true);
    ASSERT_EQ(undo->size(), 1u);
    EXPECT_EQ(actor.Get(Stat::CCO_CS_ATTACK_PCT, false, -1), 110) << "a template lock is a base-scaled change";
    // The existing entry blocks a second application; otherwise attack would climb to 120 and one
    // record too many would be undone.
    StatLockHelper::Apply(&locks, actor, undo, actor, 1, 0, true);
    EXPECT_EQ(undo->size(), 1u) << "only once";
    EXPECT_TRUE(StatLockHelper::HasEntryFor(undo, &actor, &locks));
    GeneralHelper::Dispose(undo);
    EXPECT_EQ(actor.Get(Stat::CCO_CS_ATTACK_PCT, false, -1), 100);
}

// Both actors share stats and level and differ in team and boosts, so differing results come from
// the team rule.
TEST(DerivedStats, TeamARangedAttackIsZeroWithoutItsBoostAndTeamBBoostsMultiplyNothing)
{
    Fight fight;
    const std::vector<std::pair<Stat, int>> stats = {
        {Stat::CCO_CS_ATTACK_PCT, 100}, {Stat::CCO_CS_RANGED_ATTACK_PCT, 100}, {Stat::CCO_CS_DEFENSE_PCT, 50}};
    Actor& hero = fight.Add({CharacterSetup{}.WithStats(stats).WithBoosts({2, 1, 1, 1, 0, 0, 0}).WithLevel(3)});
    // The boosts of 9 would turn an attack of 32 into 288 if they multiplied for this team; the
    // expected values stay at 32 and 16.
    Actor& enemy = fight.Add({CharacterSetup{}.WithStats(stats).WithBoosts({2, 1, 9, 9, 0, 0, 9}).WithLevel(3)},
                             Gmt::CombatTeam::CCO_T_ENEMIES_OR_TEAMB);
    EXPECT_EQ(hero.Attack(), 32);      // (3 * 10 * 1.0 + 2) * 1
    EXPECT_EQ(hero.RangedAttack(), 0); // ranged boost 0
    EXPECT_EQ(hero.Defense(), 16);     // (30 * 0.5 + 1) * 1
    EXPECT_EQ(enemy.Attack(), 32);
    EXPECT_EQ(enemy.RangedAttack(), 32);
    EXPECT_EQ(enemy.Defense(), 16);
}

} // namespace
} // namespace Ruvadi::Combat::Core
