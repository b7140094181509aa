#include "engine/Camera.h"
#include "engine/render/Screenshot.h"
#include "engine/render/tests/RenderTestScene.h"
#include "engine/ui/IMeshModifier.h"
#include "engine/ui/Image.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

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

struct RefusedPath
{
    const char* Name;
    const char* Path; // under the test's folder; "" for none at all
    const char* Reason;
};

class ScreenshotPaths : public RendererTest, public testing::WithParamInterface<RefusedPath>
{
};

TEST_P(ScreenshotPaths, AreRefusedBeforeTheRun)
{
    const std::string path = *GetParam().Path == '\0' ? std::string() : (Folder / GetParam().Path).string();
    std::filesystem::create_directories(Folder / "folder.png");
    const auto refusal = Screenshot::CheckPath(path);
    ASSERT_TRUE(refusal.has_value());
    EXPECT_NE(refusal->find(GetParam().Reason), std::string::npos) << *refusal;
}

INSTANTIATE_TEST_SUITE_P(Cases, ScreenshotPaths,
                         testing::Values(RefusedPath{"NoFile", "", "no file name"},
                                         RefusedPath{"MissingFolder", "missing/shot.png", "does not exist"},
                                         RefusedPath{"AFolder", "folder.png", "is a folder"}),
                         [](const auto& info) { return std::string(info.param.Name); });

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
