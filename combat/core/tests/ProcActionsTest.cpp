// The heal, energy, stun, proc-add and proc-remove actions: their results, the draws they take, the dodge of the
// proc actions, and templates with missing numbers or kinds without a template in the fight.

#include "combat/core/Actions/ActionAbilityEnergyHelper.h"
#include "combat/core/Actions/ActionHealHelper.h"
#include "combat/core/Actions/ActionProcAddHelper.h"
#include "combat/core/Actions/ActionProcRemoveHelper.h"
#include "combat/core/Actions/ActionStunHelper.h"
#include "combat/core/CombatRNG.h"
#include "combat/core/CombatRules.h"
#include "combat/core/tests/ProcTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace
{

using namespace Ruvadi::Combat::Core;
using namespace Ruvadi::Combat::Core::Testing;
using Team = Gmt::CombatTeam;
using Outcome = Gmt::CCOOutcome;
using Category = Gmt::CCOProcCategory;

// Templates shared by most proc tests. None is of the swap-block or disable kind, and
// AKindWithoutATemplateKeepsItsDrawAndAddsNothing depends on that: adding either kind here breaks
// it.
std::vector<ProcSetup> StandardProcs()
{
    return {ProcSetup("hot", PT::CCO_PT_HOT).WithHotPct(10).WithCategory(Category::CCO_PC_POSITIVE),
            ProcSetup("burn", PT::CCO_PT_DOT_BURN).WithDotPct(10).WithCategory(Category::CCO_PC_NEGATIVE),
            ProcSetup("poison", PT::CCO_PT_DOT_POISON).WithDotPct(10).WithCategory(Category::CCO_PC_NEGATIVE),
            ProcSetup("dodge", PT::CCO_PT_DODGE_ONCE, Expiration::CCO_PE_ON_EVADE)
                .WithOnUse()
                .WithCategory(Category::CCO_PC_POSITIVE),
            ProcSetup("offdown", PT::CCO_PT_OFFENSE_DOWN).WithCategory(Category::CCO_PC_NEGATIVE)};
}

// ---- heal

TEST(HealAction, TheBonusRoundsUpAndTheHealStopsAtTheMaximum)
{
    // An empty optional leaves the matching field of the action unset, which is not the same input
    // as an explicit 0. The healed column is positive, while the result carries a heal as negative
    // damage.
    struct Row
    {
        const char* name;
        std::optional<int> amount;
        std::optional<int> pct;
        int missing;
        int healed;
    };
    // The percentage is taken of the heal amount, not of the target's health: 100 plus 50 percent
    // of 100 is 150, and 1 plus 1 percent of 1 is 1.01, which ends as 2. The last row shows it
    // too, since 50 percent of a missing amount is 0 although the target's maximum is 1000.
    const std::vector<Row> rows = {
        {"100 and 50 percent", 100, 50, 500, 150},
        {"1 and 1 percent rounds up", 1, 1, 500, 2},
        {"cut to the missing health", 100, 0, 30, 30},
        {"at full health", 100, 0, 0, 0},
        {"no bonus number reads 0", 10, std::nullopt, 500, 10},
        {"no amount reads 0", std::nullopt, 50, 500, 0},
    };
    for (const auto& row : rows)
    {
        // A new board for each row keeps health, recorded results and the generator's position
        // from leaking into the next one.
        ProcBoard b;
        Actor& healer = b.Add({});
        Actor& target = b.Add({{Stat::CCO_CS_MAX_HP, 1000}}, Team::CCO_T_TEAMA, {1, 0});
        target.SetHealth(1000 - row.missing);
        Gmt::ActionHeal heal;
        if (row.amount)
            heal.HealAmt = LevelValue(*row.amount);
        if (row.pct)
            heal.HealPct = LevelValue(*row.pct);
        EventResult er(Gmt::CCOTaskType::CCO_TASK_ABILITY_01);
        // Read after the setup, so the comparison below covers only what the action itself draws.
        const auto draws = b.Draws();
        Actions::ActionHealHelper::DoAction(heal, b.Content(healer), 0, er, target.TempState());
        EXPECT_EQ(b.Draws(), draws) << row.name;
        ASSERT_EQ(er.Result.size(), 1u) << row.name;
        const auto& r = er.Result[0];
        EXPECT_EQ(r->Damage(), -row.healed) << row.name;
        EXPECT_EQ(r->Outcome, std::vector<Outcome>{Outcome::CCO_O_HEAL}) << row.name;
        // Action number 0 takes the first of the board's tags.
        EXPECT_EQ(r->Tag(), Gmt::ActionResultsTag::CCO_RESULT_B) << row.name;
        EXPECT_TRUE(r->InSession) << row.name;
        // The temporary state already shows the heal although the board has not been settled, so a
        // later action working on the same state sees the new health.
        EXPECT_EQ(target.TempState().Health(), 1000 - row.missing + row.healed) << row.name << ": predicted at once";
    }
}

// The room for a heal is the start maximum minus the current health, here 100 - 120 = -20. Capping
// the heal of 10 at that number would turn it into 20 damage, so the room has to stop at 0.
TEST(HealAction, AHealthRaisedAboveTheStartMaximumIsNotDamagedByAHeal)
{
    ProcBoard b;
    Actor& healer = b.Add({});
    Actor& target = b.Add({}, Team::CCO_T_TEAMA, {1, 0});
    // A maximum-health modifier raises health and its stat to 120; the maximum of the start stays 100.
    target.Change(Stat::CCO_CS_MAX_HP, 20, false, 0);
    // These two checks guard the premise: if health did not stand above the start maximum, the
    // case below would pass without reaching the negative room.
    ASSERT_EQ(target.Health(), 120);
    ASSERT_EQ(target.MaxHealth(), 100);
    Gmt::ActionHeal heal;
    heal.HealAmt = LevelValue(10);
    EventResult er(Gmt::CCOTaskType::CCO_TASK_ABILITY_01);
    Actions::ActionHealHelper::DoAction(heal, b.Content(healer), 0, er, target.TempState());
    ASSERT_EQ(er.Result.size(), 1u);
    EXPECT_EQ(er.Result[0]->Damage(), 0) << "cut to no heal, not to 20 damage";
    EXPECT_EQ(b.Draws(), 0u);
    EXPECT_EQ(target.TempState().Health(), 120);
}

// ---- energy

TEST(EnergyAction, TheDeltaIsTheAmountTimesTheScaledMaximum)
{
    // The rate counts in ten-thousandths, so 10000 is the whole maximum. The delta is amount *
    // (maximum * rate / 10000), with the division truncated before the amount is applied.
    struct Row
    {
        const char* name;
        // Picks which of the two amounts is set and which of the two deltas must move; the other
        // delta has to stay 0.
        bool ultimate;
        int amount;
        int rate;
        int delta;
        std::vector<Outcome> outcomes;
    };
    // With a maximum of 100, rate 50 gives 0.5, cut to 0, so there is no outcome at all. Rate 150
    // gives 1.5, cut to 1, and times 10 that is 10; multiplying first would give 15.
    const std::vector<Row> rows = {
        {"rate 5000 gives half the maximum", false, 1, 5000, 50, {Outcome::CCO_O_ENERGY_GAINED}},
        {"rate 50 truncates to 0", false, 1, 50, 0, {}},
        {"a negative amount takes energy", false, -1, 5000, -50, {Outcome::CCO_O_ENERGY_LOST}},
        {"the truncation comes before the product", false, 10, 150, 10, {Outcome::CCO_O_ENERGY_GAINED}},
        {"OB energy", true, 2, 10000, 200, {Outcome::CCO_O_ENERGY_GAINED}},
    };
    for (const auto& row : rows)
    {
        ProcBoard b;
        // The row's rate is set on the acting actor and the target gets no stats of its own, so
        // the delta follows the one who acts. Both rates hold the same value, which lets one setup
        // serve either kind of energy.
        Actor& acting = b.Add({{Stat::CCO_CS_CA_ENERGY_MAX, 100},
                               {Stat::CCO_CS_OB_ENERGY_MAX, 100},
                               {Stat::CCO_CS_PCT_AB01_ENERGY_GEN_RATE, row.rate},
                               {Stat::CCO_CS_PCT_AB02_ENERGY_GEN_RATE, row.rate}});
        Actor& target = b.Add({}, Team::CCO_T_TEAMA, {1, 0});
        Gmt::ActionAbilityEnergy energy;
        if (row.ultimate)
            energy.UltimateAbilityAmount = LevelValue(row.amount);
        else
            energy.PrimaryAbilityAmount = LevelValue(row.amount);
        EventResult er(Gmt::CCOTaskType::CCO_TASK_ABILITY_01);
        const auto draws = b.Draws();
        Actions::ActionAbilityEnergyHelper::DoAction(energy, b.Content(acting), 0, er, target.TempState());
        EXPECT_EQ(b.Draws(), draws) << row.name;
        ASSERT_EQ(er.Result.size(), 1u) << row.name << ": recorded also without a change";
        const auto& r = er.Result[0];
        EXPECT_EQ(row.ultimate ? r->ObEnergyDelta() : r->CharacterEnergyDelta(), row.delta) << row.name;
        EXPECT_EQ(row.ultimate ? r->CharacterEnergyDelta() : r->ObEnergyDelta(), 0) << row.name;
        // A delta of 0 must leave the outcome list empty: neither gained nor lost is reported.
        EXPECT_EQ(r->Outcome, row.outcomes) << row.name;
    }
}

// The arguments are amount, maximum and rate. Both products wrap at 32 bits, the inner one before
// the division and the outer one after it, so widening either to 64 bits changes these results.
TEST(EnergyAction, ProductsAtTheThirtyTwoBitEndWrap)
{
    // The plain case without a wrap: 1000 * 10000 / 10000 = 1000, times 2.
    EXPECT_EQ(Actions::ActionAbilityEnergyHelper::ScaledDelta(2, 1000, 10000), 2000);
    // 10^10 wraps to 1410065408 in 32 bits, as the engine's integers do; 65536 x 65536 wraps to 0.
    EXPECT_EQ(Actions::ActionAbilityEnergyHelper::ScaledDelta(2, 100000, 100000), 282012);
    // The inner product is exactly 2^32, so it is already 0 when the division comes.
    EXPECT_EQ(Actions::ActionAbilityEnergyHelper::ScaledDelta(1, 65536, 65536), 0);
    // Here the inner part is a harmless 10000 and the outer product wraps: -2^31 * 10000 is a
    // multiple of 2^32, which leaves 0. The minimum is written as a subtraction because 2147483648
    // does not fit an int literal.
    EXPECT_EQ(Actions::ActionAbilityEnergyHelper::ScaledDelta(-2147483647 - 1, 10000, 10000), 0);
}

// ---- stun

TEST(StunAction, ZeroTakesOneActionPoint)
{
    // Pairs of ApToRemove and the expected change in action points. The change is negative, and 0
    // counts as 1, so a stun with no number set still costs a point.
    for (const auto& [remove, points] : std::vector<std::pair<int, int>>{{0, -1}, {3, -3}, {1, -1}})
    {
        ProcBoard b;
        Actor& acting = b.Add({});
        // An enemy on purpose: a proc-add action draws a dodge roll against this team, and a stun
        // must not.
        Actor& target = b.Add({}, Team::CCO_T_ENEMIES_OR_TEAMB);
        Gmt::ActionStun stun;
        stun.ApToRemove = remove;
        EventResult er(Gmt::CCOTaskType::CCO_TASK_ABILITY_01);
        const auto draws = b.Draws();
        Actions::ActionStunHelper::DoAction(stun, b.Content(acting), 0, er, target.TempState());
        EXPECT_EQ(b.Draws(), draws) << "no dodge roll against an enemy";
        ASSERT_EQ(er.Result.size(), 1u);
        EXPECT_EQ(er.Result[0]->ActionPoints, points) << "ApToRemove " << remove;
        EXPECT_EQ(er.Result[0]->Outcome, std::vector<Outcome>{Outcome::CCO_O_STUN});
    }
}

// ---- proc add

Gmt::ActionProcAdd::Types::Entry Entry(PT type, std::optional<int> selectPct = 100, std::optional<int> useCount = 2)
{
    // The defaults describe an entry that succeeds when tried and lasts 2 uses. Passing nullopt
    // leaves the field unset, so the tests can tell a missing number from a given one.
    Gmt::ActionProcAdd::Types::Entry e;
    e.Type = type;
    if (selectPct)
        e.SelectPct = LevelValue(*selectPct);
    if (useCount)
        e.UseCount = LevelValue(*useCount);
    return e;
}

// Lists the kinds in the order they were added, duplicates included. ProcAdd() can be null on a
// result that adds nothing, which gives an empty list here.
std::vector<PT> AddedTypes(const Result& r)
{
    std::vector<PT> types;
    if (r.ProcAdd() != nullptr)
        for (const auto& p : *r.ProcAdd())
            types.push_back(p->Data()->Type);
    return types;
}

// The apply count limits how many entries are tried, not how many succeed. With count 2 and
// SelectPct 0 the draws stay at 2; looking for a success would go on to the third entry and draw 3
// times.
TEST(ProcAddAction, EntriesAreTriedInOrderUpToTheApplyCountWithOneDrawEach)
{
    const std::vector<PT> three = {PT::CCO_PT_HOT, PT::CCO_PT_DOT_BURN, PT::CCO_PT_DOT_POISON};
    struct Row
    {
        const char* name;
        std::optional<int> applyCount;
        std::optional<int> selectPct;
        std::optional<int> useCount;
        bool enemy;
        std::vector<PT> added;
        // One draw for each tried entry, whether or not it adds a proc, plus one dodge roll for an
        // enemy: 1 + 2 = 3 in the enemy row.
        std::uint64_t draws;
    };
    const std::vector<Row> rows = {
        {"the first two", 2, 100, 2, false, {three[0], three[1]}, 2},
        {"an enemy draws its dodge roll first", 2, 100, 2, true, {three[0], three[1]}, 3},
        {"a count beyond the entries tries them all", 5, 100, 2, false, three, 3},
        {"a negative count tries them all", -1, 100, 2, false, three, 3},
        {"a count of 0 tries none", 0, 100, 2, false, {}, 0},
        {"no apply count reads 0", std::nullopt, 100, 2, false, {}, 0},
        {"SelectPct 0 draws and adds nothing", 2, 0, 2, false, {}, 2},
        {"no SelectPct reads 0", 2, std::nullopt, 2, false, {}, 2},
        {"no UseCount adds nothing", 2, 100, std::nullopt, false, {}, 2},
    };
    for (const auto& row : rows)
    {
        ProcBoard b(StandardProcs());
        Actor& acting = b.Add({});
        Actor& target = b.Add({}, row.enemy ? Team::CCO_T_ENEMIES_OR_TEAMB : Team::CCO_T_TEAMA, {1, 0});
        Gmt::ActionProcAdd add;
        for (const PT t : three)
            add.Entry.push_back(Entry(t, row.selectPct, row.useCount));
        if (row.applyCount)
            add.ApplyCount = LevelValue(*row.applyCount);
        EventResult er(Gmt::CCOTaskType::CCO_TASK_ABILITY_01);
        const auto draws = b.Draws();
        Actions::ActionProcAddHelper::DoAction(add, b.Content(acting), 0, er, target.TempState());
        EXPECT_EQ(b.Draws() - draws, row.draws) << row.name;
        if (row.added.empty())
        {
            // When nothing was added, the action leaves no trace: no entry in the event result and
            // none counted by the runner either.
            EXPECT_TRUE(er.Result.empty()) << row.name;
            EXPECT_EQ(b.Runner().ResultCount(), 0) << row.name;
            continue;
        }
        ASSERT_EQ(er.Result.size(), 1u) << row.name;
        const auto& r = er.Result[0];
        EXPECT_EQ(AddedTypes(*r), row.added) << row.name;
        // All added procs share one result, which carries one outcome per proc: two procs give
        // CCO_O_PROC_ADD twice.
        EXPECT_EQ(r->Outcome, std::vector<Outcome>(row.added.size(), Outcome::CCO_O_PROC_ADD)) << row.name;
        // The turns left come from the entry's UseCount.
        EXPECT_EQ((*r->ProcAdd())[0]->TurnsLeft(), 2) << row.name;
        EXPECT_EQ((*r->ProcAdd())[0]->Level(), 1) << row.name;
    }
}

// The shuffle covers all entries, even those the apply count will not reach. Three entries take
// two draws, and the two tried ones take one each, 4 in total. Changing the direction of the
// shuffle or its ranges changes which procs a given seed adds.
TEST(ProcAddAction, RandomShufflesWithOneDrawPerStepBeforeTheEntryDraws)
{
    const std::vector<PT> three = {PT::CCO_PT_HOT, PT::CCO_PT_DOT_BURN, PT::CCO_PT_DOT_POISON};
    // Several seeds, so that a wrong shuffle is unlikely to match by luck.
    for (const std::uint32_t seed : {25u, 7u, 12345u})
    {
        ProcBoard b(StandardProcs(), seed);
        Actor& acting = b.Add({});
        Actor& target = b.Add({}, Team::CCO_T_TEAMA, {1, 0});
        Gmt::ActionProcAdd add;
        for (const PT t : three)
            add.Entry.push_back(Entry(t));
        add.ApplyCount = LevelValue(2);
        add.Random = true;

        // The order a fresh generator of the same seed gives: for i = 3, 2 swap i - 1 with a draw from [0, i).
        CombatRNG rng(seed);
        // The first step swaps slot 2 with one of slots 0 to 2, the second swaps slot 1 with slot
        // 0 or 1. The comparison holds only because the board's generator has drawn nothing before
        // the action, which the total of 4 below confirms.
        std::vector<int> order = {0, 1, 2};
        for (int i = 3; i >= 2; --i)
            std::swap(order[static_cast<std::size_t>(i - 1)], order[static_cast<std::size_t>(rng.Get(0, i))]);

        EventResult er(Gmt::CCOTaskType::CCO_TASK_ABILITY_01);
        Actions::ActionProcAddHelper::DoAction(add, b.Content(acting), 0, er, target.TempState());
        EXPECT_EQ(b.Draws(), 4u) << "seed " << seed << ": two shuffle steps, then one draw per tried entry";
        ASSERT_EQ(er.Result.size(), 1u);
        // With SelectPct 100 each tried entry is added, so the result must show the first two
        // shuffled entries in that order.
        EXPECT_EQ(AddedTypes(*er.Result[0]), (std::vector<PT>{three[static_cast<std::size_t>(order[0])],
                                                              three[static_cast<std::size_t>(order[1])]}))
            << "seed " << seed;
    }
}

// The shuffle runs from the entry count down to 2, so with no entry or one entry there is no step
// and no draw, even with Random set. A needless draw here would shift every later roll of the
// fight.
TEST(ProcAddAction, GetProcIndicesDrawsNothingForOneEntry)
{
    CombatRNG rng(25);
    Gmt::ActionProcAdd add;
    add.Random = true;
    EXPECT_TRUE(Actions::ActionProcAddHelper::GetProcIndices(add, rng).empty());
    add.Entry.push_back(Entry(PT::CCO_PT_HOT));
    EXPECT_EQ(Actions::ActionProcAddHelper::GetProcIndices(add, rng), std::vector<int>{0});
    EXPECT_EQ(rng.DrawCount(), 0u);
}

TEST(ProcAddAction, AKindWithoutATemplateKeepsItsDrawAndAddsNothing)
{
    // No swap-block template in this fight.
    ProcBoard b(StandardProcs());
    // Guards the premise; with a template present, the swap-block entry would be added like the
    // other.
    ASSERT_EQ(b.Runner().GetProcData(PT::CCO_PT_SWAP_BLOCK), nullptr);
    Actor& acting = b.Add({});
    Actor& target = b.Add({}, Team::CCO_T_TEAMA, {1, 0});
    Gmt::ActionProcAdd add;
    // The entry without a template comes first, to show that it neither ends the loop nor
    // suppresses the one behind it.
    add.Entry = {Entry(PT::CCO_PT_SWAP_BLOCK), Entry(PT::CCO_PT_HOT)};
    add.ApplyCount = LevelValue(2);
    EventResult er(Gmt::CCOTaskType::CCO_TASK_ABILITY_01);
    Actions::ActionProcAddHelper::DoAction(add, b.Content(acting), 0, er, target.TempState());
    // The missing template must not save the draw, otherwise the rolls after it would depend on
    // which templates the fight holds.
    EXPECT_EQ(b.Draws(), 2u) << "the entry without a template still draws";
    ASSERT_EQ(er.Result.size(), 1u);
    EXPECT_EQ(AddedTypes(*er.Result[0]), std::vector<PT>{PT::CCO_PT_HOT});

    // Only kinds without a template: no result at all.
    ProcBoard none(StandardProcs());
    Actor& a2 = none.Add({});
    Actor& t2 = none.Add({}, Team::CCO_T_TEAMA, {1, 0});
    // Only the entries are replaced; the apply count of 2 set above still holds, so both are
    // tried.
    add.Entry = {Entry(PT::CCO_PT_SWAP_BLOCK), Entry(PT::CCO_PT_DISABLE)};
    EventResult er2(Gmt::CCOTaskType::CCO_TASK_ABILITY_01);
    Actions::ActionProcAddHelper::DoAction(add, none.Content(a2), 0, er2, t2.TempState());
    EXPECT_EQ(none.Draws(), 2u);
    EXPECT_TRUE(er2.Result.empty());
    EXPECT_EQ(none.Runner().ResultCount(), 0);
}

// A proc add rolls for a dodge only against an enemy, and it rolls even where a dodge proc or
// always-dodge already decides the matter. A dodge ends the action before any entry is tried.
TEST(ProcAddAction, OnlyEnemiesDodge)
{
    struct Row
    {
        const char* name;
        bool enemy;
        bool dodgeProc;
        bool alwaysDodge;
        bool dodged;
        std::uint64_t draws;
    };
    // One draw means different things here: for an ally it is the entry's draw, for a dodging
    // enemy it is the dodge roll with no entry draw after it. The plain enemy takes both, hence 2.
    const std::vector<Row> rows = {
        {"an ally holding a dodge proc", false, true, false, false, 1},
        {"an ally with always-dodge on", false, false, true, false, 1},
        {"an enemy holding a dodge proc", true, true, false, true, 1},
        {"an enemy with always-dodge on", true, false, true, true, 1},
        {"a plain enemy", true, false, false, false, 2},
    };
    for (const auto& row : rows)
    {
        ProcBoard b(StandardProcs());
        Actor& acting = b.Add({});
        Actor& target = b.Add({}, row.enemy ? Team::CCO_T_ENEMIES_OR_TEAMB : Team::CCO_T_TEAMA, {1, 0});
        if (row.dodgeProc)
            target.AddProc(target, b.Proc(PT::CCO_PT_DODGE_ONCE, 1));
        b.Runner().AlwaysDodge = row.alwaysDodge;
        Gmt::ActionProcAdd add;
        add.Entry = {Entry(PT::CCO_PT_DOT_BURN)};
        add.ApplyCount = LevelValue(1);
        EventResult er(Gmt::CCOTaskType::CCO_TASK_ABILITY_01);
        Actions::ActionProcAddHelper::DoAction(add, b.Content(acting), 0, er, target.TempState());
        EXPECT_EQ(b.Draws(), row.draws) << row.name;
        EXPECT_EQ(er.Result.empty(), row.dodged) << row.name;
        EXPECT_EQ(b.Runner().ResultCount(), row.dodged ? 0 : 1) << row.name << ": a dodge records nothing";
    }
}

TEST(ProcAddAction, ADeadTargetDrawsNothing)
{
    ProcBoard b(StandardProcs());
    Actor& acting = b.Add({});
    // An enemy, because alive it would cost two draws, the dodge roll and the entry's. The 0 below
    // therefore shows that the health check comes before both.
    Actor& target = b.Add({}, Team::CCO_T_ENEMIES_OR_TEAMB);
    target.SetHealth(0);
    Gmt::ActionProcAdd add;
    add.Entry = {Entry(PT::CCO_PT_DOT_BURN)};
    add.ApplyCount = LevelValue(1);
    EventResult er(Gmt::CCOTaskType::CCO_TASK_ABILITY_01);
    Actions::ActionProcAddHelper::DoAction(add, b.Content(acting), 0, er, target.TempState());
    EXPECT_EQ(b.Draws(), 0u);
    EXPECT_TRUE(er.Result.empty());
}

// DoAction only records the proc in the result; the target holds it once Settle has advanced that
// result. Code that asks the target in between still sees the old state.
TEST(ProcAddAction, TheProcReachesTheTargetWhenTheResultIsAdvanced)
{
    ProcBoard b(StandardProcs());
    Actor& acting = b.Add({});
    Actor& target = b.Add({{Stat::CCO_CS_MAX_HP, 250}}, Team::CCO_T_TEAMA, {1, 0});
    Gmt::ActionProcAdd add;
    add.Entry = {Entry(PT::CCO_PT_DOT_POISON, 100, 3)};
    add.ApplyCount = LevelValue(1);
    EventResult er(Gmt::CCOTaskType::CCO_TASK_ABILITY_01);
    Actions::ActionProcAddHelper::DoAction(add, b.Content(acting), 0, er, target.TempState());
    EXPECT_FALSE(target.HasProc(PT::CCO_PT_DOT_POISON)) << "not before the advance";
    b.Settle();
    ASSERT_TRUE(target.HasProc(PT::CCO_PT_DOT_POISON));
    EXPECT_EQ(target.EnumProc(0)->Amount, 25) << "10 percent of 250, fixed on adding";
    // Settling adds the proc without using up one of its turns.
    EXPECT_EQ(target.EnumProc(0)->TurnsLeft(), 3);
}

// ---- proc remove

Gmt::ActionProcRemove Remove(Category category, std::optional<int> count)
{
    // Without a count NumOfProcs stays unset, which the action reads as 0 and so removes nothing.
    Gmt::ActionProcRemove d;
    d.Category = category;
    if (count)
        d.NumOfProcs = LevelValue(*count);
    return d;
}

// An on-use proc enters the pool once for each use left, so 3 uses are three candidates. Each pick
// takes one out: the first draw is from 3, the second from 2.
TEST(ProcRemoveAction, AnOnUseProcStandsOncePerUse)
{
    ProcBoard b({ProcSetup("shieldup", PT::CCO_PT_DEFENSE_UP).WithOnUse().WithCategory(Category::CCO_PC_POSITIVE)});
    Actor& acting = b.Add({});
    Actor& target = b.Add({}, Team::CCO_T_TEAMA, {1, 0});
    // Kept so that the checks below compare the instance itself and not just its kind.
    const auto proc = b.Proc(PT::CCO_PT_DEFENSE_UP, 3);
    target.AddProc(acting, proc);
    EventResult er(Gmt::CCOTaskType::CCO_TASK_ABILITY_01);
    Actions::ActionProcRemoveHelper::DoAction(Remove(Category::CCO_PC_POSITIVE, 2), b.Content(acting), 0, er,
                                              target.TempState());
    EXPECT_EQ(b.Draws(), 2u) << "pools of three and two candidates";
    ASSERT_EQ(er.Result.size(), 1u);
    const auto& r = er.Result[0];
    ASSERT_NE(r->ProcRemove(), nullptr);
    // The same instance appears twice, once per use taken; removing duplicates from this list
    // would take one use instead of two.
    EXPECT_EQ(*r->ProcRemove(), (std::vector<std::shared_ptr<ProcInstance>>{proc, proc}));
    EXPECT_EQ(r->Outcome, (std::vector<Outcome>{Outcome::CCO_O_PROC_REMOVE, Outcome::CCO_O_PROC_REMOVE}));
    EXPECT_EQ(r->Tag(), Gmt::ActionResultsTag::CCO_RESULT_B);
    b.Settle();
    // The proc stays on the target while it has uses left: 3 - 2 = 1.
    ASSERT_EQ(target.EnumProc(0), proc) << "two of three uses taken";
    EXPECT_EQ(proc->TurnsLeft(), 1);
}

// A pool of one is picked without a draw, and picking stops when the pool is empty, so a count of
// 5 with one candidate removes one. Exclude takes kinds out, and a non-empty OnlyProcs lets only
// the listed kinds in.
TEST(ProcRemoveAction, CandidatesMatchCategoryExcludeAndOnlyProcs)
{
    struct Row
    {
        const char* name;
        Category category;
        std::vector<PT> exclude;
        std::vector<PT> only;
        std::optional<int> count;
        // Left empty in the last row although that row removes two procs; its check goes by the
        // draw count instead.
        std::vector<PT> removed;
        std::uint64_t draws;
    };
    // The target holds burn, poison (negative) and hot (positive).
    const std::vector<Row> rows = {
        {"one of the category, a single candidate without a draw",
         Category::CCO_PC_POSITIVE,
         {},
         {},
         1,
         {PT::CCO_PT_HOT},
         0},
        {"excluded kinds stay", Category::CCO_PC_NEGATIVE, {PT::CCO_PT_DOT_BURN}, {}, 5, {PT::CCO_PT_DOT_POISON}, 0},
        {"only the listed kinds", Category::CCO_PC_NEGATIVE, {}, {PT::CCO_PT_DOT_BURN}, 5, {PT::CCO_PT_DOT_BURN}, 0},
        {"the category must match exactly", Category::CCO_PC_UNDEFINED, {}, {}, 5, {}, 0},
        {"no count reads 0", Category::CCO_PC_NEGATIVE, {}, {}, std::nullopt, {}, 0},
        {"two of two: one draw, then the last without", Category::CCO_PC_NEGATIVE, {}, {}, 2, {}, 1},
    };
    for (const auto& row : rows)
    {
        ProcBoard b(StandardProcs());
        Actor& acting = b.Add({});
        Actor& target = b.Add({{Stat::CCO_CS_MAX_HP, 1000}}, Team::CCO_T_TEAMA, {1, 0});
        // These procs have 2 turns left but are not on-use, so each stands in the pool once. If
        // turns counted as uses, the single-candidate rows would need a draw.
        target.AddProc(acting, b.Proc(PT::CCO_PT_DOT_BURN, 2));
        target.AddProc(acting, b.Proc(PT::CCO_PT_DOT_POISON, 2));
        target.AddProc(acting, b.Proc(PT::CCO_PT_HOT, 2));
        auto d = Remove(row.category, row.count);
        d.Exclude = row.exclude;
        d.OnlyProcs = row.only;
        EventResult er(Gmt::CCOTaskType::CCO_TASK_ABILITY_01);
        Actions::ActionProcRemoveHelper::DoAction(d, b.Content(acting), 0, er, target.TempState());
        EXPECT_EQ(b.Draws(), row.draws) << row.name;
        // Which of the two goes first depends on the draw, so only the number is checked. This
        // branch must stay ahead of the empty check, which would take the row's empty list to mean
        // no result. Any new row with exactly one draw lands here too.
        if (row.draws == 1)
        {
            ASSERT_EQ(er.Result.size(), 1u) << row.name;
            EXPECT_EQ(er.Result[0]->ProcRemove()->size(), 2u) << row.name;
            continue;
        }
        if (row.removed.empty())
        {
            EXPECT_TRUE(er.Result.empty()) << row.name;
            EXPECT_EQ(b.Runner().ResultCount(), 0) << row.name;
            continue;
        }
        ASSERT_EQ(er.Result.size(), 1u) << row.name;
        std::vector<PT> removed;
        for (const auto& p : *er.Result[0]->ProcRemove())
            removed.push_back(p->Data()->Type);
        EXPECT_EQ(removed, row.removed) << row.name;
    }
}

// The pool has to be counted and not built: expanding it would take two billion entries. A pick
// below the uses left of the first proc belongs to that proc, and only the index past them reaches
// the second.
TEST(ProcRemoveAction, AHugeUseCountCostsNoMemoryAndPicksLikeTheExpandedPool)
{
    ProcBoard b({ProcSetup("shieldup", PT::CCO_PT_DEFENSE_UP).WithOnUse().WithCategory(Category::CCO_PC_POSITIVE),
                 ProcSetup("atkup", PT::CCO_PT_OFFENSE_UP).WithCategory(Category::CCO_PC_POSITIVE)});
    Actor& acting = b.Add({});
    Actor& target = b.Add({}, Team::CCO_T_TEAMA, {1, 0});
    const auto many = b.Proc(PT::CCO_PT_DEFENSE_UP, 2000000000);
    // The second proc is the single last candidate, at index 2000000000 of a pool of 2000000001,
    // which still fits an int.
    const auto one = b.Proc(PT::CCO_PT_OFFENSE_UP, 1);
    target.AddProc(acting, many);
    target.AddProc(acting, one);
    EventResult er(Gmt::CCOTaskType::CCO_TASK_ABILITY_01);
    Actions::ActionProcRemoveHelper::DoAction(Remove(Category::CCO_PC_POSITIVE, 3), b.Content(acting), 0, er,
                                              target.TempState());
    EXPECT_EQ(b.Draws(), 3u);
    ASSERT_EQ(er.Result.size(), 1u);
    // The pool is two billion uses of the first proc followed by the second: each draw picks the first.
    CombatRNG rng(25);
    // Replays the three draws with the pool shrinking by one each time. The seed must equal the
    // one the board uses when none is passed, or these bounds would check other numbers than the
    // action drew.
    for (int k = 0; k < 3; ++k)
        EXPECT_LT(rng.Get(0, 2000000001 - k), 2000000000 - k);
    EXPECT_EQ(*er.Result[0]->ProcRemove(), (std::vector<std::shared_ptr<ProcInstance>>{many, many, many}));
}

// This differs from a proc add in two ways: an ally can dodge too, through a dodge proc, and the
// dodge leaves a result behind instead of nothing.
TEST(ProcRemoveAction, ADodgeIsRecordedUntaggedAndSpendsTheDodge)
{
    struct Row
    {
        const char* name;
        bool enemy;
        bool dodgeProc;
        bool dodged;
        std::uint64_t draws;
    };
    // Only an enemy costs a roll, so the ally dodges with 0 draws and the enemy with 1. The plain
    // enemy also stops at 1, because its one negative proc is picked without a draw.
    const std::vector<Row> rows = {
        {"an ally with a dodge proc dodges a cleanse", false, true, true, 0},
        {"an enemy with a dodge proc", true, true, true, 1},
        {"a plain enemy: the roll, then the single candidate", true, false, false, 1},
        {"a plain ally", false, false, false, 0},
    };
    for (const auto& row : rows)
    {
        ProcBoard b(StandardProcs());
        Actor& acting = b.Add({});
        Actor& target = b.Add({}, row.enemy ? Team::CCO_T_ENEMIES_OR_TEAMB : Team::CCO_T_TEAMA, {1, 0});
        const auto dodge = b.Proc(PT::CCO_PT_DODGE_ONCE, 1);
        if (row.dodgeProc)
            target.AddProc(target, dodge);
        // The one candidate for the removal. The dodge proc is positive, so the negative category
        // never selects it, and its removal below can only come from the evade.
        target.AddProc(acting, b.Proc(PT::CCO_PT_DOT_BURN, 2));
        EventResult er(Gmt::CCOTaskType::CCO_TASK_ABILITY_01);
        Actions::ActionProcRemoveHelper::DoAction(Remove(Category::CCO_PC_NEGATIVE, 1), b.Content(acting), 0, er,
                                                  target.TempState());
        EXPECT_EQ(b.Draws(), row.draws) << row.name;
        ASSERT_EQ(er.Result.size(), 1u) << row.name;
        const auto& r = er.Result[0];
        EXPECT_EQ(r->IsDodged(), row.dodged) << row.name;
        if (!row.dodged)
            continue;
        // Action 0 would otherwise carry the board's first tag; a dodged removal keeps the
        // untagged value.
        EXPECT_EQ(r->Tag(), Gmt::ActionResultsTag::CCO_RESULT_A) << row.name;
        EXPECT_EQ(r->Damage(), 0) << row.name;
        // The evade trigger spends the dodge on this result.
        ASSERT_NE(r->ProcRemove(), nullptr) << row.name;
        EXPECT_EQ(*r->ProcRemove(), std::vector<std::shared_ptr<ProcInstance>>{dodge}) << row.name;
        // The order matters: the dodge is noted first, then the evade trigger adds the removal of
        // the dodge proc.
        EXPECT_EQ(r->Outcome, (std::vector<Outcome>{Outcome::CCO_O_DODGED, Outcome::CCO_O_PROC_REMOVE})) << row.name;
        b.Settle();
        EXPECT_FALSE(target.HasProc(PT::CCO_PT_DODGE_ONCE)) << row.name;
        // The dodged removal must not touch its own target, so the burn survives.
        EXPECT_TRUE(target.HasProc(PT::CCO_PT_DOT_BURN)) << row.name;
    }
}

// ---- recording and dispatch

TEST(SupportActions, TheEngineRulesDispatchEveryKindAndTagByActionNumber)
{
    // Each row wraps one kind in the general action, so CombatRules has to find the right helper
    // by itself.
    struct Row
    {
        const char* name;
        Gmt::Action action;
        Outcome outcome;
        std::uint64_t draws;
    };
    std::vector<Row> rows;
    {
        Gmt::Action a;
        Gmt::ActionHeal heal;
        heal.HealAmt = LevelValue(5);
        a.SetHeal(heal);
        rows.push_back({"heal", a, Outcome::CCO_O_HEAL, 0});
    }
    {
        Gmt::Action a;
        Gmt::ActionAbilityEnergy energy;
        energy.PrimaryAbilityAmount = LevelValue(1);
        a.SetEnergy(energy);
        rows.push_back({"energy", a, Outcome::CCO_O_ENERGY_GAINED, 0});
    }
    {
        Gmt::Action a;
        // No number is needed, since a stun without one takes a point.
        a.SetStun(Gmt::ActionStun{});
        rows.push_back({"stun", a, Outcome::CCO_O_STUN, 0});
    }
    {
        Gmt::Action a;
        Gmt::ActionProcAdd add;
        add.Entry = {Entry(PT::CCO_PT_DOT_BURN)};
        add.ApplyCount = LevelValue(1);
        a.SetProcAdd(add);
        rows.push_back({"proc add", a, Outcome::CCO_O_PROC_ADD, 1});
    }
    {
        Gmt::Action a;
        // Finds its candidate in the burn that the loop below puts on the target before each
        // action.
        a.SetProcRemove(Remove(Category::CCO_PC_NEGATIVE, 1));
        rows.push_back({"proc remove", a, Outcome::CCO_O_PROC_REMOVE, 0});
    }
    for (const auto& row : rows)
    {
        ProcBoard b(StandardProcs());
        // The list is indexed by action number, so action 1 must come out as CCO_RESULT_C; a
        // helper that ignored the number would give B.
        b.Tags = {Gmt::ActionResultsTag::CCO_RESULT_B, Gmt::ActionResultsTag::CCO_RESULT_C};
        // Maximum 100 at rate 10000 and amount 1 give a delta of 100, so the energy row reports a
        // gain.
        Actor& acting = b.Add({{Stat::CCO_CS_CA_ENERGY_MAX, 100}, {Stat::CCO_CS_PCT_AB01_ENERGY_GEN_RATE, 10000}});
        Actor& target = b.Add({}, Team::CCO_T_TEAMA, {1, 0});
        // Gives the heal row missing health to fill.
        target.SetHealth(50);
        target.AddProc(acting, b.Proc(PT::CCO_PT_DOT_BURN, 2));
        CombatRules rules;
        EventResult er(Gmt::CCOTaskType::CCO_TASK_ABILITY_01);
        rules.DoAction(row.action, b.Content(acting), 1, er, target.TempState());
        ASSERT_EQ(er.Result.size(), 1u) << row.name;
        EXPECT_TRUE(er.Result[0]->IsOutcome(row.outcome)) << row.name;
        EXPECT_EQ(er.Result[0]->Tag(), Gmt::ActionResultsTag::CCO_RESULT_C) << row.name << ": the tag of action 1";
        EXPECT_TRUE(er.CutsceneToResultMap.empty()) << row.name << ": no cut-scene list, no filing";
        EXPECT_EQ(b.Draws(), row.draws) << row.name << ": an ally's entry draw; one candidate needs none";
    }
}

// A result is filed under a cut-scene only if the content carries a cut-scene list. Without a tag
// list, as for the consumable here, the result stays untagged.
TEST(SupportActions, AConsumableResultIsUntaggedAndAnAbilityResultIsFiledUnderItsCutscene)
{
    ProcBoard b;
    Actor& acting = b.Add({});
    Actor& target = b.Add({}, Team::CCO_T_TEAMA, {1, 0});
    Gmt::ActionStun stun;

    Ruvadi::Combat::Core::Actions::ActionContent consumable = b.Content(acting);
    consumable.taskType = Gmt::CCOTaskType::CCO_TASK_CONSUMABLE;
    consumable.resultsTags = nullptr;
    EventResult er(Gmt::CCOTaskType::CCO_TASK_CONSUMABLE);
    Actions::ActionStunHelper::DoAction(stun, consumable, 0, er, target.TempState());
    ASSERT_EQ(er.Result.size(), 1u);
    EXPECT_EQ(er.Result[0]->Tag(), Gmt::ActionResultsTag::CCO_RESULT_A);
    EXPECT_TRUE(er.CutsceneToResultMap.empty());

    const std::vector<std::string> cutscenes = {"first", "second"};
    Ruvadi::Combat::Core::Actions::ActionContent ability = b.Content(acting);
    // The content holds a pointer to the local list, so the list has to outlive both actions
    // below.
    ability.cutsceneData = &cutscenes;
    ability.cutsceneType = Gmt::CutsceneType::CUTSCENE_EACH_ACTION;
    EventResult er2(Gmt::CCOTaskType::CCO_TASK_ABILITY_01);
    // Action 1 is the last valid index of the two names. Action 5 is past the end and falls back
    // to that same index, so both results share one map entry.
    Actions::ActionStunHelper::DoAction(stun, ability, 1, er2, target.TempState());
    Actions::ActionStunHelper::DoAction(stun, ability, 5, er2, target.TempState());
    ASSERT_FALSE(er2.CutsceneToResultMap.empty());
    ASSERT_EQ(er2.CutsceneToResultMap.size(), 1u);
    EXPECT_EQ(er2.CutsceneToResultMap[0].first, "second");
    EXPECT_EQ(er2.CutsceneToResultMap[0].second->size(), 2u) << "an index past the list files under the last";
    // The tag lookup treats the same number differently: an action past the end of the tags gets
    // the untagged value, not the last tag.
    EXPECT_EQ(er2.Result[1]->Tag(), Gmt::ActionResultsTag::CCO_RESULT_A) << "no tag for action 5";
    EXPECT_EQ(b.Draws(), 0u);
}

} // namespace
