// The combat runner's hot paths: a long fight of 20,000 state switches on the visual state machine, whose stack
// holds each state once (its depth and bytes reported, against a machine whose stack only grows); a burst of
// 2,000 core events shown at once through the runner's event processing in one frame (target under 2 ms; each is
// finished inside its own dispatch, so nothing nests and no state is entered).

#include "combat/core/CoreEvents.h"
#include "combat/core/ICharacterEntity.h"
#include "combat/core/IEntity.h"
#include "combat/presentation/runner/CombatEventProcessor.h"
#include "combat/presentation/runner/CombatFriendlyPlayer.h"
#include "combat/presentation/runner/CombatRunner.h"
#include "combat/presentation/runner/tests/TeamEntity.h"
#include "combat/presentation/states/CombatVisualState.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "protocol/combat/CombatcoreCharacter.msg.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace
{

namespace P = Ruvadi::Combat::Presentation;
namespace C = Ruvadi::Combat::Core;
namespace G = Ruvadi::Protos::Gmt::Combat;
namespace E = Ruvadi::Engine;
using Id = P::CombatVisualStateId;

const Ruvadi::Core::LogGroup& BenchLog()
{
    static const auto& s_log = Ruvadi::Core::LogGroup::Create("combat.runner_bench", Ruvadi::Core::LogLevel::Error);
    return s_log;
}

// The road of a fight's turns as the states make it, repeated: the player's attacks, the enemy's, a new wave.
constexpr std::array kRoad{Id::TurnSwitchState, Id::IdleState,   Id::AttackState,        Id::IdleState,
                           Id::AttackState,     Id::IdleState,   Id::TurnSwitchState,    Id::DefenseState,
                           Id::OpponentState,   Id::AttackState, Id::IdleState,          Id::NewWaveState,
                           Id::IntroState,      Id::IdleState,   Id::ActiveAbilityState, Id::IdleState};

void LongFight(benchmark::State& state, Ruvadi::Core::StackPolicy policy)
{
    P::CombatRunner runner(nullptr, G::CombatConstantsProto{}, BenchLog());
    std::size_t depth = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        auto machine = std::make_unique<P::CombatVisualState::VisualStateMachine>(&BenchLog(), policy);
        for (int id = 0; id <= static_cast<int>(Id::AbilityTargetingState); ++id)
            machine->AddState(
                std::make_unique<P::CombatVisualState>(static_cast<Id>(id), runner, *machine, BenchLog()));
        state.ResumeTiming();
        for (int call = 0; call < 20'000; ++call)
            machine->SetState(kRoad[static_cast<std::size_t>(call) % kRoad.size()]);
        depth = machine->StackDepth();
        benchmark::DoNotOptimize(depth);
    }
    state.SetItemsProcessed(state.iterations() * 20'000);
    state.counters["stack_depth"] = static_cast<double>(depth);
    state.counters["stack_bytes"] = static_cast<double>(depth * sizeof(void*));
}

void BM_TwentyThousandSetStatesEachStateOnce(benchmark::State& state)
{
    LongFight(state, Ruvadi::Core::StackPolicy::EachStateOnce);
}
BENCHMARK(BM_TwentyThousandSetStatesEachStateOnce)->Unit(benchmark::kMicrosecond);

void BM_TwentyThousandSetStatesStackOnlyGrows(benchmark::State& state)
{
    LongFight(state, Ruvadi::Core::StackPolicy::Grow);
}
BENCHMARK(BM_TwentyThousandSetStatesStackOnlyGrows)->Unit(benchmark::kMicrosecond);

void BM_BurstOfTwoThousandEventsShownAtOnce(benchmark::State& state)
{
    P::CombatRunner runner(nullptr, G::CombatConstantsProto{}, BenchLog());
    Ruvadi::Combat::Presentation::Testing::TeamEntity team({"PlayerAvatar"}, 0);
    const int maxOb[] = {10};
    const int maxChar[] = {5};
    const int start[] = {0};
    runner.SetFriendlyActorPlayer(std::make_shared<P::CombatFriendlyPlayer>(team, 4, maxOb, maxChar, start, start,
                                                                            BenchLog(), runner, runner.SideContent()));
    runner.SetCurrentTurn(&team);
    // Bars and energies: each is shown at once and finished in the same dispatch.
    std::vector<std::shared_ptr<const C::Event>> burst;
    for (int i = 0; i < 2'000; ++i)
    {
        if (i % 2 == 0)
        {
            auto health = std::make_shared<C::EventHealth>();
            health->Entity = &team;
            health->OldHealth = 100 - i % 50;
            health->Health = 99 - i % 50;
            burst.push_back(std::move(health));
        }
        else
        {
            auto energy = std::make_shared<C::EventCAEnergy>();
            energy->Entity = &team;
            energy->CharacterIndex = 0;
            energy->CharacterAbilityEnergy = i % 5;
            burst.push_back(std::move(energy));
        }
    }
    P::CombatEventProcessor& events = *runner.EventProcessor();
    for (auto _ : state)
        for (const auto& event : burst)
            events.ProcessCombatCoreEvent(event);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(burst.size()));
}
BENCHMARK(BM_BurstOfTwoThousandEventsShownAtOnce)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
