// Procs on an actor: placing and removing them through the facade, their add and remove effects, heal and damage
// over time, and the actor's proc tick at a trigger (the health result, death, expiry, the lost heal).

#include "combat/core/CombatRules.h"
#include "combat/core/FightDriver.h"
#include "combat/core/ProcProtoHelper.h"
#include "combat/core/RecordCheck.h"
#include "combat/core/tests/ProcTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace Ruvadi::Combat::Core;
using namespace Ruvadi::Combat::Core::Testing;
using Team = Gmt::CombatTeam;
using Outcome = Gmt::CCOOutcome;

// Tests that pass this to their template fire OnTrigger with the same value. A ProcSetup without
// it falls back to end of turn, so a kTrigger call passes such a proc by.
constexpr Expiration kTrigger = Expiration::CCO_PE_START_OF_TURN;

// Results the tick showed, in order (each EventResult of the queue), and the health-over-time events queued.
struct Shown
{
    std::vector<std::shared_ptr<Result>> results;
    std::vector<std::shared_ptr<EventHealthOverTime>> healthOverTime;
};

// Empties the whole queue and drops events of other kinds. Called before a trigger it throws away
// what the set-up queued; called after, it returns what that step alone produced. The tick itself
// queues the results, while the health-over-time events only come once Settle has applied them, so
// a test that wants both drains twice.
Shown Drain(ProcBoard& b)
{
    Shown shown;
    while (auto e = b.Runner().GetNextEvent())
    {
        // One event can carry several results, so they are flattened into a single list that keeps
        // the queue order.
        if (e->Kind() == EventKind::Result)
            for (const auto& r : std::static_pointer_cast<EventResult>(e)->Result)
                shown.results.push_back(r);
        if (e->Kind() == EventKind::HealthOverTime)
            shown.healthOverTime.push_back(std::static_pointer_cast<EventHealthOverTime>(e));
    }
    return shown;
}

// ---- damage and heal over time on a state

TEST(ProcEffects, PoisonPassesTheShieldAndBurnHitsItFirst)
{
    // returned is the whole change including the part the shield took, so it can differ from
    // afterHealth minus health.
    struct Row
    {
        const char* name;
        bool bypass;
        int health;
        int shield;
        int afterHealth;
        int afterShield;
        int returned;
    };
    // With an amount of 10, poison takes 50 to 40 and leaves the shield at 5. Burn uses up the
    // shield of 5 first and takes the other 5 from health, giving 45. A shield of 20 absorbs
    // everything and keeps 10, yet -10 is still returned. At health 0 nothing is touched, not even
    // the shield.
    const std::vector<Row> rows = {
        {"poison", true, 50, 5, 40, 5, -10},
        {"burn", false, 50, 5, 45, 0, -10},
        {"burn fully absorbed", false, 50, 20, 50, 10, -10},
        {"a state without health is left alone", false, 0, 5, 0, 5, 0},
    };
    for (const auto& row : rows)
    {
        // Every row uses the burn template, the poison row too: the bypass argument alone decides
        // whether the shield is passed.
        ProcBoard b({ProcSetup("burn", PT::CCO_PT_DOT_BURN)});
        Actor& a = b.Add({{Stat::CCO_CS_SHIELD, row.shield}});
        ActorState& s = a.TempState();
        s.SetHealth(row.health);
        auto p = b.Proc(PT::CCO_PT_DOT_BURN, 1);
        // The amount is set by hand because OnAdd, which derives it from the template's
        // percentage, is not run here.
        p->Amount = 10;
        EXPECT_EQ(ProcProtoHelper::ApplyDOT(*p->Data(), s, *p, row.bypass), row.returned) << row.name;
        EXPECT_EQ(s.Health(), row.afterHealth) << row.name;
        EXPECT_EQ(s.Shield(), row.afterShield) << row.name;
        // Each random draw moves the session's seeded sequence on, so an unexpected draw in proc
        // handling would change every later roll of a fight. The draw checks in the other tests
        // guard the same rule.
        EXPECT_EQ(b.Draws(), 0u) << row.name;
    }
}

