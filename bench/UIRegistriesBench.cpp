// The kill switches of 500 registered view controls applied again by one inventory update, with conditions answered
// from a table: each control has an active and an enabled condition, half of them failing.

#include "bench/AllocationCounter.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "protocol/world/Ui.msg.h"
#include "state/api/EvtInventoryUpdated.h"
#include "ui/framework/manager/UIRegistries.h"
#include "ui/framework/tests/RegistryTestKit.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace Ruvadi;

// Must stay even: the check at the end expects the last control's active condition to fail, and
// only odd numbers fail.
constexpr int kControls = 500;

// The table never changes, so each update evaluates the conditions again and comes to the same
// result.
void KillswitchesReappliedOnInventoryUpdate(benchmark::State& state)
{
    auto conditions = std::make_shared<UI::Framework::Testing::TableConditions>();
    // Even numbers hold and odd ones fail, 250 of each.
    for (int i = 0; i < kControls; ++i)
        conditions->Holding["COND_" + std::to_string(i)] = i % 2 == 0;
    auto swap = Core::Singleton<State::IConditionalManager>::Temp(conditions);

    // Declared before the controls and so destroyed after them, which is why they are unregistered
    // by hand at the end.
    UI::Framework::UIRegistries registries;
    std::vector<std::unique_ptr<UI::Framework::Testing::RecordingControl>> controls;
    for (int i = 0; i < kControls; ++i)
    {
        const std::string id = "Map_Controller.btn_" + std::to_string(i);
        controls.push_back(std::make_unique<UI::Framework::Testing::RecordingControl>(id));
        Protos::Gmt::UIElementProto record;
        record.Id = id;
        record.RefCondActive = "COND_" + std::to_string(i);
        // The next control's condition, wrapping at the end, so exactly one of the two holds:
        // control 0 has COND_0 holding and COND_1 failing, control 499 has COND_499 failing and
        // COND_0 holding.
        record.RefCondEnabled = "COND_" + std::to_string((i + 1) % kControls);
        if (!registries.RegisterUIControl(*controls.back(), &record))
            state.SkipWithError("registration refused");
    }

    // Read after registration, so only the updates' allocations count.
    const std::int64_t allocationsBefore = Bench::AllocationCount();
    for (auto _ : state)
    {
        Core::StaticCh<State::EvtInventoryUpdated>::Send(State::EvtInventoryUpdated{});
        benchmark::DoNotOptimize(controls.front()->Active);
    }
    state.counters["allocs_per_update"] =
        static_cast<double>(Bench::AllocationCount() - allocationsBefore) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * kControls);
    // A single call could come from registration alone. The last control uses COND_499, which
    // fails, so it must be inactive.
    if (controls.front()->ActiveCalls < 2 || controls.back()->Active)
        state.SkipWithError("the conditions were not applied");
    for (auto& control : controls)
        registries.UnregisterUIControl(*control);
}
BENCHMARK(KillswitchesReappliedOnInventoryUpdate)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
