// The pages sample: its screen drawn on both phone screens through the legibility check, and a run printing what
// the controller's listeners are told: one page change for the swipe, the two step-button values and not the
// controller's silent one, the long count-down's first text, one end of the short one, the animator's halfway
// point, the newer panel only, and the drags.

#include "app/tests/SampleScreenTest.h"
#include "core/tests/LogCapture.h"
#include "engine/AssetTable.h"
#include "engine/ui/LayoutPaths.h"
#include "samples/ControlsPagesController.h"
#include "samples/ControlsPagesSample.h"
#include "samples/ControlsPagesScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace Ruvadi::App
{
namespace
{

class ControlsPagesScreen : public Testing::SampleScreenTest
{
};

TEST_P(ControlsPagesScreen, ThePagesScreenHoldsItsNodesAndIsLegible)
{
    ControlsPagesScene::Register(*Runtime);
    Engine::GameObject* root = LoadSampleScene(ControlsPagesScene::kScene);
    ASSERT_NE(root, nullptr);
    Engine::GameObject* canvas = Engine::LayoutPaths::FindObject(*root, ControlsPagesScene::kCanvas);
    ASSERT_NE(canvas, nullptr);
    for (const char* node : {ControlsPagesController::kTabs, ControlsPagesController::kVolume, "Plus", "Minus",
                             ControlsPagesController::kTimer, ControlsPagesController::kSoon,
                             ControlsPagesController::kAnimator, ControlsPagesController::kPanel})
    {
        EXPECT_NE(Engine::LayoutPaths::FindObject(*canvas, node), nullptr) << node;
    }
    Engine::GameObject* content = Engine::LayoutPaths::FindObject(*canvas, "Tabs/Viewport/Content");
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->GetTransform().Children().size(), static_cast<std::size_t>(ControlsPagesScene::kPages));
    root->SetActive(true);
    const auto shown = CheckScreen();
    EXPECT_TRUE(shown.Report.Passed()) << shown.Describe();
}

INSTANTIATE_TEST_SUITE_P(Phones, ControlsPagesScreen, testing::ValuesIn(Engine::LayoutScreenTest::kPhoneScreens),
                         Engine::LayoutScreenTest::SizeName);

std::size_t CountMatching(const std::vector<std::string>& lines, const std::string& pattern)
{
    const std::regex re(pattern);
    return static_cast<std::size_t>(std::count_if(
        lines.begin(), lines.end(), [&re](const std::string& line) { return std::regex_match(line, re); }));
}

// The built-in script touches the controls wherever the screen puts them: the same run on each phone.
class ControlsPagesRun : public testing::TestWithParam<Engine::ScreenSize>
{
};

TEST_P(ControlsPagesRun, TheRunPagesOnceStepsTheSliderCountsDownAndShowsOnlyTheNewerPanel)
{
    const std::filesystem::path data = std::filesystem::path(testing::TempDir()) / "controls_pages_data";
    std::filesystem::remove_all(data);
    Core::Testing::LogCapture capture;
    AppOptions options;
    options.ControlsSample = "pages";
    options.DataDir = data.string();
    options.ScreenWidth = GetParam().Width;
    options.ScreenHeight = GetParam().Height;
    ASSERT_EQ(ControlsPagesSample::Run(options), 0);
    const std::vector<std::string> lines = Testing::SampleLinesAfter(capture);
    const std::string all = testing::PrintToString(lines);

    EXPECT_EQ(CountMatching(lines, R"(frame \d+ Sample_Controller\.Tabs page .*)"), 1u) << all;
    EXPECT_EQ(CountMatching(lines, R"(frame \d+ Sample_Controller\.Tabs page 1)"), 1u) << all;
    // The step buttons' values, in order; the controller's silent 4 is not reported back.
    std::vector<std::string> volumes;
    for (const auto& line : lines)
        if (const auto at = line.find("Sample_Controller.Volume "); at != std::string::npos)
            volumes.push_back(line.substr(at + 25));
    EXPECT_EQ(volumes, (std::vector<std::string>{"1", "2"})) << all;
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "Sample_Controller.Timer 1D:01H:01M:01S") << all;
    EXPECT_EQ(CountMatching(lines, R"(Sample_Controller\.Timer \d+D:\d\dH:\d\dM:\d\dS)"), 6u)
        << "one text a second over six seconds: " << all;
    EXPECT_EQ(CountMatching(lines, R"(frame \d+ Sample_Controller\.Soon end)"), 1u) << all;
    EXPECT_EQ(CountMatching(lines, R"(frame \d+ animator state at 0\.5)"), 1u) << all;
    EXPECT_EQ(CountMatching(lines, R"(frame \d+ Sample_Controller\.Panel shows .*)"), 1u) << all;
    EXPECT_EQ(CountMatching(lines, R"(frame 103 Sample_Controller\.Panel shows panel_b \(1 objects\))"), 1u)
        << "panel_b completes two frames after frame 101: " << all;
    // The swipe and the later touch each move: one announcement each.
    EXPECT_EQ(CountMatching(lines, R"(frame \d+ drag anywhere)"), 2u) << all;
    EXPECT_EQ(lines.back(), "pages done");
    std::filesystem::remove_all(data);
}

INSTANTIATE_TEST_SUITE_P(Phones, ControlsPagesRun, testing::ValuesIn(Engine::LayoutScreenTest::kPhoneScreens),
                         Engine::LayoutScreenTest::SizeName);

TEST(ControlsPages, ValuesPrintAsWholeNumbersOrWithThreeDecimals)
{
    EXPECT_EQ(ControlsPagesController::ValueText(2.0f), "2");
    EXPECT_EQ(ControlsPagesController::ValueText(0.0f), "0");
    EXPECT_EQ(ControlsPagesController::ValueText(2.5f), "2.500");
}

} // namespace
} // namespace Ruvadi::App
