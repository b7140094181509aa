// The passives: matching (below-health thresholds), the queue and its run after an advance, the immediate
// triggers (start of the fight, start of a turn), the end-of-turn triggers with the critical-hit cache, the death
// passives of results that passives add, the passive label, passive stats and auras.

#include "combat/core/Actor.h"
#include "combat/core/CombatRules.h"
#include "combat/core/CoreEvents.h"
#include "combat/core/FightDriver.h"
#include "combat/core/PassiveHelper.h"
#include "combat/core/RecordCheck.h"
#include "combat/core/Result.h"
#include "combat/core/ResultHelper.h"
#include "combat/core/Session.h"
#include "combat/core/TaskPerformer.h"
#include "combat/core/TraceRecorder.h"
#include "combat/core/tests/CombatFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace Ruvadi::Combat::Core;
using Ruvadi::Combat::Core::Testing::FirstEnemy;
using Ruvadi::Combat::Core::Testing::Inline;
using Ruvadi::Combat::Core::Testing::LayOut;
using Ruvadi::Combat::Core::Testing::LevelValue;
using Ruvadi::Combat::Core::Testing::LoadCheckedFixture;
using Exec = Gmt::CCOPassiveExecType;
using Team = Gmt::CombatTeam;
using Task = Gmt::CCOTaskType;
using Outcome = Gmt::CCOOutcome;
using Stat = Gmt::CCOCharacterStats;
using Waves = Gmt::CombatCoreDataProto::Types::CombatWaves;

// Returns a reference into the fixture's record, so a change made through it has to come before
// the session is built. The wave needs at least one row, actor, character and version, as no index
// is checked.
Gmt::CombatCoreCharacterVersion& VersionOf(Waves& wave)
{
    return wave.Rows[0].Actor[0].CharacterData[0].CharacterGmt.Mutable().Version[0].MutableCharVersion();
}

// A passive of exec whose task is the fixture's tap attack on the actor the trigger is about.
Gmt::PassiveAbilityWrapper Passive(const FightFixture& f, Exec exec, int threshold = 0)
{
    // The task is taken from team A's first character even when the passive goes to an enemy, so
    // that character must still be an npc when this runs. Whoever holds the passive is the source
    // of its results.
    Gmt::PassiveAbility p;
    p.Exec = exec;
    p.Abilities = Inline(f.Record.TeamA[0]
                             .Rows[0]
                             .Actor[0]
                             .CharacterData[0]
                             .CharacterGmt->Version[0]
                             .CharVersion()
                             .Npc()
                             .TapAttack->ActionTask());
    // A threshold of 0 means that no number is set, so a passive with a real threshold of 0 cannot
    // be made here.
    if (threshold != 0)
        p.ExecNumber = LevelValue(threshold);
    Gmt::PassiveAbilityWrapper slot;
    slot.SetPassiveAbl(p);
    return slot;
}

// Appends one passive for each exec, in the order given and behind those the version already has.
// They share the one threshold.
void Give(const FightFixture& f, Waves& wave, std::vector<Exec> execs, int threshold = 0)
{
    for (Exec e : execs)
        VersionOf(wave).MutableNpc().PassiveAbilities.push_back(Passive(f, e, threshold));
}

// A test-mode session of the first fight with both first waves laid out and nothing played; events are kept.
struct Board
{
    // The layout works on the member f, because the parameter has been moved from by then. The
    // event handler keeps this, so a Board has to stay where it was built.
    explicit Board(FightFixture fixture) : f(std::move(fixture))
    {
        session = LayOut(f);
        // Hooked up after the layout, so kinds starts without the events of laying out the waves.
        session->OnEventAdded = [this](const Event& e)
        {
            kinds.push_back(e.Kind());
        };
        player = session->PlayerActors().front();
        enemy = FirstEnemy(*session);
    }
    SessionRunner& Runner() { return session->Runner(); }
    // The pending passive results, oldest first.
    std::vector<std::shared_ptr<Result>> PassiveResults()
    {
        std::vector<std::shared_ptr<Result>> found;
        for (int i = 0; i < Runner().ResultCount(); ++i)
            if (Runner().ParseResult(i)->Ability() == Task::CCO_TASK_PASSIVE_ABILITY)
                found.push_back(Runner().ParseResult(i));
        return found;
    }
    // The result carries no damage and gets no on-add handler, so adding it raises no below-health
    // passive. The critical-hit trigger comes later, when EndOfTurn goes through the results.
    std::shared_ptr<Result> AddCritical(Actor& source, Actor& target)
    {
        auto r = std::make_shared<Result>(source.Id(), target.Id(), Task::CCO_TASK_ATTACK, 1, 1, 0, std::vector{0});
        r->Outcome = {Outcome::CCO_O_CRITICAL, Outcome::CCO_O_HIT};
        Runner().AddResult(r, false);
        return r;
    }
    FightFixture f;
    std::unique_ptr<Session> session;
    Actor* player = nullptr;
    Actor* enemy = nullptr;
    std::vector<EventKind> kinds;
};

