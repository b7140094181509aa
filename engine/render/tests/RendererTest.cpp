#include "engine/Camera.h"
#include "engine/Sprite.h"
#include "engine/render/Screenshot.h"
#include "engine/render/UiDump.h"
#include "engine/render/tests/RenderTestScene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/IMeshModifier.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PicturePlaceholder.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace Ruvadi::Engine
{
namespace
{

// Rewrites a graphic's mesh into bad content: a vertex that is not finite, or an index past the vertices.
class BreakMesh final : public Component, public IMeshModifier
{
public:
    bool NonFinite = false;
    void ModifyMesh(VertexHelper& mesh) override
    {
        if (NonFinite)
        {
            UIVertex v = mesh.GetVert(0);
            v.Position.x = std::numeric_limits<float>::quiet_NaN();
            mesh.SetVert(0, v);
        }
        else
            mesh.AddTriangle(0, 1, 70000); // a 16-bit index list that wrapped
    }
};

class RendererTest : public RenderTestScene
{
protected:
    void SetUp() override
    {
        RenderTestScene::SetUp();
        Folder = std::filesystem::temp_directory_path() /
                 ("ruvadi-render-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(Folder);
    }
    void TearDown() override
    {
        std::filesystem::remove_all(Folder);
        RenderTestScene::TearDown();
    }
    std::filesystem::path Folder;
};

TEST_F(RendererTest, RasterisesNothingWhenNoPictureIsAskedFor)
{
    (void)Place("Image", nullptr, 0, 0, 50, 50).Owner().AddComponent<Image>();
    for (int frame = 0; frame < 5; ++frame)
        Frame();
    EXPECT_EQ(Runtime->FindExtension<Renderer>(), nullptr);
}

TEST_F(RendererTest, ClearsACameraAreaToItsBackgroundUnderTheOverlay)
{
    GameObject& object = Runtime->CreateObject(Camera::kMainCameraName);
    auto& camera = object.AddComponent<Camera>();
    camera.ClearFlags = CameraClearFlags::SolidColor;
    camera.BackgroundColor = {0.2f, 0.4f, 0.6f, 0.0f};
    camera.ViewportRect = {0.5f, 0.0f, 0.5f, 1.0f};
    (void)Place("Corner", nullptr, 0, 0, 10, 10).Owner().AddComponent<Image>().SetColor({1, 0, 0, 1});
    const RenderSurface screen = Render();
    EXPECT_EQ(screen.Pixel(20, 60), (Color32{0, 0, 0, 255}));       // outside the viewport
    EXPECT_EQ(screen.Pixel(120, 60), (Color32{51, 102, 153, 255})); // the background, opaque on the screen
    EXPECT_EQ(screen.Pixel(5, 115), (Color32{255, 0, 0, 255}));     // the overlay, bottom left in screen points
    EXPECT_EQ(Runtime->Extension<Renderer>().Renders(), 1);
}

TEST_F(RendererTest, AnImageMissingItsPictureShowsThePlaceholderAndNoneOfTheStandInsPixels)
{
    // A magenta stand-in: what the screen would show if the image drew its sprite.
    auto texture = std::make_shared<Texture2D>(4, 4);
    ASSERT_TRUE(texture->SetPixels32(4, 4, std::vector<Color32>(16, Color32{255, 0, 255, 255})));
    texture->Apply();
    const auto standIn = Sprite::FromTexture("stand_in", texture);
    standIn->MarkStandsInForMissing();
    auto& image = Place("Portrait", nullptr, 20, 20, 80, 80).Owner().AddComponent<Image>();
    image.ShowMissing(*standIn, "UI_Portrait_Vexa");
    const RenderSurface screen = Render();
    int magenta = 0;
    for (const Color32 pixel : screen.Pixels())
        magenta += pixel == Color32{255, 0, 255, 255} ? 1 : 0;
    EXPECT_EQ(magenta, 0);
    // The panel inside the frame, the frame at the rect's edge (rows counted from the top of the 120-point screen).
    EXPECT_EQ(screen.Pixel(25, 120 - 95), PicturePlaceholder::kFill);
    EXPECT_EQ(screen.Pixel(21, 120 - 60), PicturePlaceholder::kInk);
    EXPECT_EQ(image.GetSprite(), standIn.get());
}

TEST_F(RendererTest, SkipsBadTrianglesWithOneReportPerGraphic)
{
    for (const bool nonFinite : {true, false})
    {
        RectTransform& rect = Place(nonFinite ? "NaN" : "Wrapped", nullptr, 0, 0, 50, 50);
        rect.Owner().AddComponent<Image>();
        rect.Owner().AddComponent<BreakMesh>().NonFinite = nonFinite;
    }
    (void)Render();
    (void)Render();
    EXPECT_EQ(LinesContaining("'NaN' has vertices that are not finite"), 1);
    EXPECT_EQ(LinesContaining("'Wrapped' has indices past its vertices"), 1);
    RenderDiagnostics& diagnostics = Runtime->Extension<Renderer>().Diagnostics();
    EXPECT_EQ(diagnostics.Skipped(RenderFault::NonFinite), 4); // two triangles touch the vertex, two frames
    EXPECT_EQ(diagnostics.Skipped(RenderFault::BadIndex), 2);
}

// A canvas drawn without a dump goes a band of rows at a time; with one, graphic by graphic. Over a band's edge
// (rows 56 to 72 of the 120), translucent images over each other, texts, a clipped and a masked child and a graphic
// with a vertex that is not finite give the same bytes, the same figures and the same reports both ways.
TEST_F(RendererTest, DrawsTheSameBytesAndFiguresInBandsAsGraphicByGraphic)
{
    ASSERT_LT(CanvasRenderer::kBandRows, 120);
    (void)Place("Back", nullptr, 0, 0, 160, 120).Owner().AddComponent<Image>().SetColor(Rgb(30, 40, 60));
    (void)Place("Wide", nullptr, 10, 40, 140, 40).Owner().AddComponent<Image>().SetColor(Rgb(200, 60, 20, 0.5f));
    (void)Place("Tall", nullptr, 60, 5, 30, 110).Owner().AddComponent<Image>().SetColor(Rgb(20, 200, 90, 0.7f));
    for (int i = 0; i < 3; ++i)
    {
        auto& text = Place("Text" + std::to_string(i), nullptr, 5, 30.0f + 14.0f * static_cast<float>(i), 150, 20)
                         .Owner()
                         .AddComponent<Text>();
        text.SetText("Band edge " + std::to_string(i) + " Wg");
        (void)text.SetFontSize(15);
        (void)text.SetColor(Rgb(250, 240, 200, i == 1 ? 0.6f : 1.0f));
    }
    RectTransform& clip = Place("Clip", nullptr, 100, 45, 40, 30);
    clip.Owner().AddComponent<RectMask2D>();
    (void)Place("Clipped", &clip, -20, -20, 80, 70).Owner().AddComponent<Image>().SetColor(Rgb(90, 90, 250));
    RectTransform& masked = Place("Masked", nullptr, 20, 50, 30, 30);
    (void)masked.Owner().AddComponent<Image>().SetColor(Rgb(250, 250, 250, 0.3f));
    masked.Owner().AddComponent<Mask>();
    (void)Place("UnderTheMask", &masked, -10, -10, 50, 50).Owner().AddComponent<Image>().SetColor(Rgb(250, 0, 200));
    RectTransform& broken = Place("Broken", nullptr, 0, 60, 20, 20);
    broken.Owner().AddComponent<Image>();
    broken.Owner().AddComponent<BreakMesh>().NonFinite = true;

    Renderer& renderer = Runtime->Extension<Renderer>();
    const RenderSurface banded = Render();
    const RasterStats bandedStats = renderer.LastStats();
    const std::int64_t bandedSkipped = renderer.Diagnostics().Skipped(RenderFault::NonFinite);
    UiDump dump;
    renderer.SetRecorder(&dump);
    const RenderSurface whole = Render();
    renderer.SetRecorder(nullptr);
    const RasterStats wholeStats = renderer.LastStats();

    EXPECT_FALSE(dump.Entries.empty());
    EXPECT_TRUE(banded.Pixels() == whole.Pixels());
    EXPECT_EQ(bandedStats.Pixels, wholeStats.Pixels);
    EXPECT_EQ(bandedStats.Triangles, wholeStats.Triangles);
    EXPECT_EQ(bandedStats.NonFinite, wholeStats.NonFinite);
    EXPECT_GT(bandedStats.NonFinite, 0);
    EXPECT_EQ(renderer.Diagnostics().Skipped(RenderFault::NonFinite), 2 * bandedSkipped);
    EXPECT_EQ(LinesContaining("'Broken' has vertices that are not finite"), 1);
}

// A canvas's bands drawn on the renderer's workers give the bytes, the figures and the reports (in graphic order) of
// one thread drawing them all, whatever the threads, on the screen's overlay and on a camera's canvas: on a screen of
// many bands (and pixels enough to be worth the workers), full-width and translucent images, a textured one, texts of
// several sizes (one above the glyph cap, drawn scaled), a clipped and a masked child and bad graphics whose first band
// is not the first, all over the bands' edges.
class CanvasThreads : public RendererTest, public testing::WithParamInterface<bool>
{
};

TEST_P(CanvasThreads, DrawTheSameBytesFiguresAndReportsOnAnyNumberOfThreads)
{
    ScreenInfo tall;
    tall.Width = 200;
    tall.Height = 700;
    ASSERT_TRUE(Runtime->SetScreen(tall));
    if (GetParam())
    {
        GameObject& object = Runtime->CreateObject(Camera::kMainCameraName);
        object.AddComponent<Camera>();
        auto camera = object.GetComponentShared<Camera>();
        camera->FieldOfView = 90.0f;
        camera->ClearFlags = CameraClearFlags::SolidColor;
        camera->BackgroundColor = {0.2f, 0.4f, 0.6f, 1.0f};
        object.GetTransform().LocalPosition = Vector3(0, 0, -10);
        Canvas& canvas = *Root->Owner().GetComponent<Canvas>();
        canvas.SetRenderMode(RenderMode::ScreenSpaceCamera);
        ASSERT_TRUE(canvas.SetPlaneDistance(10));
        canvas.SetWorldCamera(camera);
    }
    ASSERT_GT(tall.Height / CanvasRenderer::kBandRows, 8);
    (void)Place("Back", nullptr, 0, 0, 200, 700).Owner().AddComponent<Image>().SetColor(Rgb(30, 40, 60));
    for (int i = 0; i < 5; ++i)
        (void)Place("Veil" + std::to_string(i), nullptr, 7.0f * static_cast<float>(i),
                    50.0f + 120.0f * static_cast<float>(i), 190, 45)
            .Owner()
            .AddComponent<Image>()
            .SetColor(Rgb(200, 60 + 30 * i, 20, 0.5f));
    (void)Place("Tall", nullptr, 60, 5, 30, 690).Owner().AddComponent<Image>().SetColor(Rgb(20, 200, 90, 0.7f));
    const auto texture = Fixture("frame.png");
    auto& raw = Place("Raw", nullptr, 110, 100, 80, 90).Owner().AddComponent<RawImage>();
    raw.SetTexture(texture.get());
    for (int i = 0; i < 8; ++i)
    {
        auto& text = Place("Text" + std::to_string(i), nullptr, 5, 20.0f + 80.0f * static_cast<float>(i), 190, 60)
                         .Owner()
                         .AddComponent<Text>();
        text.SetText("Band " + std::to_string(i) + " Wg ÅÄ");
        (void)text.SetFontSize(12 + 5 * i);
        (void)text.SetColor(Rgb(250, 240, 200, i % 3 == 1 ? 0.6f : 1.0f));
    }
    auto& huge = Place("Huge", nullptr, 0, 260, 200, 320).Owner().AddComponent<Text>();
    huge.SetText("W");
    (void)huge.SetFontSize(300);
    RectTransform& clip = Place("Clip", nullptr, 100, 230, 60, 70);
    clip.Owner().AddComponent<RectMask2D>();
    (void)Place("Clipped", &clip, -20, -20, 100, 110).Owner().AddComponent<Image>().SetColor(Rgb(90, 90, 250));
    // Only in the clip's lower band: counted by the clip's first band, which its vertices do not reach.
    (void)Place("Low", &clip, 5, 2, 20, 10).Owner().AddComponent<Image>().SetColor(Rgb(250, 200, 0, 0.8f));
    RectTransform& masked = Place("Masked", nullptr, 20, 360, 50, 60);
    (void)masked.Owner().AddComponent<Image>().SetColor(Rgb(250, 250, 250, 0.3f));
    masked.Owner().AddComponent<Mask>();
    (void)Place("UnderTheMask", &masked, -10, -10, 70, 80).Owner().AddComponent<Image>().SetColor(Rgb(250, 0, 200));
    for (const bool nonFinite : {true, false})
    {
        RectTransform& broken = Place(nonFinite ? "NaN" : "Wrapped", nullptr, 150, nonFinite ? 300 : 500, 30, 90);
        broken.Owner().AddComponent<Image>();
        broken.Owner().AddComponent<BreakMesh>().NonFinite = nonFinite;
    }

    Renderer& renderer = Runtime->Extension<Renderer>();
    const auto skipped = [&renderer]
    {
        const RenderDiagnostics& diagnostics = renderer.Diagnostics();
        return std::vector<std::int64_t>{diagnostics.Skipped(RenderFault::NonFinite),
                                         diagnostics.Skipped(RenderFault::BadIndex),
                                         diagnostics.Skipped(RenderFault::GlyphClamped)};
    };
    const auto since = [](const std::vector<std::int64_t>& now, const std::vector<std::int64_t>& before)
    {
        std::vector<std::int64_t> change;
        for (std::size_t k = 0; k < now.size(); ++k)
            change.push_back(now[k] - before[k]);
        return change;
    };
    // The first picture on several threads: the reports are logged once each, in the graphics' order.
    renderer.SetRasterThreads(4);
    const std::vector<std::int64_t> start = skipped();
    const RenderSurface first = Render();
    const RasterStats firstStats = renderer.LastStats();
    const std::vector<std::int64_t> firstFaults = since(skipped(), start);
    std::vector<std::string> reports;
    for (const std::string& line : Console)
        if (line.find("render: ") != std::string::npos)
            reports.push_back(line);
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_NE(reports[0].find("'Huge' is larger than"), std::string::npos) << reports[0];
    EXPECT_NE(reports[1].find("'NaN' has vertices that are not finite; 2 triangles"), std::string::npos) << reports[1];
    EXPECT_NE(reports[2].find("'Wrapped' has indices past its vertices; 1 triangles"), std::string::npos) << reports[2];

    renderer.SetRasterThreads(1);
    const std::vector<std::int64_t> before = skipped();
    const RenderSurface reference = Render();
    const RasterStats expected = renderer.LastStats();
    const std::vector<std::int64_t> faults = since(skipped(), before);
    EXPECT_GT(expected.Triangles, 100);
    EXPECT_GT(expected.Pixels, 200 * 700);
    EXPECT_EQ(faults, (std::vector<std::int64_t>{2, 1, 0}));
    EXPECT_TRUE(first.Pixels() == reference.Pixels());
    EXPECT_EQ(firstStats.Pixels, expected.Pixels);
    EXPECT_EQ(firstStats.Triangles, expected.Triangles);
    EXPECT_EQ(firstFaults, faults);
    // Graphic by graphic (a recorder's way) as well: the same again.
    UiDump dump;
    renderer.SetRecorder(&dump);
    const std::vector<std::int64_t> unbanded = skipped();
    const RenderSurface whole = Render();
    renderer.SetRecorder(nullptr);
    const RasterStats wholeStats = renderer.LastStats();
    EXPECT_FALSE(dump.Entries.empty());
    EXPECT_TRUE(whole.Pixels() == reference.Pixels());
    EXPECT_EQ(wholeStats.Triangles, expected.Triangles);
    EXPECT_EQ(wholeStats.Pixels, expected.Pixels);
    EXPECT_EQ(wholeStats.NonFinite, expected.NonFinite);
    EXPECT_EQ(wholeStats.BadIndex, expected.BadIndex);
    EXPECT_EQ(since(skipped(), unbanded), faults);
    for (const int threads : {2, 3, 4, 7, 16})
    {
        renderer.SetRasterThreads(threads);
        const std::vector<std::int64_t> from = skipped();
        const RenderSurface screen = Render();
        const RasterStats stats = renderer.LastStats();
        EXPECT_TRUE(screen.Pixels() == reference.Pixels()) << threads << " threads";
        EXPECT_EQ(stats.Triangles, expected.Triangles) << threads << " threads";
        EXPECT_EQ(stats.Pixels, expected.Pixels) << threads << " threads";
        EXPECT_EQ(stats.NonFinite, expected.NonFinite) << threads << " threads";
        EXPECT_EQ(stats.BadIndex, expected.BadIndex) << threads << " threads";
        EXPECT_EQ(since(skipped(), from), faults) << threads << " threads";
    }
    EXPECT_EQ(LinesContaining("render: "), 3);
}

INSTANTIATE_TEST_SUITE_P(Canvases, CanvasThreads, testing::Values(false, true),
                         [](const auto& info)
                         { return info.param ? std::string("OnACamera") : std::string("Overlay"); });

// The next screen takes over the pixels of the one given up before it, and none of them shows: where nothing is
// drawn any more (a whole row, part of a row, under a translucent image) the screen is its black fill again.
TEST_F(RendererTest, AScreenShowsNothingOfTheScreenGivenUpBeforeIt)
{
    Image& left = Place("Left", nullptr, 0, 0, 80, 120).Owner().AddComponent<Image>();
    (void)left.SetColor(Rgb(250, 20, 20));
    Image& veil = Place("Veil", nullptr, 100, 30, 40, 40).Owner().AddComponent<Image>();
    (void)veil.SetColor(Rgb(20, 250, 20));
    Color32 first;
    {
        const RenderSurface before = Render();
        first = before.Pixel(10, 10);
    }
    EXPECT_EQ(first, (Color32{250, 20, 20, 255}));
    left.Owner().SetActive(false);
    (void)veil.SetColor(Rgb(20, 250, 20, 0.5f));
    const RenderSurface after = Render();
    EXPECT_EQ(after.Pixel(10, 10), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(after.Pixel(10, 110), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(after.Pixel(120, 70), (Color32{10, 125, 10, 255})); // half green over black, not over the old green
    EXPECT_EQ(after.Pixel(150, 70), (Color32{0, 0, 0, 255}));
}

struct RefusedPath
{
    const char* Name;
    const char* Path; // under the test's folder; "" for none at all
    const char* Reason;
};

class ScreenshotPaths : public RendererTest, public testing::WithParamInterface<RefusedPath>
{
};

// Whatever a screenshot must not replace, in the test's folder: a folder, a FIFO, a text, links to a text and to
// nothing, and a file that starts as a PNG but is cut within its signature.
void MakeTargetsThatAreNoPicture(const std::filesystem::path& folder)
{
    std::filesystem::create_directories(folder / "folder.png");
    ASSERT_EQ(::mkfifo((folder / "fifo.png").c_str(), 0600), 0);
    std::ofstream(folder / "notes.txt") << "kept";
    std::filesystem::create_symlink(folder / "notes.txt", folder / "link.png");
    std::filesystem::create_symlink(folder / "nowhere", folder / "dangling.png");
    std::ofstream(folder / "cut.png", std::ios::binary) << "\x89PNG\r";
}

TEST_P(ScreenshotPaths, AreRefusedBeforeTheRun)
{
    const std::string path = *GetParam().Path == '\0' ? std::string() : (Folder / GetParam().Path).string();
    MakeTargetsThatAreNoPicture(Folder);
    const auto refusal = Screenshot::CheckPath(path);
    ASSERT_TRUE(refusal.has_value());
    EXPECT_NE(refusal->find(GetParam().Reason), std::string::npos) << *refusal;
}

INSTANTIATE_TEST_SUITE_P(Cases, ScreenshotPaths,
                         testing::Values(RefusedPath{"NoFile", "", "no file name"},
                                         RefusedPath{"MissingFolder", "missing/shot.png", "does not exist"},
                                         RefusedPath{"AFolder", "folder.png", "is a folder"},
                                         RefusedPath{"AFifo", "fifo.png", "is a FIFO"},
                                         RefusedPath{"AText", "notes.txt", "is a file that is not a PNG"},
                                         RefusedPath{"ACutSignature", "cut.png", "is a file that is not a PNG"},
                                         RefusedPath{"ALinkToAText", "link.png", "is a symbolic link"},
                                         RefusedPath{"ADanglingLink", "dangling.png", "is a symbolic link"}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The permission bits a program's new file gets under the process's umask.
mode_t NewFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

TEST_F(RendererTest, AScreenshotReplacesAnEarlierPictureWithTheUsersFileMode)
{
    (void)Place("Image", nullptr, 0, 0, 16, 16).Owner().AddComponent<Image>().SetColor({0, 1, 0, 1});
    const std::string path = (Folder / "again.png").string();
    for (int run = 0; run < 2; ++run)
    {
        ASSERT_FALSE(Screenshot::CheckPath(path).has_value()) << "run " << run;
        EXPECT_FALSE(Screenshot::Write(path, Runtime->Extension<Renderer>().RenderScreen()).has_value());
    }
    struct stat info
    {
    };
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, NewFileMode());
    // Only the picture is left: its temporary file was renamed over it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Folder), std::filesystem::directory_iterator()), 1);
}

TEST_F(RendererTest, AScreenshotDoesNotReplaceWhatTookThePlaceOfItsFileDuringTheRun)
{
    (void)Place("Image", nullptr, 0, 0, 16, 16).Owner().AddComponent<Image>().SetColor({0, 1, 0, 1});
    const auto path = Folder / "shot.png";
    ASSERT_FALSE(Screenshot::CheckPath(path.string()).has_value());
    std::vector<ScreenshotResult> results;
    Screenshot shot(*Runtime, path.string(), 2, [&results](const ScreenshotResult& r) { results.push_back(r); });
    Frame();
    std::ofstream(path) << "a file the user wrote meanwhile";
    Frame();
    shot.Finish();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_NE(results[0].Error.find("is a file that is not a PNG"), std::string::npos) << results[0].Error;
    std::ifstream in(path);
    std::string kept;
    std::getline(in, kept);
    EXPECT_EQ(kept, "a file the user wrote meanwhile");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Folder), std::filesystem::directory_iterator()), 1);
}

TEST_F(RendererTest, ScreenshotIsAnRgbaPngOfTheScreenAtItsFrame)
{
    (void)Place("Image", nullptr, 0, 0, 160, 120).Owner().AddComponent<Image>().SetColor({0, 1, 0, 1});
    const std::string path = (Folder / "shot.png").string();
    ASSERT_FALSE(Screenshot::CheckPath(path).has_value());
    std::vector<ScreenshotResult> results;
    Screenshot shot(*Runtime, path, 3, [&results](const ScreenshotResult& r) { results.push_back(r); });
    for (int frame = 0; frame < 5; ++frame)
        Frame();
    shot.Finish();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].Frame, 3);
    EXPECT_EQ(results[0].Width, 160);
    EXPECT_EQ(results[0].Height, 120);
    EXPECT_TRUE(results[0].Error.empty());

    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_GT(bytes.size(), 26u);
    EXPECT_EQ(bytes[24], 8); // bit depth
    EXPECT_EQ(bytes[25], 6); // colour type: RGBA
    Texture2D decoded;
    ASSERT_TRUE(decoded.LoadImage(bytes));
    EXPECT_EQ(decoded.Width(), 160);
    EXPECT_EQ(decoded.GetPixel(80, 60), (Color32{0, 255, 0, 255}));
}

TEST_F(RendererTest, ScreenshotAfterTheLastFrameIsTakenAtTheLastWithAWarning)
{
    const std::string path = (Folder / "late.png").string();
    std::vector<ScreenshotResult> results;
    Screenshot shot(*Runtime, path, 50, [&results](const ScreenshotResult& r) { results.push_back(r); });
    Frame();
    Frame();
    shot.Finish();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].Frame, 2);
    EXPECT_EQ(LinesContaining("is after the run's last"), 1);
    EXPECT_TRUE(std::filesystem::exists(path));
}

} // namespace
} // namespace Ruvadi::Engine
