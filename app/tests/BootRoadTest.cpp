// The boot chain end to end through our libCorvaneLabsPlugin.so and the fake HTTPS web side: the configuration
// service's answers, the location prompt and the logout, each as the road prints it and as the run ends.
#include "app/ClientApp.h"
#include "app/tests/FreshDataDir.h"
#include "core/tests/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::App
{
namespace
{

struct ScenarioCase
{
    const char* Name;
    const char* Scenario;
    int ExitCode;
    std::size_t Logins;                                // "EvtPlayerLogin" lines
    std::vector<const char*> Lines;                    // each printed once
    std::vector<const char*> Absent;                   // never printed
    std::optional<std::int64_t> Frames = std::nullopt; // the budget; none: the client's
};

class BootScenario : public testing::TestWithParam<ScenarioCase>
{
};

TEST_P(BootScenario, EndsAsTheFakesScriptIt)
{
    const auto& row = GetParam();
    const auto dataDir = Testing::FreshDataDir(std::string("ruvadi-boot-road-") + row.Name);
    Core::Testing::LogCapture capture;
    AppOptions options;
    options.DataDir = dataDir.string();
    options.Login = "guest";
    options.Scenario = row.Scenario;
    options.Frames = row.Frames;
    EXPECT_EQ(ClientApp(options).Run(), row.ExitCode);
    EXPECT_EQ(capture.Containing("I [app] EvtPlayerLogin").size(), row.Logins);
    EXPECT_EQ(capture.Containing("I [app.plugin] session event Authorized").size(), row.Logins);
    EXPECT_EQ(capture.Containing("HandleAuthEvents: Authorized").size(), row.Logins);
    for (const char* line : row.Lines)
        EXPECT_EQ(capture.Containing(line).size(), 1u) << line;
    for (const char* line : row.Absent)
        EXPECT_TRUE(capture.Containing(line).empty()) << line;
    // Whatever a system waits for, the stop at the end ends the wait.
    EXPECT_EQ(capture.Containing("I [app] all systems down").size(), 1u);
    std::filesystem::remove_all(dataDir);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BootScenario,
    testing::Values(
        ScenarioCase{"Logout",
                     "logout",
                     0,
                     2,
                     {"I [app] EvtPlayerLogout", "I [app] frame 6: system boot_sequence_manager Up"},
                     {"not up after"}},
        ScenarioCase{"Upgrade",
                     "ccs-upgrade",
                     1,
                     0,
                     {"I [app] CCSMessage: A new version of the game is available. Please update to keep playing. "
                      "(UPGRADE_CLIENT)",
                      "E [app] the landing ran 0 times of 1 after 1800 frames: the configuration service stopped the "
                      "boot: it asks for a client upgrade",
                      "I [app] system ccs_manager Startup", "I [app] system boot_sequence_manager Down"},
                     {"server base:", "scene Login activated"}},
        ScenarioCase{"Garbage",
                     "ccs-garbage",
                     1,
                     0,
                     {"I [app] CCSMessage: Unknown Server Error. Restart Client. (NOT_SET)",
                      "E [app] the landing ran 0 times of 1 after 1800 frames: the configuration service stopped the "
                      "boot: its answer is not a JSON object of text members (",
                      "I [app] system ccs_manager Startup"},
                     {"server base:", "/plfe"}},
        ScenarioCase{"OfflineOnce",
                     "ccs-offline",
                     0,
                     1,
                     // The retry comes 60 s (1800 frames) after the first answer; the scenario's own budget
                     // holds those frames on top of the usual ones, so its default run lands.
                     {"I [app] CCSMessage: The servers are down for maintenance. Please try again later. (OFFLINE)",
                      "I [app] frame 1808: system ccs_manager Up", "(at most 3600)", "I [app] map ready at frame "},
                     {}},
        ScenarioCase{"NoPrompt",
                     "no-prompt",
                     1,
                     0,
                     {"I [app] system mirrin_manager Startup", "I [app] system auth_manager Down"},
                     {"location prompt accepted", "plug-in started"}}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Ruvadi::App