TEST(Passives, BelowHealthFiresWhenTheThresholdIsCrossedDownwards)
{
    // A passive fires when the old percentage is at or above the threshold and the new one is
    // strictly below it. With threshold 50, 50 to 49 fires, while 60 to 50 stops on the threshold
    // and does not.
    const struct
    {
        const char* name;
        int oldPct, newPct;
        bool fires;
    } rows[] = {
        {"60 to 40 crosses 50", 60, 40, true},
        {"50 to 49 leaves the threshold", 50, 49, true},
        {"49 to 30 was already below", 49, 30, false},
        {"60 to 50 does not go below", 60, 50, false},
    };
    for (const auto& row : rows)
    {
        FightFixture f = LoadCheckedFixture("first-fight");
        Give(f, f.Record.TeamB[0], {Exec::CCO_PE_BELOW_HEALTH}, 50);
        Board b(std::move(f));
        // The return value tells whether a passive matched. The last argument, false, puts the
        // match in the queue instead of performing it, so no result exists yet.
        const bool matched = PassiveHelper::RunPassive(*b.enemy, Exec::CCO_PE_BELOW_HEALTH, b.player,
                                                       NumberChange(row.oldPct, row.newPct), nullptr, false);
        EXPECT_EQ(matched, row.fires) << row.name;
        EXPECT_EQ(b.Runner().PassiveQueueSize(), row.fires ? 1u : 0u) << row.name << ": queued, not performed";
        EXPECT_TRUE(b.PassiveResults().empty()) << row.name;
    }
}

// The holder is the enemy and the one who loses health is the player, so the trigger reaches other
// actors' passives as well as those of the hurt actor.
TEST(Passives, ADamagingResultRaisesBelowHealthWithTheHealthPercentages)
{
    // The player's maximum health is 100; the thresholds pin the percentages before (40) and after the damage.
    const struct
    {
        const char* name;
        int damage, threshold;
        bool fires;
    } rows[] = {
        {"30 on 40: before 40 reaches threshold 40", 30, 40, true},
        {"30 on 40: before 40 misses threshold 41", 30, 41, false},
        {"30 on 40: after 10 is below 11", 30, 11, true},
        {"30 on 40: after 10 is not below 10", 30, 10, false},
        {"50 on 40: after 0 is below 1", 50, 1, true},
    };
    // Threshold 40 fires because 40 is not below 40 but 10 is. Threshold 41 does not, because 40
    // was already below it. In the last row the player falls to 0 and the enemy's passive is
    // queued all the same.
    for (const auto& row : rows)
    {
        FightFixture f = LoadCheckedFixture("first-fight");
        Give(f, f.Record.TeamB[0], {Exec::CCO_PE_BELOW_HEALTH}, row.threshold);
        Board b(std::move(f));
        // With a maximum of 100, health points and percentages are the same number, which the rows
        // rely on.
        ASSERT_EQ(b.player->GetEffective(Stat::CCO_CS_MAX_HP, false, -1), 100);
        b.player->UpdateHealthValueForPartialMission(40);
        auto r =
            std::make_shared<Result>(b.enemy->Id(), b.player->Id(), Task::CCO_TASK_ATTACK, 1, 1, 0, std::vector{0});
        r->SetDamage(row.damage);
        // The handler has to be in place before AddResult, since the damage and the below-health
        // trigger come from it as the result is added.
        ResultHelper::SetOnAddHandler(*r, *b.enemy, *b.player, Task::CCO_TASK_ATTACK);
        b.Runner().AddResult(r, false);
        EXPECT_EQ(b.Runner().PassiveQueueSize(), row.fires ? 1u : 0u) << row.name;
    }
}

