// Status effects: landing (conditions, the stun's chance, the fraction stored by weaken, enhance and megaboost),
// replacing, counting down by turns and by action points with the events where they belong, the lost action
// point, references the fight record cannot answer, effects stored without a count, and whole turns that a stun
// plays out inside one call of the session loop.

#include "combat/core/Actions/ActionAttackHelper.h"
#include "combat/core/Actions/ActionContent.h"
#include "combat/core/Actions/ActionHelper.h"
#include "combat/core/Actor.h"
#include "combat/core/CombatRNG.h"
#include "combat/core/CoreEvents.h"
#include "combat/core/FightDriver.h"
#include "combat/core/Result.h"
#include "combat/core/Session.h"
#include "combat/core/StatusEffects/StatusEffectFamily.h"
#include "combat/core/StatusEffects/StatusEffectHelper.h"
#include "combat/core/TaskPerformer.h"
#include "combat/core/tests/CombatFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{

using namespace Ruvadi::Combat::Core;
using namespace Ruvadi::Combat::Core::Testing;
using Team = Gmt::CombatTeam;
using Case = Gmt::CombatCoreStatusEffect::StatusEffectTypeOneofCase;
using Mode = Gmt::TurnOrActionPoint;
using O = Gmt::CCOOutcome;
using Stunned = Gmt::CombatCoreStatusEffectStunned;
using Bound = Gmt::CombatCoreStatusEffectBound;
using Weakened = Gmt::CombatCoreStatusEffectWeakened;
using Enhanced = Gmt::CombatCoreStatusEffectEnhanced;
using MegaBoosted = Gmt::CombatCoreStatusEffectMegaBoosted;
using Protected = Gmt::CombatCoreStatusEffectProtected;
using Dodging = Gmt::CombatCoreStatusEffectDodging;
using Blocking = Gmt::CombatCoreStatusEffectBlocking;

// Works for any effect type with these two fields; fields specific to one kind keep their defaults
// until the caller sets them.
template <typename Effect> Effect Make(int turnCount, Mode mode = Mode::Turns)
{
    Effect e;
    e.TurnCount = turnCount;
    e.StatusEffectUpdateMode = mode;
    return e;
}

// The percentage is on a scale of 0 to 100, compared with a draw over 0 to 99, so 100 always lands
// and 0 never does.
Stunned Stun(int turnCount, float percent, Mode mode = Mode::Turns)
{
    auto e = Make<Stunned>(turnCount, mode);
    e.StunPercent = percent;
    return e;
}

// For each value 0..99 a seed whose first draw over 0..99 is that value.
std::array<std::uint32_t, 100> SeedsForFirstDraw()
{
    // Searching for seeds lets a test choose the outcome of the first roll without replacing the
    // generator. The search ends when each of the 100 values has been met, and it keeps the lowest
    // seed for each, so the table is the same on every run.
    std::array<std::uint32_t, 100> seeds{};
    std::array<bool, 100> found{};
    int left = 100;
    for (std::uint32_t seed = 1; left > 0; ++seed)
    {
        // A fresh generator per seed is needed, because the first draw after seeding is what
        // counts.
        CombatRNG rng(seed);
        // The upper bound is exclusive; a draw of 100 would index past the arrays.
        const int draw = rng.Get(0, 100);
        if (!found[static_cast<std::size_t>(draw)])
        {
            found[static_cast<std::size_t>(draw)] = true;
            seeds[static_cast<std::size_t>(draw)] = seed;
            --left;
        }
    }
    return seeds;
}

// A hero of team A and a foe of team B on a bare runner, and the content of one action of the hero on the foe.
struct Pair
{
    // The initializers depend on the order of the members: fight is declared before hero and foe,
    // which are references to actors that fight.Add returns. The foe gets two characters, which is
    // why results on it list the indexes 0 and 1.
    explicit Pair(std::uint32_t seed = 25, Gmt::CombatConstantsProto constants = MakeConstants(),
                  const std::function<void(Gmt::CombatCoreDataProto&)>& edit = {})
        : fight(seed, std::move(constants), edit), hero(fight.Add({CharacterSetup{}.WithName("hero")})),
          foe(fight.Add({CharacterSetup{}.WithName("foe"), CharacterSetup{}.WithName("foe2")},
                        Team::CCO_T_ENEMIES_OR_TEAMB, {0, 0}))
    {
        // The content points into this object, at action and tags, so a test can edit p.action
        // after construction and the helpers see it. A copied Pair would still point into the
        // original.
        content.owner = &hero;
        content.primary = &foe;
        content.session = fight.Runner.get();
        // Level 4 and combo 2 are recognizable non-zero values; results of a trigger must carry
        // them, while the results of a countdown carry 0.
        content.char_level = 4;
        content.combo = 2;
        content.data = &action;
        content.taskType = Gmt::CCOTaskType::CCO_TASK_ATTACK;
        content.resultsTags = &tags;
        // The baselines are taken last, so draws and events caused by the setup itself do not
        // count as new.
        draws = Draws();
        events = Runner().EventCount();
    }
    SessionRunner& Runner() { return *fight.Runner; }
    int Draws() { return static_cast<int>(Runner().Rng().DrawCount()); }
    int NewDraws() { return Draws() - draws; }
    std::size_t NewEvents() { return Runner().EventCount() - events; }
    // The kinds of the events queued since the pair was made (taken off the queue).
    std::vector<EventKind> TakeKinds()
    {
        std::vector<EventKind> kinds;
        std::size_t skip = events;
        // The first queued events, as many as the baseline, belong to the setup and are dropped.
        // The else belongs to the inner if, so the kinds after them are kept, in queue order.
        while (auto e = Runner().GetNextEvent())
            if (skip > 0)
                --skip;
            else
                kinds.push_back(e->Kind());
        // The queue is empty now, so the baseline must go back to zero; otherwise a later call
        // would skip events that are new.
        events = 0;
        return kinds;
    }
    // Needs at least one result, since the index would otherwise be -1; the tests check
    // ResultCount first or have just triggered an effect that lands.
    std::shared_ptr<Result> Last() { return Runner().ParseResult(Runner().ResultCount() - 1); }

    Fight fight;
    Actor& hero;
    Actor& foe;
    Gmt::Action action;
    std::vector<Gmt::ActionResultsTag> tags = {Gmt::ActionResultsTag::CCO_RESULT_C};
    Ruvadi::Combat::Core::Actions::ActionContent content;
    // Collects the results of successive triggers on the same pair and is never reset, so size
    // checks hold for the first trigger.
    EventResult eventResult{Gmt::CCOTaskType::CCO_TASK_ATTACK};
    int draws = 0;
    std::size_t events = 0;
};

