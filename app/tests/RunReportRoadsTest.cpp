// The run's report gives each road's step its result once the frames are through: done, failed with the road's
// reason, or still pending when the budget cut the run short; a road whose option was not given has none.

#include "app/ClientApp.h"
#include "app/tests/FreshDataDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

namespace Ruvadi::App
{
namespace
{

class RunReportRoads : public Testing::RoadTest
{
protected:
    RunReportRoads() : RoadTest("ruvadi-run-report-roads-") {}

    // Finds a step's result by its exact name. An empty optional means the report has no such
    // step, which is different from a step that failed. The result is a copy.
    [[nodiscard]] static std::optional<RoadSteps::Result> ResultOf(const RunReport& report, std::string_view step)
    {
        const auto found = std::find_if(report.Roads.begin(), report.Roads.end(),
                                        [step](const RoadSteps::Result& result) { return result.Name == step; });
        return found != report.Roads.end() ? std::optional<RoadSteps::Result>(*found) : std::nullopt;
    }
};

// Both steps belong to one run, which shows that the failed fight does not keep the played seconds
// from being done.
TEST_F(RunReportRoads, AFailedFightAndPlayedSecondsGiveTheirResults)
{
    auto options = Options("guest");
    // A name absent from the fight data, so building the fight fails and the reason lists the
    // known names.
    options.Fight = "Nowhere";
    options.PlaySeconds = 1;
    const auto report = ClientApp(options).RunWithReport();
    EXPECT_EQ(report.ExitCode, 1) << "a failed step fails the run";
    // The run still landed, so the exit code of 1 comes from the step.
    EXPECT_EQ(report.Landings, 1);

    const auto fight = ResultOf(report, "fight");
    ASSERT_TRUE(fight.has_value());
    EXPECT_EQ(fight->State, RoadSteps::Outcome::Failed);
    EXPECT_EQ(fight->Reason, "fight Nowhere: not built: No CombatCoreDataProto entry named 'Nowhere' found; known "
                             "fights: BurningStreet, Debug_CC_SPECIAL, FactionBase, Fixture, LargeWaveTest and Street");

    const auto seconds = ResultOf(report, "play seconds");
    ASSERT_TRUE(seconds.has_value());
    EXPECT_EQ(seconds->State, RoadSteps::Outcome::Done);
    EXPECT_TRUE(seconds->Reason.empty());

    EXPECT_FALSE(ResultOf(report, "quest").has_value()) << "no --quest: the quest road has no step";
    // Ties the two views of the report together: each name in FailedSteps must also be in Roads,
    // with the state Failed.
    for (const auto& failed : report.FailedSteps)
    {
        const auto result = ResultOf(report, failed);
        ASSERT_TRUE(result.has_value()) << failed;
        EXPECT_EQ(result->State, RoadSteps::Outcome::Failed) << failed;
    }
}

TEST_F(RunReportRoads, AStepTheBudgetCutsShortFailsTheRunThatLanded)
{
    auto options = Options("guest");
    // 3600 frames for 120 seconds is 30 a second, so the budget of 600 covers only 20 of them.
    options.PlaySeconds = 120; // 3600 frames at the default frame time
    options.Frames = 600;
    const auto report = ClientApp(options).RunWithReport();
    EXPECT_EQ(report.Landings, 1);
    // The whole budget was used, so the run was not ended early by the failure.
    EXPECT_EQ(report.Frames, 600);
    EXPECT_EQ(report.ExitCode, 1) << "a step asked for and not done fails the run, landed or not";
    const auto seconds = ResultOf(report, "play seconds");
    ASSERT_TRUE(seconds.has_value());
    // A step still pending when the frames run out is reported as Failed, with the frame count in
    // its reason.
    EXPECT_EQ(seconds->State, RoadSteps::Outcome::Failed);
    EXPECT_EQ(seconds->Reason, "still pending after 600 frames");
    EXPECT_NE(std::find(report.FailedSteps.begin(), report.FailedSteps.end(), "play seconds"),
              report.FailedSteps.end());
}

} // namespace
} // namespace Ruvadi::App
