// The tweens sample: its screen drawn on both phone screens through the legibility check, at rest and with the toast
// and the hit popup where their tweens show them, and a run printing what the finish callbacks are told: the toast
// after its whole timeline, the fades once after the longest, the steps after both moves and at once when started
// again, the hit after its flight and fade, the fill once, on the frame of its stop, full.

#include "app/tests/SampleScreenTest.h"
#include "core/tests/LogCapture.h"
#include "engine/GameObject.h"
#include "engine/ui/LayoutPaths.h"
#include "engine/ui/RectTransform.h"
#include "samples/ControlsTweensController.h"
#include "samples/ControlsTweensSample.h"
#include "samples/ControlsTweensScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::App
{
namespace
{

class ControlsTweensScreen : public Testing::SampleScreenTest
{
protected:
    // Puts the node where the marker is (both siblings of one size, anchors and pivot).
    static void MoveToMarker(Engine::GameObject& canvas, const char* node, const char* marker)
    {
        auto* moved = Engine::LayoutPaths::Find<Engine::RectTransform>(canvas, node);
        const auto* at = Engine::LayoutPaths::Find<Engine::RectTransform>(canvas, marker);
        ASSERT_NE(moved, nullptr) << node;
        ASSERT_NE(at, nullptr) << marker;
        (void)moved->SetAnchoredPosition(at->AnchoredPosition());
    }
};

TEST_P(ControlsTweensScreen, TheTweensScreenHoldsItsNodesAndIsLegibleAtRestAndWithTheToastShown)
{
    ControlsTweensScene::Register(*Runtime);
    Engine::GameObject* root = LoadSampleScene(ControlsTweensScene::kScene);
    ASSERT_NE(root, nullptr);
    Engine::GameObject* canvas = Engine::LayoutPaths::FindObject(*root, ControlsTweensScene::kCanvas);
    ASSERT_NE(canvas, nullptr);
    for (const char* node : {ControlsTweensScene::kToastTrack, ControlsTweensScene::kFades, ControlsTweensScene::kSteps,
                             ControlsTweensScene::kFillTrack, ControlsTweensScene::kFillBar,
                             ControlsTweensScene::kHitArea, ControlsTweensScene::kPopup})
    {
        EXPECT_NE(Engine::LayoutPaths::FindObject(*canvas, node), nullptr) << node;
    }
    root->SetActive(true);
    const auto atRest = CheckScreen();
    EXPECT_TRUE(atRest.Report.Passed()) << atRest.Describe();

    // Mid-run: the toast's panels in, the popup landed on its target, the dot at the end of its steps.
    MoveToMarker(*canvas, "ToastTrack/Content", "ToastTrack/ContentTarget");
    MoveToMarker(*canvas, "ToastTrack/Buttons", "ToastTrack/ButtonTarget");
    MoveToMarker(*canvas, ControlsTweensScene::kPopup, "HitArea/HitTarget");
    MoveToMarker(*canvas, "Steps/Dot", "Steps/StepEnd");
    Engine::LayoutPaths::FindObject(*canvas, ControlsTweensScene::kPopup)->SetActive(true);
    const auto shown = CheckScreen();
    EXPECT_TRUE(shown.Report.Passed()) << shown.Describe();
    const auto drawn = [&shown](const std::string& text)
    {
        return std::any_of(shown.Dump.Entries.begin(), shown.Dump.Entries.end(),
                           [&text](const Engine::UiDumpEntry& entry)
                           { return entry.Text == text && !entry.Glyphs.Empty(); });
    };
    EXPECT_TRUE(drawn("Reward collected")) << shown.Describe();
    EXPECT_TRUE(drawn("Got it")) << shown.Describe();
    EXPECT_TRUE(drawn("-120")) << shown.Describe();
    EXPECT_FALSE(std::any_of(atRest.Dump.Entries.begin(), atRest.Dump.Entries.end(),
                             [](const Engine::UiDumpEntry& entry)
                             { return entry.Text == "Reward collected" && !entry.Glyphs.Empty(); }))
        << "the hidden toast is clipped by its track: " << atRest.Describe();
}

INSTANTIATE_TEST_SUITE_P(Phones, ControlsTweensScreen, testing::ValuesIn(Engine::LayoutScreenTest::kPhoneScreens),
                         Engine::LayoutScreenTest::SizeName);

struct RunCase
{
    const char* Name;
    double FrameSeconds;
    // The lines of the run but the hit's, in order.
    std::vector<std::string> Lines;
    // The hit's finish: its frame and seconds, either within one frame.
    std::int64_t HitFrame;
    double HitSeconds;
};
class ControlsTweensRun : public testing::TestWithParam<RunCase>
{
};

TEST_P(ControlsTweensRun, EveryStartFinishesOnceAfterItsTimelineAndTheStoppedFillIsFull)
{
    const std::filesystem::path data = std::filesystem::path(testing::TempDir()) / "controls_tweens_data";
    std::filesystem::remove_all(data);
    Core::Testing::LogCapture capture;
    AppOptions options;
    options.ControlsSample = "tweens";
    options.DataDir = data.string();
    options.FrameSeconds = GetParam().FrameSeconds;
    options.FrameSecondsGiven = true;
    ASSERT_EQ(ControlsTweensSample::Run(options), 0);
    std::vector<std::string> lines = Testing::SampleLinesAfter(capture);
    const std::string all = testing::PrintToString(lines);

    const std::regex hit(R"(frame (\d+) Sample_Controller\.Hit finished t=(\d+\.\d{3}))");
    std::vector<std::string> others;
    std::vector<std::pair<std::int64_t, double>> hits;
    for (const auto& line : lines)
        if (std::smatch found; std::regex_match(line, found, hit))
            hits.emplace_back(std::stoll(found[1].str()), std::stod(found[2].str()));
        else
            others.push_back(line);
    EXPECT_EQ(others, GetParam().Lines) << all;
    ASSERT_EQ(hits.size(), 1u) << all;
    EXPECT_LE(std::abs(hits[0].first - GetParam().HitFrame), 1) << all;
    EXPECT_NEAR(hits[0].second, GetParam().HitSeconds, GetParam().FrameSeconds + 1e-9) << all;
    std::filesystem::remove_all(data);
}

INSTANTIATE_TEST_SUITE_P(
    FrameTimes, ControlsTweensRun,
    testing::Values(
        RunCase{"Default",
                ControlsTweensSample::kDefaultFrameSeconds,
                {"frame 30 Sample_Controller.Fill finished t=0.250", "frame 30 Sample_Controller.Fill value 1.000",
                 "frame 34 Sample_Controller.Fades finished t=0.600",
                 "frame 50 Sample_Controller.Steps finished t=1.000",
                 "frame 110 Sample_Controller.Toast finished t=2.500",
                 "frame 150 Sample_Controller.Steps finished t=0.000", "tweens done"},
                20,
                0.25},
        // Twice the frame time: the same seconds in half the frames; the fill is stopped later in its run, and its
        // stop (a step of the frame's update) comes before the tween step that ends the moves.
        RunCase{"LongerFrames",
                0.05,
                {"frame 22 Sample_Controller.Fades finished t=0.600",
                 "frame 30 Sample_Controller.Fill finished t=0.500", "frame 30 Sample_Controller.Fill value 1.000",
                 "frame 30 Sample_Controller.Steps finished t=1.000",
                 "frame 60 Sample_Controller.Toast finished t=2.500",
                 "frame 150 Sample_Controller.Steps finished t=0.000", "tweens done"},
                15,
                0.25}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Ruvadi::App
