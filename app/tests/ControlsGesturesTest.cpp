// The gestures sample: its screen drawn on both phone screens through the legibility check, and a run on each phone
// printing the roster's and the functions' row layout, the pad's two directions, the model's turn (the finger's
// screen pixels times the sensitivity, so it grows with the screen), the cards scrolled to their end by the
// mostly horizontal drag and the outer view scrolled by the mostly vertical one the list handed over.

#include "app/tests/SampleScreenTest.h"
#include "core/tests/LogCapture.h"
#include "engine/GameObject.h"
#include "engine/ui/LayoutPaths.h"
#include "samples/ControlsGesturesSample.h"
#include "samples/ControlsGesturesScene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace Ruvadi::App
{
namespace
{

class ControlsGesturesScreen : public Testing::SampleScreenTest
{
};

TEST_P(ControlsGesturesScreen, TheGesturesScreenHoldsItsNodesAndIsLegible)
{
    ControlsGesturesScene::Register(*Runtime);
    Engine::GameObject* root = LoadSampleScene(ControlsGesturesScene::kScene);
    ASSERT_NE(root, nullptr);
    Engine::GameObject* canvas = Engine::LayoutPaths::FindObject(*root, ControlsGesturesScene::kCanvas);
    ASSERT_NE(canvas, nullptr);
    for (const char* node : {ControlsGesturesScene::kPad, ControlsGesturesScene::kModel, ControlsGesturesScene::kCards,
                             ControlsGesturesScene::kRoster, ControlsGesturesScene::kFunctions})
    {
        EXPECT_NE(Engine::LayoutPaths::FindObject(*canvas, node), nullptr) << node;
    }
    root->SetActive(true);
    Frame();
    const auto shown = CheckScreen();
    EXPECT_TRUE(shown.Report.Passed()) << shown.Describe();
}

INSTANTIATE_TEST_SUITE_P(Phones, ControlsGesturesScreen, testing::ValuesIn(Engine::LayoutScreenTest::kPhoneScreens),
                         Engine::LayoutScreenTest::SizeName);

struct GesturesRunCase
{
    Engine::ScreenSize Screen;
    const char* Turn; // the model's turn: the drag's screen pixels times the sensitivity
};

class ControlsGesturesRun : public testing::TestWithParam<GesturesRunCase>
{
};

TEST_P(ControlsGesturesRun, ThePadRaisesTwoDirectionsTheModelTurnsAndTheListHandsTheVerticalDragOver)
{
    const std::filesystem::path data = std::filesystem::path(testing::TempDir()) / "controls_gestures_data";
    std::filesystem::remove_all(data);
    Core::Testing::LogCapture capture;
    AppOptions options;
    options.ControlsSample = "gestures";
    options.DataDir = data.string();
    options.ScreenWidth = GetParam().Screen.Width;
    options.ScreenHeight = GetParam().Screen.Height;
    ASSERT_EQ(ControlsGesturesSample::Run(options), 0);
    const std::vector<std::string> lines = Testing::SampleLinesAfter(capture);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "Sample_Controller.Roster rows 4 height 200.0 scale 0.600 sides left right left right",
                         "Sample_Controller.Functions rows 3 sides left right left", "frame 27 pad Right",
                         "frame 47 pad Up", std::string("turntable model at ") + GetParam().Turn + " degrees",
                         "Sample_Controller.Cards at 1.000, outer view at 1.000",
                         "Sample_Controller.Cards at 1.000, outer view at 0.659", "gestures done"}))
        << testing::PrintToString(lines);
    std::filesystem::remove_all(data);
}

INSTANTIATE_TEST_SUITE_P(Phones, ControlsGesturesRun,
                         testing::Values(GesturesRunCase{{1080, 2340}, "150"}, GesturesRunCase{{1440, 2560}, "164"}),
                         [](const auto& info) {
                             return std::to_string(info.param.Screen.Width) + "x" +
                                    std::to_string(info.param.Screen.Height);
                         });

} // namespace
} // namespace Ruvadi::App
