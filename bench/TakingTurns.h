#pragma once
// Two pieces of work timed in turns within one benchmark, the order swapped every run, so that a change of the
// shared machine's load falls on both alike; reports each side's mean milliseconds under its own counter name and
// ratio, the first side's time over the second's. For the benchmarks whose goal is a ratio.
//
//     Ruvadi::Bench::TakeTurns(state, "picture_ms", draw, "memcpy_ms", copy);

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace Ruvadi::Bench
{

template <typename First, typename Second>
void TakeTurns(benchmark::State& state, const std::string& firstName, First&& first, const std::string& secondName,
               Second&& second)
{
    using Clock = std::chrono::steady_clock;
    const auto timed = [](auto& work)
    {
        const auto start = Clock::now();
        work();
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    };
    double firstMs = 0;
    double secondMs = 0;
    bool firstFirst = true;
    for (auto _ : state)
    {
        if (firstFirst)
        {
            firstMs += timed(first);
            secondMs += timed(second);
        }
        else
        {
            secondMs += timed(second);
            firstMs += timed(first);
        }
        firstFirst = !firstFirst;
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters[firstName] = firstMs / runs;
    state.counters[secondName] = secondMs / runs;
    state.counters["ratio"] = secondMs > 0 ? firstMs / secondMs : 0;
}

} // namespace Ruvadi::Bench
