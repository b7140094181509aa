// The combat runner's hot paths: a long fight of 20,000 state switches on the visual state machine, whose stack
// holds each state once (its depth and bytes reported, against a machine whose stack only grows); a burst of
// 2,000 core events shown at once through the runner's event processing in one frame (target under 2 ms; each is
// finished inside its own dispatch, so nothing nests and no state is entered); and an idle frame of a board of 16
// characters (the player's four heroes and twelve enemies) waiting for the player: the runner's step with the idle
// state's input check, which enables the input and shows every actor's selected character and hides the others, on
// the runner's own test scene (the characters carry no models: their visuals' frame is
// ruvadi_combat_board_visuals_bench's), against the same runner with two characters.

#include "boot/content/AssetLoader.h"
#include "combat/core/CoreEvents.h"
#include "combat/core/ICharacterEntity.h"
#include "combat/core/IEntity.h"
#include "combat/presentation/board/EnemyActor.h"
#include "combat/presentation/runner/CombatEventProcessor.h"
#include "combat/presentation/runner/CombatFriendlyPlayer.h"
#include "combat/presentation/runner/CombatOpponentPlayer.h"
#include "combat/presentation/runner/CombatRunner.h"
#include "combat/presentation/runner/tests/RunnerSceneKit.h"
#include "combat/presentation/runner/tests/TeamEntity.h"
#include "combat/presentation/states/CombatVisualState.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "engine/AppInfo.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "protocol/combat/CombatcoreCharacter.msg.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <span>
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

// A fight on the runner's test scene, in the idle state on the player's turn with nothing to show: the player's
// heroes on one actor, each enemy on an actor of its own.
class IdleBoard
{
public:
    IdleBoard(int heroes, int enemies)
        : m_runtime(std::make_shared<E::Runtime>(m_clock, E::AppInfo{}, E::DeviceInfo{})),
          m_runtimeSlot(Ruvadi::Core::Singleton<E::Runtime>::Temp(m_runtime)),
          m_adapterSlot(Ruvadi::Core::Singleton<P::ICombatAdapter>::Temp(m_adapter)),
          m_loaderSlot(Ruvadi::Core::Singleton<Ruvadi::Boot::Content::IAssetLoader>::Temp(
              std::make_shared<Ruvadi::Boot::Content::AssetLoader>(m_runtime->Content()))),
          m_scene(*m_runtime), m_team(Names("Hero", heroes), 2),
          m_runner(std::make_unique<P::CombatRunner>(nullptr, G::CombatConstantsProto{}, BenchLog()))
    {
        m_runner->Start(false);
        m_scene.Announce();
        for (int frame = 0; frame < 3 && m_adapter->Starts == 0; ++frame)
            Tick();
        const std::vector<int> maxOb(static_cast<std::size_t>(heroes), 10);
        const std::vector<int> maxChar(static_cast<std::size_t>(heroes), 5);
        const std::vector<int> start(static_cast<std::size_t>(heroes), 0);
        m_runner->SetFriendlyActorPlayer(std::make_shared<P::CombatFriendlyPlayer>(
            m_team, 4, maxOb, maxChar, start, start, BenchLog(), *m_runner, m_runner->SideContent()));
        auto opponents = std::make_unique<P::CombatOpponentPlayer>(std::span<const C::IEntity* const>{}, BenchLog(),
                                                                   *m_runner, m_runner->SideContent());
        for (int i = 0; i < enemies; ++i)
        {
            m_enemies.push_back(std::make_unique<Ruvadi::Combat::Presentation::Testing::TeamEntity>(
                std::vector<std::string>{"Grunt" + std::to_string(i)}, 0, i + 1,
                G::CombatTeam::CCO_T_ENEMIES_OR_TEAMB));
            opponents->AddActor(std::make_shared<P::EnemyActor>(*m_enemies.back(), BenchLog(), 3, 5, opponents.get(),
                                                                nullptr, nullptr));
        }
        m_runner->SetOpponentActorPlayer(std::move(opponents));
        m_runner->SetCurrentTurn(&m_team);
        m_runner->ActiveStateMachine()->SetState(Id::IdleState);
    }
    ~IdleBoard()
    {
        m_runner.reset();
        Tick(); // the runner's fight objects go in the next frame's queue
    }
    IdleBoard(const IdleBoard&) = delete;
    IdleBoard& operator=(const IdleBoard&) = delete;

    [[nodiscard]] P::CombatRunner& Runner() const { return *m_runner; }
    [[nodiscard]] bool Idle() const { return m_runner->GetCurrentStateId() == Id::IdleState; }

private:
    static std::vector<std::string> Names(const std::string& stem, int count)
    {
        std::vector<std::string> names{"PlayerAvatar"};
        for (int i = 1; i < count; ++i)
            names.push_back(stem + std::to_string(i));
        return names;
    }
    void Tick()
    {
        m_clock->Advance(1.0 / 30);
        m_runtime->Tick();
    }

    std::shared_ptr<E::ManualClock> m_clock = std::make_shared<E::ManualClock>();
    std::shared_ptr<E::Runtime> m_runtime;
    std::shared_ptr<Ruvadi::Combat::Presentation::Testing::RecordingAdapter> m_adapter =
        std::make_shared<Ruvadi::Combat::Presentation::Testing::RecordingAdapter>();
    Ruvadi::Core::Singleton<E::Runtime>::Restore m_runtimeSlot;
    Ruvadi::Core::Singleton<P::ICombatAdapter>::Restore m_adapterSlot;
    Ruvadi::Core::Singleton<Ruvadi::Boot::Content::IAssetLoader>::Restore m_loaderSlot;
    Ruvadi::Combat::Presentation::Testing::TestCombatScene m_scene;
    Ruvadi::Combat::Presentation::Testing::TeamEntity m_team;
    std::vector<std::unique_ptr<Ruvadi::Combat::Presentation::Testing::TeamEntity>> m_enemies;
    std::unique_ptr<P::CombatRunner> m_runner;
};

void IdleFrame(benchmark::State& state, int heroes, int enemies)
{
    IdleBoard board(heroes, enemies);
    if (!board.Idle())
    {
        state.SkipWithError("the fight did not reach its idle state");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(board.Runner().StateUpdate(1.0f / 30));
    state.SetItemsProcessed(state.iterations() * (heroes + enemies));
}

void BM_IdleFrameOfSixteenCharacters(benchmark::State& state)
{
    IdleFrame(state, 4, 12);
}
BENCHMARK(BM_IdleFrameOfSixteenCharacters)->Unit(benchmark::kMicrosecond);

void BM_IdleFrameOfTwoCharacters(benchmark::State& state)
{
    IdleFrame(state, 1, 1);
}
BENCHMARK(BM_IdleFrameOfTwoCharacters)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
