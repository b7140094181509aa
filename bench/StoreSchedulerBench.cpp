// One per-frame pass of the store screens' scheduler over 10,000 routines of mixed steps (a quarter each: the shared
// next-frame step, a pooled zero wait, a pooled condition, and a routine whose context is inactive), against a plain
// loop that asks the same step objects the same questions; and the heap allocations of a warm pass.

#include "bench/AllocationCounter.h"
#include "economy/storescreens/helpers/Schedule.h"
#include "economy/storescreens/helpers/Scheduler.h"
#include "engine/AppInfo.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{

using namespace Corvane::Helper::Scheduler;

constexpr int kRoutines = 10'000;

Routine Forever(int kind, const bool* open)
{
    for (;;)
    {
        if (kind == 1)
            co_yield Schedule::Wait(0.0f);
        else if (kind == 2)
            co_yield Schedule::Func([open] { return *open; });
        else
            co_yield &Schedule::NextFrame;
    }
}

struct Setup
{
    std::shared_ptr<Ruvadi::Engine::ManualClock> Clock = std::make_shared<Ruvadi::Engine::ManualClock>();
    Ruvadi::Engine::Runtime Runtime{Clock, Ruvadi::Engine::AppInfo{}, Ruvadi::Engine::DeviceInfo{}};
    Scheduler& Sched = Runtime.CreateObject("scheduler").AddComponent<Scheduler>();
    Ruvadi::Engine::GameObject& Hidden = Runtime.CreateObject("hidden");
    bool Open = true;
    std::vector<SchedulerPromisePtr> Promises;

    Setup()
    {
        Hidden.SetActive(false);
        Promises.reserve(kRoutines);
        for (int i = 0; i < kRoutines; ++i)
        {
            const int kind = i % 4;
            Promises.push_back(kind == 3 ? Sched.Run(&Hidden, Forever(0, &Open), SchedulerFlags::NONE)
                                         : Sched.Run(Forever(kind, &Open)));
        }
        // Warm: every pool holds what a pass gives back.
        for (int i = 0; i < 3; ++i)
            Sched.StepQueue(SchedulerQueue::Update);
    }
};

void SchedulerPass(benchmark::State& state)
{
    Setup setup;
    const auto before = Ruvadi::Bench::AllocationCount();
    for (auto _ : state)
        setup.Sched.StepQueue(SchedulerQueue::Update);
    const auto allocations = Ruvadi::Bench::AllocationCount() - before;
    state.SetItemsProcessed(state.iterations() * kRoutines);
    state.counters["ns_per_routine"] = benchmark::Counter(static_cast<double>(state.iterations()) * kRoutines,
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_pass"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(SchedulerPass)->Unit(benchmark::kMicrosecond);

// The same step objects in a vector, asked their queue and whether they go on.
void PlainLoopOverTheSteps(benchmark::State& state)
{
    SchedulePoolInit::Init();
    bool open = true;
    std::vector<ISchedule*> steps;
    steps.reserve(kRoutines);
    for (int i = 0; i < kRoutines; ++i)
    {
        const int kind = i % 4;
        if (kind == 1)
            steps.push_back(Schedule::Wait(0.0f));
        else if (kind == 2)
            steps.push_back(Schedule::Func([&open] { return open; }));
        else
            steps.push_back(&Schedule::NextFrame);
    }
    for (auto _ : state)
    {
        int going = 0;
        for (auto* step : steps)
            if (step->Queue() == SchedulerQueue::Update && step->SleepFor() <= 0.0f && step->Resume())
                ++going;
        benchmark::DoNotOptimize(going);
    }
    for (auto* step : steps)
        step->Dispose();
    state.SetItemsProcessed(state.iterations() * kRoutines);
    state.counters["ns_per_routine"] = benchmark::Counter(static_cast<double>(state.iterations()) * kRoutines,
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(PlainLoopOverTheSteps)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