// The player and the first enemy of the first-fight fixture laid out in a session that does not run by itself.
struct Board
{
    // The edit runs on the loaded fixture before the session is laid out, which lets a test add
    // status records that the session then knows.
    explicit Board(const std::function<void(FightFixture&)>& edit = {})
    {
        FightFixture f = LoadCheckedFixture("first-fight");
        if (edit)
            edit(f);
        // The session must exist before the pointers below are taken, as player and enemy are
        // actors of that session.
        session = LayOut(f);
        player = session->PlayerActors().front();
        enemy = FirstEnemy(*session);
        // The content is built for the member action, so a test may fill in that action or point
        // content.data at another one.
        content = TapContent(player, session->Runner(), action);
    }
    // The damage of one tap of the player on the enemy, computed without adding the result.
    int TapDamage()
    {
        // The attack is calculated against a temporary state of the enemy, so repeated taps can be
        // compared without wearing down its health.
        auto results = Actions::ActionAttackHelper::PerformAttackCalculation(
            content, enemy->TempState(), 1, session->Runner().Rng(),
            Actions::ActionAttackHelper::CalculationType::Action);
        // No result at all reads as -1, which keeps it apart from a hit of 0 on a protected enemy.
        return results.empty() ? -1 : results.front()->Damage();
    }
    std::unique_ptr<Session> session;
    Actor* player = nullptr;
    Actor* enemy = nullptr;
    Gmt::Action action;
    Ruvadi::Combat::Core::Actions::ActionContent content;
};

// ---- Landing ----

TEST(StunStatusEffect, ThirtyPercentLandsOnDrawsBelowThirtyWithOneDrawAndAMissAddsNothing)
{
    const auto seeds = SeedsForFirstDraw();
    for (int draw = 0; draw < 100; ++draw)
    {
        // A new pair per draw starts with a generator whose next value is the wanted one and with
        // an empty effect slot.
        Pair p(seeds[static_cast<std::size_t>(draw)]);
        Ruvadi::Combat::Core::StatusEffects::StunStatusEffectHelper::TriggerStatusEffect(
            Stun(1, 30.0f), p.content, 0, p.eventResult, p.foe.TempState());
        const bool lands = draw < 30;
        EXPECT_EQ(p.NewDraws(), 1) << "draw " << draw;
        EXPECT_EQ(p.foe.StatusEffects.StatusEffectTypeCase(), lands ? Case::EffectStun : Case::None) << draw;
        // A miss leaves no trace: no result in the runner, none in the event result and no event.
        EXPECT_EQ(p.Runner().ResultCount(), lands ? 1 : 0) << draw;
        EXPECT_EQ(p.eventResult.Result.size(), lands ? 1u : 0u) << draw;
        EXPECT_EQ(p.NewEvents(), lands ? 1u : 0u) << draw;
    }
}

// One row per kind: what a trigger that passes its conditions leaves behind.
struct LandingRow
{
    const char* Name;
    // Triggers one kind on the foe; the helpers are separate types, so each row wraps its own
    // call.
    std::function<void(Pair&)> Trigger;
    // The case of the actor's single effect slot that must be filled afterwards.
    Case Slot;
    std::vector<O> Outcome;
    // How many random numbers the trigger may consume; anything else would shift the later rolls
    // of a fight.
    int Draws;
};

// The kinds share one contract: one result, one add event and a filled slot. They differ in
// outcome and draws: the stun rolls even at 100 percent, and dodging and blocking report the
// general CCO_O_ADD_STATUS_EFFECT instead of an outcome of their own.
TEST(StatusEffectFamily, EveryKindLandsWithItsOutcomeItsAddEventAndItsDraws)
{
    const LandingRow rows[] = {
        {"stunned at 100 percent draws once",
         [](Pair& p)
         {
             Ruvadi::Combat::Core::StatusEffects::StunStatusEffectHelper::TriggerStatusEffect(
                 Stun(2, 100.0f), p.content, 0, p.eventResult, p.foe);
         },
         Case::EffectStun,
         {O::CCO_O_STUN},
         1},
        {"bound never draws",
         [](Pair& p)
         {
             Ruvadi::Combat::Core::StatusEffects::BoundStatusEffectHelper::TriggerStatusEffect(
                 Make<Bound>(2), p.content, 0, p.eventResult, p.foe);
         },
         Case::EffectBound,
         {O::CCO_O_BOUND},
         0},
        {"weakened",
         [](Pair& p)
         {
             Ruvadi::Combat::Core::StatusEffects::WeakenedStatusEffectHelper::TriggerStatusEffect(
                 Make<Weakened>(2), p.content, 0, p.eventResult, p.foe);
         },
         Case::EffectWeakened,
         {O::CCO_O_WEAKENED},
         0},
        {"enhanced",
         [](Pair& p)
         {
             Ruvadi::Combat::Core::StatusEffects::EnhancedStatusEffectHelper::TriggerStatusEffect(
                 Make<Enhanced>(2), p.content, 0, p.eventResult, p.foe);
         },
         Case::EffectEnhanced,
         {O::CCO_O_ENHANCED},
         0},
        {"megaboosted",
         [](Pair& p)
         {
             Ruvadi::Combat::Core::StatusEffects::MegaBoostedStatusEffectHelper::TriggerStatusEffect(
                 Make<MegaBoosted>(2), p.content, 0, p.eventResult, p.foe);
         },
         Case::EffectMegaboosted,
         {O::CCO_O_MEGABOOSTED},
         0},
        {"protected",
         [](Pair& p)
         {
             Ruvadi::Combat::Core::StatusEffects::ProtectedStatusEffectHelper::TriggerStatusEffect(
                 Make<Protected>(2), p.content, 0, p.eventResult, p.foe);
         },
         Case::EffectProtected,
         {O::CCO_O_PROTECTED},
         0},
        {"dodging attaches itself",
         [](Pair& p)
         {
             Ruvadi::Combat::Core::StatusEffects::DodgingStatusEffectHelper::TriggerStatusEffect(
                 Make<Dodging>(2), p.content, 0, p.eventResult, p.foe);
         },
         Case::EffectDodging,
         {O::CCO_O_ADD_STATUS_EFFECT},
         0},
        {"blocking attaches itself",
         [](Pair& p)
         {
             Ruvadi::Combat::Core::StatusEffects::BlockingStatusEffectHelper::TriggerStatusEffect(
                 Make<Blocking>(2), p.content, 0, p.eventResult, p.foe);
         },
         Case::EffectBlocking,
         {O::CCO_O_ADD_STATUS_EFFECT},
         0},
    };
    for (const auto& row : rows)
    {
        // A fresh pair per row, because an actor holds one effect and the counts below are
        // absolute.
        Pair p;
        row.Trigger(p);
        EXPECT_EQ(p.NewDraws(), row.Draws) << row.Name;
        EXPECT_EQ(p.foe.StatusEffects.StatusEffectTypeCase(), row.Slot) << row.Name;
        ASSERT_EQ(p.Runner().ResultCount(), 1) << row.Name;
        const auto r = p.Last();
        EXPECT_EQ(r->Outcome, row.Outcome) << row.Name;
        EXPECT_EQ(r->SourceID(), p.hero.Id()) << row.Name;
        EXPECT_EQ(r->TargetID(), p.foe.Id()) << row.Name;
        EXPECT_EQ(r->Level(), 4) << row.Name;
        EXPECT_EQ(r->Combo(), 2) << row.Name;
        // The effect is recorded for both characters of the foe, although the trigger names no
        // character.
        EXPECT_EQ(r->AffectedCharacterIndexes(), (std::vector<int>{0, 1})) << row.Name;
        EXPECT_EQ(r->Tag(), Gmt::ActionResultsTag::CCO_RESULT_C) << row.Name;
        EXPECT_TRUE(r->InSession) << row.Name;
        ASSERT_EQ(p.eventResult.Result.size(), 1u) << row.Name;
        // The event result holds the same shared object as the runner, not an equal copy.
        EXPECT_EQ(p.eventResult.Result.front(), r) << row.Name;
        ASSERT_NE(r->AddedStatusEffect(), nullptr) << row.Name;
        // The added effect is compared with the one now stored on the foe, so the result must
        // describe what was really attached, including its count.
        EXPECT_EQ(r->AddedStatusEffect()->StatusEffectToAdd, p.foe.StatusEffects) << row.Name;
        EXPECT_EQ(r->AddedStatusEffect()->Entity, &p.foe) << row.Name;
        EXPECT_EQ(p.TakeKinds(), std::vector<EventKind>{EventKind::AddStatusEffect}) << row.Name;
    }
}

