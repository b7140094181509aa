// The combat screen's refresh on a turn change: the turn banner's routine, the idle visuals over the bars of four
// actors, the action-point meter rebuilt and the friendly bars with their red trails, then the frame that announces
// the elements' changes and steps the routines; against the same frame with nothing changed.

#include "combat/presentation/api/CombatEvents.h"
#include "combat/presentation/runner/CombatVisualEvents.h"
#include "combat/presentation/ui/CombatSceneController.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/tests/FakeFrameLoop.h"
#include "engine/AppInfo.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "ui/framework/tests/ElementTestKit.h"
#include "ui/framework/tests/SettableClock.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{

namespace P = Ruvadi::Combat::Presentation;
namespace F = Ruvadi::UI::Framework;
using Ruvadi::Core::Singleton;
using Ruvadi::Core::StaticCh;

// Drives the combat screen's controller by channel events and a hand-stepped clock, and times
// whole frames of it. Stage installs the test singletons, creates the controller, announces four
// actors and offers Frame, which moves the engine and the frame loop on by the same 1/30 second.
// One benchmark sends a turn's worth of updates before each frame; the other steps the frame
// alone, so the difference between them is the cost of the refresh.
constexpr double kFrameSeconds = 1.0 / 30.0;

struct Stage
{
    F::Testing::ListingRegistry Registry;
    Singleton<F::IElementRegistry>::Restore RegistrySwap = Singleton<F::IElementRegistry>::Temp(Registry);
    F::Testing::RecordingTriggers Triggers;
    Singleton<Ruvadi::State::Rules::ITriggerManager>::Restore TriggersSwap =
        Singleton<Ruvadi::State::Rules::ITriggerManager>::Temp(Triggers);
    Ruvadi::Core::Testing::FakeFrameLoop Loop;
    std::shared_ptr<F::Testing::SettableClock> Clock = std::make_shared<F::Testing::SettableClock>();
    Singleton<Ruvadi::State::IClockManager>::Restore ClockSwap = Singleton<Ruvadi::State::IClockManager>::Temp(Clock);
    std::shared_ptr<Ruvadi::Engine::ManualClock> EngineClock = std::make_shared<Ruvadi::Engine::ManualClock>();
    std::shared_ptr<Ruvadi::Engine::Runtime> Runtime =
        std::make_shared<Ruvadi::Engine::Runtime>(EngineClock, Ruvadi::Engine::AppInfo{}, Ruvadi::Engine::DeviceInfo{});
    Singleton<Ruvadi::Engine::Runtime>::Restore RuntimeSwap = Singleton<Ruvadi::Engine::Runtime>::Temp(Runtime);
    // Declared after the swaps, so the controller is constructed with the test singletons already
    // installed.
    std::shared_ptr<P::CombatSceneController> Hud = std::make_shared<P::CombatSceneController>();

    Stage()
    {
        Registry.RegisterController(P::CombatSceneController::ControllerId);
        // Hud already exists at this point, so the controller is there when the four spawns are
        // sent.
        for (int id = 1; id <= 4; ++id)
        {
            P::SpawnNewEnemyEvent spawn;
            spawn.ActorId = id;
            StaticCh<P::SpawnNewEnemyEvent>::Send(spawn);
        }
    }
    ~Stage()
    {
        // The unload event goes out while the controller and the singletons still exist; only then
        // is this reference to the controller dropped and the registry cleared.
        StaticCh<P::UnLoadCombatVisualsScene>::Send({});
        Hud.reset();
        Registry.Clear();
    }
    void Frame()
    {
        // The clock moves before Tick, so the runtime's tick sees the new time and not that of the
        // previous frame.
        EngineClock->Advance(kFrameSeconds);
        Runtime->Tick();
        Loop.Frame(static_cast<float>(kFrameSeconds));
    }
};

void TurnChangeRefresh(benchmark::State& state)
{
    Stage stage;
    P::FriendlyPlayerActionPointUpdate points;
    points.MaxActionPoints = 5;
    P::FriendlyPlayerHealthUpdate health;
    health.MaxHealth = health.MaxShield = 100;
    bool friendly = false;
    for (auto _ : state)
    {
        // Flipping the side on each pass makes the values differ from the last ones sent: action
        // points go 5, 3, 5 and health 80, 60, 80. Repeating the same values would not exercise a
        // change.
        friendly = !friendly;
        points.CurActionPoints = friendly ? 5 : 3;
        // Must come before Health is overwritten, so that the event carries both ends of the
        // change: the second pass sends 80 to 60, the third 60 to 80.
        health.OldHealth = health.Health;
        health.Health = friendly ? 80 : 60;
        StaticCh<P::TurnSwitchEvt>::Send({.IsFriendlyTurn = friendly});
        StaticCh<P::OnStateSwitch>::Send({.NewState = P::CombatVisualStateId::IdleState,
                                          .CurrentTurnTeam = Ruvadi::Protos::Gmt::Combat::CombatTeam::CCO_T_TEAMA});
        StaticCh<P::FriendlyPlayerActionPointUpdate>::Send(points);
        StaticCh<P::FriendlyPlayerHealthUpdate>::Send(health);
        // The frame is inside the timed loop because the sends alone would leave out the work done
        // when the frame runs.
        stage.Frame();
        benchmark::DoNotOptimize(stage.Hud->TargetHealthFill());
    }
}

void FrameWithoutChange(benchmark::State& state)
{
    Stage stage;
    for (auto _ : state)
    {
        stage.Frame();
        benchmark::DoNotOptimize(stage.Hud->PendingStateSwitch());
    }
}

} // namespace

BENCHMARK(TurnChangeRefresh)->Unit(benchmark::kMicrosecond);
BENCHMARK(FrameWithoutChange)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