// Once a hitter's own passive has matched, the cache keeps that hitter's further criticals in the
// same turn from raising the trigger again. If both sides hold the passive, the first critical
// queues two and the second none. If only the enemy holds it, nothing is cached and two criticals
// queue two.
TEST(Passives, ACriticalHitterRaisesItsTriggerOncePerTurnWhileItsOwnPassivesMatch)
{
    const struct
    {
        const char* name;
        bool hitterHolds, enemyHolds;
        int criticals;
        std::size_t queued;
    } rows[] = {
        {"two criticals, the hitter's own passive matches: raised once", true, false, 2, 1},
        {"two criticals, only another actor's passive matches: raised again", false, true, 2, 2},
        {"both hold it: each queued once", true, true, 2, 2},
        {"no critical: nothing", true, true, 0, 0},
    };
    for (const auto& row : rows)
    {
        FightFixture f = LoadCheckedFixture("first-fight");
        if (row.hitterHolds)
            Give(f, f.Record.TeamA[0], {Exec::CCO_PE_CRITICAL_HIT});
        if (row.enemyHolds)
            Give(f, f.Record.TeamB[0], {Exec::CCO_PE_CRITICAL_HIT});
        Board b(std::move(f));
        // EndOfTurn reads the results from this index on, so it has to be taken before the turn's
        // results are added.
        const int startRes = b.Runner().ResultCount();
        auto plain =
            std::make_shared<Result>(b.player->Id(), b.enemy->Id(), Task::CCO_TASK_ATTACK, 1, 1, 0, std::vector{0});
        // A plain hit is among the turn's results in every row, so the row without criticals shows
        // that a hit alone raises nothing.
        plain->Outcome = {Outcome::CCO_O_HIT};
        b.Runner().AddResult(plain, false);
        for (int i = 0; i < row.criticals; ++i)
            b.AddCritical(*b.player, *b.enemy);
        TaskPerformer::EndOfTurn(*b.session, *b.player, startRes, b.enemy);
        EXPECT_EQ(b.Runner().PassiveQueueSize(), row.queued) << row.name;
        EXPECT_TRUE(b.player->PassiveCache.empty()) << row.name << ": the cache is emptied with the turn";
    }
}

TEST(Passives, ACriticalOfADeadHitterRaisesNothing)
{
    // The hitter is the enemy and the holder is the player, whose turn ends. The holder lives in
    // both runs, so the step from one queued passive to none comes from the hitter's death alone.
    for (const bool hitterDead : {false, true})
    {
        FightFixture f = LoadCheckedFixture("first-fight");
        Give(f, f.Record.TeamA[0], {Exec::CCO_PE_CRITICAL_HIT});
        Board b(std::move(f));
        if (hitterDead)
            b.enemy->SetHealth(0);
        b.AddCritical(*b.enemy, *b.player);
        // Start index 0 makes EndOfTurn read all pending results, the critical among them.
        TaskPerformer::EndOfTurn(*b.session, *b.player, 0, b.enemy);
        EXPECT_EQ(b.Runner().PassiveQueueSize(), hitterDead ? 0u : 1u) << (hitterDead ? "dead" : "alive");
    }
}

// The two end-of-turn triggers differ in who may answer and whom they act on. The actor's own turn
// end hits the target passed to EndOfTurn, while another actor's any-turn end hits the actor whose
// turn ended.
TEST(Passives, TurnEndIsTheActorsOwnAndAnyTurnEndEveryonesQueuedUntilTheNextRun)
{
    const struct
    {
        const char* name;
        bool onPlayer;
        Exec exec;
        bool runs;
        bool enemyIsTarget;
    } rows[] = {
        {"the ending actor's turn end acts on its target", true, Exec::CCO_PE_TURN_END, true, true},
        {"another actor's turn end stays silent", false, Exec::CCO_PE_TURN_END, false, false},
        {"another actor's any-turn end acts on the ending actor", false, Exec::CCO_PE_ANY_TURN_END, true, false},
        {"an on-turn passive is not an end of turn", false, Exec::CCO_PE_ON_TURN, false, false},
    };
    for (const auto& row : rows)
    {
        FightFixture f = LoadCheckedFixture("first-fight");
        Give(f, row.onPlayer ? f.Record.TeamA[0] : f.Record.TeamB[0], {row.exec});
        Board b(std::move(f));
        // Passing the current result count leaves no result to search for criticals, so what is
        // queued comes from the end-of-turn triggers alone.
        TaskPerformer::EndOfTurn(*b.session, *b.player, b.Runner().ResultCount(), b.enemy);
        EXPECT_EQ(b.Runner().PassiveQueueSize(), row.runs ? 1u : 0u) << row.name;
        EXPECT_TRUE(b.PassiveResults().empty()) << row.name << ": nothing performed before the queue runs";
        // Runs what was queued and leaves the queue empty. The results it adds stay pending, where
        // PassiveResults finds them.
        b.session->PerformPassives(nullptr);
        EXPECT_EQ(b.Runner().PassiveQueueSize(), 0u) << row.name;
        const auto results = b.PassiveResults();
        ASSERT_EQ(results.size(), row.runs ? 1u : 0u) << row.name;
        if (!row.runs)
            continue;
        Actor* holder = row.onPlayer ? b.player : b.enemy;
        Actor* target = row.enemyIsTarget ? b.enemy : b.player;
        EXPECT_EQ(results[0]->SourceID(), holder->Id()) << row.name;
        EXPECT_EQ(results[0]->TargetID(), target->Id()) << row.name;
    }
}

