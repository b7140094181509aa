#include "app/ClientApp.h"
#include "app/tests/FreshDataDir.h"
#include "core/tests/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace Ruvadi::App
{
namespace
{

using Testing::FreshDataDir;

// The road's calls as the fake backend receives them: settings, player, code name, three template pages, the
// inventory, the player's location.
const std::vector<std::int32_t> kRoadMethods = {10, 2, 3, 340000, 340000, 340000, 380000, 38};

TEST(MainRoad, MakesTheFirstGameCallsOnTheStandInInOrder)
{
    const auto dataDir = FreshDataDir("ruvadi-main-road");
    AppOptions options;
    options.Frames = 30;
    options.DataDir = dataDir.string();
    const auto report = ClientApp(options).RunWithReport();
    EXPECT_EQ(report.ExitCode, 0);
    EXPECT_TRUE(report.RoadDone);
    EXPECT_EQ(report.RoadSteps, 8);
    EXPECT_EQ(report.Received, kRoadMethods);
    EXPECT_EQ(report.Frames, 30);
    std::filesystem::remove_all(dataDir);
}

TEST(MainRoad, NamesTheReplyTypeOnEachReplyLine)
{
    const auto dataDir = FreshDataDir("ruvadi-main-road-lines");
    Core::Testing::LogCapture capture;
    AppOptions options;
    options.Frames = 30;
    options.DataDir = dataDir.string();
    ASSERT_EQ(ClientApp(options).Run(), 0);
    EXPECT_EQ(capture.Containing("rpc > GET_OR_CREATE_PLAYER GetOrCreatePlayerRequestProto").size(), 1u);
    EXPECT_EQ(capture.Containing("rpc < GET_OR_CREATE_PLAYER GetOrCreatePlayerResponseProto").size(), 1u);
    EXPECT_EQ(capture.Containing("rpc < 340000 DownloadGmTemplatesResponseProto").size(), 3u);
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
    EXPECT_EQ(report.Received, kRoadMethods);
    EXPECT_LT(report.Frames, ClientApp::kRoadFrameBudget);
    std::filesystem::remove_all(dataDir);
}

TEST(MainRoad, ARunWithoutAFrameCountGivesUpAtTheBudgetWhenTheRoadCannotEnd)
{
    // Another server: no fake backend answers behind the stand-in, so the road's calls fail and it never ends.
    const auto dataDir = FreshDataDir("ruvadi-main-road-budget");
    ::setenv("RUVADI_DEV_TOKEN", "test-token", 1);
    AppOptions options;
    options.DataDir = dataDir.string();
    options.Server = "127.0.0.1:9200";
    const auto report = ClientApp(options).RunWithReport();
    ::unsetenv("RUVADI_DEV_TOKEN");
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
    EXPECT_EQ(ClientApp(options).Run(), 0);
    EXPECT_TRUE(capture.Containing("rpc >").empty());
    std::filesystem::remove_all(dataDir);
}

} // namespace
} // namespace Ruvadi::App
