// Hot paths of the core framework: channel delivery against a plain loop of std::function calls, one frame pass
// over many callbacks against the same, and a log call that its group filters out. Channel sends and frame passes
// also count their allocations (none is the goal).
//
// The ratios come from the paired benchmarks (ChannelSendPaired, FramePassPaired): both sides in one benchmark,
// taking turns on chunks of runs, so that a change of the shared machine's load falls on both alike. Apart, the
// two sides of a pair ran up to half a second from each other, and their ratio swung by a third from run to run.

#include "bench/AllocationCounter.h"
#include "bench/TakingTurns.h"
#include "core/LogGroup.h"
#include "core/StaticCh.h"
#include "core/UpdateManager.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace
{

using namespace Ruvadi::Core;

struct EvtBench
{
    int Value = 0;
};

void ChannelSend(benchmark::State& state)
{
    const auto listeners = static_cast<int>(state.range(0));
    std::int64_t sum = 0;
    ChList subscriptions;
    for (int i = 0; i < listeners; ++i)
        subscriptions.Move(StaticCh<EvtBench>::Subscribe([&sum](const EvtBench& e) { sum += e.Value; }));
    int value = 0;
    const std::int64_t before = Ruvadi::Bench::AllocationCount();
    for (auto _ : state)
    {
        StaticCh<EvtBench>::Send(EvtBench{++value});
        benchmark::DoNotOptimize(sum);
    }
    state.counters["allocs/send"] = benchmark::Counter(static_cast<double>(Ruvadi::Bench::AllocationCount() - before) /
                                                       static_cast<double>(state.iterations()));
    state.SetItemsProcessed(state.iterations() * listeners);
}
BENCHMARK(ChannelSend)->Arg(1)->Arg(10)->Arg(100);

void FunctionLoop(benchmark::State& state)
{
    const auto listeners = static_cast<int>(state.range(0));
    std::int64_t sum = 0;
    std::vector<std::function<void(const EvtBench&)>> calls;
    for (int i = 0; i < listeners; ++i)
        calls.emplace_back([&sum](const EvtBench& e) { sum += e.Value; });
    int value = 0;
    for (auto _ : state)
    {
        const EvtBench message{++value};
        for (const auto& call : calls)
            call(message);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * listeners);
}
BENCHMARK(FunctionLoop)->Arg(1)->Arg(10)->Arg(100);

struct Ticker
{
    std::int64_t Frames = 0;
    RepeatCall Step(float)
    {
        ++Frames;
        return RepeatCall::Again;
    }
};

void FramePass(benchmark::State& state)
{
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<Ticker> tickers(count);
    // On the heap, as in the game (a member of the frame loop's component).
    auto owned = std::make_unique<UpdateManager::Impl>();
    UpdateManager::Impl& loop = *owned;
    for (auto& ticker : tickers)
        loop.Add(UpdateFunc::Of<&Ticker::Step>(ticker));
    const std::int64_t before = Ruvadi::Bench::AllocationCount();
    for (auto _ : state)
    {
        loop.Pass(0.016f);
        benchmark::DoNotOptimize(tickers.front().Frames);
    }
    state.counters["allocs/pass"] = benchmark::Counter(static_cast<double>(Ruvadi::Bench::AllocationCount() - before) /
                                                       static_cast<double>(state.iterations()));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(count));
}
BENCHMARK(FramePass)->Arg(1000);

// The plain counterpart of FramePass: the same callbacks as a vector of std::function, called in order.
void FramePlainLoop(benchmark::State& state)
{
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<Ticker> tickers(count);
    std::vector<std::function<RepeatCall(float)>> calls;
    for (auto& ticker : tickers)
        calls.emplace_back([&ticker](float frameTime) { return ticker.Step(frameTime); });
    for (auto _ : state)
    {
        for (const auto& call : calls)
            benchmark::DoNotOptimize(call(0.016f));
        benchmark::DoNotOptimize(tickers.front().Frames);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(count));
}
BENCHMARK(FramePlainLoop)->Arg(1000);

// Both sides of a pair in turns of chunk runs each, reported as each side's time a run ("ours_ns", "plain_ns")
// and their ratio.
template <typename Ours, typename Plain>
void RunPaired(benchmark::State& state, std::int64_t chunk, Ours&& ours, Plain&& plain)
{
    Ruvadi::Bench::TakeTurns(state, "ours_ns", ours, "plain_ns", plain, {.Chunk = chunk, .UnitsPerSecond = 1e9});
}

// ChannelSend and FunctionLoop side by side: the same listener bodies, the same message and the same
// DoNotOptimize after each send.
void ChannelSendPaired(benchmark::State& state)
{
    const auto listeners = static_cast<int>(state.range(0));
    std::int64_t sum = 0;
    ChList subscriptions;
    std::vector<std::function<void(const EvtBench&)>> calls;
    for (int i = 0; i < listeners; ++i)
    {
        subscriptions.Move(StaticCh<EvtBench>::Subscribe([&sum](const EvtBench& e) { sum += e.Value; }));
        calls.emplace_back([&sum](const EvtBench& e) { sum += e.Value; });
    }
    int value = 0;
    RunPaired(
        state, 4096 / listeners + 16,
        [&]
        {
            StaticCh<EvtBench>::Send(EvtBench{++value});
            benchmark::DoNotOptimize(sum);
        },
        [&]
        {
            const EvtBench message{++value};
            for (const auto& call : calls)
                call(message);
            benchmark::DoNotOptimize(sum);
        });
}
BENCHMARK(ChannelSendPaired)->Arg(1)->Arg(10)->Arg(100);

// FramePass and FramePlainLoop side by side, each with its own tickers as there.
void FramePassPaired(benchmark::State& state)
{
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<Ticker> ourTickers(count);
    std::vector<Ticker> plainTickers(count);
    auto owned = std::make_unique<UpdateManager::Impl>(); // on the heap, as in FramePass
    UpdateManager::Impl& loop = *owned;
    for (auto& ticker : ourTickers)
        loop.Add(UpdateFunc::Of<&Ticker::Step>(ticker));
    std::vector<std::function<RepeatCall(float)>> calls;
    for (auto& ticker : plainTickers)
        calls.emplace_back([&ticker](float frameTime) { return ticker.Step(frameTime); });
    RunPaired(
        state, 8,
        [&]
        {
            loop.Pass(0.016f);
            benchmark::DoNotOptimize(ourTickers.front().Frames);
        },
        [&]
        {
            for (const auto& call : calls)
                benchmark::DoNotOptimize(call(0.016f));
            benchmark::DoNotOptimize(plainTickers.front().Frames);
        });
}
BENCHMARK(FramePassPaired)->Arg(1000);

void FilteredLogCall(benchmark::State& state)
{
    const auto& group = LogGroup::Create("bench.filtered", LogLevel::Error);
    int value = 0;
    for (auto _ : state)
    {
        group.Debug("frame {0} took {1} ms", ++value, 16.6f);
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(FilteredLogCall);

} // namespace

BENCHMARK_MAIN();
