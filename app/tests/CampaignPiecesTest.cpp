// The campaign screens' pieces sample: its screen drawn on both phone screens through the legibility check, and a
// run that shows the story's open and locked chapters and the mission tree's rows [1, 2, 1].

#include "app/tests/SampleScreenTest.h"
#include "core/tests/LogCapture.h"
#include "engine/ui/LayoutPaths.h"
#include "samples/CampaignPiecesSample.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace Ruvadi::App
{
namespace
{

// Adds nothing to its base; it exists to give the parameterised test a suite name of its own.
class CampaignPiecesScreen : public Testing::SampleScreenTest
{
};

TEST_P(CampaignPiecesScreen, TheScreenHoldsItsPiecesAndIsLegible)
{
    // The scene has to be registered before it can be loaded by name.
    CampaignPiecesSample::RegisterScene(*Runtime);
    Engine::GameObject* root = LoadSampleScene(CampaignPiecesSample::kScene);
    ASSERT_NE(root, nullptr);
    Engine::GameObject* canvas = Engine::LayoutPaths::FindObject(*root, CampaignPiecesSample::kCanvas);
    ASSERT_NE(canvas, nullptr);
    // Paths are relative to the canvas. EXPECT rather than ASSERT lets one run name every missing
    // piece.
    for (const char* node : {"Chapter0/Label", "Chapter1/Locked", "Dot1", "Missions/Viewport/Content"})
        EXPECT_NE(Engine::LayoutPaths::FindObject(*canvas, node), nullptr) << node;
    // The root is switched on and a frame is run first, so that CheckScreen judges the screen as
    // shown.
    root->SetActive(true);
    Frame();
    const auto shown = CheckScreen();
    EXPECT_TRUE(shown.Report.Passed()) << shown.Describe();
}

// Runs the test above once for each phone screen, with SizeName supplying the suffix of the test's
// name.
INSTANTIATE_TEST_SUITE_P(Phones, CampaignPiecesScreen, testing::ValuesIn(Engine::LayoutScreenTest::kPhoneScreens),
                         Engine::LayoutScreenTest::SizeName);

TEST(CampaignPieces, TheRunShowsTheLockedChapterAndTheMissionTreeRows)
{
    const std::filesystem::path data = std::filesystem::path(testing::TempDir()) / "campaign_pieces_data";
    // Clears what an earlier run may have left; a folder that does not exist is no error.
    std::filesystem::remove_all(data);
    // Has to exist before Run, or the line looked for below would not be captured.
    Core::Testing::LogCapture capture;
    AppOptions options;
    options.ControlsSample = "campaign";
    options.DataDir = data.string();

    ASSERT_EQ(CampaignPiecesSample::Run(options), 0);

    const std::vector<std::string> lines = Testing::SampleLines(capture);
    // The line must match in full, but it may stand anywhere among the sample's lines. In the
    // list, false is the open first chapter and true the locked second one.
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "controls-sample: campaign chapters locked [false, true], mission rows [1, 2, 1]"),
              lines.end())
        << testing::PrintToString(lines);
}

} // namespace
} // namespace Ruvadi::App
