// Fights on several threads at once: each thread loads the fixtures and plays every golden fight in both modes, in
// its own order, again and again, with its own sessions. Every fight must give its golden trace. State kept between
// fights (a global, a function-local static that is written) shows up as a trace that depends on what another
// thread played.

#include "combat/core/FightDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace
{

using namespace Ruvadi::Combat::Core;

constexpr int kThreads = 6;
constexpr int kRounds = 3;

struct Golden
{
    std::string Fixture;
    FightMode Mode;
    std::vector<std::string> Lines;
};

std::vector<Golden> ReadGoldenTraces()
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(RUVADI_COMBAT_GOLDEN_DIR))
        if (entry.path().extension() == ".trace")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    std::vector<Golden> golden;
    for (const auto& path : files)
    {
        const std::string file = path.filename().string();
        Golden g{file.substr(0, file.find('.')),
                 file.find(".driver.") != std::string::npos ? FightMode::Driver : FightMode::Test,
                 {}};
        std::ifstream in(path);
        for (std::string line; std::getline(in, line);)
            g.Lines.push_back(line);
        golden.push_back(std::move(g));
    }
    return golden;
}

TEST(ParallelSessions, EveryThreadReproducesTheGoldenTraces)
{
    const std::vector<Golden> golden = ReadGoldenTraces();
    ASSERT_GE(golden.size(), 6u);
    for (const Golden& g : golden)
        ASSERT_GT(g.Lines.size(), 8u) << g.Fixture;

    std::vector<std::vector<std::string>> failures(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back(
            [&golden, &failures, t]()
            {
                std::vector<FightFixture> fixtures;
                for (const Golden& g : golden)
                {
                    auto f = FightDriver::LoadFixture(g.Fixture, RUVADI_COMBAT_FIXTURE_DIR);
                    if (!f)
                    {
                        failures[t].push_back(f.Error().Message);
                        return;
                    }
                    fixtures.push_back(std::move(*f));
                }
                // Each thread starts at another fight and every other thread walks the list backwards, so
                // different fights overlap.
                const std::size_t n = golden.size();
                for (int round = 0; round < kRounds; ++round)
                    for (std::size_t k = 0; k < n; ++k)
                    {
                        const std::size_t step = (static_cast<std::size_t>(t) + k) % n;
                        const std::size_t i = t % 2 == 0 ? step : n - 1 - step;
                        const FightOutcome out = FightDriver::Run(fixtures[i], std::nullopt, golden[i].Mode, true);
                        if (out.Trace != golden[i].Lines)
                            failures[t].push_back(golden[i].Fixture +
                                                  (golden[i].Mode == FightMode::Test ? " test" : " driver") +
                                                  " round " + std::to_string(round) + ": " + out.Trace.back() +
                                                  " instead of " + golden[i].Lines.back());
                    }
            });
    for (auto& thread : threads)
        thread.join();
    for (int t = 0; t < kThreads; ++t)
        for (const std::string& failure : failures[t])
            ADD_FAILURE() << "thread " << t << ": " << failure;
}

} // namespace
