#include "app/ClientApp.h"

#include "core/tests/LogCapture.h"
#include "platform/debugging/Log.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace Ruvadi::App
{
namespace
{

TEST(ClientApp, BootsStartsItsSystemsAndStopsThemAgain)
{
    const auto dataDir = std::filesystem::path(testing::TempDir()) / "ruvadi-client-app";
    std::filesystem::remove_all(dataDir);
    Core::Testing::LogCapture capture;
    AppOptions options;
    options.Frames = 3;
    options.DataDir = dataDir.string();
    EXPECT_EQ(ClientApp(options).Run(), 0);

    EXPECT_EQ(capture.Containing("systems registered: time_trigger_manager").size(), 1u);
    EXPECT_EQ(capture.Containing("I [app] system time_trigger_manager up after").size(), 1u);
    EXPECT_EQ(capture.Containing("I [app] all systems up at frame 1").size(), 1u);
    EXPECT_EQ(capture.Containing("I [app] all systems down").size(), 1u);
    // The run leaves nothing behind: the platform log has no stream again.
    EXPECT_FALSE(Corvane::Platform::Debugging::Log::IsErrorEnabled());
    std::filesystem::remove_all(dataDir);
}

} // namespace
} // namespace Ruvadi::App
