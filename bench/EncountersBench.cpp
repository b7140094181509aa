// The combat adapter's core-event pump: a burst of 2,000 events, each finished during its own send (as the runner
// finishes every event it shows at once), drained by one pump call, against a plain loop over the session's
// GetNextEvent with the same listener body called directly. Both sides queue the same events first. The goal is a
// burst under 2 ms; the listener's frame address is checked to stay at one depth through the burst (a pump that
// called itself from the finish would go deeper with every event).

#include "bench/TakingTurns.h"
#include "combat/core/CoreEvents.h"
#include "combat/core/FightDriver.h"
#include "combat/core/Session.h"
#include "combat/presentation/encounters/CombatAdapter.h"
#include "core/ChList.h"
#include "core/StaticCh.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace
{

using namespace Ruvadi;
using Combat::Presentation::CombatAdapter;
using Combat::Presentation::EvtFinishedProcessingCombatEvent;
using Combat::Presentation::EvtProcessCombatCoreEvent;

constexpr int kBurst = 2000;

// What both sides do for an event: look at it, as the runner's event handling does first.
struct Shown
{
    std::int64_t Events = 0;
    std::uintptr_t Shallowest = 0;
    std::uintptr_t Deepest = UINTPTR_MAX;

    [[gnu::noinline]] void Show(const Combat::Core::Event& e)
    {
        const auto frame = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
        Shallowest = frame > Shallowest ? frame : Shallowest;
        Deepest = frame < Deepest ? frame : Deepest;
        ++Events;
        benchmark::DoNotOptimize(e.Kind());
    }
};

Combat::Core::FightFixture LoadFight()
{
    auto fixture = Combat::Core::FightDriver::LoadFixture("first-fight", RUVADI_COMBAT_FIXTURE_DIR);
    if (!fixture)
    {
        std::fprintf(stderr, "%s\n", fixture.Error().Message.c_str());
        std::abort();
    }
    return *fixture;
}

std::vector<std::shared_ptr<Combat::Core::Event>> Burst()
{
    std::vector<std::shared_ptr<Combat::Core::Event>> events;
    events.reserve(kBurst);
    for (int i = 0; i < kBurst; ++i)
        events.push_back(std::make_shared<Combat::Core::EventNextInput>(nullptr));
    return events;
}

void PumpBurstPaired(benchmark::State& state)
{
    const auto fight = LoadFight();
    const auto events = Burst();

    CombatAdapter adapter;
    (void)adapter.Startup(0.0f);
    Shown pumped;
    auto listening = Core::StaticCh<EvtProcessCombatCoreEvent>::Subscribe(
        [&pumped](const EvtProcessCombatCoreEvent& e)
        {
            pumped.Show(*e.CombatCoreEvent);
            Core::StaticCh<EvtFinishedProcessingCombatEvent>::Send({});
        });
    adapter.StartCombat(fight.Record, fight.Constants);
    (void)adapter.Pump(0.0f); // the fight's own first events
    auto& pumpQueue = adapter.CurrentSession()->Runner();

    auto record = fight.Record;
    record.RandomSeed = 25;
    Combat::Core::Session plain(record, fight.Constants, {}, nullptr, false);
    while (plain.GetNextEvent() != nullptr)
    {
    }
    Shown looped;

    pumped = {};
    Bench::TakeTurns(
        state, "pump_ms",
        [&]
        {
            for (const auto& e : events)
                pumpQueue.AddEvent(e);
            (void)adapter.Pump(0.0f);
        },
        "plain_ms",
        [&]
        {
            for (const auto& e : events)
                plain.Runner().AddEvent(e);
            while (auto e = plain.GetNextEvent())
                looped.Show(*e);
        });
    if (pumped.Events != looped.Events || !adapter.IsEventQueueEmpty())
        state.SkipWithError("the pump did not drain every burst in its call");
    state.counters["events/burst"] = kBurst;
    // 0 when every event reached the listener at one depth.
    state.counters["depth_bytes"] = static_cast<double>(pumped.Shallowest - pumped.Deepest);
}
BENCHMARK(PumpBurstPaired)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
