/*
 * Runs the samples, the tween demo, a bare runtime and the app with screenshot options, then
 * judges them by what they leave behind: an exit code, log or console lines, and files on disk.
 * The fixture's tests point their options into a temporary folder of their own, and pictures are
 * decoded again so that size and single pixels can be compared. A log or console capture has to
 * exist before the run it observes, since it only sees lines written while it lives. Tests of
 * refusals call the check without a run and look at its message. A table of argument lists at the
 * end covers parsing alone.
 */
#include "app/common/AppScreenshot.h"

#include "app/CommandLine.h"
#include "app/common/AppLog.h"
#include "app/tests/FreshDataDir.h"
#include "app/tests/SampleScreenTest.h"
#include "core/Singleton.h"
#include "core/tests/LogCapture.h"
#include "engine/EngineLog.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "engine/Texture2D.h"
#include "engine/render/Renderer.h"
#include "mapskit/KeelmarkControl.h"
#include "samples/TileSample.h"
#include "samples/TweenDemo.h"
#include "samples/UiSample.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace Ruvadi::App
{
namespace
{

// The console lines of a run, captured.
class ConsoleCapture
{
public:
    // Installs a writer that appends to Lines and keeps the one it replaced. The writer holds this
    // object's address, so the object must stay where it is while installed.
    ConsoleCapture()
        : m_previous(Engine::EngineLog::SetConsoleWriter([this](Engine::LogType, std::string_view line)
                                                         { Lines.emplace_back(line); }))
    {
    }
    // The destructor's body runs before the members are destroyed, so the writer that refers to
    // Lines is gone before Lines is.
    ~ConsoleCapture() { Engine::EngineLog::SetConsoleWriter(std::move(m_previous)); }
    // A copy would put the previous writer back a second time, while the installed one still
    // pointed at the first object.
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;
    // Declared before m_previous on purpose: members are built in this order, and the initialiser
    // of m_previous already installs the writer that fills this list.
    std::vector<std::string> Lines;

private:
    Engine::EngineLog::ConsoleWriter m_previous;
};

// Reads the whole file and decodes it. A file that is missing gives no bytes, which fails the
// expectations here and still returns a texture; fatal assertions are not possible in a function
// that returns a value.
Engine::Texture2D ReadPng(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    Engine::Texture2D texture;
    EXPECT_GT(bytes.size(), 26u);
    // A PNG starts with an 8 byte signature, then 4 bytes of length, 4 of type, 4 of width and 4
    // of height, so the bit depth is byte 24 and the colour type byte 25. The guard keeps a short
    // file from being indexed past its end.
    if (bytes.size() > 26)
    {
        EXPECT_EQ(bytes[24], 8) << "bit depth";
        EXPECT_EQ(bytes[25], 6) << "colour type RGBA";
    }
    EXPECT_TRUE(texture.LoadImage(bytes));
    return texture;
}

// A pixel by screen point (origin at the bottom left).
Engine::Color32 At(const Engine::Texture2D& picture, int x, int y)
{
    // Turns the row round, as GetPixel is given rows counted from the other edge: with a height of
    // 2340, y = 0 asks for row 2339 and y = 1170 for row 1169.
    return picture.GetPixel(x, picture.Height() - 1 - y);
}

// Gives a test a folder named after it and removes that folder with everything in it afterwards,
// also when an assertion ended the test early.
class AppScreenshotTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The process id too: other checkouts may run these tests at the same time.
        Folder = std::filesystem::path(testing::TempDir()) /
                 ("app-screenshot-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                  std::to_string(::getpid()));
        std::filesystem::create_directories(Folder);
    }
    void TearDown() override { std::filesystem::remove_all(Folder); }
    std::filesystem::path Folder;
};

// The tile sample's top view of the installed tile set: the fix on the crossing of two streets, the courtyard
// building of the block to its north-west, the park to its north-east and the river to its south, in the map's
// palette; and its lines, one per built tile and a total that adds them up.
TEST_F(AppScreenshotTest, TileSampleShowsTheStreetsBlocksParkAndRiverAroundTheFix)
{
    AppOptions options;
    options.TileSample = true;
    options.DataDir = (Folder / "data").string(); // empty: the installed tile set
    options.ScreenshotFile = (Folder / "tiles.png").string();
    Core::Testing::LogCapture log;
    ASSERT_EQ(TileSample::Run(options), 0);

    const Engine::Texture2D picture = ReadPng(options.ScreenshotFile);
    ASSERT_EQ(picture.Width(), 1080);
    ASSERT_EQ(picture.Height(), 2340);
    struct Spot
    {
        const char* What;
        int X;
        int Y;
        Engine::Color32 Colour;
    };
    // The fix is the middle of the 1080x2340 picture, (540, 1170), and the other spots are offsets
    // from it with y growing upwards: the courtyard is 50 left and 50 up, the river 50 right and
    // 250 down. Colours are compared exactly, so a spot has to lie clear of blended edges.
    for (const Spot& spot :
         {Spot{"road surface at the fix", 540, 1170, {255, 255, 255, 255}},
          Spot{"ground of the courtyard", 490, 1220, {236, 232, 224, 255}},
          Spot{"roof beside the courtyard", 460, 1220, {214, 208, 198, 255}},
          Spot{"park", 590, 1220, {156, 204, 124, 255}}, Spot{"river", 590, 920, {120, 172, 222, 255}}})
        EXPECT_EQ(At(picture, spot.X, spot.Y), spot.Colour) << spot.What;

    const auto lines = Testing::SampleLinesAfter(log, "tile sample: ");
    // At least one tile line and the total; the loop below relies on the last line being the
    // total.
    ASSERT_GE(lines.size(), 2u);
    int tiles = 0;
    long long vertices = 0;
    long long triangles = 0;
    // Stops before the last line. Writing i + 1 < size() avoids subtracting from an unsigned size.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
    {
        int x = 0;
        int y = 0;
        long long v[3] = {};
        long long t[3] = {};
        int ground = 0;
        // The result counts converted fields, so 9 means the line matched up to the ground number;
        // a line of another shape stops the scan early and gives fewer.
        ASSERT_EQ(std::sscanf(lines[i].c_str(), "16/%d/%d area %lld/%lld building %lld/%lld road %lld/%lld ground %d",
                              &x, &y, &v[0], &t[0], &v[1], &t[1], &v[2], &t[2], &ground),
                  9)
            << lines[i];
        EXPECT_EQ(ground, 1) << lines[i];
        EXPECT_GT(v[2], 0) << "every tile has streets: " << lines[i];
        ++tiles;
        vertices += v[0] + v[1] + v[2];
        triangles += t[0] + t[1] + t[2];
    }
    // Three tiles each way make 3 * 3 = 9.
    EXPECT_GE(tiles, 9) << "the circle of 886 m spans at least three tiles each way";
    // The total is rebuilt from the sums of the tile lines, so a tile that is counted but not
    // printed, or printed twice, shows up here, as does a dropped feature.
    EXPECT_EQ(lines.back(), std::to_string(tiles) + " tiles, " + std::to_string(vertices) + " vertices, " +
                                std::to_string(triangles) + " triangles, 0 dropped features");
}

// A kit that cannot start ends the sample with an error before any tile or picture.
TEST_F(AppScreenshotTest, TileSampleStopsWhenTheMapsKitCannotStart)
{
    // Declared before the slot, so it is destroyed after it and the slot never refers to a dead
    // control.
    Corvane::Platform::Keelmark::KeelmarkControl control;
    control.FailInitialize = true;
    const auto slot = Core::Singleton<Corvane::Platform::Keelmark::IKeelmarkControl>::Temp(control);
    AppOptions options;
    options.TileSample = true;
    options.DataDir = (Folder / "data").string();
    options.ScreenshotFile = (Folder / "tiles.png").string();
    Core::Testing::LogCapture log;
    EXPECT_EQ(TileSample::Run(options), 1);
    const auto lines = Testing::SampleLinesAfter(log, "tile sample: ");
    // Exactly one line: the error, with no tile line and no total beside it.
    ASSERT_EQ(lines.size(), 1u);
    // rfind with position 0 tests for a prefix; the reason after the colon is left open and
    // printed on failure.
    EXPECT_EQ(lines[0].rfind("the maps kit did not start: ", 0), 0u) << lines[0];
    EXPECT_FALSE(std::filesystem::exists(options.ScreenshotFile));
}

TEST_F(AppScreenshotTest, UiSampleWritesTheScreenAtTheAskedFrame)
{
    AppOptions options;
    options.UiSample = true;
    options.ScreenshotFile = (Folder / "ui.png").string();
    options.ScreenshotFrame = 5;
    ASSERT_FALSE(AppScreenshot::Refusal(options).has_value());
    Core::Testing::LogCapture log;
    ConsoleCapture console;
    ASSERT_EQ(UiSample::Run(options), 0);
    // Compares the whole line, so path, size and frame number must all match.
    EXPECT_NE(std::find(console.Lines.begin(), console.Lines.end(),
                        "screenshot " + options.ScreenshotFile + " 1080x2340 frame 5"),
              console.Lines.end());

    const Engine::Texture2D picture = ReadPng(options.ScreenshotFile);
    ASSERT_EQ(picture.Width(), 1080);
    ASSERT_EQ(picture.Height(), 2340);
    EXPECT_EQ(At(picture, 5, 5), (Engine::Color32{240, 240, 240, 255}));
    EXPECT_EQ(At(picture, 80, 720), (Engine::Color32{204, 102, 51, 255}));
    // The title band (the top 200 pixels) holds dark ink and its anti-aliased edge.
    int ink = 0;
    int edge = 0;
    // With the origin at the bottom, the top band is rows 2140 to 2339.
    for (int y = 2340 - 200; y < 2340; ++y)
        for (int x = 0; x < 1080; ++x)
        {
            const auto pixel = At(picture, x, y);
            // Red below 60 counts as ink and 61 to 199 as edge; lighter pixels count as neither.
            // The limits below are lower bounds, which leaves room for small changes in how glyphs
            // are drawn.
            ink += pixel.r < 60 ? 1 : 0;
            edge += pixel.r > 60 && pixel.r < 200 ? 1 : 0;
        }
    EXPECT_GT(ink, 1000);
    EXPECT_GT(edge, 100);
}

TEST_F(AppScreenshotTest, TheDumpOfWhatTheScreenShowsGoesBesideThePictureOrAlone)
{
    for (const bool picture : {true, false})
    {
        SCOPED_TRACE(picture ? "with the picture" : "alone");
        AppOptions options;
        options.UiSample = true;
        // An empty name asks for no picture, so the second pass writes the dump alone.
        options.ScreenshotFile = picture ? (Folder / "ui.png").string() : std::string();
        options.UiDumpFile = (Folder / "ui.jsonl").string();
        options.ScreenshotFrame = 5;
        ASSERT_FALSE(AppScreenshot::Refusal(options).has_value());
        Core::Testing::LogCapture log;
        ConsoleCapture console;
        ASSERT_EQ(UiSample::Run(options), 0);
        // The space after the file name ends the match there, so a longer path with the same
        // beginning is not taken for this one.
        const auto line =
            std::find_if(console.Lines.begin(), console.Lines.end(),
                         [&](const std::string& l) { return l.starts_with("ui dump " + options.UiDumpFile + " "); });
        ASSERT_NE(line, console.Lines.end());
        EXPECT_TRUE(line->ends_with(" graphics frame 5")) << *line;
        std::ifstream in(options.UiDumpFile);
        std::string first;
        std::getline(in, first);
        EXPECT_TRUE(first.starts_with("{\"path\":\"")) << first;
        EXPECT_EQ(std::filesystem::exists(Folder / "ui.png"), picture);
        // Removed so that the second pass can prove no picture was written. The dump stays, so
        // that pass also goes through the check and the run with an earlier dump in place.
        std::filesystem::remove(Folder / "ui.png");
    }
}

TEST_F(AppScreenshotTest, RefusesADumpOverAFileThatIsNoDumpAndKeepsIt)
{
    AppOptions options;
    const auto file = Folder / "notes.txt";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // check looks at the file.
    std::ofstream(file) << "kept";
    options.UiDumpFile = file.string();
    const auto refusal = AppScreenshot::Refusal(options);
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(*refusal, std::string("ui dump '") + file.string() +
                            "': is a file that is not a dump of the screen (only an earlier dump is replaced)");
    std::ifstream in(file);
    std::string kept;
    std::getline(in, kept);
    EXPECT_EQ(kept, "kept");
}

// --screenshot-on: the picture of the frame whose step printed the first line beginning with the text, taken once;
// a line that only holds the text later on, and a later line that begins with it, take nothing.
TEST_F(AppScreenshotTest, ALineBeginningWithTheTextTakesThePictureAtTheEndOfItsFrame)
{
    struct Case
    {
        const char* Name;
        std::int64_t PrintedAt; // 0: never
        std::int64_t After;     // --screenshot-after
        std::int64_t Expected;  // the picture's frame
        const char* Warning;    // empty: none
    };
    // The run has 6 frames. A line at frame 3 with a delay of 2 gives frame 3 + 2 = 5; with a
    // delay of 10 it would be frame 13, so the last frame, 6, is taken instead and a warning names
    // 13. With no line at all, frame 6 is taken too.
    for (const Case c :
         {Case{"printed at frame 3", 3, 0, 3, ""}, Case{"never printed", 0, 0, 6, "screenshot: no line began with "},
          Case{"two frames after the line", 3, 2, 5, ""},
          Case{"the run ends first", 3, 10, 6, "screenshot: the run ended before frame 13"}})
    {
        SCOPED_TRACE(c.Name);
        Engine::Runtime runtime(std::make_shared<Engine::ManualClock>(), Engine::AppInfo{}, Engine::DeviceInfo{});
        Engine::Renderer::Attach(runtime);
        AppOptions options;
        options.ScreenshotFile = (Folder / "on.png").string();
        options.ScreenshotOn = "cutscene cine_Stage: panel";
        options.ScreenshotAfter = c.After;
        ASSERT_FALSE(options.RefusalIn(AppOptions::BuildKind::Development).has_value());
        Core::Testing::LogCapture log;
        AppScreenshot screenshot(runtime, options);
        (void)runtime.AddFrameStage(Engine::FrameStage::Routines, "road",
                                    [&]
                                    {
                                        const std::int64_t frame = runtime.FrameCount();
                                        // Holds the text after a leading "the ", so it must not
                                        // trigger the picture at frame 2.
                                        if (frame == 2)
                                            AppLog().Info("the cutscene cine_Stage: panel is not at the start");
                                        // Prints the matching line again two frames later, which
                                        // must not take a second picture. The test for 0 keeps the
                                        // case that never prints from printing at frame 0 + 2 = 2.
                                        if (frame == c.PrintedAt || (c.PrintedAt != 0 && frame == c.PrintedAt + 2))
                                            AppLog().Info("cutscene cine_Stage: panel (0, 0)-(10, 10) border 30");
                                    });
        for (int i = 0; i < 6; ++i)
            runtime.Tick();
        // Succeeds in all four cases: falling back to the last frame is a warning, not a failure.
        EXPECT_TRUE(screenshot.Finish());
        const std::vector<std::string> lines = log.Texts();
        // The trailing space counts only lines that report a picture; warnings begin with
        // "screenshot: " and are counted separately below.
        const auto shots = std::count_if(lines.begin(), lines.end(),
                                         [](const std::string& l) { return l.starts_with("screenshot "); });
        EXPECT_EQ(shots, 1);
        EXPECT_NE(std::find(lines.begin(), lines.end(),
                            "screenshot " + options.ScreenshotFile + " " + std::to_string(runtime.Screen().Width) +
                                "x" + std::to_string(runtime.Screen().Height) + " frame " + std::to_string(c.Expected)),
                  lines.end());
        const bool warned =
            std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("screenshot: "); });
        // Checked in both directions, so a case without an expected warning fails if one appears.
        EXPECT_EQ(warned, *c.Warning != '\0');
        if (*c.Warning != '\0')
            EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                    [&](const std::string& l) { return l.starts_with(c.Warning); }));
        // The next case uses the same path and should start without a picture there.
        std::filesystem::remove(options.ScreenshotFile);
    }
}

