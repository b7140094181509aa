// Whole fights of "three-heroes", of "typical-fight" (the same board with passives, an aura, procs, status
// effects, splash and ricochet) and of the fights built from "fixture-templates" and "typical-fight-templates",
// the project's measure of the engine against its goal of 5,000 fights per second per core (under 0.2 ms a
// fight): test mode and the presentation's driver, without a log callback and with the trace collected, each
// fight on a session reset from the one before (test mode also on a new session); allocations per fight; the
// longest single Session call of a driven fight. Every run checks its fight's hash
// against the golden trace, so a speed change that changes the fight fails.

#include "bench/AllocationCounter.h"
#include "combat/core/CoreEvents.h"
#include "combat/core/FightDriver.h"
#include "combat/core/Session.h"
#include "combat/core/TemplateFightFixture.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace
{

using namespace Ruvadi::Combat::Core;

const FightFixture& Fixture(const std::string& name)
{
    static std::map<std::string, FightFixture> loaded;
    auto it = loaded.find(name);
    if (it == loaded.end())
    {
        // A fight built from templates is built here, once, outside every timed loop.
        const auto built = TemplateFightFixture::ParseName(name);
        auto f = built ? TemplateFightFixture::Load(*built, RUVADI_COMBAT_FIXTURE_DIR)
                       : FightDriver::LoadFixture(name, RUVADI_COMBAT_FIXTURE_DIR);
        if (!f)
        {
            std::fprintf(stderr, "%s\n", f.Error().Message.c_str());
            std::abort();
        }
        it = loaded.emplace(name, std::move(*f)).first;
    }
    return it->second;
}

std::string GoldenHash(const std::string& fixture, const char* mode)
{
    const auto built = TemplateFightFixture::ParseName(fixture);
    const std::string file = built ? "built/" + built->Templates + "." + built->Fight + "." + mode + ".trace"
                                   : fixture + "." + mode + ".trace";
    std::ifstream in(std::string(RUVADI_COMBAT_GOLDEN_DIR) + "/" + file);
    std::string last;
    for (std::string line; std::getline(in, line);)
        if (line.rfind("hash ", 0) == 0)
            last = line.substr(5);
    return last;
}

// The measured fight, out of line so that a profiler can single it out from the reference run, e.g.
// valgrind --tool=callgrind --toggle-collect='*MeasuredFight*' ruvadi_combat_fight_bench --benchmark_min_time=0
// On a warm player (the fights of a game, one after another) or, for the first fight of a new session, none.
[[gnu::noinline]] FightOutcome MeasuredFight(FightPlayer* player, const FightFixture& f, FightMode mode, bool trace)
{
    return player != nullptr ? player->Run(f, std::nullopt, mode, trace)
                             : FightDriver::Run(f, std::nullopt, mode, trace);
}

// warm: every measured fight runs on one player whose session the reference fight already warmed, so the
// figures (and allocs/fight) are those of a reused session; else each fight makes its session anew.
void Fights(benchmark::State& state, const std::string& fixture, FightMode mode, bool trace, bool warm = true)
{
    const FightFixture& f = Fixture(fixture);
    const char* name = mode == FightMode::Test ? "test" : "driver";
    const std::string golden = GoldenHash(fixture, name);
    FightPlayer player;
    // The hash covers the calls and, with a trace, the log lines: only the traced run can be held to the golden
    // hash; the untraced one is held to the traced run's draw count.
    const FightOutcome reference = player.Run(f, std::nullopt, mode, true);
    if (FightDriver::Hex(reference.Hash) != golden)
    {
        state.SkipWithError(("hash differs from the golden trace: " + FightDriver::Hex(reference.Hash)).c_str());
        return;
    }
    long long allocations = 0;
    for (auto _ : state)
    {
        const long long before = Ruvadi::Bench::AllocationCount();
        const FightOutcome outcome = MeasuredFight(warm ? &player : nullptr, f, mode, trace);
        allocations += Ruvadi::Bench::AllocationCount() - before;
        if (outcome.Draws != reference.Draws || (trace && outcome.Hash != reference.Hash))
        {
            state.SkipWithError("the fight changed");
            return;
        }
        benchmark::DoNotOptimize(outcome.Hash);
    }
    state.counters["fights/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["allocs/fight"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["goal fights/s"] = 5000;
}

void BM_FightTestMode(benchmark::State& state, const char* fixture)
{
    Fights(state, fixture, FightMode::Test, false);
}
// Each fight on a new session: the first fight of a game.
void BM_FightTestModeFresh(benchmark::State& state, const char* fixture)
{
    Fights(state, fixture, FightMode::Test, false, false);
}
void BM_FightTestModeTraced(benchmark::State& state, const char* fixture)
{
    Fights(state, fixture, FightMode::Test, true);
}
void BM_FightDriver(benchmark::State& state, const char* fixture)
{
    Fights(state, fixture, FightMode::Driver, false);
}
void BM_FightDriverTraced(benchmark::State& state, const char* fixture)
{
    Fights(state, fixture, FightMode::Driver, true);
}

// The presentation's loop with each Session call timed (wall clock): the longest call of all fights, and the
// median over the fights of each fight's longest call (steadier on a loaded machine).
void BM_LongestDriverCall(benchmark::State& state, const char* fixture)
{
    const FightFixture& f = Fixture(fixture);
    double longest = 0;
    std::vector<double> perFight;
    for (auto _ : state)
    {
        using Clock = std::chrono::steady_clock;
        double fightLongest = 0;
        const auto timed = [&](auto&& call)
        {
            const auto start = Clock::now();
            call();
            fightLongest =
                std::max(fightLongest, std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        };
        std::unique_ptr<Session> session;
        timed(
            [&]
            {
                session = std::make_unique<Session>(BorrowedFightData{f.Record, f.Constants, f.Record.RandomSeed},
                                                    SessionRunner::OnLog{}, false);
            });
        for (int guard = 0; guard < 100000; ++guard)
        {
            auto e = session->GetNextEvent();
            if (!e)
            {
                if (session->IsCombatWinnerResolved())
                    break;
                if (session->ResultCount() > 0)
                    timed([&] { session->Advance(); });
                else
                    timed([&] { session->PerformActionRequest(Gmt::CCOTaskType::CCO_TASK_ATTACK, 1); });
                continue;
            }
            if (e->Kind() == EventKind::Result)
                for (std::size_t i = 0; i < static_cast<const EventResult&>(*e).Result.size(); ++i)
                    timed([&] { session->Advance(); });
            else if (e->Kind() == EventKind::NextInput)
                timed([&] { session->BotNextMove(static_cast<const EventNextInput&>(*e).Entity); });
            else if (e->Kind() == EventKind::TurnSwitch)
                timed([&] { session->UpdateEnemyFormation(); });
        }
        longest = std::max(longest, fightLongest);
        perFight.push_back(fightLongest);
    }
    state.counters["longest call us"] = longest;
    if (!perFight.empty())
    {
        std::nth_element(perFight.begin(), perFight.begin() + static_cast<std::ptrdiff_t>(perFight.size() / 2),
                         perFight.end());
        state.counters["median fight's longest call us"] = perFight[perFight.size() / 2];
    }
}

#define RUVADI_FIGHT_BENCHMARKS(tag, fixture)                                                                          \
    BENCHMARK_CAPTURE(BM_FightTestMode, tag, fixture)->Unit(benchmark::kMicrosecond);                                  \
    BENCHMARK_CAPTURE(BM_FightTestModeFresh, tag, fixture)->Unit(benchmark::kMicrosecond);                             \
    BENCHMARK_CAPTURE(BM_FightTestModeTraced, tag, fixture)->Unit(benchmark::kMicrosecond);                            \
    BENCHMARK_CAPTURE(BM_FightDriver, tag, fixture)->Unit(benchmark::kMicrosecond);                                    \
    BENCHMARK_CAPTURE(BM_FightDriverTraced, tag, fixture)->Unit(benchmark::kMicrosecond);                              \
    BENCHMARK_CAPTURE(BM_LongestDriverCall, tag, fixture)->Unit(benchmark::kMicrosecond)

RUVADI_FIGHT_BENCHMARKS(three_heroes, "three-heroes");
RUVADI_FIGHT_BENCHMARKS(typical_fight, "typical-fight");
RUVADI_FIGHT_BENCHMARKS(built_fixture, "templates=fixture-templates fight=Fixture heroes=");
RUVADI_FIGHT_BENCHMARKS(built_typical, "templates=typical-fight-templates fight=Typical heroes=Ashe,Corvin,Dara");

} // namespace

BENCHMARK_MAIN();