TEST(Passives, AQueuedPassiveOfAHolderThatDiedRunsOnlyForADeath)
{
    const struct
    {
        const char* name;
        Exec exec;
        bool runs;
    } rows[] = {
        {"any-turn end of a dead holder is dropped", Exec::CCO_PE_ANY_TURN_END, false},
        {"below health of a dead holder is dropped", Exec::CCO_PE_BELOW_HEALTH, false},
        {"death of a dead holder still runs", Exec::CCO_PE_DEATH, true},
    };
    for (const auto& row : rows)
    {
        FightFixture f = LoadCheckedFixture("first-fight");
        // All rows get threshold 50, so the change from 60 to 40 passed below matches the
        // below-health row too.
        Give(f, f.Record.TeamB[0], {row.exec}, 50);
        Board b(std::move(f));
        // The match has to succeed while the holder is alive. Without this check a passive that
        // was never queued would look like one that was dropped.
        ASSERT_TRUE(PassiveHelper::RunPassive(*b.enemy, row.exec, b.player, NumberChange(60, 40), nullptr, false))
            << row.name;
        // The holder dies between queueing and running, so it is the run that has to decide
        // whether the passive still counts.
        b.enemy->SetHealth(0);
        b.session->PerformPassives(nullptr);
        const auto results = b.PassiveResults();
        ASSERT_EQ(results.size(), row.runs ? 1u : 0u) << row.name;
        if (row.runs)
        {
            EXPECT_EQ(results[0]->SourceID(), b.enemy->Id()) << row.name;
        }
    }
}

TEST(Passives, AKillByAQueuedPassiveRunsTheDeathPassivesAtOnce)
{
    FightFixture f = LoadCheckedFixture("first-fight");
    // The player holds both passives: its turn end kills the enemy, and its death passive answers
    // the death of another actor.
    Give(f, f.Record.TeamA[0], {Exec::CCO_PE_TURN_END, Exec::CCO_PE_DEATH});
    Board b(std::move(f));
    // With 1 health left, the tap attack of the turn-end passive is enough to kill.
    b.enemy->UpdateHealthValueForPartialMission(1);
    TaskPerformer::EndOfTurn(*b.session, *b.player, b.Runner().ResultCount(), b.enemy);
    ASSERT_EQ(b.Runner().PassiveQueueSize(), 1u);
    // Forgets the events up to here, so the count below covers just the run of the queue.
    b.kinds.clear();
    b.session->PerformPassives(nullptr);
    const auto results = b.PassiveResults();
    ASSERT_FALSE(results.empty());
    EXPECT_TRUE(results[0]->IsOutcome(Outcome::CCO_O_KILLED));
    EXPECT_TRUE(b.enemy->IsDead());
    // The turn-end attack and, performed at once rather than queued, the death passive: two passive performs.
    EXPECT_EQ(std::count(b.kinds.begin(), b.kinds.end(), EventKind::Result), 2);
    EXPECT_EQ(b.Runner().PassiveQueueSize(), 0u);

    // A death raised by the proc tick waits in the queue instead.
    PassiveHelper::RaiseDeath(*b.enemy, false);
    EXPECT_EQ(b.Runner().PassiveQueueSize(), 1u);
}

