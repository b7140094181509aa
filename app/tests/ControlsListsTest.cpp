// The lists sample: its screen drawn on both phone screens through the legibility check, and a run printing the
// rows' window before and after the scripted scroll, one snapped card, one refresh, the grid, requirement and gauge
// lines read off the screen, and the pool's copies.

#include "app/tests/SampleScreenTest.h"
#include "core/tests/LogCapture.h"
#include "engine/AssetTable.h"
#include "engine/ui/LayoutPaths.h"
#include "samples/ControlsListsController.h"
#include "samples/ControlsListsSample.h"
#include "samples/ControlsListsScene.h"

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

class ControlsListsScreen : public Testing::SampleScreenTest
{
};

TEST_P(ControlsListsScreen, TheListsScreenHoldsItsNodesAndIsLegible)
{
    ControlsListsScene::Register(*Runtime);
    Engine::GameObject* root = LoadSampleScene(ControlsListsScene::kScene);
    ASSERT_NE(root, nullptr);
    Engine::GameObject* canvas = Engine::LayoutPaths::FindObject(*root, ControlsListsScene::kCanvas);
    ASSERT_NE(canvas, nullptr);
    for (const char* node :
         {ControlsListsScene::kRowsContent, ControlsListsScene::kCardsContent, ControlsListsScene::kNewsContent,
          ControlsListsScene::kGrid, ControlsListsScene::kRequirementsContent, ControlsListsScene::kDividers, "Spinner",
          "Cards/SnapTarget", "Stability/Fill"})
    {
        EXPECT_NE(Engine::LayoutPaths::FindObject(*canvas, node), nullptr) << node;
    }
    root->SetActive(true);
    Frame();
    const auto shown = CheckScreen();
    EXPECT_TRUE(shown.Report.Passed()) << shown.Describe();
}

INSTANTIATE_TEST_SUITE_P(Phones, ControlsListsScreen, testing::ValuesIn(Engine::LayoutScreenTest::kPhoneScreens),
                         Engine::LayoutScreenTest::SizeName);

std::size_t CountMatching(const std::vector<std::string>& lines, const std::string& pattern)
{
    const std::regex re(pattern);
    return static_cast<std::size_t>(std::count_if(
        lines.begin(), lines.end(), [&re](const std::string& line) { return std::regex_match(line, re); }));
}

// The built-in script touches the lists wherever the screen puts them: the same run on each phone.
class ControlsListsRun : public testing::TestWithParam<Engine::ScreenSize>
{
};

TEST_P(ControlsListsRun, TheRunScrollsTheRecycledWindowDownSnapsOneCardRefreshesOnceAndMakesTenPooledRows)
{
    const std::filesystem::path data = std::filesystem::path(testing::TempDir()) / "controls_lists_data";
    std::filesystem::remove_all(data);
    Core::Testing::LogCapture capture;
    AppOptions options;
    options.ControlsSample = "lists";
    options.DataDir = data.string();
    options.ScreenWidth = GetParam().Width;
    options.ScreenHeight = GetParam().Height;
    ASSERT_EQ(ControlsListsSample::Run(options), 0);
    const std::vector<std::string> lines = Testing::SampleLines(capture);
    ASSERT_GE(lines.size(), 2u) << testing::PrintToString(lines);

    // Registered: the window's ten children show the first ten rows.
    EXPECT_TRUE(std::regex_match(
        lines.front(), std::regex(R"(controls-sample: frame \d+ Sample_Controller\.Rows children 10 rows 0-9)")))
        << lines.front();
    // On the report's frame, after the scroll: ten children, the window moved down the list.
    const std::regex moved(R"(controls-sample: frame 60 Sample_Controller\.Rows children 10 rows (\d+)-(\d+))");
    std::smatch window;
    const auto at = std::find_if(lines.begin(), lines.end(),
                                 [&](const std::string& line) { return std::regex_match(line, window, moved); });
    ASSERT_NE(at, lines.end()) << testing::PrintToString(lines);
    const int first = std::stoi(window[1].str());
    const int last = std::stoi(window[2].str());
    EXPECT_GT(first, 0);
    EXPECT_EQ(last, first + 9);
    EXPECT_LE(last, ControlsListsController::kRowCount - 1);

    EXPECT_EQ(CountMatching(lines, R"(controls-sample: frame \d+ Sample_Controller\.Cards snapped card [0-4])"), 1u)
        << testing::PrintToString(lines);
    // The refresh fires when the finger is lifted after the pull.
    EXPECT_EQ(CountMatching(lines, R"(controls-sample: frame 111 Sample_Controller\.News refresh)"), 1u)
        << testing::PrintToString(lines);
    EXPECT_EQ(CountMatching(lines, R"(controls-sample: frame \d+ Sample_Controller\.News refresh)"), 1u);
    const std::vector<std::string> screen = {
        "controls-sample: grid columns 3 rows 3 height 320.0",
        "controls-sample: Sample_Controller.Requirements rows 3 shown 2",
        "controls-sample: Sample_Controller.Stability dividers 0 90 180 270",
        "controls-sample: lists done, Rows pooled objects made 10",
    };
    ASSERT_GE(lines.size(), screen.size());
    EXPECT_EQ(std::vector<std::string>(lines.end() - static_cast<std::ptrdiff_t>(screen.size()), lines.end()), screen);
    std::filesystem::remove_all(data);
}

INSTANTIATE_TEST_SUITE_P(Phones, ControlsListsRun, testing::ValuesIn(Engine::LayoutScreenTest::kPhoneScreens),
                         Engine::LayoutScreenTest::SizeName);

} // namespace
} // namespace Ruvadi::App
