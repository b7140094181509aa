// The toast and modal queue with 1,000 entries, every fourth one a duplicate of a waiting entry's key: enqueueing
// them (each enqueue checks the waiting entries' keys) and showing them to the end, one per per-frame pass, with
// displays that end at once.

#include "economy/storescreens/helpers/Scheduler.h"
#include "economy/storescreens/helpers/ToastModalQueue.h"
#include "economy/storescreens/helpers/ToastModalQueueItem.h"
#include "engine/AppInfo.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace Corvane::Helper;
using Corvane::Tessaly::ToastModalQueueItem;
using ToastModalQueue::ToastModalQueuePriority;

constexpr int kEntries = 1'000;

Scheduler::Routine Ended()
{
    co_return;
}

struct Setup
{
    std::shared_ptr<Ruvadi::Engine::ManualClock> Clock = std::make_shared<Ruvadi::Engine::ManualClock>();
    Ruvadi::Engine::Runtime Runtime{Clock, Ruvadi::Engine::AppInfo{}, Ruvadi::Engine::DeviceInfo{}};
    Scheduler::Scheduler& Sched = Runtime.CreateObject("scheduler").AddComponent<Scheduler::Scheduler>();
    std::vector<std::shared_ptr<ToastModalQueueItem>> Entries;

    Setup()
    {
        static constexpr ToastModalQueuePriority kPriorities[] = {
            ToastModalQueuePriority::Default, ToastModalQueuePriority::HeadOfQueue,
            ToastModalQueuePriority::DefaultStrLink, ToastModalQueuePriority::Default};
        for (int i = 0; i < kEntries; ++i)
        {
            // Every fourth entry repeats the key of the entry three before it.
            const std::string key = "entry " + std::to_string(i % 4 == 3 ? i - 3 : i);
            Entries.push_back(std::make_shared<ToastModalQueueItem>([this] { return Sched.Run(Ended()); },
                                                                    kPriorities[i % 4], key, false, key));
        }
    }
};

void QueueOfAThousandWithDuplicates(benchmark::State& state)
{
    Setup setup;
    int passes = 0;
    for (auto _ : state)
    {
        // Past the hold of the first seconds.
        ToastModalQueue::ToastModalQueue queue([] { return 100.0; });
        queue.Init(setup.Sched);
        for (const auto& entry : setup.Entries)
            queue.EnqueueMessage(entry);
        while (!queue.IsEmpty() || queue.IsQueueRunning())
        {
            setup.Sched.StepQueue(Scheduler::SchedulerQueue::Update);
            ++passes;
        }
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
    state.counters["passes"] = static_cast<double>(passes) / static_cast<double>(state.iterations());
}
BENCHMARK(QueueOfAThousandWithDuplicates)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
