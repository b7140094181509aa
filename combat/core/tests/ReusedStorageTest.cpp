#include "combat/core/Actor.h"
#include "combat/core/Character.h"
#include "combat/core/CombatRules.h"
#include "combat/core/CoreEvents.h"
#include "combat/core/EnumText.h"
#include "combat/core/FightDriver.h"
#include "combat/core/Session.h"
#include "combat/core/TraceRecorder.h"
#include "combat/core/tests/CombatFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

// The storage a fight keeps instead of copying or freeing: a dropped temp state refilled for the next one, and a
// record read in place. Each must give exactly what the plain path gives.

namespace Ruvadi::Combat::Core
{
namespace
{

using namespace Testing;

TEST(ReusedTempState, StartsAgainFromTheMainStateWithNothingOfTheDroppedOne)
{
    Fight fight;
    Actor& actor =
        fight.Add({CharacterSetup{}.WithStats({{Stat::CCO_CS_MAX_HP, 40}, {Stat::CCO_CS_DODGE_CHANCE_PCT, 8}})},
                  Gmt::CombatTeam::CCO_T_TEAMA, {}, 2);
    ActorState& first = actor.TempState();
    first.SetHealth(3);
    first.SetActionPoints(0);
    first.Change(Stat::CCO_CS_DODGE_CHANCE_PCT, 5, false, -1);
    first.SetPrimaryAttack(false);
    actor.ClearTempState();
    EXPECT_FALSE(actor.HasTempState());

    ActorState& second = actor.TempState();
    EXPECT_EQ(second.Health(), 40);
    EXPECT_EQ(second.ActionPoints(), actor.ActionPoints());
    EXPECT_EQ(second.Get(Stat::CCO_CS_DODGE_CHANCE_PCT, false, -1), 8);
    EXPECT_TRUE(second.PrimaryAttack()) << "as a fresh clone";
}

TEST(ReusedTempState, AStateStillHeldIsNeverHandedOutAgain)
{
    Fight fight;
    Actor& actor = fight.Add({CharacterSetup{}.WithStats({{Stat::CCO_CS_MAX_HP, 40}})});
    ActorState& first = actor.TempState();
    first.SetHealth(7);
    const std::shared_ptr<IActorState> held = first.KeepAlive(); // as an undo record holds it
    actor.ClearTempState();

    ActorState& second = actor.TempState();
    EXPECT_NE(static_cast<IActorState*>(&second), held.get());
    EXPECT_EQ(held->Health(), 7) << "the held state keeps its values";
    EXPECT_EQ(second.Health(), 40);
}

TEST(ReusedTempState, ARefilledStateReadsTheBaseStatsAndBoostsOfEveryCharacter)
{
    // The refill copies only what changes during a fight; the base stats and boosts it keeps must be the actor's.
    Fight fight;
    Actor& actor = fight.Add({CharacterSetup{}
                                  .WithStats({{Stat::CCO_CS_MAX_HP, 40}, {Stat::CCO_CS_ATTACK_PCT, 120}})
                                  .WithBoosts({0, 0, 1.25f, 1, 0, 0, 0}),
                              CharacterSetup{}
                                  .WithStats({{Stat::CCO_CS_MAX_HP, 70}, {Stat::CCO_CS_DEFENSE_PCT, 90}})
                                  .WithBoosts({0, 0, 1, 1.5f, 0, 0, 0})},
                             Gmt::CombatTeam::CCO_T_TEAMA, {}, 2);
    ActorState& first = actor.TempState();
    first.Change(Stat::CCO_CS_ATTACK_PCT, 30, false, 0);
    actor.ClearTempState();
    actor.MainState().Change(Stat::CCO_CS_DEFENSE_PCT, -10, false, 1);

    const ActorState& refilled = actor.TempState();
    ASSERT_EQ(static_cast<const void*>(&refilled), static_cast<const void*>(&first)) << "the spare state is reused";
    for (int c = 0; c < 2; ++c)
    {
        for (int s = 0; s < CoreConstants::StatCount; ++s)
        {
            const auto stat = static_cast<Stat>(s);
            EXPECT_EQ(refilled.Get(stat, true, c), actor.MainState().Get(stat, true, c)) << "base " << s << " of " << c;
            EXPECT_EQ(refilled.Get(stat, false, c), actor.MainState().Get(stat, false, c))
                << "stat " << s << " of " << c;
        }
        for (int b = 0; b < CoreConstants::UpgradeTypeCount; ++b)
        {
            const auto type = static_cast<CoreConstants::UpgradeType>(b);
            EXPECT_EQ(refilled.Boost(c, type), actor.MainState().Boost(c, type)) << "boost " << b << " of " << c;
        }
    }
    EXPECT_NE(refilled.Get(Stat::CCO_CS_DEFENSE_PCT, false, 1), 90) << "the main state's change after the drop";
    EXPECT_EQ(refilled.Get(Stat::CCO_CS_ATTACK_PCT, false, 0), 120) << "nothing of the dropped state";
}

// A spare temp state filled while nothing was locked, and again after the locks changed, holds the main state's
// locks as they are at each refill (the first and the last stat included).
TEST(ReusedTempState, TakesTheLocksOfTheMainStateAsTheyAreAtEachRefill)
{
    const auto first = static_cast<Stat>(0);
    const auto last = static_cast<Stat>(CoreConstants::StatCount - 1);
    Fight fight;
    Actor& actor = fight.Add({CharacterSetup{}.WithStats({{first, 3}, {last, 4}, {Stat::CCO_CS_MAX_HP, 40}})});
    (void)actor.TempState();
    actor.ClearTempState();
    struct Step
    {
        const char* Name;
        std::vector<std::pair<Stat, int>> Lock;
        std::vector<Stat> Unlock;
        int First;
        int Last;
        bool FirstLocked;
    };
    const Step steps[] = {
        {"both locked", {{first, 11}, {last, 12}}, {}, 11, 12, true},
        {"both unlocked, the last locked again at another value", {{last, 13}}, {first, last}, 3, 13, false},
        {"nothing locked", {}, {last}, 3, 4, false},
    };
    for (const Step& step : steps)
    {
        for (const Stat s : step.Unlock)
            actor.UnLock(s);
        for (const auto& [s, value] : step.Lock)
            actor.Lock(s, value);
        const ActorState& temp = actor.TempState();
        EXPECT_EQ(temp.Get(first, false, -1), step.First) << step.Name;
        EXPECT_EQ(temp.Get(last, false, -1), step.Last) << step.Name;
        EXPECT_EQ(temp.IsLocked(first), step.FirstLocked) << step.Name;
        EXPECT_EQ(temp.IsLocked(last), actor.MainState().IsLocked(last)) << step.Name;
        actor.ClearTempState();
    }
    (void)fight.Drain();
    // An unlock through the temp state reports the lock value the temp state holds.
    actor.Lock(last, 21);
    actor.TempState().UnLock(last);
    EXPECT_EQ(fight.Drain(), (std::vector<std::string>{"stat Lock " + EnumText(last) + "(0_hero 0 21->21)",
                                                       "stat Unlock " + EnumText(last) + "(0_hero 0 21->4)"}));
}

// An actor taken again after a runner's reset is what a new actor of its new characters would be, its temp state
// too, although its storage (characters, main state, spare temp state) held another actor with other stats,
// boosts and characters. Each row: the characters before the reset, then after.
TEST(ReusedActor, IsWhatANewActorOfItsNewCharactersWouldBe)
{
    const auto knight = CharacterSetup{}
                            .WithName("knight")
                            .WithStats({{Stat::CCO_CS_MAX_HP, 90}, {Stat::CCO_CS_ATTACK_PCT, 150}})
                            .WithBoosts({0, 0, 2.5f, 1.5f, 0, 0, 0});
    const auto mage = CharacterSetup{}
                          .WithName("mage")
                          .WithStats({{Stat::CCO_CS_MAX_HP, 40}, {Stat::CCO_CS_DEFENSE_PCT, 70}})
                          .WithBoosts({0, 0, 1, 0.5f, 0, 0, 0});
    const auto rogue = CharacterSetup{}.WithName("rogue").WithStats({{Stat::CCO_CS_MAX_HP, 55}});
    struct Row
    {
        const char* Name;
        std::vector<CharacterSetup> Before;
        std::vector<CharacterSetup> After;
    };
    const Row rows[] = {
        {"same count, other stats and boosts", {knight}, {mage}},
        {"fewer characters", {knight, mage, rogue}, {rogue}},
        {"more characters", {mage}, {rogue, knight, mage}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.Name);
        Fight reused;
        Actor& before = reused.Add(row.Before, Gmt::CombatTeam::CCO_T_ENEMIES_OR_TEAMB, {1, 1}, 3);
        // The former actor's fight leaves a changed main state, a spare temp state, a status and a role.
        before.TempState().Change(Stat::CCO_CS_MAX_HP, -20, false, 0);
        before.ClearTempState();
        before.MainState().Change(Stat::CCO_CS_ATTACK_PCT, 40, false, 0);
        before.SetTurnNumber(7);
        before.SetRole(Gmt::CCOOnActor::CCO_OC_ATTACKER);
        before.AreAbilitiesDisabled = true;
        SessionRunner& runner = *reused.Runner;
        runner.Reset(BorrowedFightData{runner.CombatData(), runner.CombatConstantsProto(), 25}, {});
        Actor& after = reused.Add(row.After, Gmt::CombatTeam::CCO_T_TEAMA, {0, 0}, 2);
        ASSERT_EQ(&after, &before) << "the actor's storage is taken again";

        Fight fresh;
        Actor& expected = fresh.Add(row.After, Gmt::CombatTeam::CCO_T_TEAMA, {0, 0}, 2);
        EXPECT_EQ(after.Id(), expected.Id());
        EXPECT_EQ(after.Name(), expected.Name());
        EXPECT_EQ(after.Team(), expected.Team());
        EXPECT_EQ(after.TurnNumber(), 0);
        EXPECT_EQ(after.Role(), Gmt::CCOOnActor::CCO_OC_UNDEFINED);
        EXPECT_FALSE(after.AreAbilitiesDisabled);
        ASSERT_EQ(after.GetNumberOfCharacters(), expected.GetNumberOfCharacters());
        EXPECT_EQ(after.Characters().size(), expected.Characters().size());
        EXPECT_EQ(after.GetMaxActionPoints(), expected.GetMaxActionPoints());
        EXPECT_EQ(after.GetPosition(), expected.GetPosition());
        EXPECT_EQ(after.MaxHealth(), expected.MaxHealth());
        // Both the main state and a temp state (refilled from the spare one) read every stat and boost of the
        // new characters.
        for (const bool temp : {false, true})
        {
            const ActorState& got = temp ? after.TempState() : after.MainState();
            const ActorState& want = temp ? expected.TempState() : expected.MainState();
            EXPECT_EQ(got.Health(), want.Health());
            EXPECT_EQ(got.Attack(), want.Attack());
            EXPECT_EQ(got.Defense(), want.Defense());
            for (int c = 0; c < after.GetNumberOfCharacters(); ++c)
            {
                EXPECT_EQ(after.CharacterAt(c).Name(), expected.CharacterAt(c).Name());
                for (int s = 0; s < CoreConstants::StatCount; ++s)
                    for (const bool base : {true, false})
                        EXPECT_EQ(got.Get(static_cast<Stat>(s), base, c), want.Get(static_cast<Stat>(s), base, c))
                            << (temp ? "temp " : "main ") << (base ? "base " : "") << "stat " << s << " of " << c;
                for (int b = 0; b < CoreConstants::UpgradeTypeCount; ++b)
                {
                    const auto type = static_cast<CoreConstants::UpgradeType>(b);
                    EXPECT_EQ(got.Boost(c, type), want.Boost(c, type)) << "boost " << b << " of " << c;
                }
            }
        }
    }
}

// The passive stats an actor refreshes at each character change are those of its new characters after a reset,
// whatever its former characters carried (none, others, or a version the new one lacks).
TEST(ReusedActor, RefreshesThePassiveStatsOfItsNewCharacters)
{
    const auto passive = [](Stat stat, int value)
    {
        Gmt::SimpleStatModifier modifier;
        modifier.CharacterStat = stat;
        modifier.CharacterDelta = LevelValue(value);
        return modifier;
    };
    const auto plain = CharacterSetup{}.WithName("plain").WithStats({{Stat::CCO_CS_MAX_HP, 50}});
    const auto critical = plain.WithName("critical").WithPassiveStats({passive(Stat::CCO_CS_CRIT_CHANCE_PCT, 7)});
    const auto dodging = plain.WithName("dodging").WithPassiveStats({passive(Stat::CCO_CS_DODGE_CHANCE_PCT, 9)});
    const auto versionless = critical.WithName("versionless").WithVersionIndex(3);
    struct Row
    {
        const char* Name;
        CharacterSetup Before;
        CharacterSetup After;
    };
    const Row rows[] = {
        {"from none to some", plain, critical},
        {"from some to none", critical, plain},
        {"from some to others", critical, dodging},
        {"to a character without a version", critical, versionless},
    };
    CombatRules rules;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.Name);
        Fight reused;
        reused.Runner->SetRules(&rules);
        Actor& before = reused.Add({row.Before});
        before.OnCurrent(&before);
        SessionRunner& runner = *reused.Runner;
        runner.Reset(BorrowedFightData{runner.CombatData(), runner.CombatConstantsProto(), 25}, {});
        Actor& after = reused.Add({row.After});
        ASSERT_EQ(&after, &before) << "the actor's storage is taken again";
        Fight fresh;
        fresh.Runner->SetRules(&rules);
        Actor& expected = fresh.Add({row.After});
        for (int change = 0; change < 2; ++change)
        {
            after.OnCurrent(&after);
            expected.OnCurrent(&expected);
            for (int s = 0; s < CoreConstants::StatCount; ++s)
                EXPECT_EQ(after.Get(static_cast<Stat>(s), false, -1), expected.Get(static_cast<Stat>(s), false, -1))
                    << "stat " << s << " after change " << change;
            EXPECT_EQ(after.PassiveStatUndo ? after.PassiveStatUndo->size() : 0u,
                      expected.PassiveStatUndo ? expected.PassiveStatUndo->size() : 0u);
        }
    }
}