// Conditions come before the chance: even the stun, which would land for certain at 100 percent,
// draws nothing when one fails. Protected is the exception and lands regardless.
TEST(StatusEffectFamily, AFailingConditionStopsEveryKindButProtectedBeforeAnyDraw)
{
    // Hero and foe are enemies, so an ally condition fails; an entry that names a filter template only passes.
    Gmt::Filter allies;
    // The relationship filter is the real blocker; the second half of the loop shows that the
    // by-name entry alone lets each kind through.
    allies.Relationship = Gmt::CCORelationship::CCO_R_ALLY;
    const Gmt::FilterWrapper failing = Inline(allies);
    Gmt::FilterWrapper byName;
    byName.SetRefCcofFilterId("SomeFilter");

    const struct
    {
        const char* Name;
        std::function<void(Pair&)> Trigger;
        bool Lands;
    } rows[] = {
        {"stunned",
         [](Pair& p)
         {
             Ruvadi::Combat::Core::StatusEffects::StunStatusEffectHelper::TriggerStatusEffect(Stun(1, 100), p.content,
                                                                                              0, p.eventResult, p.foe);
         },
         false},
        {"bound",
         [](Pair& p)
         {
             Ruvadi::Combat::Core::StatusEffects::BoundStatusEffectHelper::TriggerStatusEffect(
                 Make<Bound>(1), p.content, 0, p.eventResult, p.foe);
         },
         false},
        {"weakened",
         [](Pair& p)
         {
             Ruvadi::Combat::Core::StatusEffects::WeakenedStatusEffectHelper::TriggerStatusEffect(
                 Make<Weakened>(1), p.content, 0, p.eventResult, p.foe);
         },
         false},
        {"enhanced",
         [](Pair& p)
         {
             Ruvadi::Combat::Core::StatusEffects::EnhancedStatusEffectHelper::TriggerStatusEffect(
                 Make<Enhanced>(1), p.content, 0, p.eventResult, p.foe);
         },
         false},
        {"megaboosted",
         [](Pair& p)
         {
             Ruvadi::Combat::Core::StatusEffects::MegaBoostedStatusEffectHelper::TriggerStatusEffect(
                 Make<MegaBoosted>(1), p.content, 0, p.eventResult, p.foe);
         },
         false},
        {"protected ignores them",
         [](Pair& p)
         {
             Ruvadi::Combat::Core::StatusEffects::ProtectedStatusEffectHelper::TriggerStatusEffect(
                 Make<Protected>(1), p.content, 0, p.eventResult, p.foe);
         },
         true},
        {"dodging",
         [](Pair& p)
         {
             Ruvadi::Combat::Core::StatusEffects::DodgingStatusEffectHelper::TriggerStatusEffect(
                 Make<Dodging>(1), p.content, 0, p.eventResult, p.foe);
         },
         false},
        {"blocking",
         [](Pair& p)
         {
             Ruvadi::Combat::Core::StatusEffects::BlockingStatusEffectHelper::TriggerStatusEffect(
                 Make<Blocking>(1), p.content, 0, p.eventResult, p.foe);
         },
         false},
    };
    for (const auto& row : rows)
    {
        Pair p;
        // The passing entry stands first, so a check that stopped at the first entry would wrongly
        // let the effect land.
        p.action.StatusEffectConditional = {byName, failing};
        row.Trigger(p);
        EXPECT_EQ(p.NewDraws(), 0) << row.Name;
        EXPECT_EQ(p.Runner().ResultCount(), row.Lands ? 1 : 0) << row.Name;
        EXPECT_EQ(p.NewEvents(), row.Lands ? 1u : 0u) << row.Name;
        EXPECT_EQ(p.foe.StatusEffects.StatusEffectTypeCase() != Case::None, row.Lands) << row.Name;

        // The counter-check needs its own pair, as the first one may already hold a result and an
        // effect from the protected row.
        Pair passing;
        passing.action.StatusEffectConditional = {byName};
        row.Trigger(passing);
        EXPECT_EQ(passing.Runner().ResultCount(), 1) << row.Name << " with a by-name entry only";
    }
}

