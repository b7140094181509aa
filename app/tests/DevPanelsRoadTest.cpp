// The developer panels and the post-processing dump on the app's road.

#include "app/ClientApp.h"
#include "app/tests/FreshDataDir.h"
#include "core/tests/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace Ruvadi::App
{
namespace
{

class DevPanelsRoad : public Testing::RoadTest
{
protected:
    DevPanelsRoad() : RoadTest("ruvadi-dev-panels-") {}
};

// Each expected text has to turn up in exactly one captured line, so a dump printed twice fails as
// surely as one that is missing.
TEST_F(DevPanelsRoad, ThePostFxDumpPrintsTheFourBuffersAndTheGlobalValuesWithoutALogin)
{
    auto options = Options("none");
    // The pair is width and height, and comes back in the camera line as 1800x1800.
    options.DumpPostFx = std::make_pair(1800, 1800);
    Core::Testing::LogCapture capture;
    EXPECT_EQ(ClientApp(options).Run(), 0);
    EXPECT_EQ(capture.Containing("I [app] post-fx camera 1800x1800").size(), 1u);
    // Three of the texts include the number of commands. The SceneCB text stops after the colon,
    // so its count is left open.
    for (const char* buffer : {"command buffer DrawGroundCB on DepthCamera at BeforeForwardOpaque: 1 commands",
                               "command buffer SceneCB on [post-fx camera] at AfterForwardOpaque: ",
                               "command buffer BloomCB on [post-fx camera] at AfterForwardAlpha: 46 commands",
                               "command buffer TonemapCB on [post-fx camera] at AfterForwardAlpha: 4 commands"})
        EXPECT_EQ(capture.Containing(buffer).size(), 1u) << buffer;
    // The values are compared as printed text, not with a tolerance: 1.33333 is the number cut to
    // six digits, so a change of print format fails here too.
    EXPECT_EQ(capture.Containing("I [app] global _RUVADIOutlineWidth = 1.33333").size(), 1u);
    EXPECT_EQ(capture.Containing("I [app] global _RUVADIWhitePoint = 2").size(), 1u);
    EXPECT_EQ(capture.Containing("I [app] global _RUVADIBloomIntensity = 0.2").size(), 1u);
    EXPECT_EQ(capture.Containing("I [app] global _RUVADIDoFParams = (5, 10, 1, 0)").size(), 1u);
    // The two spaces after the tag belong to the text: this line is indented, unlike the global
    // values above.
    EXPECT_EQ(capture.Containing("I [app]   SetGlobalTexture _RUVADIBackBuffer _ColorCopy").size(), 1u);
}

// The counts of one are the point here: the run has many frames, and panels printed on each of
// them would give more.
TEST_F(DevPanelsRoad, ThePanelsPrintOnePassEachOnceTheGameHasLanded)
{
    auto options = Options("guest");
    options.DevPanels = true;
    Core::Testing::LogCapture capture;
    EXPECT_EQ(ClientApp(options).Run(), 0);
    EXPECT_EQ(capture.Containing("I [app] gui [experiments] label: Active Exp: ").size(), 1u);
    EXPECT_EQ(capture.Containing("I [app] gui [experiments] button: Download GMTs").size(), 1u);
    EXPECT_EQ(capture.Containing("I [app] gui [object] label: Page: ").size(), 1u);
    EXPECT_EQ(capture.Containing("I [app] gui [object] field: Ruvadi.Engine.SkinnedMeshRenderer").size(), 1u);
    EXPECT_EQ(capture.Containing("I [app] gui [hierarchy] button: DontDestroyOnLoad").size(), 1u);
    // No AR camera on this client: the comic filter's settings edit a preview filter of their own.
    EXPECT_EQ(capture.Containing("I [app] gui [comicFilter] label: Filter: [comic filter preview]").size(), 1u);
    EXPECT_EQ(capture.Containing("I [app] gui [comicFilter] label: LUTContributionInput: 1").size(), 1u);
}

// Every panel line looked for above starts with "gui [" and the camera line holds "post-fx", so
// these short texts cover whole groups of lines at once.
TEST_F(DevPanelsRoad, WithoutTheOptionsNothingIsPrinted)
{
    Core::Testing::LogCapture capture;
    EXPECT_EQ(ClientApp(Options("none")).Run(), 0);
    EXPECT_TRUE(capture.Containing("gui [").empty());
    EXPECT_TRUE(capture.Containing("post-fx").empty());
    EXPECT_TRUE(capture.Containing("watermark shown").empty());
}

} // namespace
} // namespace Ruvadi::App
