// Hot paths of the core framework: channel delivery against a plain loop of std::function calls, one frame pass
// over many callbacks against the same, and a log call that its group filters out. Channel sends and frame passes
// also count their allocations (none is the goal).

#include "bench/AllocationCounter.h"
#include "core/LogGroup.h"
#include "core/StaticCh.h"
#include "core/UpdateManager.h"

#include <benchmark/benchmark.h>

#include <functional>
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
    UpdateManager::Impl loop;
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
