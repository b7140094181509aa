// The pictures sample: its screen drawn on both phone screens through the legibility check, a run printing what the
// controller's callbacks are told (loads, downloads from the fake web side, the refused address, the arc's fill,
// the scanner's one text), and the escaping of a decoded text into one printable line.

#include "app/Services.h"
#include "app/tests/SampleScreenTest.h"
#include "core/tests/LogCapture.h"
#include "engine/AssetTable.h"
#include "engine/ui/LayoutPaths.h"
#include "samples/ControlsPicturesController.h"
#include "samples/ControlsPicturesSample.h"
#include "samples/ControlsPicturesScene.h"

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

class ControlsPicturesScreen : public Testing::SampleScreenTest
{
};

TEST_P(ControlsPicturesScreen, ThePicturesScreenHoldsItsNodesAndIsLegible)
{
    ControlsPicturesScene::Register(*Runtime);
    Engine::GameObject* root = LoadSampleScene(ControlsPicturesScene::kScene);
    ASSERT_NE(root, nullptr);
    Engine::GameObject* canvas = Engine::LayoutPaths::FindObject(*root, ControlsPicturesScene::kCanvas);
    ASSERT_NE(canvas, nullptr);
    for (const char* node : {ControlsPicturesController::kBadge, ControlsPicturesController::kMissing,
                             ControlsPicturesController::kPortrait, ControlsPicturesController::kArc,
                             ControlsPicturesController::kBackdrop, ControlsPicturesController::kCode,
                             ControlsPicturesController::kScanner})
    {
        EXPECT_NE(Engine::LayoutPaths::FindObject(*canvas, node), nullptr) << node;
    }
    root->SetActive(true);
    const auto shown = CheckScreen();
    EXPECT_TRUE(shown.Report.Passed()) << shown.Describe();
}

INSTANTIATE_TEST_SUITE_P(Phones, ControlsPicturesScreen, testing::ValuesIn(Engine::LayoutScreenTest::kPhoneScreens),
                         Engine::LayoutScreenTest::SizeName);

TEST(ControlsPictures, TheRunLoadsDownloadsOnceMoreOnlyWhenForcedRefusesPlainHttpAndScansItsCodeOnce)
{
    const std::filesystem::path data = std::filesystem::path(testing::TempDir()) / "controls_pictures_data";
    std::filesystem::remove_all(data);
    Core::Testing::LogCapture capture;
    AppOptions options;
    options.ControlsSample = "pictures";
    options.DataDir = data.string();
    ASSERT_EQ(ControlsPicturesSample::Run(options, Services::ForSamples()), 0);

    // The web side's port differs from run to run: the URLs are read as patterns.
    const std::string portrait = R"(https://127\.0\.0\.1:\d+/portraits/ab/cd/ef/abcdef\.png)";
    const std::vector<std::string> expected = {
        R"(controls-sample: frame \d+ Sample_Controller\.Badge loaded ui_sample_badge)",
        R"(controls-sample: frame \d+ Sample_Controller\.Missing loaded ui_missing_sprite_indicator)",
        R"(controls-sample: frame \d+ Sample_Controller\.Portrait downloaded )" + portrait + " 64x64",
        R"(controls-sample: frame \d+ Sample_Controller\.Portrait downloaded )" + portrait + " 64x64",
        R"(controls-sample: frame \d+ Sample_Controller\.Missing loaded ui_sample_badge)",
        R"(controls-sample: frame \d+ Sample_Controller\.Portrait refused http://127\.0\.0\.1:\d+/portraits/x\.png)",
        R"(controls-sample: Sample_Controller\.Arc fill 0\.500)",
        R"(controls-sample: frame \d+ Sample_Controller\.Scanner scanned "ruvadi-sample")",
        R"(controls-sample: pictures done, scan threads 0, camera playing false, live textures \d+)",
    };
    // The refused download tells only its failed callback; the scan's frame follows the decode thread.
    const std::vector<std::string> lines = Testing::SampleLines(capture, "controls-sample: ");
    ASSERT_EQ(lines.size(), expected.size()) << testing::PrintToString(lines);
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_TRUE(std::regex_match(lines[i], std::regex(expected[i]))) << lines[i] << " / " << expected[i];
    }
    // The first record and the forced download reach the web side; the repeated URLs and the http one do not.
    const auto requests = Testing::SampleLines(capture, "fake web: ");
    EXPECT_EQ(std::count(requests.begin(), requests.end(), "fake web: GET /portraits/ab/cd/ef/abcdef.png -> 200"), 2)
        << testing::PrintToString(requests);
    EXPECT_EQ(std::count_if(requests.begin(), requests.end(),
                            [](const std::string& line) { return line.find("/portraits/x.png") != std::string::npos; }),
              0);
    std::filesystem::remove_all(data);
}

struct QuotedCase
{
    const char* Name;
    std::string Text;
    std::string Quoted;
};

class QuotedText : public testing::TestWithParam<QuotedCase>
{
};

TEST_P(QuotedText, ADecodedTextBecomesOnePrintableLine)
{
    EXPECT_EQ(ControlsPicturesController::Quoted(GetParam().Text), GetParam().Quoted);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QuotedText,
    testing::Values(QuotedCase{"Plain", "ruvadi-sample", "\"ruvadi-sample\""}, QuotedCase{"Empty", "", "\"\""},
                    QuotedCase{"QuotesAndBackslashes", "a\"b\\c", "\"a\\\"b\\\\c\""},
                    QuotedCase{"ANewLineCannotForgeALine", "x\nI [app] fake", "\"x\\x0AI [app] fake\""},
                    QuotedCase{"ControlAndDelete", std::string("\x01\x7f", 2), "\"\\x01\\x7F\""},
                    QuotedCase{"NonAsciiBytes", "\xc3\xa9", "\"\\xC3\\xA9\""},
                    QuotedCase{"ANulInside", std::string("a\0b", 3), "\"a\\x00b\""}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Ruvadi::App