// The stored fraction comes from the entry at or below the ability level: at 3, between entries 1
// and 5, it is 0.1. Below the first entry the first one is used, and a missing or empty table
// falls back to the constant of the kind.
TEST(StatusEffectFamily, WeakenEnhanceAndMegaboostStoreTheLevelTableEntryOrTheConstant)
{
    Gmt::CombatConstantsProto constants = MakeConstants();
    // The three constants differ from one another and from the table values, so reading the wrong
    // one shows up in the result.
    constants.WeakenPercentage = 0.25f;
    constants.EnhancePercentage = 0.35f;
    constants.MegaboostedPercentage = 0.75f;
    const auto table = [](std::vector<std::pair<int, float>> entries)
    {
        Gmt::OverridePercentPerLevel t;
        for (const auto& [level, percent] : entries)
        {
            Gmt::PercentForLevel e;
            e.Level = level;
            e.Percent = percent;
            t.PercentForLevel.push_back(e);
        }
        return t;
    };
    // The enum picks the effect type in the switch below, since each kind has its own override
    // field and its own field on the actor.
    enum class K
    {
        Weaken,
        Enhance,
        Megaboost
    };
    const struct
    {
        const char* Name;
        K Kind;
        // An absent table and a present but empty one are separate inputs that must lead to the
        // same constant.
        std::optional<Gmt::OverridePercentPerLevel> Table;
        int AbilityLevel;
        float Expected;
    } rows[] = {
        {"weaken at 3 between entries 1 and 5 reads entry 1", K::Weaken, table({{1, 0.1f}, {5, 0.5f}}), 3, 0.1f},
        {"weaken at 5 reads entry 5", K::Weaken, table({{1, 0.1f}, {5, 0.5f}}), 5, 0.5f},
        {"weaken without a table reads the constant", K::Weaken, std::nullopt, 3, 0.25f},
        {"weaken with an empty table reads the constant", K::Weaken, table({}), 3, 0.25f},
        {"enhance past the last entry reads the last", K::Enhance, table({{1, 0.1f}, {5, 0.5f}}), 9, 0.5f},
        {"enhance without a table reads its constant", K::Enhance, std::nullopt, 1, 0.35f},
        {"megaboost below the first entry reads the first", K::Megaboost, table({{2, 0.2f}, {5, 0.5f}}), 0, 0.2f},
        {"megaboost without a table reads its constant", K::Megaboost, std::nullopt, 1, 0.75f},
    };
    for (const auto& row : rows)
    {
        Pair p(25, constants);
        // The lookup goes by ability_level, not by char_level, which stays at 4 in every row.
        p.content.ability_level = row.AbilityLevel;
        // Starts at a value that no row expects, so a case that stores nothing fails.
        float stored = -1.0f;
        switch (row.Kind)
        {
        case K::Weaken:
        {
            auto e = Make<Weakened>(1);
            if (row.Table)
                e.OverrideWeakenPercent = *row.Table;
            Ruvadi::Combat::Core::StatusEffects::WeakenedStatusEffectHelper::TriggerStatusEffect(e, p.content, 0,
                                                                                                 p.eventResult, p.foe);
            stored = p.foe.WeakenPercent;
            // The getter, asked directly, must agree with the fraction the trigger stored on the
            // foe.
            EXPECT_FLOAT_EQ(Ruvadi::Combat::Core::StatusEffects::WeakenedStatusEffectHelper::GetWeakenPercentage(
                                e, p.foe, p.content),
                            row.Expected);
            break;
        }
        case K::Enhance:
        {
            auto e = Make<Enhanced>(1);
            if (row.Table)
                e.OverrideEnhancedPercent = *row.Table;
            Ruvadi::Combat::Core::StatusEffects::EnhancedStatusEffectHelper::TriggerStatusEffect(e, p.content, 0,
                                                                                                 p.eventResult, p.foe);
            stored = p.foe.EnhancePercent;
            break;
        }
        case K::Megaboost:
        {
            auto e = Make<MegaBoosted>(1);
            if (row.Table)
                e.OverrideMegaboostedPercent = *row.Table;
            Ruvadi::Combat::Core::StatusEffects::MegaBoostedStatusEffectHelper::TriggerStatusEffect(
                e, p.content, 0, p.eventResult, p.foe);
            stored = p.foe.MegaBoostedPercent;
            break;
        }
        }
        EXPECT_FLOAT_EQ(stored, row.Expected) << row.Name;
    }
}

// An actor has one effect slot, and a new effect overwrites it silently. The events are two
// additions and no removal, so whoever follows the events must treat an addition as the end of the
// previous effect.
TEST(StatusEffectFamily, AStunReplacedByAWeakenIsGoneWithoutARemoval)
{
    Pair p;
    Ruvadi::Combat::Core::StatusEffects::StunStatusEffectHelper::TriggerStatusEffect(Stun(3, 100), p.content, 0,
                                                                                     p.eventResult, p.foe);
    // Confirms that the stun was in force first; otherwise the later check that no point is lost
    // would prove nothing.
    ASSERT_TRUE(Ruvadi::Combat::Core::StatusEffects::StatusEffectHelper::LosesActionPoint(p.foe));
    Ruvadi::Combat::Core::StatusEffects::WeakenedStatusEffectHelper::TriggerStatusEffect(Make<Weakened>(2), p.content,
                                                                                         0, p.eventResult, p.foe);
    EXPECT_EQ(p.foe.StatusEffects.StatusEffectTypeCase(), Case::EffectWeakened);
    EXPECT_FALSE(Ruvadi::Combat::Core::StatusEffects::StatusEffectHelper::LosesActionPoint(p.foe));
    EXPECT_EQ(p.TakeKinds(), (std::vector<EventKind>{EventKind::AddStatusEffect, EventKind::AddStatusEffect}));
    for (int i = 0; i < p.Runner().ResultCount(); ++i)
        EXPECT_EQ(p.Runner().ParseResult(i)->RemovedStatusEffect(), nullptr);
}

// The count is replaced, not summed or kept at the larger value by accident: 3 goes down to 2, and
// a new template of 5 gives 5, not 7.
TEST(StatusEffectFamily, ARetriggerRestartsTheCountFromTheNewTemplate)
{
    Pair p;
    Ruvadi::Combat::Core::StatusEffects::BoundStatusEffectHelper::TriggerStatusEffect(Make<Bound>(3), p.content, 0,
                                                                                      p.eventResult, p.foe);
    // Null is enough here because a bind writes its countdown to a result of its own and does not
    // need the caller's.
    Ruvadi::Combat::Core::StatusEffects::StatusEffectHelper::UpdateStatusEffect(p.foe, Mode::Turns, nullptr);
    ASSERT_EQ(p.foe.StatusEffects.EffectBound().TurnCount, 2);
    Ruvadi::Combat::Core::StatusEffects::BoundStatusEffectHelper::TriggerStatusEffect(Make<Bound>(5), p.content, 0,
                                                                                      p.eventResult, p.foe);
    EXPECT_EQ(p.foe.StatusEffects.EffectBound().TurnCount, 5);
}

// ---- Counting down ----

