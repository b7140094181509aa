// The settings screen on the app's road: opened once landed, its e-mail button tapped once it shows; the fake server
// stores the subscription and the screen shows it on, and with the settings-fail scenario the server refuses, the
// screen logs the failure and shows it off again. The stand-in StrideLink manager is installed at boot and refuses.

#include "app/ClientApp.h"
#include "app/tests/FreshDataDir.h"
#include "core/tests/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace Ruvadi::App
{
namespace
{

class SettingsRoadRun : public Testing::RoadTest
{
protected:
    SettingsRoadRun() : RoadTest("ruvadi-settings-road-") {}

    [[nodiscard]] AppOptions Options(std::string_view scenario) const
    {
        auto options = RoadTest::Options("guest");
        options.Screens = {{.Kind = AppOptions::ScreenStep::Action::Push, .ScreenId = "settings"}};
        options.ToggleEmail = true;
        options.Scenario = std::string(scenario);
        return options;
    }
};

struct EmailRoad
{
    const char* Name;
    const char* Scenario;
    const char* Shown;
    const char* NeverShown;
    std::size_t Failures;
};

class SettingsEmailRoads : public SettingsRoadRun, public testing::WithParamInterface<EmailRoad>
{
};

TEST_P(SettingsEmailRoads, TheScreenShowsWhatTheServerKept)
{
    Core::Testing::LogCapture capture;
    ASSERT_EQ(ClientApp(Options(GetParam().Scenario)).Run(), 0);
    EXPECT_EQ(capture.Containing("screen opened settings [map > settings]").size(), 1U);
    EXPECT_EQ(capture.Containing("settings: e-mail subscription tapped").size(), 1U);
    EXPECT_EQ(capture.Containing(GetParam().Shown).size(), 1U);
    EXPECT_TRUE(capture.Containing(GetParam().NeverShown).empty());
    EXPECT_EQ(capture.Containing("Failed to unsubscribe to Email").size(), GetParam().Failures);
}

INSTANTIATE_TEST_SUITE_P(Scenarios, SettingsEmailRoads,
                         testing::Values(EmailRoad{"Stored", "", "settings: email on", "settings: email off", 0},
                                         EmailRoad{"Refused", "settings-fail", "settings: email off",
                                                   "settings: email on", 1}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Ruvadi::App
