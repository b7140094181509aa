// The floating bars' channel filters: a fight's mixed combat events reach every actor's bars, and each keeps only
// its own actor's by an integer compare (no id text is built per event). The same events through one actor's bars
// give the cost of the listeners themselves.

#include "combat/core/CoreEvents.h"
#include "combat/presentation/api/tests/QuietCombatVisualsManager.h"
#include "combat/presentation/runner/CombatVisualEvents.h"
#include "combat/presentation/ui/CharacterHealthSubController.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/tests/FakeFrameLoop.h"
#include "protocol/combat/CombatcoreCharacter.msg.h"
#include "ui/framework/elements/ListElement.h"
#include "ui/framework/tests/ElementTestKit.h"
#include "ui/framework/tests/SettableClock.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{

namespace P = Ruvadi::Combat::Presentation;
namespace F = Ruvadi::UI::Framework;
using Ruvadi::Core::Singleton;
using Ruvadi::Core::StaticCh;

// Sends a fixed round of 10,000 events through the static channels and times how long the
// listening bars take over it. Stage swaps in test singletons and creates one set of bars for each
// actor id from 1 up. SendMixedEvents addresses actors 1 to 16 whatever the number of bars, so
// both benchmarks send identical events and differ only in their listeners. A round also sends a
// removal for each proc it adds, so that procs do not build up over the iterations.
constexpr int kEvents = 10000;
constexpr const char* kParent = "CombatVisuals_Controller";

struct Stage
{
    // Declaration order matters: each fake comes before the swap that installs it, and members are
    // destroyed in reverse, so the swap goes before its fake.
    F::Testing::ListingRegistry Registry;
    Singleton<F::IElementRegistry>::Restore RegistrySwap = Singleton<F::IElementRegistry>::Temp(Registry);
    F::Testing::RecordingTriggers Triggers;
    Singleton<Ruvadi::State::Rules::ITriggerManager>::Restore TriggersSwap =
        Singleton<Ruvadi::State::Rules::ITriggerManager>::Temp(Triggers);
    Ruvadi::Core::Testing::FakeFrameLoop Loop;
    std::shared_ptr<F::Testing::SettableClock> Clock = std::make_shared<F::Testing::SettableClock>();
    Singleton<Ruvadi::State::IClockManager>::Restore ClockSwap = Singleton<Ruvadi::State::IClockManager>::Temp(Clock);
    P::Testing::QuietCombatVisualsManager Visuals; // no fight runs: a proc shows without the fight's settings
    Singleton<P::ICombatVisualsManager>::Restore VisualsSwap = Singleton<P::ICombatVisualsManager>::Temp(Visuals);
    std::vector<std::unique_ptr<P::CharacterHealthSubController>> Bars;

    explicit Stage(int actors)
    {
        for (int id = 1; id <= actors; ++id)
            Bars.push_back(std::make_unique<P::CharacterHealthSubController>(
                "enemy_controller." + std::to_string(id), kParent, id, nullptr, 100, std::nullopt, 3));
    }
    // The bars are destroyed while the swapped singletons are still installed.
    ~Stage() { Bars.clear(); }
};

// Ten kinds of event in turn, for actors 1 to 16; a proc added is removed again two events later.
void SendMixedEvents(const std::vector<std::string>& procNames)
{
    const auto proc = Ruvadi::Protos::Gmt::Combat::CCOProcCategory::CCO_PC_NEGATIVE;
    P::EnemyCharAbilityUpdate energy;
    energy.CharacterEnergies = {0.5f, 0.25f};
    // Each ten events hold one proc add, one proc remove, three energy updates, one each of
    // splash, ricochet and shield-piercing damage, and two status effect removals.
    for (int i = 0; i < kEvents; ++i)
    {
        const std::int32_t actor = 1 + i % 16;
        // procNames must not be empty, since the index is taken modulo its size.
        const std::string& name = procNames[static_cast<std::size_t>(i % procNames.size())];
        switch (i % 10)
        {
        case 0:
            StaticCh<P::ProcAddEvt>::Send(P::ProcAddEvt(actor, name, 2, proc));
            break;
        case 2:
            // Recomputes the actor and name of the add two steps back: i = 22 gives actor 1 + 20 %
            // 16 = 5 and name index 20 % 7 = 6, just as i = 20 did. kEvents must not cut such a
            // pair apart; with 10,000 the last pair is 9990 and 9992.
            StaticCh<P::ProcRemoveEvt>::Send(
                {.ActorID = 1 + (i - 2) % 16, .ProcToRemove = procNames[(i - 2) % procNames.size()]});
            break;
        case 1:
        case 3:
        case 5:
            // One energy event is reused with only its actor changed, so the energies are not
            // filled in again for each send.
            energy.ActorId = actor;
            StaticCh<P::EnemyCharAbilityUpdate>::Send(energy);
            break;
        case 4:
            StaticCh<P::SplashDamageEvt>::Send({.ActorID = actor, .SplashDamage = 10});
            break;
        case 6:
            StaticCh<P::RicochetDamageEvt>::Send({.TargetActorID = actor, .SourceActorID = 0, .RicochetDamage = 5});
            break;
        case 7:
            StaticCh<P::ShieldPiercingDamageEvt>::Send({.ActorID = actor, .ShieldPiercingDamage = 5});
            break;
        default:
        {
            Ruvadi::Combat::Core::EventRemoveStatusEffect removed;
            StaticCh<Ruvadi::Combat::Core::EventRemoveStatusEffect>::Send(removed);
            break;
        }
        }
    }
}

void Run(benchmark::State& state, int actors)
{
    Stage stage(actors);
    const std::vector<std::string> procNames{"Burn", "Freeze", "Bleed", "Shock", "Poison", "Daze", "Curse"};
    for (auto _ : state)
    {
        SendMixedEvents(procNames);
        benchmark::DoNotOptimize(stage.Bars.front()->ProcList().GetData());
    }
    // Counts events sent, not deliveries to bars, so the rates of the two benchmarks compare
    // directly.
    state.SetItemsProcessed(state.iterations() * kEvents);
}

void MixedEventsSixteenActors(benchmark::State& state)
{
    Run(state, 16);
}

// Events for actors 2 to 16 still go out here but match no bars.
void MixedEventsOneActor(benchmark::State& state)
{
    Run(state, 1);
}

} // namespace

BENCHMARK(MixedEventsSixteenActors)->Unit(benchmark::kMillisecond);
BENCHMARK(MixedEventsOneActor)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