TEST(StatusEffectFamily, TwoTurnsOfAnEffectOnTheCallersResultThenItsRemoval)
{
    Pair p;
    Ruvadi::Combat::Core::StatusEffects::WeakenedStatusEffectHelper::TriggerStatusEffect(
        Make<Weakened>(2, Mode::Turns), p.content, 0, p.eventResult, p.foe);
    (void)p.TakeKinds();
    // The count after the trigger is the reference for showing that the countdown adds no result
    // to the runner.
    const int results = p.Runner().ResultCount();

    // An action point does not count an effect counted by turns.
    Result atPoint(p.foe.Id(), p.foe.Id(), Gmt::CCOTaskType::CCO_TASK_UNDEFINED, 1, 1, 0, {0});
    Ruvadi::Combat::Core::StatusEffects::StatusEffectHelper::UpdateStatusEffect(p.foe, Mode::ActionPoints, &atPoint);
    EXPECT_EQ(atPoint.UpdatedStatusEffect(), nullptr);
    EXPECT_EQ(p.foe.StatusEffects.EffectWeakened().TurnCount, 2);

    // A new result per step, so that the part written by one update cannot be mistaken for that of
    // the next.
    Result firstEnd(p.foe.Id(), p.foe.Id(), Gmt::CCOTaskType::CCO_TASK_UNDEFINED, 0, 0, 0, {0});
    Ruvadi::Combat::Core::StatusEffects::StatusEffectHelper::UpdateStatusEffect(p.foe, Mode::Turns, &firstEnd);
    ASSERT_NE(firstEnd.UpdatedStatusEffect(), nullptr);
    EXPECT_EQ(firstEnd.UpdatedStatusEffect()->StatusEffectToUpdate.EffectWeakened().TurnCount, 1);
    EXPECT_EQ(firstEnd.UpdatedStatusEffect()->Entity, &p.foe);
    EXPECT_EQ(firstEnd.RemovedStatusEffect(), nullptr);
    EXPECT_EQ(p.foe.StatusEffects.EffectWeakened().TurnCount, 1);

    Result secondEnd(p.foe.Id(), p.foe.Id(), Gmt::CCOTaskType::CCO_TASK_UNDEFINED, 0, 0, 0, {0});
    Ruvadi::Combat::Core::StatusEffects::StatusEffectHelper::UpdateStatusEffect(p.foe, Mode::Turns, &secondEnd);
    // The last step carries a removal alone; an update to 0 is not reported.
    EXPECT_EQ(secondEnd.UpdatedStatusEffect(), nullptr);
    ASSERT_NE(secondEnd.RemovedStatusEffect(), nullptr);
    EXPECT_EQ(secondEnd.RemovedStatusEffect()->StatusEffectToRemove.StatusEffectTypeCase(), Case::EffectWeakened);
    EXPECT_EQ(p.foe.StatusEffects.StatusEffectTypeCase(), Case::None);

    // The six kinds on the caller's result emit nothing themselves and add no result.
    EXPECT_TRUE(p.TakeKinds().empty());
    EXPECT_EQ(p.Runner().ResultCount(), results);

    // Once the slot is empty, a further update does nothing, so a removal cannot be reported
    // twice.
    Result afterwards(p.foe.Id(), p.foe.Id(), Gmt::CCOTaskType::CCO_TASK_UNDEFINED, 0, 0, 0, {0});
    Ruvadi::Combat::Core::StatusEffects::StatusEffectHelper::UpdateStatusEffect(p.foe, Mode::Turns, &afterwards);
    EXPECT_EQ(afterwards.RemovedStatusEffect(), nullptr);
}

// Unlike the kinds that use the caller's result, stun and bind add a result to the runner for each
// step and emit the matching event themselves. The result passed in stays untouched.
TEST(StatusEffectFamily, StunAndBindCountOnResultsOfTheirOwn)
{
    const struct
    {
        const char* Name;
        std::function<void(Pair&)> Trigger;
    } rows[] = {
        {"stunned",
         [](Pair& p)
         {
             Ruvadi::Combat::Core::StatusEffects::StunStatusEffectHelper::TriggerStatusEffect(Stun(2, 100), p.content,
                                                                                              0, p.eventResult, p.foe);
         }},
        {"bound",
         [](Pair& p)
         {
             Ruvadi::Combat::Core::StatusEffects::BoundStatusEffectHelper::TriggerStatusEffect(
                 Make<Bound>(2), p.content, 0, p.eventResult, p.foe);
         }},
    };
    for (const auto& row : rows)
    {
        Pair p;
        row.Trigger(p);
        (void)p.TakeKinds();
        // The actor is both source and target, and the trigger's level 4 and combo 2 do not carry
        // over. The two character indexes come from the actor, since the result passed in lists
        // just 0.
        const auto own = [&](const Result& r)
        {
            EXPECT_EQ(r.SourceID(), p.foe.Id()) << row.Name;
            EXPECT_EQ(r.TargetID(), p.foe.Id()) << row.Name;
            EXPECT_EQ(r.Ability(), Gmt::CCOTaskType::CCO_TASK_UNDEFINED) << row.Name;
            EXPECT_EQ(r.Level(), 0) << row.Name;
            EXPECT_EQ(r.Combo(), 0) << row.Name;
            EXPECT_EQ(r.AffectedCharacterIndexes(), (std::vector<int>{0, 1})) << row.Name;
        };

        Result passed(p.foe.Id(), p.foe.Id(), Gmt::CCOTaskType::CCO_TASK_UNDEFINED, 0, 0, 0, {0});
        Ruvadi::Combat::Core::StatusEffects::StatusEffectHelper::UpdateStatusEffect(p.foe, Mode::Turns, &passed);
        EXPECT_EQ(passed.UpdatedStatusEffect(), nullptr) << row.Name;
        // One result from the trigger plus one from the first countdown step; the removal below
        // makes it three.
        ASSERT_EQ(p.Runner().ResultCount(), 2) << row.Name;
        own(*p.Last());
        ASSERT_NE(p.Last()->UpdatedStatusEffect(), nullptr) << row.Name;
        EXPECT_EQ(p.TakeKinds(), std::vector<EventKind>{EventKind::UpdateStatusEffect}) << row.Name;

        Ruvadi::Combat::Core::StatusEffects::StatusEffectHelper::UpdateStatusEffect(p.foe, Mode::Turns, &passed);
        EXPECT_EQ(passed.RemovedStatusEffect(), nullptr) << row.Name;
        ASSERT_EQ(p.Runner().ResultCount(), 3) << row.Name;
        own(*p.Last());
        ASSERT_NE(p.Last()->RemovedStatusEffect(), nullptr) << row.Name;
        EXPECT_EQ(p.TakeKinds(), std::vector<EventKind>{EventKind::RemoveStatusEffect}) << row.Name;
        EXPECT_EQ(p.foe.StatusEffects.StatusEffectTypeCase(), Case::None) << row.Name;
    }
}

// Protection works for as long as its count is above zero. With two turns, damage is 0 before the
// first update and still 0 with one turn left, and the second update brings back the full damage.
TEST(StatusEffectFamily, TheAttackSeesAProtectionOfTwoTurnsOnlyBeforeItsSecondUpdate)
{
    Board b;
    const int open = b.TapDamage();
    // An open hit must do damage, or the zeros below would prove nothing about the protection.
    ASSERT_GT(open, 0);
    b.enemy->Protect(Make<Protected>(2, Mode::Turns), nullptr);
    EXPECT_EQ(b.TapDamage(), 0) << "two turns left";
    Result end(b.enemy->Id(), b.enemy->Id(), Gmt::CCOTaskType::CCO_TASK_UNDEFINED, 0, 0, 0, {0});
    Ruvadi::Combat::Core::StatusEffects::StatusEffectHelper::UpdateStatusEffect(*b.enemy, Mode::Turns, &end);
    EXPECT_EQ(b.TapDamage(), 0) << "one turn left";
    Ruvadi::Combat::Core::StatusEffects::StatusEffectHelper::UpdateStatusEffect(*b.enemy, Mode::Turns, &end);
    EXPECT_NE(end.RemovedStatusEffect(), nullptr);
    EXPECT_EQ(b.TapDamage(), open) << "removed";
}

