// The controls sample: its screen drawn on both phone screens through the legibility check, and a run of its script
// printing the lines of what the controller's listeners, the popup stand-in and the trigger bus are told.

#include "samples/ControlsSample.h"

#include "app/Services.h"
#include "app/tests/SampleScreenTest.h"
#include "core/Singleton.h"
#include "core/tests/LogCapture.h"
#include "engine/AssetTable.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutPaths.h"
#include "engine/ui/Text.h"
#include "samples/ControlsSampleScene.h"
#include "ui/framework/api/ITextManager.h"
#include "ui/framework/text/TextManager.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::App
{
namespace
{

class ControlsSampleScreen : public Testing::SampleScreenTest
{
};

TEST_P(ControlsSampleScreen, TheSampleScreenHoldsItsNodesAndIsLegible)
{
    // The labels' riders show the content's UI table, as in a run.
    std::ifstream file(std::filesystem::path(RUVADI_APP_CONTENT_DIR) / "UI-text.json");
    const std::string table((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    auto texts = std::make_shared<UI::Framework::Text::TextManager>();
    std::string error;
    ASSERT_TRUE(texts->AddTable("UI", table, error)) << error;
    auto slot = Core::Singleton<UI::Framework::ITextManager>::Temp(texts);
    ControlsSampleScene::Register(*Runtime);
    Engine::GameObject* root = LoadSampleScene(ControlsSampleScene::kScene);
    ASSERT_NE(root, nullptr);
    Engine::GameObject* canvas = Engine::LayoutPaths::FindObject(*root, ControlsSampleScene::kCanvas);
    ASSERT_NE(canvas, nullptr);
    for (const char* node :
         {"Title", "OkButton/Label", "HoldButton/Fill", "NameBox/NameInput", "Panel", "Camera", "Burst"})
    {
        EXPECT_NE(Engine::LayoutPaths::FindObject(*canvas, node), nullptr) << node;
    }
    // A typed name in the input, which hides its placeholder.
    auto* input = Engine::LayoutPaths::Find<Engine::InputField>(*canvas, "NameBox/NameInput");
    ASSERT_NE(input, nullptr);
    input->SetText("Ada Lovelace");
    root->SetActive(true);
    const auto shown = CheckScreen();
    EXPECT_TRUE(shown.Report.Passed()) << shown.Describe();
}

INSTANTIATE_TEST_SUITE_P(Phones, ControlsSampleScreen, testing::ValuesIn(Engine::LayoutScreenTest::kPhoneScreens),
                         Engine::LayoutScreenTest::SizeName);

// The built-in script touches the controls wherever the screen puts them: each phone gives the same lines.
class ControlsSampleRun : public testing::TestWithParam<Engine::ScreenSize>
{
};

TEST_P(ControlsSampleRun, TheScriptPressesTheControlsAndEachListenerIsToldOnce)
{
    Core::Testing::LogCapture capture;
    AppOptions options;
    options.ControlsSample = "buttons";
    options.ScreenWidth = GetParam().Width;
    options.ScreenHeight = GetParam().Height;
    ASSERT_EQ(ControlsSample::Run(options, Services::ForSamples()), 0);
    // Two fingers in frame 10 make one click; the disabled button's tap shows the message; enabled again, it
    // clicks; the hold clicks once when the summed frame times reach one second; the record's own texts ("Ada",
    // "Bob") are not reported back; the effect calls back at half its second and completes at its end.
    const std::vector<std::string> expected = {
        "controls-sample: frame 11 Sample_Controller.OkButton Click",
        "controls-sample: frame 31 popup \"Finish the tutorial first\"",
        "controls-sample: frame 51 Sample_Controller.OkButton Click",
        "controls-sample: frame 60 Sample_Controller.HoldButton FingerDown",
        "controls-sample: frame 100 Sample_Controller.HoldButton Click",
        "controls-sample: frame 110 Sample_Controller.HoldButton FingerUp",
        "controls-sample: frame 125 Sample_Controller.NameInput \"A\"",
        "controls-sample: frame 126 Sample_Controller.NameInput \"Ad\"",
        "controls-sample: frame 127 Sample_Controller.NameInput \"Ada\"",
        "controls-sample: frame 160 Sample_Controller.Burst callback",
        "controls-sample: frame 180 Sample_Controller.Camera snapshot 256x256",
        "controls-sample: frame 180 trigger VFXTrigger Sample_Controller.Burst",
        "controls-sample: frame 180 Sample_Controller.Burst complete",
        "controls-sample: buttons done",
    };
    EXPECT_EQ(Testing::SampleLines(capture), expected);
}

INSTANTIATE_TEST_SUITE_P(Phones, ControlsSampleRun, testing::ValuesIn(Engine::LayoutScreenTest::kPhoneScreens),
                         Engine::LayoutScreenTest::SizeName);

TEST(ControlsSample, AScriptOfItsOwnReplacesTheBuiltInOne)
{
    const std::string file = testing::TempDir() + "controls_sample_input.txt";
    {
        std::ofstream out(file);
        out << "5 tap 540 1600\n";
    }
    Core::Testing::LogCapture capture;
    AppOptions options;
    options.ControlsSample = "buttons";
    options.InputFile = file;
    options.Frames = 30;
    ASSERT_EQ(ControlsSample::Run(options, Services::ForSamples()), 0);
    const std::vector<std::string> expected = {"controls-sample: frame 6 Sample_Controller.OkButton Click",
                                               "controls-sample: buttons done"};
    EXPECT_EQ(Testing::SampleLines(capture), expected);
    std::remove(file.c_str());
}

TEST(ControlsSample, AMalformedInputFileStopsBeforeTheFirstFrame)
{
    const std::string file = testing::TempDir() + "controls_sample_bad_input.txt";
    {
        std::ofstream out(file);
        out << "10 tap 500\n";
    }
    Core::Testing::LogCapture capture;
    AppOptions options;
    options.ControlsSample = "buttons";
    options.InputFile = file;
    EXPECT_EQ(ControlsSample::Run(options, Services::ForSamples()), 2);
    EXPECT_TRUE(Testing::SampleLines(capture).empty());
    std::remove(file.c_str());
}

} // namespace
} // namespace Ruvadi::App
