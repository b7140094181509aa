// The stagings sample: its screen drawn on both phone screens through the legibility check, at rest (a sequence
// shows its parts only as it plays) and with the reveal's result line, stars and sub-rewards shown; and a run
// printing what the finish callbacks are told: the quick door at 0.3 s, the carousel's front after its step, each
// reveal with its stars and its result line drawn (the second one with no star), and no time-out.

#include "app/tests/SampleScreenTest.h"
#include "core/tests/LogCapture.h"
#include "engine/GameObject.h"
#include "engine/ui/LayoutPaths.h"
#include "samples/ControlsStagingsSample.h"
#include "samples/ControlsStagingsScene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace Ruvadi::App
{
namespace
{

class ControlsStagingsScreen : public Testing::SampleScreenTest
{
};

TEST_P(ControlsStagingsScreen, TheStagingsScreenHoldsItsNodesAndIsLegible)
{
    ControlsStagingsScene::Register(*Runtime);
    Engine::GameObject* root = LoadSampleScene(ControlsStagingsScene::kScene);
    ASSERT_NE(root, nullptr);
    Engine::GameObject* canvas = Engine::LayoutPaths::FindObject(*root, ControlsStagingsScene::kCanvas);
    ASSERT_NE(canvas, nullptr);
    for (const char* node :
         {ControlsStagingsScene::kReveal, ControlsStagingsScene::kResultLine, ControlsStagingsScene::kStarContent,
          ControlsStagingsScene::kCarousel, ControlsStagingsScene::kDoor})
    {
        EXPECT_NE(Engine::LayoutPaths::FindObject(*canvas, node), nullptr) << node;
    }
    root->SetActive(true);
    const auto shown = CheckScreen();
    EXPECT_TRUE(shown.Report.Passed()) << shown.Describe();
}

INSTANTIATE_TEST_SUITE_P(Phones, ControlsStagingsScreen, testing::ValuesIn(Engine::LayoutScreenTest::kPhoneScreens),
                         Engine::LayoutScreenTest::SizeName);

TEST(ControlsStagingsRun, EveryStagingFinishesOnceAndNoWaitEndsInTheTimeOut)
{
    const std::filesystem::path data = std::filesystem::path(testing::TempDir()) / "controls_stagings_data";
    std::filesystem::remove_all(data);
    Core::Testing::LogCapture capture;
    AppOptions options;
    options.ControlsSample = "stagings";
    options.DataDir = data.string();
    ASSERT_EQ(ControlsStagingsSample::Run(options), 0);
    const std::vector<std::string> lines = Testing::SampleLinesAfter(capture);
    // Door: 0.3 s quick. Carousel: a step of 0.5 s and the modes 0.125 s later. First reveal: 0.2 s wait, 0.3 s
    // main reward, two more stars 0.3 s apart, 0.3 s result line, 0.2 s lift, the last item's delay of 0.8 s and
    // its show of 0.2 s. Second reveal: the same without the two later stars.
    EXPECT_EQ(lines, (std::vector<std::string>{"frame 42 Sample_Controller.Door finished t=0.300",
                                               "frame 45 Sample_Controller.Carousel finished t=0.625",
                                               "frame 45 Sample_Controller.Carousel front Item1",
                                               "frame 114 Sample_Controller.Reveal finished t=2.600",
                                               "frame 114 Sample_Controller.Reveal stars 3 result line visible true",
                                               "frame 380 Sample_Controller.Reveal finished t=2.000",
                                               "frame 380 Sample_Controller.Reveal stars 0 result line visible true",
                                               "stagings done, time-outs 0"}))
        << testing::PrintToString(lines);
    std::filesystem::remove_all(data);
}

} // namespace
} // namespace Ruvadi::App