TEST(Passives, StartAndTurnPassivesRunAtOnceWhenTheFightOpens)
{
    const struct
    {
        const char* name;
        Exec exec;
        bool runs;
    } rows[] = {
        {"on start", Exec::CCO_PE_ON_START, true},
        {"on turn: the player's first turn starts", Exec::CCO_PE_ON_TURN, true},
        {"turn end: no turn has ended", Exec::CCO_PE_TURN_END, false},
        {"any-turn end: no turn has ended", Exec::CCO_PE_ANY_TURN_END, false},
        {"death: nobody died", Exec::CCO_PE_DEATH, false},
    };
    for (const auto& row : rows)
    {
        FightFixture f = LoadCheckedFixture("first-fight");
        Give(f, f.Record.TeamB[0], {row.exec});
        // Not a test-mode session: the constructor opens the fight and waits for the player's input.
        Session session(f.Record, f.Constants, SessionRunner::OnLog{}, false);
        std::vector<std::shared_ptr<Result>> passives;
        // The passives were performed inside the constructor, so their results are already pending
        // among those of the opening.
        for (int i = 0; i < session.ResultCount(); ++i)
            if (session.ParseResult(i)->Ability() == Task::CCO_TASK_PASSIVE_ABILITY)
                passives.push_back(session.ParseResult(i));
        ASSERT_EQ(passives.size(), row.runs ? 1u : 0u) << row.name;
        if (!row.runs)
            continue;
        Actor* enemy = session.GetWaveHandler(Team::CCO_T_ENEMIES_OR_TEAMB).ActorsInPlay().front();
        Actor* player = session.PlayerActors().front();
        EXPECT_EQ(passives[0]->SourceID(), enemy->Id()) << row.name;
        EXPECT_EQ(passives[0]->TargetID(), player->Id()) << row.name << ": acts on the actor whose turn it is";

        // Advancing the passive result shows the label naming its holder.
        std::vector<const IEntity*> labels;
        // Set before the loop below, so a label shown by an earlier result would be counted too
        // and break the size check.
        session.OnEventAdded = [&](const Event& e)
        {
            if (e.Kind() == EventKind::PassiveTrigger)
                labels.push_back(static_cast<const EventPassiveTrigger&>(e).Entity);
        };
        // Advances until the passive result is at the front. The count check ends the loop if the
        // results run out before that.
        while (session.ResultCount() > 0 && session.ParseResult(0) != passives[0])
            session.Advance();
        // This advance takes the passive result itself, and with it come the events that hold its
        // label.
        session.Advance();
        ASSERT_EQ(labels.size(), 1u) << row.name;
        EXPECT_EQ(labels[0], enemy) << row.name;
    }
}

TEST(Passives, TheLabelGoesOnTheNewestPassiveResultSinceTheStart)
{
    Board b(LoadCheckedFixture("first-fight"));
    std::vector<std::shared_ptr<Result>> added;
    const auto add = [&](Actor& source, Task task)
    {
        auto r = std::make_shared<Result>(source.Id(), source.Id(), task, 1, 1, 0, std::vector{0});
        b.Runner().AddResult(r, false);
        added.push_back(r);
    };
    // The order matters: these four results get the indices 0 to 3, with passives at 0 and 2, and
    // the start indices below refer to them.
    add(*b.player, Task::CCO_TASK_PASSIVE_ABILITY);
    add(*b.player, Task::CCO_TASK_ATTACK);
    add(*b.enemy, Task::CCO_TASK_PASSIVE_ABILITY);
    add(*b.enemy, Task::CCO_TASK_ATTACK);

    const auto labels = [&](Result& r)
    {
        // Drops events left from before, so that the labels found belong to this result.
        while (b.Runner().GetNextEvent())
        {
        }
        r.ExecResultEvents(b.Runner());
        std::vector<const IEntity*> named;
        while (auto e = b.Runner().GetNextEvent())
            if (e->Kind() == EventKind::PassiveTrigger)
                named.push_back(static_cast<const EventPassiveTrigger&>(*e).Entity);
        return named;
    };

    // From index 3 on there is just the enemy's attack. The search goes no further back than its
    // start, so the passive at index 2 stays unlabelled.
    b.Runner().AddPassiveLabelEvent(3, nullptr);
    for (const auto& r : added)
        EXPECT_TRUE(labels(*r).empty()) << "no passive result from index 3 on";

    b.Runner().AddPassiveLabelEvent(0, nullptr);
    EXPECT_TRUE(labels(*added[0]).empty()) << "only the newest passive result is labelled";
    EXPECT_EQ(labels(*added[2]), std::vector<const IEntity*>{b.enemy}) << "named after its source";

    // The same result is labelled a second time, and the whole list is compared, so it must show
    // one label with the new entity and not two.
    b.Runner().AddPassiveLabelEvent(0, b.player);
    EXPECT_EQ(labels(*added[2]), std::vector<const IEntity*>{b.player}) << "or after the entity given";
}