TEST_F(AppScreenshotTest, TweenDemoTakesItsLastFrameWithoutAFrameNumber)
{
    AppOptions options;
    options.TweenDemo = true;
    options.ScreenshotFile = (Folder / "tween.png").string();
    ConsoleCapture console;
    ASSERT_EQ(TweenDemo(0.125, std::nullopt).Run(options), 0);
    const auto line = std::find_if(console.Lines.begin(), console.Lines.end(),
                                   [](const std::string& l) { return l.rfind("screenshot ", 0) == 0; });
    ASSERT_NE(line, console.Lines.end());
    // The number after "frame" is left open, because no frame was asked for and the demo's length
    // decides it.
    EXPECT_NE(line->find(" 1080x2340 frame "), std::string::npos) << *line;
    EXPECT_EQ(ReadPng(options.ScreenshotFile).Width(), 1080);
}

// Every run mode of the engine alone takes the screen --screen asks for, and its picture has that size.
TEST_F(AppScreenshotTest, TheEngineAloneRunsOnTheScreenAskedFor)
{
    for (const bool tween : {false, true})
    {
        SCOPED_TRACE(tween ? "tween demo" : "ui sample");
        AppOptions options;
        options.ScreenWidth = 320;
        options.ScreenHeight = 200;
        // Different names, so the second pass cannot read the picture of the first.
        options.ScreenshotFile = (Folder / (tween ? "tween.png" : "ui.png")).string();
        ConsoleCapture console;
        ASSERT_EQ(tween ? TweenDemo(0.125, std::nullopt).Run(options) : UiSample::Run(options), 0);
        const Engine::Texture2D picture = ReadPng(options.ScreenshotFile);
        EXPECT_EQ(picture.Width(), 320);
        EXPECT_EQ(picture.Height(), 200);
    }
}

