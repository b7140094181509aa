// The board's remaining cases: a gap closed by one position event, a kill-boss wave that sends its minions away,
// the order of the decision and the death events, and both sides beaten in one removal.

#include "combat/core/Actor.h"
#include "combat/core/CoreEvents.h"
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
    b.Enemies().UpdateFormation(&ids, true, true);
    EXPECT_EQ(lane2->GetPosition(), (Position{1, 0}));
    EXPECT_EQ(laneMinus1->GetPosition(), (Position{-1, 0}));
    int positionEvents = 0;
    for (const auto& e : TakeEvents(b.session))
        if (e->Kind() == EventKind::Position)
        {
            ++positionEvents;
            const auto& p = static_cast<const EventPosition&>(*e);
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
    const FightFixture plain = f;
    auto& row = f.Record.TeamB[0].Rows[0].Actor;
    row.push_back(row.front());
    row[0].SetRefBossActorDetails("boss");
    Gmt::CombatObjective bosses;
    Gmt::CombatObjective::Types::ObjectiveKillAll kill;
    kill.KillType = Gmt::KillType::CCO_AllBosses;
    bosses.SetKillAll(kill);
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
        session.RemoveDeadCharacters(true, true);
        EXPECT_FALSE(session.Runner().IsWinnerDecided());
        const auto& board = enemies.ActorsInPlay();
        EXPECT_EQ(std::find(board.begin(), board.end(), minion), board.end()) << "the minion left the board";
        ASSERT_EQ(board.size(), 1u) << "the next wave's enemy";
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
    EXPECT_LT(decided - seen.begin(), destroy - seen.begin());
}

TEST(Board, BothSidesBeatenInOneRemovalQueueTwoDecisionsAndTeamAWins)
{
    FightFixture f = LoadFixture("first-fight");
    f.Record.TeamB.pop_back();
    Laid b(f.Record, f.Constants);
    b.session.PlayerActors().front()->SetHealth(0);
    b.Enemies().ActorsInPlay().front()->SetHealth(0);
    b.session.RemoveDeadCharacters(true, true);
    std::vector<Team> winners;
    for (const auto& e : TakeEvents(b.session))
        if (e->Kind() == EventKind::CombatResolution)
            winners.push_back(static_cast<const EventCombatResolution&>(*e).Winner);
    EXPECT_EQ(winners, (std::vector<Team>{Team::CCO_T_ENEMIES_OR_TEAMB, Team::CCO_T_TEAMA}));
    EXPECT_EQ(b.session.Runner().Winner(), Team::CCO_T_TEAMA);
}

} // namespace
