// The login system's external auth listeners: one call of 10 listeners through the compare-and-swap list (each
// call guarded against a failing listener), against a loop over a vector of std::function with the same listeners;
// and adding then removing one listener while 10 are registered.

#include "boot/AuthListenerList.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

namespace
{

using Corvane::Platform::Mirrin::AuthEvent;
using Ruvadi::Boot::AuthListenerList;

constexpr int kListeners = 10;

void CallListenerList(benchmark::State& state)
{
    AuthListenerList list;
    int calls = 0;
    for (int i = 0; i < kListeners; ++i)
        (void)list.Add([&calls](AuthEvent e) { calls += static_cast<int>(e); });
    for (auto _ : state)
    {
        list.Call(AuthEvent::Authorized);
        benchmark::DoNotOptimize(calls);
    }
    state.SetItemsProcessed(state.iterations() * kListeners);
}
BENCHMARK(CallListenerList);

void CallFunctionVector(benchmark::State& state)
{
    std::vector<std::function<void(AuthEvent)>> list;
    int calls = 0;
    for (int i = 0; i < kListeners; ++i)
        list.emplace_back([&calls](AuthEvent e) { calls += static_cast<int>(e); });
    for (auto _ : state)
    {
        for (const auto& listener : list)
            listener(AuthEvent::Authorized);
        benchmark::DoNotOptimize(calls);
    }
    state.SetItemsProcessed(state.iterations() * kListeners);
}
BENCHMARK(CallFunctionVector);

void AddAndRemoveOneListener(benchmark::State& state)
{
    AuthListenerList list;
    for (int i = 0; i < kListeners; ++i)
        (void)list.Add([](AuthEvent) {});
    for (auto _ : state)
    {
        const auto id = list.Add([](AuthEvent) {});
        list.Remove(id);
        benchmark::DoNotOptimize(id);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(AddAndRemoveOneListener);

} // namespace

BENCHMARK_MAIN();
