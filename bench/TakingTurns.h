#pragma once
// Two pieces of work timed in turns within one benchmark, the order swapped every turn, so that a change of the
// shared machine's load falls on both alike; reports each side's mean time a run under its own counter name and
// ratio, the first side's time over the second's. For the benchmarks whose goal is a ratio.
//
//     Ruvadi::Bench::TakeTurns(state, "picture_ms", draw, "memcpy_ms", copy);
//     Ruvadi::Bench::TakeTurns(state, "ours_ns", send, "plain_ns", loop, {.Chunk = 64, .UnitsPerSecond = 1e9});

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>

namespace Ruvadi::Bench
{

struct Turns
{
    // Runs of one side in a turn, timed together: work of a few nanoseconds needs many, so that the two clock
    // reads around a turn weigh well under one per cent.
    std::int64_t Chunk = 1;
    // The unit of the reported times: 1e3 for milliseconds, 1e9 for nanoseconds.
    double UnitsPerSecond = 1e3;
};

namespace Detail
{
// The turns themselves: each side's turn returns the seconds it took; the side to go first swaps every turn.
template <typename FirstTurn, typename SecondTurn>
void Alternate(benchmark::State& state, const std::string& firstName, FirstTurn&& firstTurn,
               const std::string& secondName, SecondTurn&& secondTurn, const Turns& turns)
{
    double firstSeconds = 0;
    double secondSeconds = 0;
    bool firstFirst = true;
    for (auto _ : state)
    {
        if (firstFirst)
        {
            firstSeconds += firstTurn();
            secondSeconds += secondTurn();
        }
        else
        {
            secondSeconds += secondTurn();
            firstSeconds += firstTurn();
        }
        firstFirst = !firstFirst;
    }
    const auto runs = static_cast<double>(state.iterations() * turns.Chunk);
    state.counters[firstName] = firstSeconds / runs * turns.UnitsPerSecond;
    state.counters[secondName] = secondSeconds / runs * turns.UnitsPerSecond;
    state.counters["ratio"] = secondSeconds > 0 ? firstSeconds / secondSeconds : 0;
}
} // namespace Detail

template <typename First, typename Second>
void TakeTurns(benchmark::State& state, const std::string& firstName, First&& first, const std::string& secondName,
               Second&& second, Turns turns = {})
{
    using Clock = std::chrono::steady_clock;
    // A turn's runs are timed together.
    const auto timed = [chunk = turns.Chunk](auto& work)
    {
        const auto start = Clock::now();
        for (std::int64_t i = 0; i < chunk; ++i)
            work();
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    Detail::Alternate(
        state, firstName, [&] { return timed(first); }, secondName, [&] { return timed(second); }, turns);
}

// The same for work that leaves something behind to undo before its next run (a built tree to destroy): tidy runs
// after every run of either side, outside the timing, so each run is timed alone.
//
//     Ruvadi::Bench::TakeTurnsAndTidy(state, "document_ms", instantiate, "code_ms", build, destroy);
template <typename First, typename Second, typename Tidy>
void TakeTurnsAndTidy(benchmark::State& state, const std::string& firstName, First&& first,
                      const std::string& secondName, Second&& second, Tidy&& tidy, Turns turns = {})
{
    using Clock = std::chrono::steady_clock;
    const auto timed = [chunk = turns.Chunk, &tidy](auto& work)
    {
        double seconds = 0;
        for (std::int64_t i = 0; i < chunk; ++i)
        {
            const auto start = Clock::now();
            work();
            seconds += std::chrono::duration<double>(Clock::now() - start).count();
            tidy();
        }
        return seconds;
    };
    Detail::Alternate(
        state, firstName, [&] { return timed(first); }, secondName, [&] { return timed(second); }, turns);
}

} // namespace Ruvadi::Bench
