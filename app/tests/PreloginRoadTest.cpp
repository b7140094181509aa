#include "app/tests/FreshDataDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace Ruvadi::App
{
namespace
{

using Testing::FreshDataDir;

struct PreloginRun
{
    std::vector<std::string> Lines;   // every line of the run
    std::vector<std::string> Gateway; // its pre-login lines: the gateway's and the fake web side's of the gateway
    std::string PreLoginId;           // what the run left in prelogin-telemetry/Guid.txt
    int Exit = -1;
};

PreloginRun RunGuest(const std::string& name)
{
    const auto dataDir = FreshDataDir(name);
    PreloginRun run;
    const auto captured = Testing::RunGuest(dataDir);
    run.Lines = captured.Lines;
    run.Exit = captured.Exit;
    for (const auto& line : run.Lines)
        if (line.find("prelogin gateway:") != std::string::npos || line.find("/gateway/") != std::string::npos)
            run.Gateway.push_back(line);
    std::ifstream id(dataDir / "prelogin-telemetry" / "Guid.txt");
    std::getline(id, run.PreLoginId);
    std::filesystem::remove_all(dataDir);
    return run;
}

TEST(PreloginRoad, BatchesReachTheGatewayAndNoSecretReachesALine)
{
    const auto run = RunGuest("ruvadi-prelogin-road");
    ASSERT_EQ(run.Exit, 0);
    // The age gate's two records go at once (the result flushes); the two login steps after the batching window.
    EXPECT_EQ(std::count(run.Lines.begin(), run.Lines.end(),
                         "I [app] prelogin gateway: 2 records (PlatformPreAgeGateTrackingPlexoproto) -> SUCCESS"),
              1);
    EXPECT_EQ(std::count(run.Lines.begin(), run.Lines.end(),
                         "I [app] prelogin gateway: 2 records (PlatformPreLoginTrackingPlexoproto) -> SUCCESS"),
              1);
    ASSERT_EQ(run.PreLoginId.size(), 32U);
    // A key of the GUID's form (the run's key is one) or the pre-login id in any line would be a leak.
    const std::regex guid("[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}");
    for (const auto& line : run.Lines)
    {
        EXPECT_EQ(line.find(run.PreLoginId), std::string::npos) << line;
        EXPECT_FALSE(std::regex_search(line, guid)) << line;
    }
}

TEST(PreloginRoad, TwoRunsPrintTheSameGatewayLines)
{
    const auto first = RunGuest("ruvadi-prelogin-road-1");
    const auto second = RunGuest("ruvadi-prelogin-road-2");
    EXPECT_FALSE(first.Gateway.empty());
    EXPECT_EQ(first.Gateway, second.Gateway);
    EXPECT_NE(first.PreLoginId, second.PreLoginId); // each fresh data folder gets its own id
}

} // namespace
} // namespace Ruvadi::App