// The event queue keeps its storage: it hands events out oldest first also while it is taken from and added to
// in turn, when it drops the part already taken now and then, and when it is emptied and filled again.
TEST(EventQueue, HandsEventsOutInTheOrderAddedWhileTakenFromAndAddedTo)
{
    Fight fight;
    SessionRunner& runner = *fight.Runner;
    while (runner.GetNextEvent() != nullptr)
    {
    }
    int added = 0;
    int taken = 0;
    const auto add = [&](int count)
    {
        for (int i = 0; i < count; ++i)
        {
            auto e = runner.Make<EventHealth>();
            e->Health = added++;
            runner.AddEvent(e);
        }
    };
    const auto take = [&](int count)
    {
        for (int i = 0; i < count; ++i)
        {
            const auto e = runner.GetNextEvent();
            ASSERT_NE(e, nullptr) << "event " << taken;
            ASSERT_EQ(e->Kind(), EventKind::Health);
            EXPECT_EQ(static_cast<const EventHealth&>(*e).Health, taken++);
        }
    };
    // (add, take) in turn: 70 of 100 taken passes the point where the taken part is dropped; the last round
    // empties the queue.
    const std::pair<int, int> rounds[] = {{100, 70}, {50, 60}, {200, 150}, {3, 73}, {10, 10}};
    for (const auto& [adds, takes] : rounds)
    {
        add(adds);
        take(takes);
        EXPECT_EQ(runner.EventCount(), static_cast<std::size_t>(added - taken));
    }
    EXPECT_EQ(runner.GetNextEvent(), nullptr);
    EXPECT_EQ(taken, added) << "every event came out";
}