// The amount is worked out once, when the proc is added, and the later ticks use that stored
// number. A missing percentage, or one set on the module of the other kind, gives 0 and not an
// error.
TEST(ProcEffects, TheAmountIsFixedFromMaximumHealthWhenAdded)
{
    struct Row
    {
        const char* name;
        ProcSetup proc;
        int maxHealth;
        int amount;
    };
    // The amount is maximum health times percentage over 100 in integers: 250 * 10 / 100 = 25, and
    // 50 * 3 / 100 = 1.5 becomes 1. In the last row 65536 * 65536 is 2 to the power 32, which
    // wraps to 0 in 32 bits before the division.
    const std::vector<Row> rows = {
        {"poison 10 percent of 250", ProcSetup("p", PT::CCO_PT_DOT_POISON).WithDotPct(10), 250, 25},
        {"3 percent of 50 truncates", ProcSetup("b", PT::CCO_PT_DOT_BURN).WithDotPct(3), 50, 1},
        {"heal over time", ProcSetup("h", PT::CCO_PT_HOT).WithHotPct(20), 250, 50},
        {"a heal template without its module", ProcSetup("h", PT::CCO_PT_HOT).WithDotPct(20), 250, 0},
        {"a damage template without a percentage", ProcSetup("b", PT::CCO_PT_DOT_BURN), 250, 0},
        {"the product wraps instead of overflowing", ProcSetup("b", PT::CCO_PT_DOT_BURN).WithDotPct(65536), 65536, 0},
    };
    for (const auto& row : rows)
    {
        ProcBoard b({row.proc});
        Actor& a = b.Add({{Stat::CCO_CS_MAX_HP, row.maxHealth}});
        auto p = b.Proc(row.proc.Proto.Type, 2);
        a.AddProc(a, p);
        // OnAdd is called directly because the proc is not placed through a result here. The tick
        // tests that place it with Result::AddProc and Settle get their amount without this call.
        ProcProtoHelper::OnAdd(*p->Data(), a, a, *p);
        EXPECT_EQ(p->Amount, row.amount) << row.name;
        EXPECT_EQ(b.Draws(), 0u) << row.name;
    }
}

// The modifier counts on top of the actor's own stat and leaves no trace after removal: 5 + 15 =
// 20 while held, then 5 again.
TEST(ProcEffects, ModifiersHoldWhileTheProcIsHeld)
{
    ProcBoard b({ProcSetup("atkup", PT::CCO_PT_OFFENSE_UP).WithModifier(Stat::CCO_CS_CRIT_CHANCE_PCT, 15)});
    Actor& a = b.Add({{Stat::CCO_CS_CRIT_CHANCE_PCT, 5}});
    Actor& target = b.Add({{Stat::CCO_CS_CRIT_CHANCE_PCT, 5}}, Team::CCO_T_TEAMA, {1, 0});
    auto r = std::make_shared<Result>(a.Id(), target.Id(), Gmt::CCOTaskType::CCO_TASK_ABILITY_01, 1, 1, 0,
                                      std::vector<int>{0});
    const auto p = b.Proc(PT::CCO_PT_OFFENSE_UP, 2);
    // The proc only rides on the result here. It reaches the target's main state when Settle
    // applies that result, so the stat is read after Settle.
    r->AddProc(a, target, p);
    b.Runner().AddResult(r, false);
    b.Settle();
    EXPECT_EQ(target.Get(Stat::CCO_CS_CRIT_CHANCE_PCT, false, -1), 20);
    // The template is not on-use, so a single removal takes the proc off although it has two turns
    // left.
    target.RemoveProc(p);
    EXPECT_EQ(target.Get(Stat::CCO_CS_CRIT_CHANCE_PCT, false, -1), 5);
    EXPECT_FALSE(target.HasProc(PT::CCO_PT_OFFENSE_UP));
    EXPECT_EQ(b.Draws(), 0u);
}

// ---- placing and removing through the facade

TEST(ProcStorage, ASecondProcOfTheSameNameRefreshesUnlessItStacks)
{
    struct Row
    {
        const char* name;
        bool stacking;
        int second;
        ProcAddStatus status;
        std::size_t held;
        int firstTurns;
    };
    // The held proc has 3 turns, and a newcomer that does not stack can only lengthen it: 2 or 3
    // changes nothing, 4 raises it to 4. A stacking proc leaves the first one's turns alone and
    // makes a second entry.
    const std::vector<Row> rows = {
        {"shorter: skipped, the held proc keeps 3", false, 2, ProcAddStatus::skipped, 1, 3},
        {"equal: skipped", false, 3, ProcAddStatus::skipped, 1, 3},
        {"longer: updated to 4", false, 4, ProcAddStatus::updated, 1, 4},
        {"stacking: added beside it", true, 2, ProcAddStatus::added, 2, 3},
    };
    for (const auto& row : rows)
    {
        ProcBoard b({ProcSetup("burn", PT::CCO_PT_DOT_BURN).WithStacking(row.stacking)});
        // The giver is another actor than the holder. With the template's end-of-turn expiry, a
        // self-given proc would start with 4 turns instead of 3 and shift every row.
        Actor& src = b.Add({});
        Actor& a = b.Add({}, Team::CCO_T_ENEMIES_OR_TEAMB);
        const auto first = b.Proc(PT::CCO_PT_DOT_BURN, 3);
        EXPECT_EQ(a.AddProc(src, first), ProcAddStatus::added) << row.name;
        // Clears the event of the first add, so the counts below see the second one only.
        b.Take<Event>(EventKind::Proc);
        EXPECT_EQ(a.AddProc(src, b.Proc(PT::CCO_PT_DOT_BURN, row.second)), row.status) << row.name;
        EXPECT_EQ(a.MainState().Procs().size(), row.held) << row.name;
        EXPECT_EQ(first->TurnsLeft(), row.firstTurns) << row.name;
        EXPECT_EQ(b.Draws(), 0u) << row.name;
        if (row.status == ProcAddStatus::added)
        {
            EXPECT_EQ(b.Take<EventProc>(EventKind::Proc).size(), 1u) << row.name;
            continue;
        }
        // Take removes events of every kind, so each row can look at the queue just once, for the
        // kind it expects. A skipped proc sends an update too, not only one that lengthens the
        // held proc.
        const auto updates = b.Take<EventProcUpdate>(EventKind::ProcUpdate);
        ASSERT_EQ(updates.size(), 1u) << row.name;
        EXPECT_EQ(updates[0]->Proc, first) << row.name << ": the stored proc is reported";
        // Delta stays 0 even in the row where the turns go from 3 to 4; a refresh is not reported
        // as a duration change.
        EXPECT_EQ(updates[0]->Delta, 0) << row.name;
    }
}

