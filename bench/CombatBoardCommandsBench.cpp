// The combat input's command buffer under a burst of 10,000 presses: each press queues a copy of a template (taps
// that can combo, every fourth one an ability that cannot), every frame of four presses prunes the combos older
// than the 1.0 s window, and the runner takes the newest command every 32 presses (the rest go with it); against a
// plain vector that is pushed the same copies and cleared as often. Recorded, no goal.

#include "combat/presentation/runner/Command.h"
#include "combat/presentation/ui/CombatCommandBuffer.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{

using Ruvadi::Combat::Presentation::CombatCommandBuffer;
using Ruvadi::Combat::Presentation::Command;
using Task = Ruvadi::Protos::Gmt::Combat::CCOTaskType;

constexpr int kPresses = 10000;
constexpr float kPressSeconds = 0.05f; // 20 presses a second of game time
constexpr float kComboWindow = 1.0f;

const Command& Template(int press)
{
    static const Command tap("Tap", Task::CCO_TASK_ATTACK, true, 1);
    static const Command ability("Character", Task::CCO_TASK_ABILITY_01, false, 1);
    return press % 4 == 3 ? ability : tap;
}

void BM_CommandBufferWithPruningAndNewestWins(benchmark::State& state)
{
    CombatCommandBuffer buffer;
    for (auto _ : state)
    {
        float now = 0.0f;
        for (int press = 0; press < kPresses; ++press)
        {
            now += kPressSeconds;
            buffer.Append(
                Command(Template(press), now, press % 4 == 3 ? std::optional<std::int32_t>(0) : std::nullopt));
            if (press % 4 == 3)
                buffer.PruneStaleCombos(now, kComboWindow);
            if (press % 32 == 31)
                benchmark::DoNotOptimize(buffer.TakeNewest());
        }
        benchmark::DoNotOptimize(buffer.TakeNewest());
    }
    state.SetItemsProcessed(state.iterations() * kPresses);
}
BENCHMARK(BM_CommandBufferWithPruningAndNewestWins);

void BM_PlainVectorPushAndClear(benchmark::State& state)
{
    std::vector<Command> commands;
    for (auto _ : state)
    {
        float now = 0.0f;
        for (int press = 0; press < kPresses; ++press)
        {
            now += kPressSeconds;
            commands.push_back(
                Command(Template(press), now, press % 4 == 3 ? std::optional<std::int32_t>(0) : std::nullopt));
            if (press % 32 == 31)
            {
                benchmark::DoNotOptimize(commands.back());
                commands.clear();
            }
        }
        benchmark::DoNotOptimize(commands.data());
        commands.clear();
    }
    state.SetItemsProcessed(state.iterations() * kPresses);
}
BENCHMARK(BM_PlainVectorPushAndClear);

} // namespace

BENCHMARK_MAIN();