TEST_F(AppScreenshotTest, RefusesAFolderThatDoesNotExistBeforeTheRun)
{
    AppOptions options;
    // Only the fixture's folder exists; "missing" inside it is never created.
    options.ScreenshotFile = (Folder / "missing" / "shot.png").string();
    const auto refusal = AppScreenshot::Refusal(options);
    ASSERT_TRUE(refusal.has_value());
    EXPECT_NE(refusal->find("does not exist"), std::string::npos) << *refusal;
    // Without a file name there is nothing to check, so the same options are accepted.
    options.ScreenshotFile.clear();
    EXPECT_FALSE(AppScreenshot::Refusal(options).has_value());
}

TEST_F(AppScreenshotTest, RefusesAFileThatIsNoPictureNamingItQuotedAndKeepsIt)
{
    AppOptions options;
    // The name holds a raw escape and a bell character, a sequence that terminals read as a
    // command to set the window title. The message must show them as the visible text \x1b and
    // \x07, so printing it cannot act on the terminal.
    const auto file = Folder / "notes\x1b]0;t\x07.txt";
    std::ofstream(file) << "kept";
    options.ScreenshotFile = file.string();
    const auto refusal = AppScreenshot::Refusal(options);
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(*refusal, std::string("screenshot '") + (Folder / "notes\\x1b]0;t\\x07.txt").string() +
                            "': is a file that is not a PNG (only an earlier picture is replaced)");
    std::ifstream in(file);
    std::string kept;
    std::getline(in, kept);
    EXPECT_EQ(kept, "kept");
}

