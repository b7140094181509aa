// The tracker's callback queues and its largest record. The per-frame drain of the three components' queues (the
// bridge, the dialogs, the settings link) with nothing queued must cost next to nothing and allocate nothing, as
// every frame pays it; four producer threads (the native library's) queuing 100,000 answers each against the main
// thread's one-per-frame consumer lose and reorder nothing per producer; a FitnessRecordProto of 1,000 hourly
// reports round trips through our runtime and through Google's on the same bytes.

#include "bench/AllocationCounter.h"
#include "device/stridelink/CallbackQueue.h"
#include "protocol/device/FitnessSchema.msg.h"

#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <device/FitnessSchema.pb.h>
#include <thread>
#include <vector>

namespace Ruvadi::Bench
{
namespace
{

using Corvane::Platform::StrideLink::CallbackQueue;
namespace Ours = Corvane::Platform::Internal::Protos;

void EmptyDrainOfThreeQueues(benchmark::State& state)
{
    std::array<CallbackQueue, 3> queues;
    const auto before = AllocationCount();
    for (auto _ : state)
    {
        for (auto& queue : queues)
            benchmark::DoNotOptimize(queue.TryDequeue());
    }
    state.counters["allocations/iter"] =
        static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(EmptyDrainOfThreeQueues);

void FourProducersAgainstTheMainThread(benchmark::State& state)
{
    constexpr int kProducers = 4;
    constexpr int kPerProducer = 100'000;
    for (auto _ : state)
    {
        CallbackQueue queue;
        std::array<int, kProducers> next{};
        bool ordered = true;
        std::vector<std::thread> producers;
        for (int producer = 0; producer < kProducers; ++producer)
        {
            producers.emplace_back(
                [&queue, &next, &ordered, producer]
                {
                    for (int i = 0; i < kPerProducer; ++i)
                    {
                        // The action runs on the consumer's thread only, so its check needs no lock.
                        queue.Enqueue(
                            [&next, &ordered, producer, i]
                            {
                                ordered = ordered && next[producer] == i;
                                next[producer] = i + 1;
                            });
                    }
                });
        }
        int consumed = 0;
        while (consumed < kProducers * kPerProducer)
        {
            if (auto action = queue.TryDequeue())
            {
                (*action)();
                ++consumed;
            }
        }
        for (auto& producer : producers)
            producer.join();
        if (!ordered || queue.Count() != 0)
            state.SkipWithError("an answer was lost or reordered");
    }
    state.SetItemsProcessed(state.iterations() * kProducers * kPerProducer);
}
BENCHMARK(FourProducersAgainstTheMainThread)->Unit(benchmark::kMillisecond)->UseRealTime();

Ours::FitnessRecordProto HourlyRecord()
{
    Ours::FitnessRecordProto record;
    for (std::int64_t hour = 0; hour < 1000; ++hour)
    {
        auto& metrics = record.HourlyReports[1'700'000'000'000 + hour * 3'600'000];
        metrics.DistanceWalkedMeters = 120.5 + static_cast<double>(hour);
        metrics.StepCount = static_cast<std::int32_t>(200 + hour);
        metrics.CaloriesBurnedKcals = 9.25;
    }
    record.LastAggregationTimestampMs = 1'703'600'000'000;
    return record;
}

void FitnessRecordRoundTripOurs(benchmark::State& state)
{
    const std::string bytes = HourlyRecord().ToByteArray();
    for (auto _ : state)
    {
        auto parsed = Ours::FitnessRecordProto::ParseFrom(bytes);
        benchmark::DoNotOptimize(parsed->ToByteArray());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(FitnessRecordRoundTripOurs);

void FitnessRecordRoundTripGoogle(benchmark::State& state)
{
    const std::string bytes = HourlyRecord().ToByteArray();
    for (auto _ : state)
    {
        corvane::platform::internal::protos::FitnessRecordProto parsed;
        if (!parsed.ParseFromString(bytes))
            state.SkipWithError("Google's runtime refused our bytes");
        benchmark::DoNotOptimize(parsed.SerializeAsString());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(FitnessRecordRoundTripGoogle);

} // namespace
} // namespace Ruvadi::Bench

BENCHMARK_MAIN();
