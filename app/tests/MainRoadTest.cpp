#include "app/ClientApp.h"
#include "app/Services.h"
#include "app/tests/FreshDataDir.h"
#include "core/tests/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace Ruvadi::App
{
namespace
{

using Testing::FreshDataDir;

// The game calls of the managers as the fake backend receives them on a cold start: player, code name, the three
// template pages, the inventory, then the settings download.
const std::vector<std::int32_t> kColdMethods = {2, 3, 340000, 340000, 340000, 380000, 10};

std::vector<char> FileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::size_t CountOf(const std::vector<std::int32_t>& methods, std::int32_t method)
{
    return static_cast<std::size_t>(std::count(methods.begin(), methods.end(), method));
}

TEST(MainRoad, MakesTheFirstGameCallsOnTheStandInInOrder)
{
    const auto dataDir = FreshDataDir("ruvadi-main-road");
    AppOptions options;
    options.Frames = 30;
    options.DataDir = dataDir.string();
    const auto report = ClientApp(options).RunWithReport();
    EXPECT_EQ(report.ExitCode, 0);
    EXPECT_TRUE(report.RoadDone);
    EXPECT_EQ(report.Received, kColdMethods);
    EXPECT_EQ(report.Frames, 30);
    std::filesystem::remove_all(dataDir);
}

TEST(MainRoad, AColdStartPrintsTheGameStateAndWritesTheTemplateCache)
{
    const auto dataDir = FreshDataDir("ruvadi-main-road-cold");
    Core::Testing::LogCapture capture;
    AppOptions options;
    options.DataDir = dataDir.string();
    const auto report = ClientApp(options).RunWithReport();
    ASSERT_EQ(report.ExitCode, 0);
    EXPECT_TRUE(report.RoadDone);
    // A new player arrives without a code name; the line comes again once the generated one is set.
    EXPECT_EQ(capture.Containing("player fake-player-1: no codename yet").size(), 1u);
    EXPECT_EQ(capture.Containing("player fake-player-1: codename ").size(), 1u);
    EXPECT_EQ(capture.Containing("templates ready: 6 templates, basis 7001").size(), 1u);
    EXPECT_EQ(capture.Containing("inventory: whole, 3 records (PlayerProfileProto 1, PlayerEntitlement 2)").size(), 1u);
    EXPECT_EQ(capture.Containing("settings: sha1 fake-settings-1").size(), 1u);
    EXPECT_EQ(capture.Containing("system inventorydata_manager Up").size(), 1u);
    EXPECT_EQ(capture.Containing("main road: ").size(), 1u);
    // Player, code name, three pages, inventory, settings.
    EXPECT_EQ(capture.Containing("batches: 7 sent, 1 with the settings action").size(), 1u);
    EXPECT_EQ(CountOf(report.Received, 340000), 3u); // the whole set, two templates a page
    const auto cache = FileBytes(dataDir / "gmt.dat");
    ASSERT_FALSE(cache.empty());
    EXPECT_EQ(cache[0], 3); // the cache's version
    std::filesystem::remove_all(dataDir);
}

TEST(MainRoad, ASecondRunAsksOnlyForTheChangesSinceTheCachedBatch)
{
    const auto dataDir = FreshDataDir("ruvadi-main-road-warm");
    AppOptions options;
    options.DataDir = dataDir.string();
    ASSERT_EQ(ClientApp(options).Run(), 0);
    const auto written = FileBytes(dataDir / "gmt.dat");
    ASSERT_FALSE(written.empty());

    Core::Testing::LogCapture capture;
    const auto report = ClientApp(options).RunWithReport();
    ASSERT_EQ(report.ExitCode, 0);
    EXPECT_TRUE(report.RoadDone);
    // The cached batch is the basis: the server has nothing newer, one request answers it.
    EXPECT_EQ(CountOf(report.Received, 340000), 1u);
    EXPECT_EQ(capture.Containing("templates ready: 6 templates, basis 7001").size(), 1u);
    EXPECT_EQ(FileBytes(dataDir / "gmt.dat"), written);
    std::filesystem::remove_all(dataDir);
}

TEST(MainRoad, TheOutageScenarioDelaysTheRoadButItStillComesUp)
{
    const auto dataDir = FreshDataDir("ruvadi-main-road-outage");
    Core::Testing::LogCapture capture;
    AppOptions options;
    options.DataDir = dataDir.string();
    options.Scenario = "outage";
    const auto report = ClientApp(options).RunWithReport();
    EXPECT_EQ(report.ExitCode, 0);
    EXPECT_TRUE(report.RoadDone);
    EXPECT_EQ(capture.Containing("outage: every game call fails").size(), 1u);
    EXPECT_EQ(capture.Containing("outage over at frame ").size(), 1u);
    // The player was asked for again after the failed tries; the road ends only after the outage.
    EXPECT_GT(CountOf(report.Received, 2), 1u);
    EXPECT_GT(static_cast<double>(report.Frames) * options.FrameSeconds, Services::kOutageSeconds);
    EXPECT_EQ(capture.Containing("templates ready: 6 templates, basis 7001").size(), 1u);
    EXPECT_FALSE(FileBytes(dataDir / "gmt.dat").empty());
    std::filesystem::remove_all(dataDir);
}

TEST(MainRoad, ARunWithoutAFrameCountStopsWhenTheRoadEnds)
{
    const auto dataDir = FreshDataDir("ruvadi-main-road-until-done");
    AppOptions options;
    options.DataDir = dataDir.string();
    const auto report = ClientApp(options).RunWithReport();
    EXPECT_EQ(report.ExitCode, 0);
    EXPECT_TRUE(report.RoadDone);
    EXPECT_EQ(report.Received, kColdMethods);
    EXPECT_LT(report.Frames, ClientApp::kRoadFrameBudget);
    std::filesystem::remove_all(dataDir);
}

TEST(MainRoad, ARunWithoutAFrameCountGivesUpAtTheBudgetWhenTheRoadCannotEnd)
{
    // The location prompt is never accepted: the plug-in never starts, so nobody can log in.
    const auto dataDir = FreshDataDir("ruvadi-main-road-budget");
    AppOptions options;
    options.DataDir = dataDir.string();
    options.Scenario = "no-prompt";
    const auto report = ClientApp(options).RunWithReport();
    EXPECT_FALSE(report.RoadDone);
    EXPECT_EQ(report.ExitCode, 1);
    EXPECT_EQ(report.Frames, ClientApp::kRoadFrameBudget);
    std::filesystem::remove_all(dataDir);
}

TEST(MainRoad, ARunWithoutAFrameCountOrASessionEndsOnceTheSystemsAreUp)
{
    const auto dataDir = FreshDataDir("ruvadi-main-road-no-session");
    AppOptions options;
    options.DataDir = dataDir.string();
    options.Login = "none";
    const auto report = ClientApp(options).RunWithReport();
    EXPECT_EQ(report.ExitCode, 0);
    EXPECT_TRUE(report.Received.empty());
    EXPECT_LT(report.Frames, ClientApp::kRoadFrameBudget);
    std::filesystem::remove_all(dataDir);
}

TEST(MainRoad, MakesNoCallWithoutASession)
{
    const auto dataDir = FreshDataDir("ruvadi-main-road-none");
    Core::Testing::LogCapture capture;
    AppOptions options;
    options.Frames = 10;
    options.DataDir = dataDir.string();
    options.Login = "none";
    const auto report = ClientApp(options).RunWithReport();
    EXPECT_EQ(report.ExitCode, 0);
    EXPECT_TRUE(report.Received.empty());
    EXPECT_TRUE(capture.Containing("main road: ").empty());
    std::filesystem::remove_all(dataDir);
}

} // namespace
} // namespace Ruvadi::App