// The extra turn needs both conditions, giver equal to holder and an end-of-turn expiry. Without
// it, a one-turn buff cast on oneself would be gone at the end of the same turn.
TEST(ProcStorage, AnEndOfTurnProcAnActorGivesItselfGetsOneMoreTurn)
{
    struct Row
    {
        const char* name;
        bool self;
        Expiration expiration;
        int turns;
    };
    const std::vector<Row> rows = {
        {"self, end of turn", true, Expiration::CCO_PE_END_OF_TURN, 2},
        {"from another actor", false, Expiration::CCO_PE_END_OF_TURN, 1},
        {"self, start of turn", true, Expiration::CCO_PE_START_OF_TURN, 1},
    };
    for (const auto& row : rows)
    {
        ProcBoard b({ProcSetup("atkup", PT::CCO_PT_OFFENSE_UP, row.expiration)});
        Actor& other = b.Add({});
        Actor& a = b.Add({}, Team::CCO_T_TEAMA, {1, 0});
        const auto p = b.Proc(PT::CCO_PT_OFFENSE_UP, 1);
        a.AddProc(row.self ? a : other, p);
        EXPECT_EQ(p->TurnsLeft(), row.turns) << row.name;
    }
    // The one-turn self buff survives the end of the turn it was cast in.
    ProcBoard b({ProcSetup("atkup", PT::CCO_PT_OFFENSE_UP)});
    Actor& a = b.Add({});
    const auto p = b.Proc(PT::CCO_PT_OFFENSE_UP, 1);
    a.AddProc(a, p);
    // The buff starts with 1 + 1 = 2 turns. This trigger brings it to 1, and the next one spends
    // it.
    ProcProtoHelper::OnTrigger(a, Expiration::CCO_PE_END_OF_TURN, nullptr);
    b.Settle();
    EXPECT_TRUE(a.HasProc(PT::CCO_PT_OFFENSE_UP));
    ProcProtoHelper::OnTrigger(a, Expiration::CCO_PE_END_OF_TURN, nullptr);
    // Expiry only attaches the removal to a result, so the main state still holds the proc until
    // that result is applied here.
    b.Settle();
    EXPECT_FALSE(a.HasProc(PT::CCO_PT_OFFENSE_UP));
    EXPECT_EQ(b.Draws(), 0u);
}

// For an on-use proc the turn count is a number of uses. RemoveProc on the actor takes one use at
// a time, 3 to 2 to 1, and the proc leaves the list only with the last.
TEST(ProcStorage, AnOnUseProcLosesOneUsePerRemovalInTheMainView)
{
    ProcBoard b({ProcSetup("shieldup", PT::CCO_PT_DEFENSE_UP).WithOnUse()});
    Actor& a = b.Add({});
    const auto p = b.Proc(PT::CCO_PT_DEFENSE_UP, 3);
    a.AddProc(b.Add({}, Team::CCO_T_TEAMA, {1, 0}), p);
    b.Take<Event>(EventKind::Proc);
    for (const int left : {2, 1})
    {
        a.RemoveProc(p);
        EXPECT_TRUE(a.HasProc(PT::CCO_PT_DEFENSE_UP)) << left << " left";
        EXPECT_EQ(p->TurnsLeft(), left);
        EXPECT_FALSE(p->Removed());
        EXPECT_EQ(b.Take<EventProc>(EventKind::Proc).size(), 1u) << "reported also when it stays";
    }
    // The third call takes the last use, and only now is the proc marked as removed and gone from
    // the actor's list.
    a.RemoveProc(p);
    EXPECT_FALSE(a.HasProc(PT::CCO_PT_DEFENSE_UP));
    EXPECT_TRUE(p->Removed());
    EXPECT_EQ(a.EnumProc(0), nullptr);
    EXPECT_EQ(b.Draws(), 0u);
}