FightFixture Load(const std::string& name)
{
    auto f = FightDriver::LoadFixture(name, RUVADI_COMBAT_FIXTURE_DIR);
    EXPECT_TRUE(f.HasValue()) << (f ? "" : f.Error().Message);
    return f ? std::move(*f) : FightFixture{};
}

struct Played
{
    std::uint64_t Hash = 0;
    std::uint64_t Draws = 0;
    Gmt::CombatTeam Winner{};
};

template <typename Make> Played PlayTestMode(Make make)
{
    TraceRecorder trace;
    auto session = make(trace.Callback());
    session->StartNextThing(true);
    return {trace.Hash(), session->Runner().Rng().DrawCount(), session->Runner().Winner()};
}

TEST(BorrowedRecord, PlaysTheSameFightAsACopyWithThatSeed)
{
    for (const char* name : {"first-fight", "three-heroes"})
        for (const std::uint32_t seed : {7u, 25u, 4001u})
        {
            SCOPED_TRACE(std::string(name) + " seed " + std::to_string(seed));
            const FightFixture f = Load(name);
            const Played borrowed = PlayTestMode(
                [&](SessionRunner::OnLog onLog) {
                    return std::make_unique<Session>(BorrowedFightData{f.Record, f.Constants, seed}, onLog, true);
                });
            const Played copied = PlayTestMode(
                [&](SessionRunner::OnLog onLog)
                {
                    auto record = f.Record;
                    record.RandomSeed = seed;
                    return std::make_unique<Session>(std::move(record), f.Constants, onLog, true);
                });
            EXPECT_EQ(borrowed.Hash, copied.Hash);
            EXPECT_EQ(borrowed.Draws, copied.Draws);
            EXPECT_GT(borrowed.Draws, 0);
            EXPECT_EQ(borrowed.Winner, copied.Winner);
        }
}

