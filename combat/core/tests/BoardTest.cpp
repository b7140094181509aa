// The board's remaining cases: a gap closed by one position event, a kill-boss wave that sends its minions away,
// the order of the decision and the death events, both sides beaten in one removal, the dead that wait for the
// presentation's formation update or for their last pending result, a player with nobody in its lane, and the
// debug defeats.

#include "combat/core/Actor.h"
#include "combat/core/CoreEvents.h"
#include "combat/core/Result.h"
#include "combat/core/Session.h"
#include "combat/core/tests/CombatFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace
{

using namespace Ruvadi::Combat::Core;
using namespace Ruvadi::Combat::Core::Testing;
using Team = Gmt::CombatTeam;

// Both sides' first waves standing on the board in test mode, with the event queue emptied. What a
// test takes from the queue afterwards was therefore caused by its own calls.
struct Laid
{
    explicit Laid(Gmt::CombatCoreDataProto record, Gmt::CombatConstantsProto constants)
        : session(std::move(record), std::move(constants), SessionRunner::OnLog{}, true)
    {
        // The first waves as a fight starts them, with their objectives, but no turn.
        session.CheckAndStartNewWave(0, true, 1);
        session.CheckAndStartNewWave(1, true, 0);
        while (session.GetNextEvent())
        {
        }
    }
    WaveHandler& Enemies() { return session.GetWaveHandler(Team::CCO_T_ENEMIES_OR_TEAMB); }
    Session session;
};

TEST(Board, ALaneOneDeathInARowOfFourMovesLaneTwoInOneEvent)
{
    FightFixture f = LoadFixture("first-fight");
    auto& row = f.Record.TeamB[0].Rows[0].Actor;
    while (row.size() < 4)
        row.push_back(row.front());
    Laid b(f.Record, f.Constants);
    // Lanes 0, 1, -1, 2 for enemies 1, 2, 3, 4.
    Actor* lane1 = b.Enemies().GetActorAtPosition(1, 0);
    Actor* lane2 = b.Enemies().GetActorAtPosition(2, 0);
    Actor* laneMinus1 = b.Enemies().GetActorAtPosition(-1, 0);
    ASSERT_NE(lane1, nullptr);
    ASSERT_NE(lane2, nullptr);
    ASSERT_NE(laneMinus1, nullptr);
    lane1->SetHealth(0);
    const std::vector<int> ids{lane1->Id()};
    // Closing the gap in lane 1 pulls in the neighbour further out, from 2 to 1. Lane -1 lies on
    // the other side of the middle, so its actor stays where it is.
    b.Enemies().UpdateFormation(&ids, true, true);
    EXPECT_EQ(lane2->GetPosition(), (Position{1, 0}));
    EXPECT_EQ(laneMinus1->GetPosition(), (Position{-1, 0}));
    int positionEvents = 0;
    for (const auto& e : TakeEvents(b.session))
        if (e->Kind() == EventKind::Position)
        {
            ++positionEvents;
            const auto& p = static_cast<const EventPosition&>(*e);
            // Entity and Position are parallel lists. One entry means that the event names the
            // actor that moved and leaves out those that kept their lanes.
            ASSERT_EQ(p.Entity.size(), 1u);
            EXPECT_EQ(p.Entity[0], lane2);
            EXPECT_EQ(p.Position[0], (Position{1, 0}));
        }
    EXPECT_EQ(positionEvents, 1);
}

// On a new session and on one reset from a fight whose objectives were all kill-all ones: the wave keeps the
// kind of its own objective.
TEST(Board, AKillBossWaveSendsItsMinionsAwayAlive)
{
    FightFixture f = LoadFixture("first-fight");
    // Copied before the changes below, so plain keeps the kill-all objectives that the reset case
    // needs for its first fight.
    const FightFixture plain = f;
    auto& row = f.Record.TeamB[0].Rows[0].Actor;
    row.push_back(row.front());
    // Set after the row was doubled: row[1] was copied without a boss reference and so counts as a
    // minion.
    row[0].SetRefBossActorDetails("boss");
    Gmt::CombatObjective bosses;
    Gmt::CombatObjective::Types::ObjectiveKillAll kill;
    kill.KillType = Gmt::KillType::CCO_AllBosses;
    bosses.SetKillAll(kill);
    // The objective goes on team A's first wave, although it is team B's wave that it ends.
    f.Record.TeamA[0].HowToEndWave = bosses;
    for (const bool reset : {false, true})
    {
        SCOPED_TRACE(reset ? "reset session" : "new session");
        std::unique_ptr<Laid> fresh;
        std::unique_ptr<Session> reused;
        Session* laidOut = nullptr;
        if (reset)
        {
            reused = std::make_unique<Session>(plain.Record, plain.Constants, SessionRunner::OnLog{}, true);
            // In test mode this call plays the whole fight to its end, which the next assertion
            // checks. The session then carries the state of a finished fight, which Reset has to
            // replace.
            reused->StartNextThing(true);
            ASSERT_TRUE(reused->Runner().IsWinnerDecided());
            reused->Reset(BorrowedFightData{f.Record, f.Constants, f.Record.RandomSeed}, {}, true);
            // The first waves as Laid starts them.
            reused->CheckAndStartNewWave(0, true, 1);
            reused->CheckAndStartNewWave(1, true, 0);
            while (reused->GetNextEvent())
            {
            }
            laidOut = reused.get();
        }
        else
        {
            fresh = std::make_unique<Laid>(f.Record, f.Constants);
            laidOut = &fresh->session;
        }
        Session& session = *laidOut;
        WaveHandler& enemies = session.GetWaveHandler(Team::CCO_T_ENEMIES_OR_TEAMB);
        ASSERT_EQ(enemies.ActorsInPlay().size(), 2u);
        Actor* boss = enemies.ActorsInPlay()[0];
        Actor* minion = enemies.ActorsInPlay()[1];
        const int minionId = minion->Id();
        boss->SetHealth(0);
        // Only the boss is at 0 health. That meets the objective, so the living minion is sent off
        // and the next wave enters within the same call. Nothing is decided yet, because that wave
        // still has to be beaten.
        session.RemoveDeadCharacters(true, true);
        EXPECT_FALSE(session.Runner().IsWinnerDecided());
        const auto& board = enemies.ActorsInPlay();
        EXPECT_EQ(std::find(board.begin(), board.end(), minion), board.end()) << "the minion left the board";
        ASSERT_EQ(board.size(), 1u) << "the next wave's enemy";
        // Ids rise as actors are created, so a higher id shows a newcomer and not one of the first
        // wave.
        EXPECT_GT(board.front()->Id(), minionId);
        ASSERT_EQ(session.Runner().GetActor(minionId), minion) << "the minion stays in the entity table";
        EXPECT_FALSE(minion->IsDead());
    }
}

TEST(Board, TheKillingBlowDecidesBeforeTheLastDeathEvent)
{
    FightFixture f = LoadFixture("first-fight");
    Session session(f.Record, f.Constants, SessionRunner::OnLog{}, true);
    std::vector<std::pair<EventKind, int>> seen;
    // The callback notes events at the moment they are added, so seen keeps the order in which the
    // session produced them. The cast is valid for destroy events alone; the other kinds get -1 as
    // their id.
    session.OnEventAdded = [&](const Event& e)
    {
        int id = -1;
        if (e.Kind() == EventKind::Destroy)
            id = static_cast<const EventDestroy&>(e).Entity->Id();
        seen.emplace_back(e.Kind(), id);
    };
    session.StartNextThing(true);
    ASSERT_EQ(session.Runner().Winner(), Team::CCO_T_TEAMA);
    // The last enemy is the second wave's, id 2.
    const auto destroy = std::find(seen.begin(), seen.end(), std::make_pair(EventKind::Destroy, 2));
    const auto decided = std::find(seen.begin(), seen.end(), std::make_pair(EventKind::CombatResolution, -1));
    ASSERT_NE(destroy, seen.end());
    ASSERT_NE(decided, seen.end());
    // Both offsets count from the start of seen, so the smaller one came first: a listener that
    // gets the last death event has already had the decision.
    EXPECT_LT(decided - seen.begin(), destroy - seen.begin());
}

TEST(Board, BothSidesBeatenInOneRemovalQueueTwoDecisionsAndTeamAWins)
{
    FightFixture f = LoadFixture("first-fight");
    // Without the second wave, losing the first one decides the fight.
    f.Record.TeamB.pop_back();
    Laid b(f.Record, f.Constants);
    b.session.PlayerActors().front()->SetHealth(0);
    b.Enemies().ActorsInPlay().front()->SetHealth(0);
    // Both sides are at 0 health before this one call. The player's loss is queued first, as a win
    // for team B, then the enemy's loss as a win for team A, and the later decision is the one
    // Winner() keeps.
    b.session.RemoveDeadCharacters(true, true);
    std::vector<Team> winners;
    for (const auto& e : TakeEvents(b.session))
        if (e->Kind() == EventKind::CombatResolution)
            winners.push_back(static_cast<const EventCombatResolution&>(*e).Winner);
    EXPECT_EQ(winners, (std::vector<Team>{Team::CCO_T_ENEMIES_OR_TEAMB, Team::CCO_T_TEAMA}));
    EXPECT_EQ(b.session.Runner().Winner(), Team::CCO_T_TEAMA);
}

// The kinds of the events queued since the last call, with the id of each destroyed actor.
std::vector<std::pair<EventKind, int>> Kinds(Session& session)
{
    std::vector<std::pair<EventKind, int>> kinds;
    for (const auto& e : TakeEvents(session))
        kinds.emplace_back(e->Kind(),
                           e->Kind() == EventKind::Destroy ? static_cast<const EventDestroy&>(*e).Entity->Id() : -1);
    return kinds;
}

// The default id of -1 suits the kinds other than Destroy, whose entries hold the actor's id. A
// search for Destroy needs that id, or it looks for an actor numbered -1.
bool Has(const std::vector<std::pair<EventKind, int>>& kinds, EventKind kind, int id = -1)
{
    return std::find(kinds.begin(), kinds.end(), std::make_pair(kind, id)) != kinds.end();
}

TEST(Board, TheDriversDeadWaitOnTheBoardUntilThePresentationUpdatesTheFormation)
{
    FightFixture f = LoadFixture("first-fight");
    auto& row = f.Record.TeamB[0].Rows[0].Actor;
    row.push_back(row.front());
    // Outside test mode: the fight has started and waits for the player's input.
    Session session(f.Record, f.Constants, SessionRunner::OnLog{}, false);
    (void)TakeEvents(session);
    WaveHandler& enemies = session.GetWaveHandler(Team::CCO_T_ENEMIES_OR_TEAMB);
    Actor* middle = enemies.GetActorAtPosition(0, 0);
    Actor* right = enemies.GetActorAtPosition(1, 0);
    ASSERT_NE(middle, nullptr);
    ASSERT_NE(right, nullptr);
    const int deadId = middle->Id();
    middle->SetHealth(0);
    // With false as its first argument, the removal announces the death and asks for a new
    // formation through a RepositionEnemies event, but leaves the lanes and the entity table as
    // they are.
    session.RemoveDeadCharacters(false, true);
    auto kinds = Kinds(session);
    EXPECT_TRUE(Has(kinds, EventKind::RepositionEnemies));
    EXPECT_TRUE(Has(kinds, EventKind::Destroy, deadId));
    EXPECT_FALSE(Has(kinds, EventKind::Position)) << "nobody moves before the formation update";
    EXPECT_EQ(right->GetPosition(), (Position{1, 0}));
    EXPECT_EQ(session.Runner().GetActor(deadId), middle) << "a pending dead actor stays in the entity table";

    // Stands in for the presentation's call. It drops the dead actor from the table and moves the
    // right-hand enemy from lane 1 to 0. That is the player's lane, so this enemy becomes the
    // default target.
    session.UpdateEnemyFormation();
    kinds = Kinds(session);
    EXPECT_TRUE(Has(kinds, EventKind::Position));
    EXPECT_TRUE(Has(kinds, EventKind::InputAbilityUpdate));
    EXPECT_FALSE(Has(kinds, EventKind::Destroy, deadId)) << "one death event per actor";
    EXPECT_EQ(right->GetPosition(), (Position{0, 0}));
    EXPECT_EQ(session.Runner().GetActor(deadId), nullptr);
    EXPECT_EQ(session.GetDefaultTarget(session.PlayerActors().front()), right);
}

TEST(Board, ADeadActorStaysWhileAPendingResultNamesIt)
{
    FightFixture f = LoadFixture("first-fight");
    Laid b(f.Record, f.Constants);
    Actor* player = b.session.PlayerActors().front();
    Actor* enemy = b.Enemies().ActorsInPlay().front();
    auto blow = b.session.Runner().Make<Result>(player->Id(), enemy->Id(), Gmt::CCOTaskType::CCO_TASK_ATTACK, 0, 1, 0,
                                                CharacterIndexList{0});
    // Damage equal to the enemy's whole health makes this single blow fatal.
    blow->SetDamage(enemy->Health());
    b.session.Runner().AddResult(blow, false);
    ASSERT_TRUE(enemy->IsDead()) << "the pending blow is predicted at once";
    // The enemy must keep its place here, because the result still to be resolved refers to it by
    // id.
    b.session.RemoveDeadCharacters(true, true);
    EXPECT_FALSE(Has(Kinds(b.session), EventKind::Destroy, enemy->Id()));
    EXPECT_EQ(b.Enemies().ActorsInPlay().front(), enemy);

    // Advance resolves the blow. Once no pending result names the enemy, its death is announced
    // without another call to RemoveDeadCharacters here.
    b.session.Advance();
    EXPECT_TRUE(Has(Kinds(b.session), EventKind::Destroy, enemy->Id()));
}

TEST(Board, WithNobodyInItsLaneThePlayersAttackDoesNothing)
{
    const FightFixture f = LoadFixture("first-fight");
    Session session(f.Record, f.Constants, SessionRunner::OnLog{}, false);
    (void)TakeEvents(session);
    Actor* player = session.PlayerActors().front();
    // The only enemy stands in lane 0, so a player in lane 1 faces nobody.
    player->SetPosition(Position{1, 0});
    ASSERT_EQ(session.GetDefaultTarget(player), nullptr);
    // The draw count is compared as well, because a roll made for an attack that does not happen
    // would shift the random numbers of everything after it.
    const int draws = session.Runner().Rng().DrawCount();
    session.PerformActionRequest(Gmt::CCOTaskType::CCO_TASK_ATTACK, 1);
    session.SwipeAttack(Gmt::CCOTaskType::CCO_TASK_ATTACK, 1);
    EXPECT_EQ(session.ResultCount(), 0);
    EXPECT_TRUE(TakeEvents(session).empty());
    EXPECT_EQ(session.Runner().Rng().DrawCount(), draws);
}

TEST(Board, DefeatingTheEnemyWaveSendsItsActorsAwayUndamagedUntilTheLastWaveDecides)
{
    const FightFixture f = LoadFixture("first-fight");
    Session session(f.Record, f.Constants, SessionRunner::OnLog{}, false);
    (void)TakeEvents(session);
    Actor* first = FirstEnemy(session);
    const int firstId = first->Id();
    // The wave is beaten without damage: its actor leaves the entity table alive. Its Destroy
    // event comes first, ahead of those for the wave that replaces it.
    session.DefeatCurrentEnemyWave();
    auto kinds = Kinds(session);
    ASSERT_FALSE(kinds.empty());
    EXPECT_EQ(kinds.front(), std::make_pair(EventKind::Destroy, firstId));
    EXPECT_TRUE(Has(kinds, EventKind::Spawn));
    EXPECT_TRUE(Has(kinds, EventKind::NewWave));
    EXPECT_FALSE(first->IsDead());
    EXPECT_EQ(session.Runner().GetActor(firstId), nullptr);
    EXPECT_FALSE(session.IsCombatWinnerResolved());

    Actor* second = FirstEnemy(session);
    ASSERT_NE(second, first);
    // No wave is left after this one, so the same call now ends the fight.
    session.DefeatCurrentEnemyWave();
    kinds = Kinds(session);
    EXPECT_TRUE(Has(kinds, EventKind::Destroy, second->Id()));
    EXPECT_TRUE(Has(kinds, EventKind::CombatResolution));
    EXPECT_EQ(session.Runner().Winner(), Team::CCO_T_TEAMA);
}

TEST(Board, KillingTheMinionsLeavesTheEnemiesWithAFirstAbilityAndClosesTheirGaps)
{
    FightFixture f = LoadFixture("first-fight");
    auto& row = f.Record.TeamB[0].Rows[0].Actor;
    while (row.size() < 3)
        row.push_back(row.front());
    // Lanes 0, 1, -1: the one in lane 1 has a first ability.
    VersionOf(row[1].CharacterData[0]).MutableNpc().Ability01 = InlineAbility(Gmt::CCOTaskType::CCO_TASK_ABILITY_01);
    // As the presentation's debug panel calls it, outside test mode (there the first formation update already
    // takes the minions out of the entity table, so the second finds nobody whose gap it could close).
    Session session(f.Record, f.Constants, SessionRunner::OnLog{}, false);
    (void)TakeEvents(session);
    WaveHandler& enemies = session.GetWaveHandler(Team::CCO_T_ENEMIES_OR_TEAMB);
    // A copy, since KillAllEnemyMinions shrinks the handler's list while the checks after it still
    // need the order and ids of all three.
    const std::vector<Actor*> board = enemies.ActorsInPlay();
    ASSERT_EQ(board.size(), 3u);
    Actor* leader = board[1];
    ASSERT_EQ(leader->GetPosition(), (Position{1, 0}));
    // A minion here is an enemy without a first ability, so board[0] and board[2] go. The leader
    // then moves from lane 1 to the middle, and because it lives the fight stays undecided.
    session.KillAllEnemyMinions();
    std::vector<int> destroyed;
    for (const auto& [kind, id] : Kinds(session))
        if (kind == EventKind::Destroy)
            destroyed.push_back(id);
    EXPECT_EQ(destroyed, (std::vector<int>{board[0]->Id(), board[2]->Id()}));
    EXPECT_EQ(enemies.ActorsInPlay(), (std::vector<Actor*>{leader}));
    EXPECT_EQ(leader->GetPosition(), (Position{0, 0}));
    EXPECT_EQ(session.Runner().GetActor(board[0]->Id()), nullptr);
    EXPECT_EQ(session.Runner().GetActor(board[2]->Id()), nullptr);
    EXPECT_FALSE(session.IsCombatWinnerResolved());
}

} // namespace
