// RunOnMainThread from eight threads against one: each benchmark thread hands in actions while the first one, as
// the main thread, runs a per-frame pass every 256 of its hand-ins (the pass takes the hand-over list under the same
// lock the others append under).

#include "economy/storescreens/helpers/Scheduler.h"
#include "engine/AppInfo.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>

namespace
{

using namespace Corvane::Helper::Scheduler;

struct Setup
{
    std::shared_ptr<Ruvadi::Engine::ManualClock> Clock = std::make_shared<Ruvadi::Engine::ManualClock>();
    Ruvadi::Engine::Runtime Runtime{Clock, Ruvadi::Engine::AppInfo{}, Ruvadi::Engine::DeviceInfo{}};
    Scheduler& Sched = Runtime.CreateObject("scheduler").AddComponent<Scheduler>();
    std::atomic<long> Ran{0};
};

// One run's scheduler, shared by the benchmark's threads: made by the first thread before the loop's starting
// barrier, dropped by it after the closing one.
std::unique_ptr<Setup> s_setup;

void RunOnMainThreadFromThreads(benchmark::State& state)
{
    if (state.thread_index() == 0)
        s_setup = std::make_unique<Setup>();
    Setup* setup = nullptr;
    long handedIn = 0;
    for (auto _ : state)
    {
        setup = s_setup.get();
        setup->Sched.RunOnMainThread([setup] { setup->Ran.fetch_add(1, std::memory_order_relaxed); });
        if (state.thread_index() == 0 && (++handedIn & 255) == 0)
            setup->Sched.StepQueue(SchedulerQueue::Update);
    }
    state.SetItemsProcessed(state.iterations());
    if (state.thread_index() == 0)
    {
        // What the others handed in last is drained once they are done.
        s_setup->Sched.StepQueue(SchedulerQueue::Update);
        benchmark::DoNotOptimize(s_setup->Ran.load());
        s_setup.reset();
    }
}
BENCHMARK(RunOnMainThreadFromThreads)->Threads(1)->Threads(8)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