// An effect counted by action points pays with the points it takes: a stun of two costs two points
// and is then gone. One counted by turns is not used up by points at all.
TEST(StatusEffectFamily, StunAndBindByActionPointsTakeTheirPointsThenGo)
{
    const struct
    {
        const char* Name;
        std::function<void(Actor&)> Attach;
        // The loop tries three points at most, so 3 stands for an effect that is still there
        // afterwards.
        int PointsLost;
    } rows[] = {
        {"stun of one point", [](Actor& a) { a.StunActor(Stun(1, 100, Mode::ActionPoints), nullptr); }, 1},
        {"stun of two points", [](Actor& a) { a.StunActor(Stun(2, 100, Mode::ActionPoints), nullptr); }, 2},
        {"bind of one point", [](Actor& a) { a.BindActor(Make<Bound>(1, Mode::ActionPoints), nullptr); }, 1},
        // Counted by turns, the stun keeps taking points until a turn ends.
        {"stun of one turn", [](Actor& a) { a.StunActor(Stun(1, 100, Mode::Turns), nullptr); }, 3},
    };
    for (const auto& row : rows)
    {
        Board b;
        SessionRunner& r = b.session->Runner();
        row.Attach(*b.player);
        int lost = 0;
        for (int point = 0; point < 3; ++point)
        {
            // The count before the call is the index of the first result the call adds, which must
            // be the lost point; a removal may follow it.
            const int before = r.ResultCount();
            // False means that the point was not taken away, which ends the count for this row.
            if (!TaskPerformer::OnNewActionPoint(*b.session, *b.player, nullptr))
                break;
            ++lost;
            const auto taken = r.ParseResult(before);
            ASSERT_NE(taken, nullptr);
            EXPECT_EQ(taken->ActionPoints, -1) << row.Name;
            EXPECT_EQ(taken->Outcome, std::vector<O>{O::CCO_O_AP_LOST}) << row.Name;
        }
        EXPECT_EQ(lost, row.PointsLost) << row.Name;
        // Removal and slot are derived from the same number: fewer than three lost points means
        // the effect ran out and must have left exactly this trace.
        const bool removed = row.PointsLost < 3;
        EXPECT_EQ(b.player->StatusEffects.StatusEffectTypeCase() == Case::None, removed) << row.Name;
        bool removalSeen = false;
        for (int i = 0; i < r.ResultCount(); ++i)
            removalSeen = removalSeen || r.ParseResult(i)->RemovedStatusEffect() != nullptr;
        EXPECT_EQ(removalSeen, removed) << row.Name;
    }
}

// ---- References and counts the rules leave open ----

TEST(StatusEffectHelper, AReferenceTheRecordCannotAnswerIsSkippedWithoutADraw)
{
    const auto edit = [](Gmt::CombatCoreDataProto& record)
    {
        Gmt::StunnedEffectData daze;
        daze.StatusEffectName = "Daze";
        daze.StunStatusEffect = Stun(1, 100);
        record.StunStatusDatabase.push_back(daze);
        Gmt::WeakenedEffectData weak;
        weak.StatusEffectName = "Sap";
        weak.WeakenedStatusEffect = Make<Weakened>(1);
        record.WeakenedStatusDatabase.push_back(weak);
        // A record that exists but never had its template set, as opposed to a name that is
        // absent.
        Gmt::StunnedEffectData hollow;
        hollow.StatusEffectName = "Hollow";
        record.StunStatusDatabase.push_back(hollow);
    };
    const struct
    {
        const char* Name;
        std::string Reference;
        bool Lands;
    } rows[] = {
        {"a stun of the record", "Daze", true},          {"no record of that name", "Missing", false},
        {"a name of another kind's list", "Sap", false}, {"a record without its template", "Hollow", false},
        {"the name in another case", "daze", false},
    };
    for (const auto& row : rows)
    {
        Pair p(25, MakeConstants(), edit);
        p.action.SetRefSestunStun(row.Reference);
        Ruvadi::Combat::Core::StatusEffects::StatusEffectHelper::ProcessStatusEffects(p.content, 0, p.eventResult,
                                                                                      p.foe.TempState());
        // A skipped reference must not draw, or a gap in the data would shift the later random
        // numbers of the fight.
        EXPECT_EQ(p.NewDraws(), row.Lands ? 1 : 0) << row.Name;
        EXPECT_EQ(p.Runner().ResultCount(), row.Lands ? 1 : 0) << row.Name;
        EXPECT_EQ(p.NewEvents(), row.Lands ? 1u : 0u) << row.Name;
        EXPECT_EQ(p.foe.StatusEffects.StatusEffectTypeCase(), row.Lands ? Case::EffectStun : Case::None) << row.Name;
    }
}

// Two records share a name, first at 100 percent and then at 0. No draw lies below 0, so a landed
// stun proves that the first record was used.
TEST(StatusEffectHelper, TheFirstRecordOfANameWins)
{
    const auto edit = [](Gmt::CombatCoreDataProto& record)
    {
        for (const float percent : {100.0f, 0.0f})
        {
            Gmt::StunnedEffectData daze;
            daze.StatusEffectName = "Daze";
            daze.StunStatusEffect = Stun(1, percent);
            record.StunStatusDatabase.push_back(daze);
        }
    };
    Pair p(25, MakeConstants(), edit);
    p.action.SetRefSestunStun("Daze");
    Ruvadi::Combat::Core::StatusEffects::StatusEffectHelper::ProcessStatusEffects(p.content, 0, p.eventResult,
                                                                                  p.foe.TempState());
    EXPECT_EQ(p.foe.StatusEffects.StatusEffectTypeCase(), Case::EffectStun) << "the first record, at 100 percent";
}

// A count of zero or below is stored and announced like any other, but it takes no action points
// and protects from nothing. Updates neither lower it nor remove it, so -3 stays -3 until another
// effect takes the slot.
TEST(StatusEffectFamily, AnEffectStoredWithoutACountIsInertUntilReplaced)
{
    for (const int count : {0, -3})
    {
        Pair p;
        Ruvadi::Combat::Core::StatusEffects::StunStatusEffectHelper::TriggerStatusEffect(Stun(count, 100), p.content, 0,
                                                                                         p.eventResult, p.foe);
        ASSERT_EQ(p.foe.StatusEffects.StatusEffectTypeCase(), Case::EffectStun) << count;
        EXPECT_NE(p.Last()->AddedStatusEffect(), nullptr) << count;
        EXPECT_FALSE(Ruvadi::Combat::Core::StatusEffects::StatusEffectHelper::LosesActionPoint(p.foe)) << count;
        (void)p.TakeKinds();
        const int results = p.Runner().ResultCount();
        Result passed(p.foe.Id(), p.foe.Id(), Gmt::CCOTaskType::CCO_TASK_UNDEFINED, 0, 0, 0, {0});
        // Both modes are tried, so the result does not hinge on the mode the effect was stored
        // with.
        for (const Mode mode : {Mode::Turns, Mode::ActionPoints, Mode::Turns})
            Ruvadi::Combat::Core::StatusEffects::StatusEffectHelper::UpdateStatusEffect(p.foe, mode, &passed);
        // Works on a copy of the stored effect; the direct call reports by returning false that
        // there was nothing to count.
        auto stored = p.foe.StatusEffects.EffectStun();
        EXPECT_FALSE(Ruvadi::Combat::Core::StatusEffects::StunStatusEffectHelper::UpdateStatusEffect(stored, p.foe))
            << count;
        EXPECT_EQ(p.foe.StatusEffects.EffectStun().TurnCount, count);
        EXPECT_EQ(p.Runner().ResultCount(), results) << count;
        EXPECT_TRUE(p.TakeKinds().empty()) << count;
        EXPECT_EQ(passed.UpdatedStatusEffect(), nullptr);
        EXPECT_EQ(passed.RemovedStatusEffect(), nullptr);

        // The inert stun does not block its slot.
        Ruvadi::Combat::Core::StatusEffects::WeakenedStatusEffectHelper::TriggerStatusEffect(
            Make<Weakened>(1), p.content, 0, p.eventResult, p.foe);
        EXPECT_EQ(p.foe.StatusEffects.StatusEffectTypeCase(), Case::EffectWeakened) << count;
    }

    Board b;
    const int open = b.TapDamage();
    b.enemy->Protect(Make<Protected>(0), nullptr);
    EXPECT_EQ(b.TapDamage(), open) << "a protection without a count does not protect";
}