// A proc keeps two counts, TurnsLeft for the main state and TempNumTurns for the predicted one. A
// prediction must not write to the first, or throwing the temp state away would not undo it.
TEST(ProcStorage, DurationChangesCountInTheirOwnView)
{
    ProcBoard b({ProcSetup("atkup", PT::CCO_PT_OFFENSE_UP)});
    Actor& a = b.Add({});
    const auto p = b.Proc(PT::CCO_PT_OFFENSE_UP, 3);
    a.AddProc(b.Add({}, Team::CCO_T_TEAMA, {1, 0}), p);
    a.ModifyProcDuration(p, -1);
    EXPECT_EQ(p->TurnsLeft(), 2);
    const auto updates = b.Take<EventProcUpdate>(EventKind::ProcUpdate);
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0]->Delta, -1);
    // The temp state is fetched after the main change, so its count starts from 2 and not from the
    // original 3. Lowering it to 1 then leaves the main count at 2.
    ActorState& temp = a.TempState();
    EXPECT_EQ(p->TempNumTurns, 2) << "a new temp state mirrors the turns left";
    temp.ModifyProcDuration(p, -1);
    EXPECT_EQ(p->TempNumTurns, 1);
    EXPECT_EQ(p->TurnsLeft(), 2) << "the temp view counts only its own";
    EXPECT_EQ(b.Draws(), 0u);
}

// ---- swap block and disable

TEST(ProcTick, DisableAndSwapBlockMarkWhenTheTriggerFiresAndClearWhenRemoved)
{
    for (const PT type : {PT::CCO_PT_DISABLE, PT::CCO_PT_SWAP_BLOCK})
    {
        ProcBoard b({ProcSetup("mark", type, kTrigger)});
        Actor& src = b.Add({});
        Actor& a = b.Add({}, Team::CCO_T_ENEMIES_OR_TEAMB);
        const auto p = b.Proc(type, 3);
        a.AddProc(src, p);
        // A reference, so each check below reads the actor's flag as it is at that moment; a copy
        // would stay false throughout.
        const bool& mark = type == PT::CCO_PT_DISABLE ? a.AreAbilitiesDisabled : a.IsSwapBlocked;
        EXPECT_FALSE(mark) << "not before the first trigger";
        ProcProtoHelper::OnTrigger(a, Expiration::CCO_PE_END_OF_TURN, nullptr);
        EXPECT_FALSE(mark) << "another trigger";
        ProcProtoHelper::OnTrigger(a, kTrigger, nullptr);
        EXPECT_TRUE(mark);
        // The trigger has used one of the three turns, so the proc is still held after its results
        // are applied.
        b.Settle();
        EXPECT_TRUE(a.HasProc(type));
        // The flag is cleared by the removal itself, with turns still left, and needs no further
        // trigger.
        a.RemoveProc(p);
        EXPECT_FALSE(mark);
        EXPECT_FALSE(a.HasProc(type));
        EXPECT_EQ(b.Draws(), 0u);
    }
}

// ---- the tick

TEST(ProcTick, DamageOverTimeBecomesOneResultAndTheProcCountsDown)
{
    struct Row
    {
        const char* name;
        PT type;
        int shield;
        int damage;
    };
    // Each tick is worth 10 percent of 100, that is 10. The shield of 5 takes half of the burn,
    // while poison lands in full.
    const std::vector<Row> rows = {
        {"burn on a shield of 5: only what passes is damage", PT::CCO_PT_DOT_BURN, 5, 5},
        {"poison ignores the shield", PT::CCO_PT_DOT_POISON, 5, 10},
    };
    for (const auto& row : rows)
    {
        ProcBoard b({ProcSetup("dot", row.type, kTrigger).WithDotPct(10)});
        Actor& src = b.Add({});
        Actor& a = b.Add({{Stat::CCO_CS_SHIELD, row.shield}}, Team::CCO_T_ENEMIES_OR_TEAMB);
        const auto p = b.Proc(row.type, 2);
        auto add = std::make_shared<Result>(src.Id(), a.Id(), Gmt::CCOTaskType::CCO_TASK_ABILITY_01, 1, 1, 0,
                                            std::vector<int>{0});
        // Placing the proc through a result makes Settle run the add effect, which fixes the
        // amount at 10 before the first tick.
        add->AddProc(src, a, p);
        b.Runner().AddResult(add, false);
        b.Settle();
        Drain(b);
        ASSERT_EQ(p->Amount, 10) << row.name;

        // Counted only from here, so the check covers the tick and not the set-up.
        const auto draws = b.Draws();
        ProcProtoHelper::OnTrigger(a, kTrigger, nullptr);
        EXPECT_EQ(b.Draws(), draws) << row.name;
        const Shown shown = Drain(b);
        ASSERT_EQ(shown.results.size(), 1u) << row.name << ": the count-down needs no result of its own";
        const auto& r = shown.results[0];
        EXPECT_EQ(r->Damage(), row.damage) << row.name;
        EXPECT_EQ(r->Outcome, std::vector<Outcome>{Outcome::CCO_O_HIT}) << row.name;
        EXPECT_EQ(r->Ability(), Gmt::CCOTaskType::CCO_TASK_UNDEFINED) << row.name;
        EXPECT_EQ(p->TurnsLeft(), 1) << row.name;
        // The pending result already shows in the temp state. The main health follows only when
        // Settle applies the result, which is why a.Health() is read further down.
        EXPECT_EQ(a.TempState().Health(), 100 - row.damage) << row.name << ": predicted";
        EXPECT_EQ(a.TempState().Shield(), row.shield) << row.name << ": the work copy's shield is not kept";
        b.Settle();
        const Shown advanced = Drain(b);
        // Applying the result queues the health-over-time event. Its change is signed, negative
        // for damage, and it carries the health from before the tick.
        ASSERT_EQ(advanced.healthOverTime.size(), 1u) << row.name;
        EXPECT_EQ(advanced.healthOverTime[0]->Change, -row.damage) << row.name;
        EXPECT_EQ(advanced.healthOverTime[0]->OldHealth, 100) << row.name;
        EXPECT_EQ(a.Health(), 100 - row.damage) << row.name;

        // The last turn: the damage result, then the expiry on a result of its own.
        ProcProtoHelper::OnTrigger(a, kTrigger, nullptr);
        const Shown last = Drain(b);
        // The tick result comes first and the removal second. In the first round one result was
        // enough, because lowering the count without expiring needs none.
        ASSERT_EQ(last.results.size(), 2u) << row.name;
        ASSERT_NE(last.results[1]->ProcRemove(), nullptr) << row.name;
        EXPECT_EQ(*last.results[1]->ProcRemove(), std::vector<std::shared_ptr<ProcInstance>>{p}) << row.name;
        EXPECT_TRUE(p->Expired()) << row.name;
        b.Settle();
        EXPECT_FALSE(a.HasProc(row.type)) << row.name;
        // The second burn meets the full shield of 5 again, since ticks do not wear it down.
        // Health therefore ends at 100 - 2 * 5 = 90 for burn and 100 - 2 * 10 = 80 for poison.
        EXPECT_EQ(a.Health(), 100 - 2 * row.damage) << row.name;
    }
}