struct RepeatCase
{
    const char* Fixture;
    FightMode Mode;
};

class RepeatedFight : public testing::TestWithParam<RepeatCase>
{
};

// The storage a fight reuses (spare temp states, the runner's scratch lists) starts each fight afresh: a fight
// played after another, in both modes, gives the same hash and draws as the first.
TEST_P(RepeatedFight, GivesTheSameHashAsTheFirst)
{
    const FightFixture f = Load(GetParam().Fixture);
    const FightOutcome first = FightDriver::Run(f, std::nullopt, GetParam().Mode, true);
    const FightOutcome second = FightDriver::Run(f, std::nullopt, GetParam().Mode, true);
    EXPECT_EQ(first.Hash, second.Hash);
    EXPECT_EQ(first.Draws, second.Draws);
    EXPECT_GT(first.Draws, 0);
    EXPECT_EQ(first.Trace, second.Trace);
}

// The fight on a reused session against the same fight on a new one: every figure and line alike.
void ExpectTheSameFight(const FightOutcome& played, const FightOutcome& fresh)
{
    EXPECT_EQ(played.Hash, fresh.Hash);
    EXPECT_EQ(played.Draws, fresh.Draws);
    EXPECT_EQ(played.Trace, fresh.Trace);
    EXPECT_EQ(played.Moves, fresh.Moves);
    EXPECT_EQ(played.Winner, fresh.Winner);
    EXPECT_EQ(played.Events, fresh.Events);
}

