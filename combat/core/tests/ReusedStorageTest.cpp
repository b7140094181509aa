#include "combat/core/Actor.h"
#include "combat/core/FightDriver.h"
#include "combat/core/Session.h"
#include "combat/core/TraceRecorder.h"
#include "combat/core/tests/CombatFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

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

} // namespace
} // namespace Ruvadi::Combat::Core
