#include "app/ClientApp.h"
#include "core/tests/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace Ruvadi::App
{
namespace
{

std::filesystem::path FreshDataDir(const char* name)
{
    // Of this test process alone: ctest runs the tests of one file in parallel processes.
    const auto dir = std::filesystem::path(testing::TempDir()) / (std::string(name) + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    return dir;
}

TEST(MainRoad, MakesTheFirstGameCallsOnTheStandInAndPrintsEachRequestAndReply)
{
    const auto dataDir = FreshDataDir("ruvadi-main-road");
    Core::Testing::LogCapture capture;
    AppOptions options;
    options.Frames = 30;
    options.DataDir = dataDir.string();
    EXPECT_EQ(ClientApp(options).Run(), 0);

    for (const char* call :
         {"DOWNLOAD_SETTINGS", "GET_OR_CREATE_PLAYER", "SET_CODENAME", "380000", "UPDATE_PLAYER_LOCATION"})
    {
        EXPECT_EQ(capture.Containing(std::string("rpc > ") + call).size(), 1u) << call;
        EXPECT_EQ(capture.Containing(std::string("rpc < ") + call).size(), 1u) << call;
    }
    EXPECT_EQ(capture.Containing("rpc < 340000").size(), 3u); // five templates, two per page
    EXPECT_EQ(capture.Containing("templates downloaded: 5").size(), 1u);
    EXPECT_EQ(capture.Containing("inventory delta 0 -> 1000, 3 records").size(), 1u);
    EXPECT_EQ(capture.Containing("main road: 8 calls answered").size(), 1u);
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
