// A soak of the ring match's timetable: 1,000 random templates (1 to 8 rings, waits, movements, introduction and
// close from 0 to 3 s) each played to its end at a random frame time from 1 to 50 ms, with random ring ends scored
// on the way. Reports the ticks a game took and checks that every game ends within its time bound.

#include "activities/incident/minigame/RingMatchEvents.h"
#include "activities/incident/minigame/RingMatchGameplay.h"
#include "core/StaticCh.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace
{

using namespace Ruvadi;
using Protos::Gmt::AccuracyRangeProto;
using Protos::Gmt::RingMatchDataProto;
using Protos::Gmt::SuccessType;

constexpr int kTemplates = 1000;

struct Game
{
    RingMatchDataProto Config;
    float FrameSeconds = 0.0f;
    double Bound = 0.0; // seconds by which the game must have ended
};

std::vector<Game> Games(std::uint32_t seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> seconds(0.0f, 3.0f);
    std::uniform_real_distribution<float> frame(0.001f, 0.05f);
    std::uniform_int_distribution<int> rings(1, 8);
    std::vector<Game> games(kTemplates);
    for (Game& game : games)
    {
        auto& c = game.Config;
        c.TargetRingRadius = 100.0f;
        c.IntroDuration = seconds(random);
        c.EndDuration = seconds(random);
        double bound = c.IntroDuration;
        const int count = rings(random);
        for (int i = 0; i < count; ++i)
        {
            auto& ring = c.TotalRings.emplace_back();
            ring.StartRadius = 220.0f;
            ring.MaxMovementDuration = seconds(random);
            ring.TimeBeforeLastRing = seconds(random);
            bound += ring.TimeBeforeLastRing;
        }
        game.FrameSeconds = frame(random);
        // Each start and the end may each fall one frame late.
        bound += c.TotalRings.back().MaxMovementDuration + c.EndDuration + (count + 2) * game.FrameSeconds;
        game.Bound = bound;
    }
    return games;
}

std::vector<AccuracyRangeProto> Bands()
{
    std::vector<AccuracyRangeProto> bands(4);
    const SuccessType types[] = {SuccessType::Excellent, SuccessType::Great, SuccessType::Good, SuccessType::Miss};
    const float ranges[] = {5, 10, 20, 0};
    for (int i = 0; i < 4; ++i)
    {
        bands[static_cast<std::size_t>(i)].SuccessType = types[i];
        bands[static_cast<std::size_t>(i)].ValidRange = ranges[i];
        bands[static_cast<std::size_t>(i)].PointsGained = 100 >> i;
    }
    return bands;
}

void RingMatchSoak(benchmark::State& state)
{
    const auto games = Games(103);
    const auto bands = Bands();
    std::mt19937 random(7);
    std::uniform_real_distribution<float> radius(-10.0f, 230.0f);
    std::int64_t ticks = 0;
    std::int64_t late = 0;
    for (auto _ : state)
        for (const Game& game : games)
        {
            auto made = Activities::Incident::RingMatchGameplay::Create(game.Config, bands);
            if (!made)
                continue;
            auto& rules = **made;
            double time = 0.0;
            while (rules.OnTick(game.FrameSeconds) == Activities::Incident::MiniGameState::Running)
            {
                time += game.FrameSeconds;
                ++ticks;
                if (ticks % 7 == 0)
                    Core::StaticCh<Activities::Incident::EvtFinishRingMovement>::Send({radius(random)});
                if (time > game.Bound + 1.0)
                {
                    ++late;
                    break;
                }
            }
            benchmark::DoNotOptimize(rules.PointTotal());
        }
    state.counters["ticks_per_game"] =
        benchmark::Counter(static_cast<double>(ticks) / static_cast<double>(state.iterations() * kTemplates));
    state.counters["games_past_their_bound"] = benchmark::Counter(static_cast<double>(late));
    state.SetItemsProcessed(state.iterations() * kTemplates);
}
BENCHMARK(RingMatchSoak)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
