#include "app/UiSample.h"

#include "app/InputScriptFile.h"
#include "core/tests/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace Ruvadi::App
{
namespace
{

std::vector<std::string> SampleLines(const Core::Testing::LogCapture& capture)
{
    std::vector<std::string> lines;
    for (const auto& line : capture.Lines)
        if (const auto at = line.Text.find("ui-sample: "); at != std::string::npos)
            lines.push_back(line.Text.substr(at));
    return lines;
}

TEST(UiSample, PrintsTheRowRectTheTapsClickAndNotTheDrag)
{
    Core::Testing::LogCapture capture;
    AppOptions options;
    options.UiSample = true;
    ASSERT_EQ(UiSample::Run(options), 0);
    const auto lines = SampleLines(capture);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "ui-sample: canvas scale 2.000 size 540.0x1170.0");
    EXPECT_EQ(lines[1], "ui-sample: Row 7 rect (60.0, 700.0)-(1020.0, 860.0)");
    EXPECT_EQ(lines[2], "ui-sample: frame 11 clicked Row 7");
    // The drag from frame 30 clicks nothing; the last tap lands on a row further down the list.
    const std::string prefix = "ui-sample: frame 101 clicked Row ";
    ASSERT_EQ(lines[3].rfind(prefix, 0), 0u) << lines[3];
    EXPECT_GT(std::stoi(lines[3].substr(prefix.size())), 7);
    EXPECT_EQ(lines[4].rfind("ui-sample: list position 0.", 0), 0u) << lines[4];
}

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
    Core::Testing::LogCapture capture;
    AppOptions options;
    options.UiSample = true;
    options.InputFile = file;
    EXPECT_EQ(UiSample::Run(options), 2);
    EXPECT_TRUE(SampleLines(capture).empty());
    std::remove(file.c_str());
}

} // namespace
} // namespace Ruvadi::App