// A session reset keeps the fight's storage (its pool, actors, queues and scratch lists): every fight on a reset
// session gives the hash, trace and draws of the same fight on a new one, also the third.
TEST_P(RepeatedFight, OnAResetSessionGivesWhatANewSessionGives)
{
    const FightFixture f = Load(GetParam().Fixture);
    const FightOutcome fresh = FightDriver::Run(f, std::nullopt, GetParam().Mode, true);
    FightPlayer player;
    for (int round = 1; round <= 3; ++round)
    {
        SCOPED_TRACE("fight " + std::to_string(round) + " on the player");
        ExpectTheSameFight(player.Run(f, std::nullopt, GetParam().Mode, true), fresh);
    }
    EXPECT_GT(fresh.Draws, 0);
}

// The untraced fight (no log callback, so no texts) after a traced one and the other way round: a reset takes
// the new fight's callback and nothing of the one before.
TEST_P(RepeatedFight, OnAResetSessionKeepsNothingOfTheFormerLogCallback)
{
    const FightFixture f = Load(GetParam().Fixture);
    const FightOutcome traced = FightDriver::Run(f, std::nullopt, GetParam().Mode, true);
    const FightOutcome untraced = FightDriver::Run(f, std::nullopt, GetParam().Mode, false);
    FightPlayer player;
    for (const bool trace : {true, false, true, false})
    {
        const FightOutcome played = player.Run(f, std::nullopt, GetParam().Mode, trace);
        const FightOutcome& expected = trace ? traced : untraced;
        EXPECT_EQ(played.Hash, expected.Hash) << (trace ? "traced" : "untraced");
        EXPECT_EQ(played.Draws, expected.Draws);
        EXPECT_EQ(played.Trace.empty(), !trace);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, RepeatedFight,
    testing::Values(RepeatCase{"typical-fight", FightMode::Test}, RepeatCase{"typical-fight", FightMode::Driver},
                    RepeatCase{"three-heroes", FightMode::Test}, RepeatCase{"three-heroes", FightMode::Driver}),
    [](const auto& info)
    {
        return std::string(info.param.Fixture == std::string("typical-fight") ? "Typical" : "ThreeHeroes") +
               (info.param.Mode == FightMode::Test ? "Test" : "Driver");
    });

// One session plays different fights in turn, with other seeds and both modes: each reset must leave nothing of
// the fight before (its actors are taken again for other characters, in other numbers), so every fight gives
// exactly what it gives on a new session.
TEST(ResetSession, PlaysOtherFightsInTurnAsNewSessionsWould)
{
    struct Step
    {
        const char* Fixture;
        std::optional<std::uint32_t> Seed;
        FightMode Mode;
    };
    const Step steps[] = {
        {"typical-fight", std::nullopt, FightMode::Test},  {"first-fight", 7u, FightMode::Test},
        {"three-heroes", std::nullopt, FightMode::Driver}, {"typical-fight", 4001u, FightMode::Driver},
        {"first-fight", std::nullopt, FightMode::Driver},  {"three-heroes", 25u, FightMode::Test},
        {"typical-fight", std::nullopt, FightMode::Test},
    };
    std::map<std::string, FightFixture> fixtures;
    for (const Step& step : steps)
        if (fixtures.count(step.Fixture) == 0)
            fixtures.emplace(step.Fixture, Load(step.Fixture));
    FightPlayer player;
    for (const Step& step : steps)
    {
        const FightFixture& f = fixtures.at(step.Fixture);
        SCOPED_TRACE(std::string(step.Fixture) + " seed " + std::to_string(step.Seed.value_or(f.Record.RandomSeed)) +
                     (step.Mode == FightMode::Test ? " test" : " driver"));
        const FightOutcome fresh = FightDriver::Run(f, step.Seed, step.Mode, true);
        ExpectTheSameFight(player.Run(f, step.Seed, step.Mode, true), fresh);
        EXPECT_GT(fresh.Events, 0);
    }
}

// The reset session starts as a new one: no callbacks and no debug toggles of the fight before, the record's
// seed and first side, no actor in the table, nothing queued or pending.
TEST(ResetSession, StartsWithNothingOfTheFightBefore)
{
    const FightFixture f = Load("typical-fight");
    Session session(BorrowedFightData{f.Record, f.Constants, 3}, {}, true);
    int seen = 0;
    session.OnEventAdded = [&seen](const Event&)
    {
        ++seen;
    };
    session.OnAdvanced = [] {
    };
    session.ToggleDamage(true);
    session.ToggleAlwaysDodge(true);
    session.StartNextThing(true);
    ASSERT_GT(seen, 0);
    ASSERT_TRUE(session.IsCombatWinnerResolved());

    TraceRecorder reset;
    session.Reset(BorrowedFightData{f.Record, f.Constants, 3}, reset.Callback(), true);
    const int before = seen;
    EXPECT_FALSE(session.OnEventAdded);
    EXPECT_FALSE(session.OnAdvanced);
    EXPECT_FALSE(session.Runner().IsDamageDisabled);
    EXPECT_FALSE(session.Runner().AlwaysDodge);
    EXPECT_FALSE(session.IsCombatWinnerResolved());
    EXPECT_EQ(session.Runner().Entities().Count(), 0u);
    EXPECT_EQ(session.Runner().EventCount(), 0u);
    EXPECT_EQ(session.ResultCount(), 0);
    EXPECT_EQ(session.Runner().Rng().DrawCount(), 0);
    EXPECT_EQ(session.Runner().NextId(), 0);
    EXPECT_EQ(session.Moves(), 0);
    EXPECT_EQ(session.Runner().CurrentTeam(), f.Record.CurrentPlayer);

    // The reset fight plays as a new session with that seed would, untouched by the toggles of the one before.
    session.StartNextThing(true);
    TraceRecorder fresh;
    Session other(BorrowedFightData{f.Record, f.Constants, 3}, fresh.Callback(), true);
    other.StartNextThing(true);
    EXPECT_EQ(reset.Hash(), fresh.Hash());
    EXPECT_EQ(session.Runner().Rng().DrawCount(), other.Runner().Rng().DrawCount());
    EXPECT_EQ(seen, before) << "the callback of the fight before is gone";
}

} // namespace
} // namespace Ruvadi::Combat::Core