// The tick's work copy is kept from one tick to the next: ticks on actors of other figures in turn each count
// from their own health, shield and maximum, as a tick on a new board would.
TEST(ProcTick, TicksOnOtherActorsInTurnEachCountFromTheirOwnState)
{
    struct Setup
    {
        const char* name;
        PT type;
        int maxHealth;
        int shield;
        int damage; // of each tick: 10 percent of the maximum, less what the shield takes
    };
    // The figures differ in maximum, shield and kind, so a value left over from the previous
    // actor's tick would show: 10 - 5 = 5, then 20 with the shield of 50 ignored, then 6.
    const Setup setups[] = {
        {"burn on a shield of 5", PT::CCO_PT_DOT_BURN, 100, 5, 5},
        {"poison on a larger actor", PT::CCO_PT_DOT_POISON, 200, 50, 20},
        {"burn without a shield", PT::CCO_PT_DOT_BURN, 60, 0, 6},
    };
    const auto addWithProc = [](ProcBoard& b, const Setup& s)
    {
        Actor& a =
            b.Add({{Stat::CCO_CS_MAX_HP, s.maxHealth}, {Stat::CCO_CS_SHIELD, s.shield}}, Team::CCO_T_ENEMIES_OR_TEAMB);
        auto add = std::make_shared<Result>(a.Id(), a.Id(), Gmt::CCOTaskType::CCO_TASK_ABILITY_01, 1, 1, 0,
                                            std::vector<int>{0});
        // Four turns outlast the three rounds, so no proc expires during the test. The actor gives
        // the proc to itself, but the expiry is at the start of the turn, so no extra turn is
        // added.
        add->AddProc(a, a, b.Proc(s.type, 4));
        b.Runner().AddResult(add, false);
        b.Settle();
        return &a;
    };
    // Returns the damage of the first result shown, or -1 when the tick showed none, so a missing
    // tick cannot be mistaken for one of 0 damage. The result is applied before returning, so the
    // next round starts from the new health.
    const auto tick = [](ProcBoard& b, Actor& a)
    {
        (void)Drain(b);
        ProcProtoHelper::OnTrigger(a, kTrigger, nullptr);
        const Shown shown = Drain(b);
        b.Settle();
        return shown.results.empty() ? -1 : shown.results[0]->Damage();
    };
    const std::vector<ProcSetup> procs = {ProcSetup("burn", PT::CCO_PT_DOT_BURN, kTrigger).WithDotPct(10),
                                          ProcSetup("poison", PT::CCO_PT_DOT_POISON, kTrigger).WithDotPct(10)};
    ProcBoard shared(procs);
    std::vector<Actor*> actors;
    for (const Setup& s : setups)
        actors.push_back(addWithProc(shared, s));
    // The actors are the inner loop, so each tick follows one on a different actor.
    for (int round = 1; round <= 3; ++round)
        for (std::size_t i = 0; i < actors.size(); ++i)
        {
            const Setup& s = setups[i];
            EXPECT_EQ(tick(shared, *actors[i]), s.damage) << s.name << ", round " << round;
            EXPECT_EQ(actors[i]->Health(), s.maxHealth - round * s.damage) << s.name << ", round " << round;
            EXPECT_EQ(actors[i]->Shield(), s.shield) << s.name << ": the work copy's shield is not kept";

            ProcBoard alone(procs);
            Actor& fresh = *addWithProc(alone, s);
            // Puts the new actor where the shared one stood before this tick. In round 2 the first
            // actor has 90 left, so the new one starts at 95. The proc's amount depends on the
            // maximum, so this does not change it.
            fresh.SetHealth(actors[i]->Health() + s.damage);
            EXPECT_EQ(tick(alone, fresh), s.damage) << s.name << " on a new board";
        }
}