TEST(Passives, ACollectibleVersionHasNoPassivesAndNoPassiveStats)
{
    for (const bool collectible : {false, true})
    {
        FightFixture f = LoadCheckedFixture("first-fight");
        auto& version = VersionOf(f.Record.TeamA[0]);
        Give(f, f.Record.TeamA[0], {Exec::CCO_PE_ANY_TURN_END});
        Gmt::SimpleStatModifier crit;
        crit.CharacterStat = Stat::CCO_CS_CRIT_CHANCE_PCT;
        crit.CharacterDelta = LevelValue(7);
        // The stat and the passive are given while the version is still an npc; the collectible
        // run then shows that neither takes effect.
        version.MutableNpc().PassiveStats.push_back(crit);
        if (collectible)
        {
            // Filled completely before SetCollectible, because the energy stats are read from the
            // npc case of the same version and that call switches the case.
            Gmt::CollectibleVersion c;
            c.EnergyStats = version.Npc().EnergyRelatedStats.Get();
            version.SetCollectible(c);
        }
        Board b(std::move(f));
        // Passive stats are applied when an actor is told who is current, so the checks below need
        // this call first.
        b.player->OnCurrent(b.player);
        const char* name = collectible ? "collectible" : "npc";
        EXPECT_EQ(PassiveHelper::RunPassive(*b.player, Exec::CCO_PE_ANY_TURN_END, b.enemy, {}, nullptr, false),
                  !collectible)
            << name;
        // A missing undo list and an empty one both count as no passive stat applied.
        EXPECT_EQ(b.player->PassiveStatUndo ? b.player->PassiveStatUndo->size() : 0u, collectible ? 0u : 1u) << name;
        EXPECT_EQ(b.player->Get(Stat::CCO_CS_CRIT_CHANCE_PCT, false, -1), collectible ? 0 : 7) << name;
    }
}

TEST(Passives, PassiveStatsAreReappliedAgainstTheCurrentActorAtEveryChange)
{
    FightFixture f = LoadCheckedFixture("first-fight");
    // +7 critical chance while an ally of the holder is the current actor.
    Gmt::SimpleStatModifier crit;
    crit.CharacterStat = Stat::CCO_CS_CRIT_CHANCE_PCT;
    crit.CharacterDelta = LevelValue(7);
    Gmt::Filter allies;
    allies.Relationship = Gmt::CCORelationship::CCO_R_ALLY;
    // The holder counts as its own ally under this filter, which is why its own turn gives the
    // bonus.
    crit.ApplyIf = Inline(allies);
    VersionOf(f.Record.TeamA[0]).MutableNpc().PassiveStats.push_back(crit);
    Board b(std::move(f));
    const auto critOf = [&]
    {
        return b.player->Get(Stat::CCO_CS_CRIT_CHANCE_PCT, false, -1);
    };

    const struct
    {
        const char* name;
        Actor* current;
        int crit;
    } turns[] = {
        {"the holder plays", b.player, 7},
        {"the enemy plays: taken back", b.enemy, 0},
        {"the holder again: applied once, not stacked", b.player, 7},
        {"and again", b.player, 7},
    };
    for (const auto& turn : turns)
    {
        // The current actor has to be set before OnCharacterChange, as the stats are worked out
        // against it. Each change takes the old bonus back first, so the value goes 7, 0, 7, 7 and
        // never reaches 14.
        b.Runner().SetCurrent(turn.current);
        b.Runner().OnCharacterChange();
        EXPECT_EQ(critOf(), turn.crit) << turn.name;
    }
    // Without a current actor nothing is taken back or applied, so the 7 of the last turn remains.
    b.player->OnCurrent(nullptr);
    EXPECT_EQ(critOf(), 7) << "no current actor leaves the stats as they are";
}

