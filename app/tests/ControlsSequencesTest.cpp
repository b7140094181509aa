// The sequences sample: its screen drawn on both phone screens through the legibility check, at rest (a sequence
// shows its parts only as it plays), and a run on each phone printing what the finish callbacks are told: each
// cell's sequence once, at the time its own settings give (the fader, the stats and the layout without a main
// reward at once or within a frame, the pulse only when it is stopped), and no time-out.

#include "app/tests/SampleScreenTest.h"
#include "core/tests/LogCapture.h"
#include "engine/GameObject.h"
#include "engine/LogType.h"
#include "engine/ui/LayoutPaths.h"
#include "samples/ControlsSequencesController.h"
#include "samples/ControlsSequencesSample.h"
#include "samples/ControlsSequencesScene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace Ruvadi::App
{
namespace
{

// Tests the sequences sample twice over for every phone size. The screen suite loads the scene
// into the fixture's runtime, finds the canvas, the grid and its cells, switches the root on and
// hands the drawn result to CheckScreen. The run suite starts the whole sample through its options
// and compares the captured log lines, in order, with one fixed list. The suites share only the
// list of sizes, so a layout fault shows in the first and a timing fault in the second.
class ControlsSequencesScreen : public Testing::SampleScreenTest
{
};

TEST_P(ControlsSequencesScreen, TheSequencesScreenHoldsACellPerSequenceAndIsLegible)
{
    // Registration comes first, because the next line asks for the scene by kScene.
    ControlsSequencesScene::Register(*Runtime);
    Engine::GameObject* root = LoadSampleScene(ControlsSequencesScene::kScene);
    // ASSERT leaves the test on a null root; an EXPECT would carry on and dereference it below.
    // The canvas and grid are guarded the same way.
    ASSERT_NE(root, nullptr);
    Engine::GameObject* canvas = Engine::LayoutPaths::FindObject(*root, ControlsSequencesScene::kCanvas);
    ASSERT_NE(canvas, nullptr);
    Engine::GameObject* grid = Engine::LayoutPaths::FindObject(*canvas, ControlsSequencesScene::kGrid);
    ASSERT_NE(grid, nullptr);
    // Cells are looked up from the grid, not the canvas, so one placed outside it counts as
    // missing. EXPECT lets the loop go on, and one run names every absent cell.
    for (const char* cell : ControlsSequencesController::kTweens)
        EXPECT_NE(Engine::LayoutPaths::FindObject(*grid, cell), nullptr) << cell;
    EXPECT_NE(Engine::LayoutPaths::FindObject(*grid, ControlsSequencesController::kPedestal), nullptr);
    // The root goes active before CheckScreen, so the check sees the active screen; the lookups
    // above do not wait for that.
    root->SetActive(true);
    const auto shown = CheckScreen();
    EXPECT_TRUE(shown.Report.Passed()) << shown.Describe();
}

INSTANTIATE_TEST_SUITE_P(Phones, ControlsSequencesScreen, testing::ValuesIn(Engine::LayoutScreenTest::kPhoneScreens),
                         Engine::LayoutScreenTest::SizeName);

// Needs no runtime of its own: the size parameter goes into the options and the sample is run from
// there.
class ControlsSequencesRun : public testing::TestWithParam<Engine::ScreenSize>
{
};

TEST_P(ControlsSequencesRun, EverySequenceFinishesOnceAtItsOwnTimeAndNoWaitEndsInTheTimeOut)
{
    const std::filesystem::path data = std::filesystem::path(testing::TempDir()) / "controls_sequences_data";
    // Cleared before the run as well as after it, because a failed ASSERT returns early and leaves
    // the directory behind. A missing directory is no error for remove_all.
    std::filesystem::remove_all(data);
    // Must exist before Run, or the sample's first lines would be missed.
    Core::Testing::LogCapture capture;
    AppOptions options;
    options.ControlsSample = "sequences";
    options.DataDir = data.string();
    options.ScreenWidth = GetParam().Width;
    options.ScreenHeight = GetParam().Height;
    ASSERT_EQ(ControlsSequencesSample::Run(options), 0);
    const std::vector<std::string> lines = Testing::SampleLinesAfter(capture);
    // Times count from frame 10 in steps of 0.025 s: frame 30 is 20 steps, so t=0.500, and frame
    // 150 is 140 steps, so t=3.500. Comparing the whole vector also catches a callback that fires
    // twice, one that never fires, and a changed order among cells that finish on the same frame.
    EXPECT_EQ(lines, (std::vector<std::string>{"frame 10 Sample_Controller.Gradient finished t=0.000",
                                               "frame 11 Sample_Controller.Fader finished t=0.025",
                                               "frame 11 Sample_Controller.HeroStats finished t=0.025",
                                               "frame 11 Sample_Controller.NoMainReward finished t=0.025",
                                               "frame 20 Sample_Controller.Highlight finished t=0.250",
                                               "frame 22 Sample_Controller.MessageDetail finished t=0.300",
                                               "frame 30 Sample_Controller.Alpha finished t=0.500",
                                               "frame 30 Sample_Controller.AlphaFade finished t=0.500",
                                               "frame 30 Sample_Controller.MessagePanel finished t=0.500",
                                               "frame 30 Sample_Controller.ScrollBack finished t=0.500",
                                               "frame 30 Sample_Controller.ScrollForward finished t=0.500",
                                               "frame 30 Sample_Controller.PlayerLevel finished t=0.500",
                                               "frame 30 Sample_Controller.ShotsPanel finished t=0.500",
                                               "frame 34 Sample_Controller.ScaleTo finished t=0.600",
                                               "frame 34 Sample_Controller.Pedestal finished t=0.600",
                                               "frame 42 Sample_Controller.FillScale finished t=0.800",
                                               "frame 42 Sample_Controller.HomeFlyIn finished t=0.800",
                                               "frame 42 Sample_Controller.Unlock finished t=0.800",
                                               "frame 44 Sample_Controller.SlideIn finished t=0.850",
                                               "frame 46 Sample_Controller.ListScroll finished t=0.900",
                                               "frame 50 Sample_Controller.HeroModel finished t=1.000",
                                               "frame 50 Sample_Controller.SimpleReward finished t=1.000",
                                               "frame 54 Sample_Controller.HeroicReward finished t=1.100",
                                               "frame 60 Sample_Controller.CrimeFrame finished t=1.250",
                                               "frame 62 Sample_Controller.PopupParts finished t=1.300",
                                               "frame 66 Sample_Controller.ToRoster finished t=1.400",
                                               "frame 150 Sample_Controller.Pulse finished t=3.500",
                                               "sequences done, time-outs 0"}))
        << testing::PrintToString(lines);
    // Nothing of the run is a warning or an error: every cell found what its sequence moves.
    for (const auto& line : capture.Lines)
        EXPECT_EQ(line.Type, Engine::LogType::Log) << line.Text;
    std::filesystem::remove_all(data);
}

// The expected lines hold no size, so both the times and the order must come out the same on every
// screen.
INSTANTIATE_TEST_SUITE_P(Phones, ControlsSequencesRun, testing::ValuesIn(Engine::LayoutScreenTest::kPhoneScreens),
                         Engine::LayoutScreenTest::SizeName);

} // namespace
} // namespace Ruvadi::App