// The result and the later event differ here: the result's damage is the real health difference, 0
// at full health, while the event reports the proc's full amount of 10.
TEST(ProcTick, AHealAtFullHealthIsStillShownWithoutADamageResult)
{
    ProcBoard b({ProcSetup("hot", PT::CCO_PT_HOT, kTrigger)});
    Actor& a = b.Add({});
    const auto p = b.Proc(PT::CCO_PT_HOT, 3);
    a.AddProc(b.Add({}, Team::CCO_T_TEAMA, {1, 0}), p);
    // Set after the proc is added because this template has no percentage to derive an amount
    // from.
    p->Amount = 10;
    Drain(b);
    ProcProtoHelper::OnTrigger(a, kTrigger, nullptr);
    const Shown shown = Drain(b);
    ASSERT_EQ(shown.results.size(), 1u);
    EXPECT_EQ(shown.results[0]->Damage(), 0);
    // Although it changes no health, the result is pending like any other and must be advanced
    // before its event appears.
    EXPECT_EQ(b.Runner().ResultCount(), 1);
    b.Settle();
    const Shown advanced = Drain(b);
    ASSERT_EQ(advanced.healthOverTime.size(), 1u);
    EXPECT_EQ(advanced.healthOverTime[0]->Change, 10);
    EXPECT_EQ(advanced.healthOverTime[0]->OldHealth, 100);
    EXPECT_EQ(p->TurnsLeft(), 2);
    EXPECT_EQ(b.Draws(), 0u);
}

// Damage is old health minus new health, so a heal comes out negative: 95 + 10 is capped at 100,
// and 95 - 100 = -5.
TEST(ProcTick, AHealBelowTheMaximumIsNegativeDamage)
{
    ProcBoard b({ProcSetup("hot", PT::CCO_PT_HOT, kTrigger)});
    Actor& a = b.Add({});
    a.SetHealth(95);
    const auto p = b.Proc(PT::CCO_PT_HOT, 3);
    a.AddProc(b.Add({}, Team::CCO_T_TEAMA, {1, 0}), p);
    p->Amount = 10;
    Drain(b);
    ProcProtoHelper::OnTrigger(a, kTrigger, nullptr);
    const Shown shown = Drain(b);
    ASSERT_EQ(shown.results.size(), 1u);
    EXPECT_EQ(shown.results[0]->Damage(), -5) << "capped at the maximum";
    b.Settle();
    EXPECT_EQ(a.Health(), 100);
    EXPECT_EQ(b.Draws(), 0u);
}

// A death ends the tick before the count-down, so even a proc on its last turn neither expires nor
// puts a removal on the result.
TEST(ProcTick, ABurnThatKillsRecordsTheKillAndStopsBeforeExpiring)
{
    ProcBoard b({ProcSetup("burn", PT::CCO_PT_DOT_BURN, kTrigger)});
    Actor& src = b.Add({});
    Actor& a = b.Add({}, Team::CCO_T_ENEMIES_OR_TEAMB);
    a.SetHealth(10);
    const auto p = b.Proc(PT::CCO_PT_DOT_BURN, 1);
    a.AddProc(src, p);
    // More than the 10 health left, so the result tells the full tick from the health that was
    // there to lose: it reports 25, not 10.
    p->Amount = 25;
    Drain(b);
    ProcProtoHelper::OnTrigger(a, kTrigger, nullptr);
    const Shown shown = Drain(b);
    ASSERT_EQ(shown.results.size(), 1u);
    const auto& r = shown.results[0];
    EXPECT_EQ(r->Outcome, std::vector<Outcome>{Outcome::CCO_O_KILLED});
    EXPECT_EQ(r->Damage(), 25) << "the work copy's health difference: 10 down to -15";
    EXPECT_EQ(r->ProcRemove(), nullptr);
    EXPECT_EQ(p->TurnsLeft(), 1) << "no count-down after the kill";
    EXPECT_FALSE(p->Expired());
    EXPECT_TRUE(a.IsDead()) << "predicted";
    // A dead actor's procs no longer tick.
    ProcProtoHelper::OnTrigger(a, kTrigger, nullptr);
    EXPECT_TRUE(Drain(b).results.empty());
    EXPECT_EQ(b.Draws(), 0u);
}