// Being active means that the given effect equals the stored one in its fields, not just in its
// kind: a stun of 50 percent does not match one of 100. The hero never received an effect and so
// matches nothing.
TEST(StunStatusEffect, IsActiveOnlyForTheStoredEffectWithACountLeft)
{
    Pair p;
    Ruvadi::Combat::Core::StatusEffects::StunStatusEffectHelper::TriggerStatusEffect(Stun(2, 100), p.content, 0,
                                                                                     p.eventResult, p.foe);
    EXPECT_TRUE(Ruvadi::Combat::Core::StatusEffects::StunStatusEffectHelper::IsStatusEffectActive(Stun(2, 100), p.foe));
    EXPECT_FALSE(Ruvadi::Combat::Core::StatusEffects::StunStatusEffectHelper::IsStatusEffectActive(Stun(2, 50), p.foe))
        << "another template";
    EXPECT_FALSE(
        Ruvadi::Combat::Core::StatusEffects::BoundStatusEffectHelper::IsStatusEffectActive(Make<Bound>(2), p.foe))
        << "another kind";
    EXPECT_FALSE(
        Ruvadi::Combat::Core::StatusEffects::StunStatusEffectHelper::IsStatusEffectActive(Stun(2, 100), p.hero))
        << "another actor";
}

// The dispatch performs the action's own kind first and the referenced effect after it, which
// fixes both the order of results and the order of draws. A change in that order would alter
// fights that are replayed from a seed.
TEST(StatusEffectHelper, TheDispatchTriggersAfterTheKindWithTheTriggerDrawsLast)
{
    Board b(
        [](FightFixture& f)
        {
            Gmt::StunnedEffectData daze;
            daze.StatusEffectName = "Daze";
            daze.StunStatusEffect = Stun(1, 100);
            f.Record.StunStatusDatabase.push_back(daze);
        });
    Gmt::ActionTarget enemies;
    enemies.Relation = Gmt::CCORelationship::CCO_R_ENEMY;
    b.action.Target = Inline(enemies);
    b.action.SetAttack(Gmt::ActionAttack{});
    b.action.SetRefSestunStun("Daze");
    // A plain stun kind beside a status reference is skipped: only the referenced effect lands.
    Gmt::Action stunKind = b.action;
    // The copy is taken after target and reference are set, so it differs from the attack in its
    // kind alone.
    stunKind.SetStun(Gmt::ActionStun{});

    for (const Gmt::Action* action : {&b.action, &stunKind})
    {
        b.content.data = action;
        // The stun from the first pass has to go, or the final check of the second pass would
        // succeed without a new one.
        b.enemy->StatusEffects.ClearStatusEffectType();
        SessionRunner& r = b.session->Runner();
        // The generator runs on through both passes, so draws are compared with the count at the
        // start of each.
        const auto draws = r.Rng().DrawCount();
        EventResult eventResult(Gmt::CCOTaskType::CCO_TASK_ATTACK);
        std::vector<Actor*> targets;
        int limit = 0;
        Ruvadi::Combat::Core::Actions::ActionHelper::DoAction(b.content, 0, eventResult, targets, limit, {}, {});
        const bool attacks = action == &b.action;
        // Dodge, critical and block rolls of the attack, then the stun's chance.
        EXPECT_EQ(r.Rng().DrawCount() - draws, attacks ? 4u : 1u);
        // The attack leaves its own result before the stun's; the plain stun kind adds none,
        // leaving just the referenced effect.
        ASSERT_EQ(eventResult.Result.size(), attacks ? 2u : 1u);
        EXPECT_EQ(eventResult.Result.back()->Outcome, std::vector<O>{O::CCO_O_STUN});
        EXPECT_EQ(b.enemy->StatusEffects.StatusEffectTypeCase(), Case::EffectStun);
    }
}

// ---- Whole turns through the session loop ----

// The fixture with every tap of one side carrying a sure stun of one turn.
void StunningTaps(FightFixture& f, Team side)
{
    Gmt::StunnedEffectData daze;
    daze.StatusEffectName = "Daze";
    daze.StunStatusEffect = Stun(1, 100, Mode::Turns);
    f.Record.StunStatusDatabase.push_back(daze);
    for (auto& wave : side == Team::CCO_T_TEAMA ? f.Record.TeamA : f.Record.TeamB)
        for (auto& row : wave.Rows)
            for (auto& actor : row.Actor)
                for (auto& character : actor.CharacterData)
                {
                    auto& version = character.CharacterGmt.Mutable().Version[0].MutableCharVersion();
                    auto& task = version.MutableNpc().TapAttack.Mutable().MutableActionTask();
                    // The reference is added beside the kind the action already has, so the tap
                    // still attacks and then stuns.
                    task.Actions[0].SetRefSestunStun("Daze");
                }
}

// The side that stuns and the side that opens are set separately, which lets a test decide whether
// the stun is in place before the other side can act.
FightFixture LoadWith(Team stunningSide, Team first)
{
    FightFixture f = LoadCheckedFixture("first-fight");
    StunningTaps(f, stunningSide);
    f.Record.CurrentPlayer = first;
    return f;
}