TEST(Passives, AnAuraIsRegisteredOncePerTeam)
{
    using namespace Ruvadi::Combat::Core::Testing;
    Gmt::GlobalStatModifier aura;
    aura.CharacterStat = Stat::CCO_CS_CRIT_CHANCE_PCT;
    aura.CharacterDelta = LevelValue(5);
    // An inline filter with nothing set accepts every actor, so the aura reaches both teams.
    aura.ApplyIf = Inline(Gmt::Filter{});
    Gmt::GlobalStatModifier self = aura;
    self.OnlySelf = true;
    self.CharacterStat = Stat::CCO_CS_DODGE_CHANCE_PCT;

    // Declared before the fight because the runner is given a pointer to it; locals are destroyed
    // in reverse order, so the rules outlive the fight.
    CombatRules rules;
    Fight fight;
    // The rules have to be there before the first Add, since auras are registered and applied as
    // actors join.
    fight.Runner->SetRules(&rules);
    const auto alive = CharacterSetup{}.WithStats({{Stat::CCO_CS_MAX_HP, 100}});
    const auto carrier = alive.WithGlobalStats({aura});
    Actor& b1 = fight.Add({carrier}, Team::CCO_T_ENEMIES_OR_TEAMB, {0, 0});
    Actor& b2 = fight.Add({carrier}, Team::CCO_T_ENEMIES_OR_TEAMB, {1, 0});
    EXPECT_EQ(fight.Runner->GlobalStats().size(), 1u) << "the same aura of a second team-B actor";
    // The dodge aura acts on its owner alone, so it stays out of the shared list and yet raises
    // a1's own dodge chance to 5.
    Actor& a1 = fight.Add({alive.WithGlobalStats({self})}, Team::CCO_T_TEAMA, {0, 0});
    EXPECT_EQ(fight.Runner->GlobalStats().size(), 1u) << "an aura on its owner alone is not registered";
    Actor& a2 = fight.Add({carrier}, Team::CCO_T_TEAMA, {1, 0});
    EXPECT_EQ(fight.Runner->GlobalStats().size(), 2u) << "the same aura on the other team";

    // Two registrations: every actor got each once, whenever it arrived.
    for (Actor* a : {&b1, &b2, &a1, &a2})
        EXPECT_EQ(a->Get(Stat::CCO_CS_CRIT_CHANCE_PCT, false, -1), 10) << a->Id();
    EXPECT_EQ(a1.Get(Stat::CCO_CS_DODGE_CHANCE_PCT, false, -1), 5);
    EXPECT_EQ(b1.Get(Stat::CCO_CS_DODGE_CHANCE_PCT, false, -1), 0);
}

TEST(Passives, AnAuraWithoutAnInlineFilterChangesNothing)
{
    using namespace Ruvadi::Combat::Core::Testing;
    // ApplyIf is left unset here, which is not the same as an inline filter that is empty. The
    // aura is registered either way, but without a filter it applies to nobody.
    Gmt::GlobalStatModifier aura;
    aura.CharacterStat = Stat::CCO_CS_CRIT_CHANCE_PCT;
    aura.CharacterDelta = LevelValue(5);
    CombatRules rules;
    Fight fight;
    fight.Runner->SetRules(&rules);
    Actor& a = fight.Add({CharacterSetup{}.WithGlobalStats({aura})});
    EXPECT_EQ(fight.Runner->GlobalStats().size(), 1u);
    EXPECT_EQ(a.Get(Stat::CCO_CS_CRIT_CHANCE_PCT, false, -1), 0);
}

TEST(Passives, NoPassiveRunsWithoutTheEngineRules)
{
    FightFixture f = LoadCheckedFixture("first-fight");
    Give(f, f.Record.TeamB[0], {Exec::CCO_PE_ANY_TURN_END});
    Board b(std::move(f));
    // Taken away after the layout, so the passive is on the board and the missing rules are the
    // one reason why nothing matches.
    b.Runner().SetRules(nullptr);
    EXPECT_FALSE(PassiveHelper::RunPassive(*b.enemy, Exec::CCO_PE_ANY_TURN_END, b.player, {}, nullptr, false));
    EXPECT_EQ(b.Runner().PassiveQueueSize(), 0u);
}