// When the caller hands in a result, expired procs are attached to it and no result is queued.
// Only the proc whose expiration matches the trigger is taken, though the other one has fewer
// turns.
TEST(ProcTick, AGivenResultCarriesTheExpiries)
{
    ProcBoard b({ProcSetup("dodge", PT::CCO_PT_DODGE_ONCE, Expiration::CCO_PE_ON_EVADE).WithOnUse(),
                 ProcSetup("atkup", PT::CCO_PT_OFFENSE_UP)});
    Actor& src = b.Add({});
    Actor& a = b.Add({}, Team::CCO_T_ENEMIES_OR_TEAMB);
    const auto dodge = b.Proc(PT::CCO_PT_DODGE_ONCE, 2);
    const auto other = b.Proc(PT::CCO_PT_OFFENSE_UP, 1);
    a.AddProc(src, dodge);
    a.AddProc(src, other);
    Drain(b);
    // A local result that never goes through AddResult, which is why the runner's count stays 0
    // below.
    Result attack(src.Id(), a.Id(), Gmt::CCOTaskType::CCO_TASK_ATTACK, 0, 0, 0, {0});
    attack.Outcome = {Outcome::CCO_O_DODGED};
    ProcProtoHelper::OnTrigger(a, Expiration::CCO_PE_ON_EVADE, &attack);
    EXPECT_TRUE(Drain(b).results.empty()) << "no result of its own";
    EXPECT_EQ(b.Runner().ResultCount(), 0);
    ASSERT_NE(attack.ProcRemove(), nullptr);
    EXPECT_EQ(*attack.ProcRemove(), std::vector<std::shared_ptr<ProcInstance>>{dodge})
        << "the other trigger's proc stays";
    // The removal outcome is appended behind the existing one; the dodge itself must stay
    // readable.
    EXPECT_EQ(attack.Outcome, (std::vector<Outcome>{Outcome::CCO_O_DODGED, Outcome::CCO_O_PROC_REMOVE}));
    EXPECT_EQ(dodge->TurnsLeft(), 2) << "an on-use proc's use is taken when the removal is advanced";
    EXPECT_EQ(b.Draws(), 0u);
}

// Three pending results tell the choice apart: the one added last is aimed at the other actor, and
// of the two aimed at the holder the newer wins.
TEST(ProcTick, WithoutAResultTheNewestPendingOneAimedAtTheActorCarriesTheExpiries)
{
    ProcBoard b({ProcSetup("atkup", PT::CCO_PT_OFFENSE_UP, kTrigger)});
    Actor& src = b.Add({});
    Actor& a = b.Add({}, Team::CCO_T_ENEMIES_OR_TEAMB);
    const auto p = b.Proc(PT::CCO_PT_OFFENSE_UP, 1);
    a.AddProc(src, p);
    Drain(b);
    auto older =
        std::make_shared<Result>(src.Id(), a.Id(), Gmt::CCOTaskType::CCO_TASK_ATTACK, 0, 0, 0, std::vector<int>{0});
    auto newer =
        std::make_shared<Result>(src.Id(), a.Id(), Gmt::CCOTaskType::CCO_TASK_ATTACK, 0, 0, 0, std::vector<int>{0});
    auto elsewhere =
        std::make_shared<Result>(a.Id(), src.Id(), Gmt::CCOTaskType::CCO_TASK_ATTACK, 0, 0, 0, std::vector<int>{0});
    // The order of these calls sets the age of the results, so swapping the first two would turn
    // the expectations below around.
    b.Runner().AddResult(older, false);
    b.Runner().AddResult(newer, false);
    b.Runner().AddResult(elsewhere, false);
    ProcProtoHelper::OnTrigger(a, kTrigger, nullptr);
    EXPECT_EQ(b.Runner().ResultCount(), 3) << "no result of its own";
    EXPECT_EQ(older->ProcRemove(), nullptr);
    ASSERT_NE(newer->ProcRemove(), nullptr);
    EXPECT_EQ(*newer->ProcRemove(), std::vector<std::shared_ptr<ProcInstance>>{p});
    // The temp view has already lost the proc, while the main state keeps it until Settle applies
    // the result.
    EXPECT_FALSE(a.TempState().HasProc(PT::CCO_PT_OFFENSE_UP)) << "a pending result removes at once in its view";
    b.Settle();
    EXPECT_FALSE(a.HasProc(PT::CCO_PT_OFFENSE_UP));
    EXPECT_EQ(b.Draws(), 0u);
}

// Two separate reasons to do nothing: the burn waits for another trigger, and the heal matches the
// trigger but has no turns left.
TEST(ProcTick, ProcsOfOtherTriggersAndSpentProcsAreLeftAlone)
{
    ProcBoard b({ProcSetup("burn", PT::CCO_PT_DOT_BURN, Expiration::CCO_PE_END_OF_TURN),
                 ProcSetup("hot", PT::CCO_PT_HOT, kTrigger)});
    Actor& src = b.Add({});
    Actor& a = b.Add({}, Team::CCO_T_ENEMIES_OR_TEAMB);
    // Half health leaves room both ways, so a wrong heal would show as well as wrong damage.
    a.SetHealth(50);
    const auto burn = b.Proc(PT::CCO_PT_DOT_BURN, 2);
    const auto spent = b.Proc(PT::CCO_PT_HOT, 0);
    a.AddProc(src, burn);
    a.AddProc(src, spent);
    burn->Amount = 10;
    spent->Amount = 10;
    Drain(b);
    const auto draws = b.Draws();
    ProcProtoHelper::OnTrigger(a, kTrigger, nullptr);
    EXPECT_EQ(b.Draws(), draws);
    // The health check below could not catch both procs ticking at once, as -10 and +10 would
    // cancel out to 50; the empty result list does.
    EXPECT_TRUE(Drain(b).results.empty());
    EXPECT_EQ(burn->TurnsLeft(), 2);
    EXPECT_EQ(spent->TurnsLeft(), 0);
    EXPECT_EQ(a.TempState().Health(), 50);
}

