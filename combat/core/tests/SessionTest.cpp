// Whole fights through the session: the first fight's hand-checked numbers, the loop's edge cases, determinism,
// the golden traces and their replay, the move cap on a small stack, and the record check.

#include "combat/core/Session.h"

#include "combat/core/Actions/ActionAttackHelper.h"
#include "combat/core/Actions/ActionContent.h"
#include "combat/core/Actor.h"
#include "combat/core/Character.h"
#include "combat/core/CoreEvents.h"
#include "combat/core/FightDriver.h"
#include "combat/core/RecordCheck.h"
#include "combat/core/Result.h"
#include "combat/core/TraceRecorder.h"
#include "combat/core/tests/CombatFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace
{

using namespace Ruvadi::Combat::Core;
using Ruvadi::Combat::Core::Testing::AndOr;
using Ruvadi::Combat::Core::Testing::CappedFight;
using Ruvadi::Combat::Core::Testing::FirstEnemy;
using Ruvadi::Combat::Core::Testing::KillAll;
using Ruvadi::Combat::Core::Testing::LayOut;
using Ruvadi::Combat::Core::Testing::LoadCheckedFixture;
using Ruvadi::Combat::Core::Testing::PlayCapped;
using Ruvadi::Combat::Core::Testing::RunOnWorkerStack;
using Ruvadi::Combat::Core::Testing::TapContent;
using Ruvadi::Combat::Core::Testing::UseAbility;
using Team = Gmt::CombatTeam;
using Stat = Gmt::CCOCharacterStats;

// Returns the lines without their line ends. A file that cannot be opened gives an empty vector
// and no error, because the first getline already fails, so a caller has to check the size before
// it indexes or compares, as the trace tests below do.
std::vector<std::string> ReadLines(const std::string& path)
{
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// A test-mode session of the fixture whose events are kept.
struct Played
{
    // Plays the whole fight before it returns: in test mode StartNextThing comes back only once
    // the fight is over. The optional hook runs after the event listener is in place and before
    // the first move, which is the only moment a test can still change the session's settings.
    explicit Played(const FightFixture& f, std::function<void(Session&)> before = {})
        : session(f.Record, f.Constants, trace.Callback(), true)
    {
        // The listener captures this, so a Played has to stay where it was built; a copy or a move
        // would leave the session writing into the old object. It is set after the session's
        // constructor, which is early enough because a test-mode session spawns its actors in
        // StartNextThing.
        session.OnEventAdded = [this](const Event& e)
        {
            // Keeping the shared pointers holds the results alive after their event has been
            // dropped, so tests can read them once the fight is over.
            if (e.Kind() == EventKind::Result)
                for (const auto& r : static_cast<const EventResult&>(e).Result)
                    results.push_back(r);
            if (e.Kind() == EventKind::Spawn)
                spawned.push_back(static_cast<const EventSpawn&>(e).Entity->Id());
        };
        if (before)
            before(session);
        session.StartNextThing(true);
    }
    // Has to be declared before the session: members are built in this order and the session's
    // initializer already asks for the trace's callback. Destruction runs the other way, so the
    // session goes before the recorder it logs to.
    TraceRecorder trace;
    Session session;
    std::vector<std::shared_ptr<Result>> results;
    std::vector<int> spawned;
};

TEST(Session, FirstFightEndsInTeamAsWinWithTheHandCheckedNumbers)
{
    const FightFixture f = LoadCheckedFixture("first-fight");
    Played p(f);
    SessionRunner& r = p.session.Runner();
    EXPECT_EQ(r.Winner(), Team::CCO_T_TEAMA);
    int attacks = 0;
    // Results whose source is their own target are left out, so only blows against another actor
    // are counted and checked for damage.
    for (const auto& res : p.results)
        if (res->Ability() == Gmt::CCOTaskType::CCO_TASK_ATTACK && res->SourceID() != res->TargetID())
        {
            ++attacks;
            EXPECT_EQ(res->Damage(), 11) << res->ToString();
        }
    // The numbers agree with each other: the player drops from 100 to 56, which is 44 or four hits
    // of 11, and the other six land on the two enemies. An enemy with 30 health falls to the third
    // hit, since 33 is more than 30. Thirty draws over ten attacks are three each, the count the
    // calculation table below expects for a plain hit.
    EXPECT_EQ(attacks, 10);
    EXPECT_EQ(r.Rng().DrawCount(), 30);
    ASSERT_NE(r.GetActor(0), nullptr);
    EXPECT_EQ(r.GetActor(0)->Health(), 56);
    EXPECT_EQ(r.GetActor(0)->MaxHealth(), 100);
    // Player 0, first enemy 1, the second enemy 2.
    EXPECT_EQ(p.spawned, (std::vector<int>{0, 1, 2}));
}

TEST(Session, TheSameRecordSeedAndCallsGiveTheSameTrace)
{
    const FightFixture f = LoadCheckedFixture("first-fight-chances");
    // Both modes are run because they drive the session differently: test mode plays nested inside
    // one call, the driver feeds it calls as a presentation would. Each has to repeat itself
    // exactly.
    for (const FightMode mode : {FightMode::Test, FightMode::Driver})
    {
        const FightOutcome a = FightDriver::Run(f, 7, mode, true);
        const FightOutcome b = FightDriver::Run(f, 7, mode, true);
        EXPECT_EQ(a.Trace, b.Trace);
        EXPECT_EQ(a.Draws, b.Draws);
        EXPECT_EQ(a.Hash, b.Hash);
        // Without a trace the calls still hash the same way when no log line is kept.
        EXPECT_EQ(FightDriver::Run(f, 7, mode, false).Draws, a.Draws);
    }
    // Guards the equalities above: a hash or a generator that ignored the seed would pass all of
    // them, but not this comparison of seed 7 with seed 8.
    EXPECT_NE(FightDriver::Run(f, 7, FightMode::Test, true).Hash, FightDriver::Run(f, 8, FightMode::Test, true).Hash);
}

// The player's turns of a fight, as the driver counts them from the turn switches it sees, are the turns team A's
// actors record having begun, in either mode.
TEST(Session, TheTeamATurnsOfAFightAreTheTurnsItsActorsBegan)
{
    for (const char* name : {"first-fight", "first-fight-chances"})
        for (const FightMode mode : {FightMode::Test, FightMode::Driver})
        {
            SCOPED_TRACE(std::string(name) + (mode == FightMode::Test ? " test" : " driver"));
            // An own FightPlayer is used here, not the static FightDriver::Run, because the
            // session must still be reachable through LastSession after the run to read its
            // actors.
            FightPlayer player;
            const FightOutcome outcome = player.Run(LoadCheckedFixture(name), std::nullopt, mode, false);
            ASSERT_NE(player.LastSession(), nullptr);
            int begun = 0;
            // Adds up the turn numbers of all team A actors, since the driver's figure is for the
            // team as a whole and not for one hero.
            player.LastSession()->Runner().Entities().ForEach(
                [&begun](const Actor& actor)
                {
                    if (actor.Team() == Team::CCO_T_TEAMA)
                        begun += actor.TurnNumber();
                });
            // Without this a counter that never moved would agree with actors that never began a
            // turn, zero with zero.
            EXPECT_GT(outcome.TeamATurns, 0);
            EXPECT_EQ(outcome.TeamATurns, begun);
        }
}

// The parameter is a trace's file name, from which the test derives both the fixture and the mode.
class GoldenTrace : public ::testing::TestWithParam<std::string>
{
};

// Checks a stored trace from two sides. A new run of the fixture has to write the same lines,
// which catches a change in the rules or the log; then the stored calls are replayed, which shows
// that the trace alone is enough to repeat the fight.
TEST_P(GoldenTrace, HoldsAndReplays)
{
    const std::string file = GetParam();
    const auto golden = ReadLines(std::string(RUVADI_COMBAT_GOLDEN_DIR) + "/" + file);
    // A missing file reads as no lines at all, so this stops the test with the file's name before
    // a comparison prints a whole trace as its difference.
    ASSERT_GT(golden.size(), 8u) << file;
    // Everything before the first dot is the fixture: "first-fight-chances.driver.trace" gives
    // "first-fight-chances", and ".driver." in it selects driver mode. A fixture name therefore
    // must not contain a dot, and a file without ".driver." is played in test mode.
    const std::string name = file.substr(0, file.find('.'));
    const FightMode mode = file.find(".driver.") != std::string::npos ? FightMode::Driver : FightMode::Test;
    const FightOutcome now = FightDriver::Run(LoadCheckedFixture(name), std::nullopt, mode, true);
    EXPECT_EQ(now.Trace, golden);
    auto replay = FightDriver::Replay(golden, RUVADI_COMBAT_FIXTURE_DIR);
    EXPECT_TRUE(replay.HasValue()) << (replay ? "" : replay.Error().Message);
}

// Four fixtures, each in both modes. A new trace has to be listed here to be run, and its name
// must follow the same pattern of fixture, mode and "trace".
INSTANTIATE_TEST_SUITE_P(Fixtures, GoldenTrace,
                         ::testing::Values("first-fight.test.trace", "first-fight.driver.trace",
                                           "first-fight-chances.test.trace", "first-fight-chances.driver.trace",
                                           "three-heroes.test.trace", "three-heroes.driver.trace",
                                           "typical-fight.test.trace", "typical-fight.driver.trace"));

TEST(Session, ReplayNamesTheFirstLineThatDiffers)
{
    auto golden = ReadLines(std::string(RUVADI_COMBAT_GOLDEN_DIR) + "/first-fight.test.trace");
    // The next line writes to index 20, so there must be at least 21 lines.
    ASSERT_GT(golden.size(), 20u);
    golden[20] = "log something else";
    auto replay = FightDriver::Replay(golden, RUVADI_COMBAT_FIXTURE_DIR);
    ASSERT_FALSE(replay.HasValue());
    EXPECT_NE(replay.Error().Message.find("line 21 differs"), std::string::npos) << replay.Error().Message;
    EXPECT_NE(replay.Error().Message.find("log something else"), std::string::npos);
}

// Outside test mode the constructor lays out both teams' opening waves, begins the first turn and
// then waits for input. All of that sits in the queue until the presentation takes it with
// GetNextEvent, which returns null once nothing is left.
TEST(Session, AFreshSessionWithTeamAFirstHasQueuedItsOpening)
{
    const FightFixture f = LoadCheckedFixture("first-fight");
    Session session(f.Record, f.Constants, {}, false);
    std::vector<EventKind> kinds;
    while (auto e = session.GetNextEvent())
        kinds.push_back(e->Kind());
    // The order is part of the contract: a spawn and its wave for each team, then the turn switch,
    // the two energy updates and last the update that tells the presentation which inputs are
    // open.
    const std::vector<EventKind> expected = {EventKind::Spawn,    EventKind::NewWave,           EventKind::Spawn,
                                             EventKind::NewWave,  EventKind::TurnSwitch,        EventKind::CAEnergy,
                                             EventKind::OBEnergy, EventKind::InputAbilityUpdate};
    EXPECT_EQ(kinds, expected);
    EXPECT_EQ(session.Current()->Id(), 0);
}

TEST(Session, TeamBFirstActsInsideTheConstructor)
{
    FightFixture f = LoadCheckedFixture("first-fight");
    // Has to be changed before the session is built, because the opening turn is already played in
    // its constructor.
    f.Record.CurrentPlayer = Team::CCO_T_ENEMIES_OR_TEAMB;
    Session session(f.Record, f.Constants, {}, false);
    EXPECT_EQ(session.Current()->Team(), Team::CCO_T_ENEMIES_OR_TEAMB);
    // One attack leaves two pending results, just as the player's own attack does in the next
    // test. They stay pending because nobody has called Advance yet; the draws checked below show
    // that the attack was really rolled.
    EXPECT_EQ(session.ResultCount(), 2) << "the bot's attack waits for the presentation";
    EXPECT_GT(session.Runner().Rng().DrawCount(), 0);
}

TEST(Session, OneAdvanceTooManyLogsAndChangesNothing)
{
    const FightFixture f = LoadCheckedFixture("first-fight");
    TraceRecorder trace;
    Session session(f.Record, f.Constants, trace.Callback(), false);
    // A request from the player is computed at once, but its two results only wait; each Advance
    // settles one of them. Until then the actor carries a temp state with the outcome beside its
    // unchanged current state.
    session.PerformActionRequest(Gmt::CCOTaskType::CCO_TASK_ATTACK, 1);
    ASSERT_EQ(session.ResultCount(), 2);
    // While results are pending the temp state answers.
    Actor* enemy = session.Runner().GetActor(1);
    ASSERT_NE(enemy, nullptr);
    EXPECT_TRUE(enemy->HasTempState());
    // 30 health less the hit of 11 gives 19 in the temp state, while the current state still says
    // 30 until the results are settled.
    EXPECT_EQ(enemy->TempOrCurrent().Health(), 19);
    EXPECT_EQ(enemy->Health(), 30);
    session.Advance();
    session.Advance();
    EXPECT_FALSE(enemy->HasTempState());
    EXPECT_EQ(enemy->Health(), 19);
    // The turn passed to team B, whose bot acted at once; settle its results and then one call more.
    while (session.ResultCount() > 0)
        session.Advance();
    // The counts are taken only now because an Advance with results still pending does real work:
    // it settles health and can pass the turn. With none left, the one extra call may add a single
    // log line and must leave the draws and the current actor alone.
    const auto before = trace.Lines().size();
    const int draws = session.Runner().Rng().DrawCount();
    Actor* current = session.Current();
    session.Advance();
    ASSERT_EQ(trace.Lines().size(), before + 1);
    EXPECT_EQ(trace.Lines().back(), "Advance called, but results are empty. Too many Advances called");
    EXPECT_EQ(session.Runner().Rng().DrawCount(), draws);
    EXPECT_EQ(session.Current(), current);
}

TEST(Session, QuittingTwiceQueuesTwoResolutions)
{
    const FightFixture f = LoadCheckedFixture("first-fight");
    Session session(f.Record, f.Constants, {}, false);
    // The argument is the team that gives up, so the winner is the other one: team A quitting
    // makes team B win, and the second call turns it round. Both decisions stay in the queue in
    // call order, while Winner() answers with the latest.
    session.QuitSession(Team::CCO_T_TEAMA);
    session.QuitSession(Team::CCO_T_ENEMIES_OR_TEAMB);
    std::vector<Team> winners;
    while (auto e = session.GetNextEvent())
        if (e->Kind() == EventKind::CombatResolution)
            winners.push_back(static_cast<const EventCombatResolution&>(*e).Winner);
    EXPECT_EQ(winners, (std::vector<Team>{Team::CCO_T_ENEMIES_OR_TEAMB, Team::CCO_T_TEAMA}));
    EXPECT_EQ(session.Runner().Winner(), Team::CCO_T_TEAMA);
}

TEST(Session, TheSessionsResolutionListenerHearsTheDecisionAfterEveryEventListener)
{
    // A whole test-mode fight: the bots play inside StartNextThing, so the decision is queued deep in the loop.
    const FightFixture f = LoadCheckedFixture("first-fight");
    Session session(f.Record, f.Constants, {}, true);
    std::vector<std::string> heard;
    session.OnEventAdded = [&](const Event& e)
    {
        if (e.Kind() == EventKind::CombatResolution)
            heard.push_back("added " + e.ToString());
    };
    session.OnCombatResolution = [&](const EventCombatResolution& e)
    {
        heard.push_back("resolved " + e.ToString());
    };
    session.Runner().OnCombatResolution = [&](const Event& e)
    {
        heard.push_back("runner " + e.ToString());
    };
    session.StartNextThing(true);
    ASSERT_TRUE(session.IsCombatWinnerResolved());
    const std::string winner = "winner(CCO_T_TEAMA)";
    // One decision reaches three listeners, and the order is fixed: the general event listener,
    // then the session's resolution listener, then the runner's. All three write into one list, so
    // a changed order shows as well as a missing or doubled call.
    EXPECT_EQ(heard, (std::vector<std::string>{"added " + winner, "resolved " + winner, "runner " + winner}));

    // A reset session starts without the listener of the fight before.
    session.Reset(BorrowedFightData{f.Record, f.Constants, f.Record.RandomSeed}, {}, false);
    // Clearing the list after the reset means that whatever is heard from here on comes from the
    // second fight. All three listeners write to it, so an empty list after the quit shows that
    // none of them was carried over.
    heard.clear();
    session.QuitSession(Team::CCO_T_TEAMA);
    EXPECT_TRUE(heard.empty());
}

TEST(Session, BotNextMoveForAnotherEntityDoesNothing)
{
    const FightFixture f = LoadCheckedFixture("first-fight");
    Session session(f.Record, f.Constants, {}, false);
    const int draws = session.Runner().Rng().DrawCount();
    // In a fresh session actor 0 is on turn, so actor 1 is somebody else's move. The request must
    // be turned away before anything is rolled: a single extra draw would shift every later roll
    // of the fight.
    session.BotNextMove(session.Runner().GetActor(1));
    EXPECT_EQ(session.ResultCount(), 0);
    EXPECT_EQ(session.Runner().Rng().DrawCount(), draws);
}

// A fight that cannot end: no damage on either side (a fight without action points: the record robustness tests).
TEST(Session, AFightThatCannotEndIsStoppedByTheMoveCapOnASmallStack)
{
    const FightFixture f = LoadCheckedFixture("first-fight");
    CappedFight run;
    // The fight runs on the small stack, and its outcome is written to a variable out here so that
    // it can be checked after that stack is gone. Test-mode moves nest inside each other, so the
    // cap also limits how deep the stack grows.
    ASSERT_TRUE(
        RunOnWorkerStack([&] { run = PlayCapped(f, 40, [](Session& session) { session.ToggleDamage(true); }); }));
    EXPECT_EQ(run.Winner, Team::CCO_T_ENEMIES_OR_TEAMB);
    // The move that runs into the cap is counted too, so a cap of 40 ends at 41. A fight stopped
    // undecided goes to team B.
    EXPECT_EQ(run.Moves, 41);
    bool named = false;
    for (const auto& line : run.Lines)
        named = named || line == "I: fight ended undecided: move cap of 40 reached";
    EXPECT_TRUE(named);
    std::printf("deepest nesting of a 40-move test-mode fight: %d\n", run.DeepestNesting);
}

TEST(Session, ALastWaveThatEndsUndecidedEndsTheFight)
{
    // Team A's objective can never complete (use an ability it does not have), so team B's only wave ends
    // empty without a decision and there is no next wave.
    FightFixture f = LoadCheckedFixture("first-fight");
    // The fixture has two enemy waves; dropping the last leaves one, so clearing it brings the
    // fight to the point where a next wave is looked up and not found.
    f.Record.TeamB.pop_back();
    f.Record.TeamA[0].HowToEndWave = UseAbility(Gmt::AbilityType{2});
    TraceRecorder trace;
    Session session(f.Record, f.Constants, trace.Callback(), true);
    session.StartNextThing(true);
    EXPECT_EQ(session.Runner().Winner(), Team::CCO_T_ENEMIES_OR_TEAMB);
    bool named = false;
    for (const auto& line : trace.Lines())
        named = named || line == "I: fight ended undecided: team 2 has no next wave";
    EXPECT_TRUE(named);
}

// Pins the base damage by its results. In the first row the health is 100 + 10 × 10 = 200 at level
// 10; spread over 5 rounds of 2 actions that is 20 a hit, and equal attack and defense leave it at
// 20.
TEST(AttackCalculation, BaseDamageTable)
{
    Gmt::CombatConstantsProto c;
    c.BaseMaxHP = 100;
    c.MaxHPPerLevel = 10;
    c.BaseMaxHPExponent = 1;
    c.DamageMultiplier = 1;
    c.TargetRounds = 5;
    c.TargetActionsPerRound = 2;
    auto l10 = c;
    l10.DamageMultiplier = 2;
    // With no health per level the level drops out, and 2 rounds of 1 action halve the base: 25
    // gives 12.5 and 27 gives 13.5. The expected 12 and 14 show that a half goes to the even
    // neighbour; rounding halves up would give 13 for the first.
    auto half = c;
    half.BaseMaxHP = 25;
    half.MaxHPPerLevel = 0;
    half.TargetRounds = 2;
    half.TargetActionsPerRound = 1;
    auto halfUp = half;
    halfUp.BaseMaxHP = 27;
    const struct
    {
        const char* name;
        Gmt::CombatConstantsProto constants;
        int level, attack, defense, expected;
    } rows[] = {
        {"attack equal to defense, HP 200", c, 10, 70, 70, 20},
        {"level 10, multiplier 2, 100 against 50", l10, 10, 100, 50, 25},
        {"12.5 rounds to 12", half, 1, 40, 40, 12},
        {"13.5 rounds to 14", halfUp, 1, 40, 40, 14},
        {"no attack and no defense", c, 1, 0, 0, 0},
        {"a zero constant",
         [&]
         {
             // The rounds are part of the divisor, so a zero there needs an answer of its own; the
             // expected damage is 0.
             auto z = c;
             z.TargetRounds = 0;
             return z;
         }(),
         1, 10, 10, 0},
    };
    for (const auto& row : rows)
        EXPECT_EQ(Actions::ActionAttackHelper::BaseDamage(row.constants, row.level, row.attack, row.defense),
                  row.expected)
            << row.name;
}

// Each row breaks one thing in an otherwise valid fight and names a piece of the message it must
// cause. Matching only a piece leaves the rest of the message, such as where in the record the
// fault lies, free to change.
TEST(RecordCheck, RefusesBrokenRecordsWithTheirReason)
{
    const FightFixture f = LoadCheckedFixture("first-fight");
    using Mutate = std::function<void(Gmt::CombatCoreDataProto&, Gmt::CombatConstantsProto&)>;
    const struct
    {
        const char* name;
        Mutate mutate;
        const char* reason;
    } rows[] = {
        {"no team B wave", [](auto& r, auto&) { r.TeamB.clear(); }, "team B has no wave"},
        {"CurrentWaveTeamB outside", [](auto& r, auto&) { r.CurrentWaveTeamB = 2; }, "CurrentWaveTeamB 2 is outside"},
        {"CurrentPlayer 0", [](auto& r, auto&) { r.CurrentPlayer = Team::CCO_T_UNDEFINED; }, "CurrentPlayer 0"},
        {"wave without ShouldSpawn", [](auto& r, auto&) { r.TeamB[1].ShouldSpawn.Reset(); }, "wave 1: no ShouldSpawn"},
        {"first wave not spawning",
         [](auto& r, auto&)
         {
             Gmt::SpawningConditional no;
             no.SetShouldSpawn(false);
             r.TeamA[0].ShouldSpawn = no;
         },
         "the first wave does not spawn"},
        {"ten actors in a row",
         [](auto& r, auto&)
         {
             // Copies of the first actor fill the row up to ten, one more than the nine the check
             // allows. Since each copy is valid by itself, only the length of the row can be the
             // reason for the refusal.
             auto& row = r.TeamB[0].Rows[0].Actor;
             while (row.size() < 10)
                 row.push_back(row.front());
         },
         "more than 9 actors"},
        {"no energy stats",
         [](auto& r, auto&)
         {
             auto& gmt = r.TeamA[0].Rows[0].Actor[0].CharacterData[0].CharacterGmt.Mutable();
             gmt.Version[0].MutableCharVersion().MutableNpc().EnergyRelatedStats.Reset();
         },
         "without its energy stats"},
        {"action without Limit",
         [](auto& r, auto&)
         {
             auto& gmt = r.TeamA[0].Rows[0].Actor[0].CharacterData[0].CharacterGmt.Mutable();
             gmt.Version[0]
                 .MutableCharVersion()
                 .MutableNpc()
                 .TapAttack.Mutable()
                 .MutableActionTask()
                 .Actions[0]
                 .Limit.Reset();
         },
         "lacks its Percentage, Limit or Target"},
        {"status reference without record",
         [](auto& r, auto&)
         {
             auto& gmt = r.TeamA[0].Rows[0].Actor[0].CharacterData[0].CharacterGmt.Mutable();
             gmt.Version[0]
                 .MutableCharVersion()
                 .MutableNpc()
                 .TapAttack.Mutable()
                 .MutableActionTask()
                 .Actions[0]
                 .SetRefSestunStun("nothing");
         },
         "\"nothing\" names no record"},
        {"no default splash target", [](auto&, auto& c) { c.DefaultSplashTarget.Reset(); },
         "default splash or ricochet"},
    };
    for (const auto& row : rows)
    {
        // Every row starts from new copies of the record and the constants, so one row's damage
        // cannot cause the next row's refusal.
        auto record = f.Record;
        auto constants = f.Constants;
        row.mutate(record, constants);
        const auto result = RecordCheck::Check(record, constants);
        // Has to stop the test on a failure, because the next line reads the error, and a result
        // with a value has none.
        ASSERT_FALSE(result.HasValue()) << row.name;
        EXPECT_NE(result.Error().Message.find(row.reason), std::string::npos)
            << row.name << ": " << result.Error().Message;
    }
    // The untouched fixture has to pass, otherwise the rows above could be refused for a reason
    // all of them share. Coming last, it also shows that no change made to a copy has broken the
    // original.
    EXPECT_TRUE(RecordCheck::Check(f.Record, f.Constants).HasValue());
}

TEST(Board, LanesFanOutFromTheMiddle)
{
    FightFixture f = LoadCheckedFixture("first-fight");
    for (const int count : {3, 5})
    {
        auto record = f.Record;
        auto& row = record.TeamB[0].Rows[0].Actor;
        while (static_cast<int>(row.size()) < count)
            row.push_back(row.front());
        Session session(record, f.Constants, {}, true);
        // Lay out the waves without playing: a fight whose record plays nothing.
        session.GetWaveHandler(Team::CCO_T_ENEMIES_OR_TEAMB).StartNextWave();
        std::vector<int> lanes;
        for (Actor* a : session.GetWaveHandler(Team::CCO_T_ENEMIES_OR_TEAMB).ActorsInPlay())
            lanes.push_back(a->GetPosition().x);
        // The first actor takes the middle, then they go right and left in turn, one step further
        // out each time: the second gets 1, the third -1, the fourth 2 and the fifth -2. The list
        // is in the actors' own order, so this checks who stands where and not only which lanes
        // are taken.
        EXPECT_EQ(lanes, count == 3 ? (std::vector<int>{0, 1, -1}) : (std::vector<int>{0, 1, -1, 2, -2}));
    }
}

} // namespace

namespace
{

// A board of one row of n enemies (lanes 0, 1, -1, 2, ...) beside the player, laid out without playing.
struct Board
{
    // Only the front row gets n enemies; each further row gets one, which is enough to test what
    // happens behind the front. The entry is copied out first because clearing the rows destroys
    // the original.
    Board(int n, int rows = 1)
    {
        FightFixture f = LoadCheckedFixture("first-fight");
        auto& wave = f.Record.TeamB[0];
        const auto entry = wave.Rows[0].Actor[0];
        wave.Rows.clear();
        for (int r = 0; r < rows; ++r)
        {
            wave.Rows.emplace_back();
            for (int k = 0; k < (r == 0 ? n : 1); ++k)
                wave.Rows.back().Actor.push_back(entry);
        }
        session = std::make_unique<Session>(f.Record, f.Constants, SessionRunner::OnLog{}, true);
        // Both waves are started by hand, the player's first as in a real fight, so the player is
        // already on the board when the enemies are placed.
        session->GetWaveHandler(Team::CCO_T_TEAMA).StartNextWave();
        Enemies().StartNextWave();
    }
    WaveHandler& Enemies() { return session->GetWaveHandler(Team::CCO_T_ENEMIES_OR_TEAMB); }
    Actor* At(int x, int y) { return Enemies().GetActorAtPosition(x, y); }
    // Setting the health to zero does not move anybody by itself. The formation update, given the
    // dead actor's id, takes it out and closes the gaps, and that second step is what the board
    // tests look at.
    void Kill(Actor& a)
    {
        a.SetHealth(0);
        const std::vector<int> ids{a.Id()};
        Enemies().UpdateFormation(&ids, true, true);
    }
    // Lanes in the order of the actors in play, not sorted, so a test sees which actor moved.
    std::vector<int> Lanes()
    {
        std::vector<int> lanes;
        for (Actor* a : Enemies().ActorsInPlay())
            lanes.push_back(a->GetPosition().x);
        return lanes;
    }
    std::unique_ptr<Session> session;
};

TEST(Board, GapsCloseTowardsTheMiddle)
{
    const struct
    {
        const char* name;
        int count;
        int dyingLane;
        std::vector<int> after;
    } rows[] = {
        {"lane 1 of 0, 1, 2, -1", 5, 1, {0, -1, 1, -2}},
        {"lane 0 of 0, 1, -1", 3, 0, {0, -1}},
    };
    // Five enemies stand at 0, 1, -1, 2, -2. When lane 1 dies, the actor at 2 steps in to 1 and
    // the left side stays, giving 0, -1, 1, -2. With three and the middle dead, the actor at 1
    // takes lane 0 and the one at -1 keeps its place.
    for (const auto& row : rows)
    {
        Board b(row.count);
        Actor* dying = b.At(row.dyingLane, 0);
        ASSERT_NE(dying, nullptr) << row.name;
        b.Kill(*dying);
        EXPECT_EQ(b.Lanes(), row.after) << row.name;
    }
}

TEST(Board, AnEmptiedFrontRowCollapsesAndThePlayerIsReaimed)
{
    Board b(1, 2);
    Actor* player = b.session->PlayerActors().front();
    Actor* back = b.At(0, 1);
    ASSERT_NE(back, nullptr);
    // Lane 1 faces nobody, so the player's return to lane 0 below can only come from the update
    // after the kill.
    player->SetPosition(Position{1, 0});
    b.Kill(*b.At(0, 0));
    // The survivor moves from row 1 to row 0 and stays the same object, so the pointer taken
    // before the kill still serves. The emptied row itself is gone too, and the player's default
    // target is now the survivor.
    EXPECT_EQ(back->GetPosition(), (Position{0, 0}));
    EXPECT_EQ(b.Enemies().Rows().size(), 1u);
    EXPECT_EQ(player->GetPosition(), (Position{0, 0}));
    EXPECT_EQ(b.session->GetDefaultTarget(player), back);
}

TEST(Board, AMeleeActorBehindTheFrontRowIsSkipped)
{
    Board b(1, 2);
    Actor* back = b.At(0, 1);
    auto& gmt = const_cast<Gmt::CharacterProtoWrapper&>(back->CharacterAt(0).DataProto()).CharacterGmt.Mutable();
    gmt.AttackerType = Gmt::CCOAttackSubType::CCO_AST_MELEE;
    // Being melee matters only while somebody stands in front. With the front actor alive, the
    // turn order ends after it and GetNext gives null; once the row has moved up, the same actor
    // is no longer skipped and is the first in the order.
    EXPECT_TRUE(b.Enemies().ShouldSkipActorTurn(*back));
    EXPECT_EQ(b.Enemies().GetNext(b.At(0, 0)), nullptr);
    b.Kill(*b.At(0, 0));
    EXPECT_FALSE(b.Enemies().ShouldSkipActorTurn(*back));
    EXPECT_EQ(b.Enemies().GetNext(nullptr), back);
}

TEST(Board, ALaterStartingWaveKeepsTheIdsOfTheFullFight)
{
    FightFixture f = LoadCheckedFixture("first-fight");
    f.Record.TeamB.push_back(f.Record.TeamB[0]);
    // Wave indexes count from zero, so with the added third wave the fight starts at the last one.
    // The two skipped waves still use up one id each but report no spawn, which is why the second
    // spawn heard is 3.
    f.Record.CurrentWaveTeamB = 2;
    Played p(f);
    // Player 0, dummies 1 and 2 for waves 0 and 1, the first real enemy 3.
    ASSERT_GE(p.spawned.size(), 2u);
    EXPECT_EQ(p.spawned[1], 3);
    EXPECT_EQ(p.session.Runner().Winner(), Team::CCO_T_TEAMA);
}

TEST(Board, AnActorKilledByItsHistoryIsNeverSpawned)
{
    FightFixture f = LoadCheckedFixture("first-fight");
    Gmt::CombatCoreDataProto::Types::ActorHistoryData history;
    history.HealthDamage = 30;
    auto& row = f.Record.TeamB[0].Rows[0].Actor;
    row.push_back(row.front());
    // Set after the copy was pushed, so that only the first enemy carries the history. Its 30
    // damage equals the enemy's full health and leaves it with none, while the copy starts unhurt.
    row[0].ActorHistoryData = history;
    Played p(f);
    // Enemy 1 is created and removed at once; enemy 2 (lane 1) closes up to lane 0 and is the first spawned.
    ASSERT_GE(p.spawned.size(), 2u);
    EXPECT_EQ(p.spawned[1], 2);
    EXPECT_EQ(p.session.Runner().Winner(), Team::CCO_T_TEAMA);
}

TEST(Objectives, AndOrKillAllAndUseAbility)
{
    FightFixture f = LoadCheckedFixture("first-fight");
    using O = Gmt::CombatObjective;
    const auto kill = KillAll(Gmt::KillType{});
    // This ability is not used in the fight, so the objective stays incomplete; the kill objective
    // completes when the wave falls. The flag of AndOr chooses the rule, true for and, false for
    // or, and an empty list counts as complete.
    const auto use = UseAbility(Gmt::AbilityType{1});
    const struct
    {
        const char* name;
        O objective;
        bool winsAfterTheFirstWave;
    } rows[] = {
        {"or of complete and incomplete", AndOr(false, {kill, use}), true},
        {"and of complete and incomplete", AndOr(true, {kill, use}), false},
        {"empty and-or", AndOr(true, {}), true},
    };
    for (const auto& row : rows)
    {
        auto record = f.Record;
        // With a single enemy wave the winner tells whether the objective was met: if it was, team
        // A wins when the wave falls; if not, there is no next wave and the fight goes to team B.
        record.TeamB.pop_back();
        record.TeamA[0].HowToEndWave = row.objective;
        Session session(record, f.Constants, {}, true);
        session.StartNextThing(true);
        EXPECT_EQ(session.Runner().Winner() == Team::CCO_T_TEAMA, row.winsAfterTheFirstWave) << row.name;
    }
}

} // namespace

namespace
{

// One tap of the player on the first enemy, computed without adding the results; base damage set by the constants.
struct Hit
{
    Hit(float baseMaxHp, std::vector<std::pair<int, int>> playerStats, std::vector<std::pair<int, int>> enemyStats,
        int enemyShield)
    {
        FightFixture f = LoadCheckedFixture("first-fight");
        f.Constants.BaseMaxHP = baseMaxHp;
        // Writes the stats into the record, which has to happen before the session is laid out
        // from it. The first number of each pair is used directly as an index into the character's
        // stats.
        auto set = [](Gmt::CombatCoreDataProto::Types::CombatWaves& w, const std::vector<std::pair<int, int>>& stats)
        {
            auto& gmt = w.Rows[0].Actor[0].CharacterData[0].CharacterGmt.Mutable();
            for (const auto& [stat, value] : stats)
                gmt.CharacterStat[static_cast<std::size_t>(stat)] = value;
        };
        set(f.Record.TeamA[0], playerStats);
        set(f.Record.TeamB[0], enemyStats);
        session = LayOut(f);
        player = session->PlayerActors().front();
        enemy = FirstEnemy(*session);
        if (enemyShield > 0)
            enemy->UpdateShieldValueForPartialMission(enemyShield);
    }
    Actions::ActionAttackHelper::Results Run(int split)
    {
        static const Gmt::Action action;
        Ruvadi::Combat::Core::Actions::ActionContent content = TapContent(player, session->Runner(), action);
        // Counts only the draws of this one calculation, whatever the layout may have drawn
        // before. The field is therefore meaningful only after Run.
        const int before = session->Runner().Rng().DrawCount();
        auto results = Actions::ActionAttackHelper::PerformAttackCalculation(
            content, enemy->TempState(), split, session->Runner().Rng(),
            Actions::ActionAttackHelper::CalculationType::Action);
        draws = session->Runner().Rng().DrawCount() - before;
        return results;
    }
    std::unique_ptr<Session> session;
    Actor* player = nullptr;
    Actor* enemy = nullptr;
    int draws = 0;
};

TEST(AttackCalculation, HitsSplitCriticalBlockAndShield)
{
    using O = Gmt::CCOOutcome;
    // The health base sets the damage: 990 gives 100 a hit and 390 gives 40. A critical of 50
    // makes 150 of 100, and a block of 30 then leaves 105. A shield of 10 takes its part of 40
    // first, so 30 reach the health, at the price of a fourth draw. A dodge ends after its first
    // draw but still yields one result, with no damage.
    const struct
    {
        const char* name;
        float baseMaxHp;
        std::vector<std::pair<int, int>> player, enemy;
        int shield, split;
        std::vector<int> damage;
        int shieldDamage;
        std::vector<O> outcomes;
        int draws;
    } rows[] = {
        {"a negative split gives no hit, the rolls are drawn", 990, {}, {}, 0, -1, {}, 0, {}, 3},
        {"split 1", 990, {}, {}, 0, 1, {100}, 0, {O::CCO_O_HIT}, 3},
        // Without a shield each hit deals the whole health base (kept as the rules give it).
        {"split 3", 990, {}, {}, 0, 3, {100, 100, 100}, 0, {O::CCO_O_HIT}, 3},
        {"critical 50 then block 30",
         990,
         {{8, 100}, {9, 50}},
         {{11, 100}, {12, 30}},
         0,
         1,
         {105},
         0,
         {O::CCO_O_CRITICAL, O::CCO_O_BLOCKED, O::CCO_O_HIT},
         3},
        {"critical 50 alone", 990, {{8, 100}, {9, 50}}, {}, 0, 1, {150}, 0, {O::CCO_O_CRITICAL, O::CCO_O_HIT}, 3},
        {"dodged draws once", 990, {}, {{10, 100}}, 0, 1, {0}, 0, {O::CCO_O_DODGED}, 1},
        {"shield 10 against 40", 390, {}, {}, 10, 1, {30}, 10, {O::CCO_O_HIT}, 4},
    };
    for (const auto& row : rows)
    {
        auto enemyStats = row.enemy;
        enemyStats.emplace_back(1, 1000);
        Hit hit(row.baseMaxHp, row.player, enemyStats, row.shield);
        const auto results = hit.Run(row.split);
        EXPECT_EQ(hit.draws, row.draws) << row.name;
        // A negative split makes no results to look at, yet its three draws were checked just
        // above: the rolls come before the split is looked at, so later rolls do not depend on it.
        if (row.split < 0)
        {
            EXPECT_TRUE(results.empty()) << row.name;
            continue;
        }
        // The loop indexes the expected damage by the result's position, so a differing count has
        // to end the test here.
        ASSERT_EQ(results.size(), row.damage.size()) << row.name;
        for (std::size_t i = 0; i < results.size(); ++i)
        {
            EXPECT_EQ(results[i]->Damage(), row.damage[i]) << row.name;
            EXPECT_EQ(results[i]->ShieldDamage(), row.shieldDamage) << row.name;
            EXPECT_EQ(results[i]->Outcome, row.outcomes) << row.name;
        }
    }
}

} // namespace

namespace
{

TEST(Session, ThreeHeroesPlaysInTestModeOnAWorkerSizedStack)
{
    const FightFixture f = LoadCheckedFixture("three-heroes");
    struct Run
    {
        const FightFixture* f;
        FightOutcome outcome;
    } run{&f, {}};
    const auto body = [](void* arg) -> void*
    {
        auto& r = *static_cast<Run*>(arg);
        r.outcome = FightDriver::Run(*r.f, std::nullopt, FightMode::Test, false);
        return nullptr;
    };
    ASSERT_TRUE(RunOnWorkerStack([&] { body(&run); }));
    EXPECT_EQ(run.outcome.Winner, Team::CCO_T_TEAMA);
    // Staying under the cap shows that the win was fought out and not given by the move limit.
    EXPECT_LT(run.outcome.Moves, SessionSettings{}.MaxMoves);
    std::printf("three-heroes in test mode: %d moves, deepest nesting %d\n", run.outcome.Moves,
                run.outcome.DeepestNesting);
}

// The first fight with a 20,000-health player against 5,000-health enemies: every hit deals 11, so the fight is
// decided after some 1,800 moves, far past the move cap.
FightFixture LongFight()
{
    FightFixture f = LoadCheckedFixture("first-fight");
    Ruvadi::Combat::Core::Testing::SetStat(f.Record.TeamA[0].Rows[0].Actor[0].CharacterData[0], Stat::CCO_CS_MAX_HP,
                                           20000);
    // Taken by reference so that the record itself changes. At 11 a hit each enemy needs 455 hits,
    // since 454 make only 4,994; two of them need 910. The enemies strike back about as often,
    // which costs the player some 10,000 of its 20,000 health and makes about 1,800 moves.
    for (auto& wave : f.Record.TeamB)
        Ruvadi::Combat::Core::Testing::SetStat(wave.Rows[0].Actor[0].CharacterData[0], Stat::CCO_CS_MAX_HP, 5000);
    return f;
}

TEST(MoveCap, ALongFightDrivenAsThePresentationDoesReachesItsWinner)
{
    const FightFixture f = LongFight();
    FightOutcome driven;
    ASSERT_TRUE(RunOnWorkerStack([&] { driven = FightDriver::Run(f, std::nullopt, FightMode::Driver, true); }));
    EXPECT_EQ(driven.Winner, Team::CCO_T_TEAMA);
    // Driver mode may pass the plain move cap while the fight's numbers still change. Without this
    // check the test would also pass on a fight too short to reach the cap.
    EXPECT_GT(driven.Moves, SessionSettings{}.MaxMoves);
    for (const auto& line : driven.Trace)
        EXPECT_EQ(line.find("fight ended undecided"), std::string::npos) << line;
}

TEST(MoveCap, TestModeKeepsItsCapOnTheLongFight)
{
    const FightFixture f = LongFight();
    FightOutcome tested;
    ASSERT_TRUE(RunOnWorkerStack([&] { tested = FightDriver::Run(f, std::nullopt, FightMode::Test, true); }));
    EXPECT_EQ(tested.Winner, Team::CCO_T_ENEMIES_OR_TEAMB);
    // The same fight in test mode is cut off at the cap, with the last move counted as well, and
    // goes to team B although team A would have won it.
    EXPECT_EQ(tested.Moves, SessionSettings{}.MaxMoves + 1);
}

TEST(MoveCap, ADrivenFightWhoseNumbersKeepChangingEndsAtTheCeiling)
{
    SessionSettings settings;
    settings.MaxMoves = 40;
    // The ceiling is the cap times this factor: 40 × 2 = 80, so the fight stops at move 81. The
    // small numbers reach it long before the fight could be decided.
    settings.DriverMoveCeilingFactor = 2;
    FightOutcome driven;
    ASSERT_TRUE(RunOnWorkerStack(
        [&] { driven = FightDriver::Run(LongFight(), std::nullopt, FightMode::Driver, true, settings); }));
    EXPECT_EQ(driven.Winner, Team::CCO_T_ENEMIES_OR_TEAMB);
    EXPECT_EQ(driven.Moves, 81);
    EXPECT_NE(
        std::find(driven.Trace.begin(), driven.Trace.end(), "log I: fight ended undecided: move ceiling of 80 reached"),
        driven.Trace.end());
}

TEST(DebugToggles, FullAbilityMeterFillsEveryLivingActorsMetersWithTheirEvents)
{
    const FightFixture f = LoadCheckedFixture("three-heroes");
    Session session(f.Record, f.Constants, {}, false);
    (void)Ruvadi::Combat::Core::Testing::TakeEvents(session);
    // The opening events were taken out of the queue just before, so what is found afterwards
    // comes from this call alone.
    session.ToggleFullAbilityMeter(true);
    EXPECT_TRUE(session.Runner().IsAbilityMeterAlwaysFull);
    std::vector<std::string> events;
    for (const auto& e : Ruvadi::Combat::Core::Testing::TakeEvents(session))
    {
        if (e->Kind() == EventKind::CAEnergy)
        {
            const auto& energy = static_cast<const EventCAEnergy&>(*e);
            events.push_back("CA " + std::to_string(energy.Entity->Id()) + ":" + std::to_string(energy.CharacterIndex));
        }
        else if (e->Kind() == EventKind::OBEnergy)
        {
            const auto& energy = static_cast<const EventOBEnergy&>(*e);
            events.push_back("OB " + std::to_string(energy.Entity->Id()) + ":" + std::to_string(energy.CharacterIndex));
        }
    }
    std::vector<std::string> expected;
    int actors = 0;
    session.Runner().Entities().ForEach(
        [&](const Actor& actor)
        {
            ++actors;
            for (int i = 0; i < actor.GetNumberOfCharacters(); ++i)
            {
                EXPECT_EQ(actor.GetCharAbilityEnergy(i), actor.Get(Stat::CCO_CS_CA_ENERGY_MAX, false, i));
                EXPECT_EQ(actor.GetOBEnergy(i), actor.GetMaxOBEnergy(i));
            }
            // Two loops and not one, because the order of the events is checked: an actor first
            // reports the CA meter of all its characters, then the OB meter of all of them, and
            // only then comes the next actor.
            for (int i = 0; i < actor.GetNumberOfCharacters(); ++i)
                expected.push_back("CA " + std::to_string(actor.Id()) + ":" + std::to_string(i));
            for (int i = 0; i < actor.GetNumberOfCharacters(); ++i)
                expected.push_back("OB " + std::to_string(actor.Id()) + ":" + std::to_string(i));
        });
    // Makes sure that the loop has seen both sides; with no actors the two lists would be equal
    // and empty.
    EXPECT_GE(actors, 2);
    EXPECT_EQ(events, expected);

    session.ToggleFullAbilityMeter(false);
    EXPECT_FALSE(session.Runner().IsAbilityMeterAlwaysFull);
    EXPECT_TRUE(Ruvadi::Combat::Core::Testing::TakeEvents(session).empty()) << "turning it off only clears the flag";
}

// A combo of INT_MIN reached the combo tables' index arithmetic, which overflowed.
TEST(Session, AnInputWithANumberThatIsNoComboCountIsRefusedWithALogLine)
{
    const FightFixture f = LoadCheckedFixture("first-fight");
    for (const int combo : {-2, std::numeric_limits<int>::min()})
    {
        TraceRecorder trace;
        Session session(f.Record, f.Constants, trace.Callback(), false);
        (void)Ruvadi::Combat::Core::Testing::TakeEvents(session);
        // Both ways in, the plain request and the swipe, have to refuse the number themselves.
        // That is why the same log line is expected twice, once for each call, with no result left
        // pending.
        session.PerformActionRequest(Gmt::CCOTaskType::CCO_TASK_ATTACK, combo);
        session.SwipeAttack(Gmt::CCOTaskType::CCO_TASK_SWITCH_TARGET_RIGHT, combo);
        EXPECT_EQ(session.ResultCount(), 0) << combo;
        const std::string refused = "W: input refused: combo " + std::to_string(combo) + " is not a combo count";
        EXPECT_EQ(std::count(trace.Lines().begin(), trace.Lines().end(), refused), 2) << combo;
    }
}

TEST(Session, ReplayRefusesADamagedCallLine)
{
    const auto golden = ReadLines(std::string(RUVADI_COMBAT_GOLDEN_DIR) + "/first-fight.driver.trace");
    std::size_t call = 0;
    // The bound is tested before the line is read, so a trace without this call ends at its size
    // and fails the check that follows.
    while (call < golden.size() && golden[call] != "call Session")
        ++call;
    ASSERT_LT(call, golden.size());
    const struct
    {
        const char* Name;
        std::string Line;
        std::string Error;
    } rows[] = {
        {"combo INT_MIN", "call PerformActionRequest 10 -2147483648", "combo out of range"},
        {"task without a name", "call PerformActionRequest 999999 1", "unknown task"},
        {"negative character index", "call SwapCharacter -5 10", "character index out of range"},
        {"negative entity", "call BotNextMove -7", "entity id out of range"},
    };
    for (const auto& row : rows)
    {
        // Keeps the stored trace up to and including the session's creation and adds one damaged
        // line. Everything before it is sound, so the replay gets as far as that line and the
        // error can only be about it.
        std::vector<std::string> trace(golden.begin(), golden.begin() + static_cast<std::ptrdiff_t>(call + 1));
        trace.push_back(row.Line);
        const auto replay = FightDriver::Replay(trace, RUVADI_COMBAT_FIXTURE_DIR);
        ASSERT_FALSE(replay.HasValue()) << row.Name;
        EXPECT_NE(replay.Error().Message.find(row.Error), std::string::npos)
            << row.Name << ": " << replay.Error().Message;
    }
}

TEST(Session, ReplayRefusesAFixtureThatIsNoPlainName)
{
    const auto golden = ReadLines(std::string(RUVADI_COMBAT_GOLDEN_DIR) + "/first-fight.driver.trace");
    ASSERT_GT(golden.size(), 1u);
    // A name with NUL bytes reads as the fixture folder itself (its stream threw reading a folder); a path or a
    // parent step would reach files outside the fixtures.
    for (const std::string& name : {std::string("\0\0ght", 5), std::string("../fixtures/first-fight"),
                                    std::string("/tmp/first-fight"), std::string("..")})
    {
        auto trace = golden;
        // The second line of a trace names its fixture, and only that line is changed, so the
        // refusal concerns the name and not the rest of the trace.
        trace[1] = "fixture " + name;
        const auto replay = FightDriver::Replay(trace, RUVADI_COMBAT_FIXTURE_DIR);
        ASSERT_FALSE(replay.HasValue());
        EXPECT_NE(replay.Error().Message.find("no plain fixture"), std::string::npos) << replay.Error().Message;
    }
    // Loading refuses such a name by itself, not only when called through a replay. The length is
    // given because a string built from the bare literal would end at its leading NUL and be
    // empty.
    EXPECT_FALSE(FightDriver::LoadFixture(std::string("\0x", 2), RUVADI_COMBAT_FIXTURE_DIR).HasValue());
}

} // namespace
