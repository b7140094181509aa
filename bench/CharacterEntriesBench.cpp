// The character entries: a full refresh of 250 entries (every hero's record, shards, stats and texts read again),
// and the busy countdown of 100 busy entries a frame on a clock that moves a thirtieth of a second each frame. The
// countdown sets an entry's texts only when the second it shows changes: the run counts the time-left texts made
// and fails when there are more than one per entry and second passed.

#include "avatar/ui/CharacterController.h"
#include "avatar/ui/CharacterSubController.h"
#include "avatar/ui/tests/CharacterTestKit.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

namespace
{

using Ruvadi::Avatar::UI::CharacterController;
using Ruvadi::Avatar::UI::Testing::CharacterStage;

constexpr std::uint64_t kBusyMs = 100ULL * 365 * 24 * 3600 * 1000;

void AddHeroes(CharacterStage& stage, int count, bool busy)
{
    stage.Roster.Heroes["PlayerAvatar"].Info.emplace();
    for (int i = 0; i < count; ++i)
    {
        const std::string key = "Hero" + std::to_string(i);
        auto& facts = stage.OwnedHero(key);
        facts.Level = 10 + i % 30;
        facts.ShardRequirement = 40;
        facts.TotalHealth = 500;
        facts.TotalShield = 120;
        facts.Attack = 70;
        facts.Defense = 50;
        stage.Inventory.SetShards(key, i % 40);
        if (busy)
        {
            facts.Availability.Start = stage.Clock->NowMs;
            facts.Availability.Expiry = stage.Clock->NowMs + kBusyMs; // outlasts any run
            facts.Availability.MutableUpgradeCrafting();
        }
    }
}

void BM_FullRefreshOf250Entries(benchmark::State& state)
{
    CharacterStage stage;
    AddHeroes(stage, 249, false); // and the avatar: 250 entries
    CharacterController controller;
    if (controller.Entries().size() != 250)
    {
        state.SkipWithError("not 250 entries");
        return;
    }
    for (auto _ : state)
    {
        controller.RefreshAll();
        benchmark::ClobberMemory();
    }
    state.counters["entries"] = static_cast<double>(controller.Entries().size());
}
BENCHMARK(BM_FullRefreshOf250Entries)->Unit(benchmark::kMillisecond);

void BM_BusyCountdownOf100EntriesAFrame(benchmark::State& state)
{
    CharacterStage stage;
    AddHeroes(stage, 100, true);
    CharacterController controller;
    controller.RefreshAll();
    stage.Loop.Frame(1.0F / 30); // the first frame sets every entry's texts once
    const auto startMs = stage.Clock->NowMs;
    const int startAsked = stage.Clock->TimeLeftAsked;
    for (auto _ : state)
    {
        stage.Clock->NowMs += 33;
        stage.Loop.Frame(1.0F / 30);
    }
    const auto secondsPassed = static_cast<int>((stage.Clock->NowMs - startMs) / 1000) + 1;
    const int asked = stage.Clock->TimeLeftAsked - startAsked;
    if (asked > 100 * secondsPassed)
        state.SkipWithError("the countdown set its texts more than once a second");
    state.counters["texts_set"] = asked;
    state.counters["seconds"] = secondsPassed;
}
BENCHMARK(BM_BusyCountdownOf100EntriesAFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
