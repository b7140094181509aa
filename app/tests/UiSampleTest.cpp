/*
 * Runs the UI sample as the app would and judges it by its exit code and by the log lines starting
 * with "ui-sample: ". The runs on two phone sizes compare the layout and the clicks of the
 * built-in input script; the others hand in a bad input script or camera picture and expect exit
 * code 2 with none of those lines. Each bad file is also given to its loader directly, since that
 * is where the exact message can be compared.
 */
#include "samples/UiSample.h"

#include "app/common/CameraImageFile.h"
#include "app/common/InputScriptFile.h"
#include "app/tests/SampleScreenTest.h"
#include "core/tests/LogCapture.h"
#include "engine/DeviceCameraTexture.h"
#include "engine/DeviceCameras.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::App
{
namespace
{

// A sample run that must stop before its first frame, printing nothing of the sample.
void ExpectStopsBeforeTheFirstFrame(AppOptions options)
{
    // The capture has to exist before the run starts, or lines printed early would be missed and
    // the emptiness check would prove nothing.
    Core::Testing::LogCapture capture;
    options.UiSample = true;
    EXPECT_EQ(UiSample::Run(options), 2);
    EXPECT_TRUE(Testing::SampleLines(capture, "ui-sample: ").empty());
}

// One screen size with the lines expected on it, compared as whole strings, so a change in the
// printed format fails as well as a change in the layout.
struct UiSampleScreen
{
    Engine::ScreenSize Screen;
    const char* Canvas; // the canvas line
    const char* Row;    // Row 7's rect
};

class UiSampleRun : public testing::TestWithParam<UiSampleScreen>
{
};

// The built-in script taps Row 7 wherever the screen puts it.
TEST_P(UiSampleRun, PrintsTheRowRectTheTapsClickAndNotTheDrag)
{
    Core::Testing::LogCapture capture;
    AppOptions options;
    options.UiSample = true;
    options.ScreenWidth = GetParam().Screen.Width;
    options.ScreenHeight = GetParam().Screen.Height;
    ASSERT_EQ(UiSample::Run(options), 0);
    const auto lines = Testing::SampleLines(capture, "ui-sample: ");
    // Five lines in all: canvas, row, two clicks and the list position. A click caused by the drag
    // would add a sixth and fail here.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], GetParam().Canvas);
    EXPECT_EQ(lines[1], GetParam().Row);
    EXPECT_EQ(lines[2], "ui-sample: frame 11 clicked Row 7");
    // The drag from frame 30 clicks nothing; the last tap lands on a row further down the list.
    const std::string prefix = "ui-sample: frame 101 clicked Row ";
    // rfind with position 0 tests for a prefix; the number after it is the row that was hit, which
    // depends on how far the list scrolled.
    ASSERT_EQ(lines[3].rfind(prefix, 0), 0u) << lines[3];
    EXPECT_GT(std::stoi(lines[3].substr(prefix.size())), 7);
    // Only the leading "0." is compared, so a list still at 1 would fail while the exact position
    // stays open.
    EXPECT_EQ(lines[4].rfind("ui-sample: list position 0.", 0), 0u) << lines[4];
}

// The canvas is 540 units wide on both: 1080 / 540 = 2 and 1440 / 540 = 2.667, which leaves
// heights of 1170 and 960. Row 7 is 80 units high on each, and the canvas height less its upper y
// is 740 on both (1170 - 430, 960 - 220).
INSTANTIATE_TEST_SUITE_P(Phones, UiSampleRun,
                         testing::Values(UiSampleScreen{{1080, 2340},
                                                        "ui-sample: canvas scale 2.000 size 540.0x1170.0",
                                                        "ui-sample: Row 7 rect (60.0, 700.0)-(1020.0, 860.0)"},
                                         UiSampleScreen{{1440, 2560},
                                                        "ui-sample: canvas scale 2.667 size 540.0x960.0",
                                                        "ui-sample: Row 7 rect (80.0, 373.3)-(1360.0, 586.7)"}),
                         [](const auto& info) {
                             return std::to_string(info.param.Screen.Width) + "x" +
                                    std::to_string(info.param.Screen.Height);
                         });

TEST(UiSample, AMalformedInputFileStopsBeforeTheFirstFrame)
{
    const std::string file = testing::TempDir() + "ui_sample_bad_input.txt";
    {
        std::ofstream out(file);
        out << "# fine\n10 tap 540 780\n12 tap 540\n";
    }
    const auto loaded = LoadInputScript(file);
    ASSERT_FALSE(loaded);
    EXPECT_EQ(loaded.Error().Message, "input " + file + ":3: bad arguments for 'tap'");
    AppOptions options;
    options.InputFile = file;
    ExpectStopsBeforeTheFirstFrame(options);
    std::remove(file.c_str());
}

TEST(UiSample, ACameraImageFeedsTheDeviceCameraAndABadOneStopsTheRun)
{
    const std::string good = testing::TempDir() + "camera_image.png";
    const std::string bad = testing::TempDir() + "camera_image.txt";
    {
        // A size far from the 1080 by 2340 asked of the camera below, so a width of 5 and a height
        // of 3 can only come from the picture.
        const auto png = Engine::Texture2D(5, 3).EncodeToPNG();
        // The stream is a temporary, closed at the end of the statement, so the bytes are in the
        // file before it is read.
        std::ofstream(good, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        std::ofstream(bad) << "not a picture";
    }
    auto clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime runtime(clock, Engine::AppInfo{}, Engine::DeviceInfo{});
    ASSERT_TRUE(FeedCameraImage(runtime, good));
    auto camera = std::make_shared<Engine::DeviceCameraTexture>(runtime, 1080, 2340, 30.0f);
    camera->Play();
    // The size is read after Play and one tick, when the camera has had a frame to deliver.
    runtime.Tick();
    EXPECT_EQ(camera->Width(), 5);
    EXPECT_EQ(camera->Height(), 3);

    const auto refused = FeedCameraImage(runtime, bad);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.Error().Message, "camera image " + bad + ": not a PNG or JPEG image");
    // A file that does not exist is refused just like one that is no picture.
    EXPECT_FALSE(FeedCameraImage(runtime, bad + ".missing"));
    AppOptions options;
    options.CameraImage = bad;
    ExpectStopsBeforeTheFirstFrame(options);
    std::remove(good.c_str());
    std::remove(bad.c_str());
}

} // namespace
} // namespace Ruvadi::App