// Without a template there is no expiration to compare with the trigger, so the proc goes at
// whichever trigger comes first. Zero and negative turns do not make it count as spent and left
// alone, as they would with a template.
TEST(ProcTick, AProcWithoutATemplateIsRemovedAtTheFirstTriggerWhateverItsTurnsLeft)
{
    for (const int turns : {2, 0, -3})
    {
        ProcBoard b({ProcSetup("hot", PT::CCO_PT_HOT, kTrigger)});
        Actor& src = b.Add({});
        Actor& a = b.Add({}, Team::CCO_T_ENEMIES_OR_TEAMB);
        // The null template is the point of the test; the heal template on the board has no link
        // to this proc.
        const auto bare = std::make_shared<ProcInstance>(nullptr, 1, turns);
        a.AddProc(src, bare);
        ASSERT_EQ(a.MainState().Procs().size(), 1u) << turns;
        Drain(b);
        ProcProtoHelper::OnTrigger(a, kTrigger, nullptr);
        const auto shown = Drain(b);
        ASSERT_EQ(shown.results.size(), 1u) << turns;
        const auto* removed = shown.results[0]->ProcRemove();
        ASSERT_NE(removed, nullptr) << turns;
        EXPECT_EQ(removed->size(), 1u) << turns;
        EXPECT_EQ(removed->front(), bare) << turns;
    }
}

// The first fight with a one-turn burn added by the player's tap: the proc rides the whole turn loop in both
// modes, ticking at the enemy's turn end and expiring there.
TEST(ProcsInAFight, ABurnFromTheTapTicksAndExpiresThroughTheTurnLoop)
{
    auto loaded = FightDriver::LoadFixture("first-fight", RUVADI_COMBAT_FIXTURE_DIR);
    ASSERT_TRUE(loaded.HasValue());
    FightFixture f = std::move(*loaded);
    // The action added below names the proc only by type, so its template has to be in the
    // record's database for the fight to find it.
    f.Record.ProcDatabase.push_back(ProcSetup("burn", PT::CCO_PT_DOT_BURN, Expiration::CCO_PE_END_OF_TURN)
                                        .WithDotPct(10)
                                        .WithCategory(Gmt::CCOProcCategory::CCO_PC_NEGATIVE)
                                        .Proto);
    auto& character = f.Record.TeamA[0].Rows[0].Actor[0].CharacterData[0].CharacterGmt.Mutable();
    auto& task = character.Version[0].MutableCharVersion().MutableNpc().TapAttack.Mutable().MutableActionTask();
    // The existing action serves as the model for the new one, so the test stops here if the
    // fixture's tap attack no longer has exactly one.
    ASSERT_EQ(task.Actions.size(), 1u);
    // Copying the action keeps its other settings; only the proc part is set on top, with a select
    // chance of 100 so that the burn does not hang on a roll.
    Gmt::Action burn = task.Actions[0];
    Gmt::ActionProcAdd add;
    Gmt::ActionProcAdd::Types::Entry entry;
    entry.Type = PT::CCO_PT_DOT_BURN;
    entry.SelectPct = LevelValue(100);
    entry.UseCount = LevelValue(1);
    add.Entry.push_back(entry);
    add.ApplyCount = LevelValue(1);
    burn.SetProcAdd(add);
    task.Actions.push_back(burn);
    // Checks the edited record before any fight runs, so a mistake in the edit fails here and not
    // as a puzzling outcome later.
    ASSERT_TRUE(RecordCheck::Check(f.Record, f.Constants).HasValue());

    for (const FightMode mode : {FightMode::Test, FightMode::Driver})
    {
        const FightOutcome outcome = FightDriver::Run(f, std::nullopt, mode, true);
        EXPECT_EQ(outcome.Winner, Team::CCO_T_TEAMA);
        // The counts come from matching text in the trace lines, so a change in the trace format
        // breaks them even when the fight is right. Each comparison adds 0 or 1.
        int procsOn = 0;
        int procsOff = 0;
        int burns = 0;
        for (const auto& line : outcome.Trace)
        {
            procsOn += line.find("proc(") != std::string::npos && line.find(" + ") != std::string::npos;
            procsOff += line.find("proc(") != std::string::npos && line.find(" - ") != std::string::npos;
            burns += line.find("hot(") != std::string::npos;
        }
        // Only presence is checked, since how often the burn lands depends on how the fight goes
        // in each mode.
        EXPECT_GT(procsOn, 0) << "the burn is placed";
        EXPECT_GT(burns, 0) << "and ticks at the enemy's turn end";
        EXPECT_GT(procsOff, 0) << "and is taken off when spent";
        // The same fight again gives the same trace.
        EXPECT_EQ(FightDriver::Run(f, std::nullopt, mode, true).Hash, outcome.Hash);
    }
}

} // namespace