// A stunned actor's turn consists of losing its point, after which the session moves on by itself.
// With a stun renewed by every enemy tap, this repeats inside a single Advance until the player is
// dead.
TEST(StatusEffectsInTheLoop, AStunnedPlayersTurnsAndTheBotsTurnsRunInsideOneAdvance)
{
    // The enemy opens and stuns the player with every tap: once the enemy's first results are advanced, no
    // input of the player is ever asked for again.
    const FightFixture f = LoadWith(Team::CCO_T_ENEMIES_OR_TEAMB, Team::CCO_T_ENEMIES_OR_TEAMB);
    // Building the session already plays the enemy's opening tap, as the checks right after it
    // show.
    Session session(f.Record, f.Constants, {}, false);
    SessionRunner& r = session.Runner();
    Actor* player = session.PlayerActors().front();
    ASSERT_EQ(player->StatusEffects.StatusEffectTypeCase(), Case::EffectStun) << "the enemy's first tap";
    ASSERT_GT(r.ResultCount(), 1);
    // Stops with one result left, so that the next Advance is the one that runs the rest of the
    // fight.
    while (r.ResultCount() > 1)
        session.Advance();

    struct Seen
    {
        EventKind Kind;
        const IEntity* Entity;
    };
    std::vector<Seen> during;
    // The listener is attached after the earlier results are done, so it records events of the one
    // call under test.
    session.OnEventAdded = [&](const Event& e)
    {
        switch (e.Kind())
        {
        case EventKind::TurnSwitch:
            // The cast relies on the event's kind naming its concrete type; each kind keeps its
            // entity in a field of its own class.
            during.push_back({e.Kind(), static_cast<const EventTurnSwitch&>(e).Current});
            break;
        case EventKind::NextInput:
            during.push_back({e.Kind(), static_cast<const EventNextInput&>(e).Entity});
            break;
        case EventKind::RemoveStatusEffect:
            during.push_back({e.Kind(), static_cast<const EventRemoveStatusEffect&>(e).Entity});
            break;
        default:
            break;
        }
    };
    // Moves made before the call must be left out, since the enemy's opening tap was one of them.
    const int movesBefore = session.Moves();
    session.Advance();

    EXPECT_TRUE(r.IsWinnerDecided());
    EXPECT_EQ(r.Winner(), Team::CCO_T_ENEMIES_OR_TEAMB);
    EXPECT_TRUE(player->IsDead());
    int playerTurns = 0;
    int playerRemovals = 0;
    for (const auto& s : during)
    {
        if (s.Kind == EventKind::TurnSwitch && s.Entity == player)
            ++playerTurns;
        if (s.Kind == EventKind::RemoveStatusEffect && s.Entity == player)
            ++playerRemovals;
        EXPECT_FALSE(s.Kind == EventKind::NextInput && s.Entity == player) << "the player is never asked";
    }
    // At least two turns are needed to show that the loop went around more than once.
    EXPECT_GE(playerTurns, 2) << "several of the player's turns inside the one call";
    EXPECT_EQ(playerRemovals, playerTurns) << "each turn's stun ends with that turn";
    // The moves inside the call: each player turn's lost point and the enemy's tap after it.
    EXPECT_EQ(session.Moves() - movesBefore, 2 * playerTurns);
}

// The reverse case: the player stuns the bot, whose turn passes without an attack. The turn
// returns to the player with one removal and no request for input along the way.
TEST(StatusEffectsInTheLoop, AStunnedBotLosesItsPointWithoutAskingForInput)
{
    const FightFixture f = LoadWith(Team::CCO_T_TEAMA, Team::CCO_T_TEAMA);
    Session session(f.Record, f.Constants, {}, false);
    SessionRunner& r = session.Runner();
    Actor* player = session.PlayerActors().front();
    Actor* enemy = session.GetWaveHandler(Team::CCO_T_ENEMIES_OR_TEAMB).ActorsInPlay().front();
    ASSERT_EQ(r.Current(), player);
    // The player's health before the exchange is the proof that the bot never got to act.
    const int playerHealth = player->Health();

    session.PerformActionRequest(Gmt::CCOTaskType::CCO_TASK_ATTACK, 1);
    ASSERT_EQ(enemy->StatusEffects.StatusEffectTypeCase(), Case::EffectStun);
    std::vector<EventKind> during;
    std::vector<const IEntity*> turns;
    // The listener starts after the request, so the player's own tap is not part of the record.
    session.OnEventAdded = [&](const Event& e)
    {
        during.push_back(e.Kind());
        if (e.Kind() == EventKind::TurnSwitch)
            turns.push_back(static_cast<const EventTurnSwitch&>(e).Current);
    };
    while (r.ResultCount() > 0)
        session.Advance();

    EXPECT_EQ(r.Current(), player) << "the turn came back to the player";
    // Two switches, to the enemy and back, mean that the stunned turn was really held and not
    // jumped over.
    EXPECT_EQ(turns, (std::vector<const IEntity*>{enemy, player}));
    EXPECT_EQ(std::count(during.begin(), during.end(), EventKind::NextInput), 0);
    EXPECT_EQ(std::count(during.begin(), during.end(), EventKind::RemoveStatusEffect), 1);
    EXPECT_EQ(enemy->StatusEffects.StatusEffectTypeCase(), Case::None);
    EXPECT_EQ(player->Health(), playerHealth) << "the enemy never attacked";
    EXPECT_FALSE(r.IsWinnerDecided());
}

// Turns that nobody can use must end by the move cap and must not deepen the call stack with each
// one, which is why the fight runs on a worker with a small stack. An undecided fight counts as
// won by the enemy side.
TEST(StatusEffectsInTheLoop, SidesStunnedForLongAreStoppedByTheMoveCapOnASmallStack)
{
    // The player's first tap stuns itself and the enemy for a million turns: from then on nobody can act and
    // every turn is one lost point after another.
    FightFixture f = LoadWith(Team::CCO_T_TEAMA, Team::CCO_T_TEAMA);
    // Index 0 is the record added by StunningTaps as long as the fixture brings no stun records of
    // its own; the count must be far above the cap so that the stun cannot run out first.
    f.Record.StunStatusDatabase[0].StunStatusEffect.Mutable().TurnCount = 1000000;
    auto& tap = f.Record.TeamA[0]
                    .Rows[0]
                    .Actor[0]
                    .CharacterData[0]
                    .CharacterGmt.Mutable()
                    .Version[0]
                    .MutableCharVersion()
                    .MutableNpc()
                    .TapAttack.Mutable()
                    .MutableActionTask()
                    .Actions[0];
    tap.Target.Mutable().MutableActionTarget().Relation = Gmt::CCORelationship::CCO_R_ALLY;
    // Removes the attack but leaves the stun reference, so the tap does no damage and the fight
    // cannot end by a death.
    tap.ClearType();
    // Both outcomes live outside the worker's function, which fills them by reference, and are
    // read after it has finished.
    CappedFight run;
    FightOutcome driven;
    ASSERT_TRUE(RunOnWorkerStack(
        [&]
        {
            run = PlayCapped(f, 40);
            SessionSettings settings;
            // The same cap of 40 as the direct run, so that the two move counts can be compared.
            settings.MaxMoves = 40;
            driven = FightDriver::Run(f, std::nullopt, FightMode::Driver, false, settings);
        }));
    EXPECT_EQ(run.Winner, Team::CCO_T_ENEMIES_OR_TEAMB);
    // The cap stops the fight when the count goes past it, so the last number is 41, not 40.
    EXPECT_EQ(run.Moves, 41);
    EXPECT_NE(std::find(run.Lines.begin(), run.Lines.end(), "I: fight ended undecided: move cap of 40 reached"),
              run.Lines.end());
    EXPECT_EQ(driven.Winner, Team::CCO_T_ENEMIES_OR_TEAMB) << "driven as the presentation does";
    // Driven, only moves after which nothing changed count: the tap that stuns both sides is not one of them,
    // the 41 lost points after it are.
    EXPECT_EQ(driven.Moves, 42);
}

} // namespace