TEST(Passives, AWholeFightFullOfPassivesEndsTheSameWayEveryTime)
{
    FightFixture f = LoadCheckedFixture("first-fight");
    const std::vector<Exec> all = {Exec::CCO_PE_DEATH,        Exec::CCO_PE_TURN_END, Exec::CCO_PE_ANY_TURN_END,
                                   Exec::CCO_PE_CRITICAL_HIT, Exec::CCO_PE_ON_START, Exec::CCO_PE_ON_TURN,
                                   Exec::CCO_PE_BELOW_HEALTH};
    Give(f, f.Record.TeamA[0], all, 50);
    for (auto& wave : f.Record.TeamB)
        Give(f, wave, all, 50);
    // Each call builds its own recorder and session from the same record. A second hash that
    // differs would mean that the first fight changed the record or left state behind outside its
    // session.
    const auto play = [&f](int& passiveResults)
    {
        // Comes before the session, which holds its callback, so the recorder is destroyed after
        // the session.
        TraceRecorder trace;
        Session session(f.Record, f.Constants, trace.Callback(), true);
        session.OnEventAdded = [&](const Event& e)
        {
            // The kind is tested first because the cast to EventResult is valid for that kind
            // alone.
            if (e.Kind() == EventKind::Result &&
                static_cast<const EventResult&>(e).TaskType == Task::CCO_TASK_PASSIVE_ABILITY)
                passiveResults += static_cast<int>(static_cast<const EventResult&>(e).Result.size());
        };
        session.StartNextThing(true);
        EXPECT_TRUE(session.IsCombatWinnerResolved());
        // A resolved winner is not enough: the trace must not say that the fight ended undecided
        // either.
        for (const auto& line : trace.Lines())
            EXPECT_EQ(line.find("fight ended undecided"), std::string::npos) << line;
        return trace.Hash();
    };
    int first = 0;
    int second = 0;
    const auto hash = play(first);
    EXPECT_EQ(play(second), hash);
    // Guards the comparison below, which two fights without a single passive result would also
    // pass.
    EXPECT_GT(first, 0);
    EXPECT_EQ(first, second);
}

// The typical fight with three edits a fuzzer made: the avatar's tap removes no proc (an empty proc removal), and
// its regeneration passive runs at every turn's end with a step of no kind and one empty stat modifier. That
// passive yields no result, but performing it made temp states for the avatar and its targets, which then outlived
// every pending result (the runner's rule: a temp state exists only while results are pending).
TEST(PassivesInTheLoop, APassiveThatYieldsNoResultLeavesNoTempState)
{
    FightFixture f = LoadCheckedFixture("typical-fight");
    auto& avatar = f.Record.TeamA[0].Rows[0].Actor[0].CharacterData[0].CharacterGmt.Mutable().Version[0];
    auto& version = avatar.MutableCharVersion().MutableAvatar();
    version.TapAttack.Mutable().MutableActionTask().Actions[0].MutableProcRemove() = {};
    // Stays false if no passive task has the name searched for. The assertion after the loop then
    // stops the test, which would otherwise play a fight without the edited passive.
    bool edited = false;
    for (auto& slot : version.PassiveAbilities)
    {
        auto& passive = slot.MutablePassiveAbl();
        auto& task = passive.Abilities.Mutable().MutableActionTask();
        if (task.Name != "avatar regeneration")
            continue;
        passive.Exec = Exec::CCO_PE_ANY_TURN_END;
        // The step loses its kind but stays in the list, so the passive still has an action to
        // perform, just none that gives a result.
        task.Actions[0].ClearType();
        task.Actions[0].StatMod.emplace_back();
        edited = true;
    }
    ASSERT_TRUE(edited);
    // The edited record must still pass the record check, so that the session plays input the
    // engine accepts.
    ASSERT_TRUE(RecordCheck::Check(f.Record, f.Constants).HasValue());
    SessionSettings settings;
    // Caps the fight at 60 moves, which still leaves room for the more than 10 advances expected
    // at the end.
    settings.MaxMoves = 60;
    Session session(f.Record, f.Constants, {}, true, settings);
    int checks = 0;
    // Called after the session advances, so it has to be set before StartNextThing plays the
    // fight.
    session.OnAdvanced = [&]()
    {
        ++checks;
        // Temp states are allowed while results are pending, so the actors are looked at only when
        // none is left.
        if (session.ResultCount() > 0)
            return;
        session.Runner().Entities().ForEach([&](const Actor& actor)
                                            { EXPECT_FALSE(actor.HasTempState()) << "actor " << actor.Id(); });
    };
    ASSERT_TRUE(Ruvadi::Combat::Core::Testing::RunOnWorkerStack([&] { session.StartNextThing(true); }));
    EXPECT_GT(checks, 10);
}

} // namespace