TEST_F(AppScreenshotTest, APictureThatCannotBeWrittenAtTheEndFailsTheRunWithItsStep)
{
    const auto dataDir = Folder / "data";
    AppOptions options;
    options.DataDir = dataDir.string();
    options.Login = "none";
    // Checked before the run, then taken by a folder before the picture is written.
    options.ScreenshotFile = (Folder / "late.png").string();
    ASSERT_FALSE(AppScreenshot::Refusal(options).has_value());
    // Made after the check has passed, so only the write at the end can notice it.
    std::filesystem::create_directories(Folder / "late.png");
    ConsoleCapture console;
    const auto run = Testing::RunCapturingLines(options);
    EXPECT_EQ(run.Exit, 1);
    ASSERT_FALSE(run.Lines.empty());
    // The error must be the last line of the run and name the step, the path and the reason.
    EXPECT_EQ(run.Lines.back(),
              std::string("E [app] step screenshot failed: screenshot '") + options.ScreenshotFile + "': is a folder");
    EXPECT_TRUE(std::filesystem::is_directory(Folder / "late.png"));
}

struct OptionCase
{
    // Also used as the test's name suffix, so it must be unique and made of letters, digits or
    // underscores.
    const char* Name;
    // Views do not own their text; the literals in the table live as long as the program.
    std::vector<std::string_view> Args;
    bool Accepted;
};

class ScreenshotOptions : public testing::TestWithParam<OptionCase>
{
};

TEST_P(ScreenshotOptions, ParseAFileAndAFrameOfOneOrMore)
{
    const auto parsed = CommandLine::Parse(GetParam().Args, AppOptions::BuildKind::Development);
    EXPECT_EQ(static_cast<bool>(parsed), GetParam().Accepted);
}

// Beside the two accepted forms, the table covers an empty file name, frame 0, a number with
// trailing text such as "5x", and an option at the end of the line without its value.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScreenshotOptions,
    testing::Values(OptionCase{"FileAndFrame", {"--screenshot", "a.png", "--screenshot-frame", "5"}, true},
                    OptionCase{"FileAlone", {"--screenshot", "a.png"}, true},
                    OptionCase{"EmptyFile", {"--screenshot", ""}, false},
                    OptionCase{"FrameZero", {"--screenshot", "a.png", "--screenshot-frame", "0"}, false},
                    OptionCase{"FrameNotANumber", {"--screenshot", "a.png", "--screenshot-frame", "5x"}, false},
                    OptionCase{"FrameMissing", {"--screenshot", "a.png", "--screenshot-frame"}, false}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Ruvadi::App
