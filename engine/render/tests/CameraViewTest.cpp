/*
 * Draws a small world of one sprite and one line through cameras and compares the frames with
 * stored pictures. The fixture attaches the renderer, and each test then picks what it needs from
 * MakeWorld and MakeCamera. A camera draws either to the screen or into a render texture that a
 * raw image shows. The copied and the live route are held to the same stored picture, so a change
 * to one that the other lacks fails a test.
 */
#include "engine/Camera.h"
#include "engine/LineRenderer.h"
#include "engine/RenderTexture.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/render/tests/GoldenImage.h"
#include "engine/render/tests/RenderTestScene.h"
#include "engine/ui/RawImage.h"

#include <memory>

namespace Ruvadi::Engine
{
namespace
{

class CameraView : public RenderTestScene
{
protected:
    void SetUp() override
    {
        RenderTestScene::SetUp();
        Renderer::Attach(*Runtime);
    }

    Camera& MakeCamera(const std::string& name, float depth)
    {
        GameObject& object = Runtime->CreateObject(name);
        // Ten units back on z: the line at z 0 is 10 units away and the sprite at z 2 is 12, which
        // puts the line in front.
        object.GetTransform().LocalPosition = {0.0f, 0.0f, -10.0f};
        auto& camera = object.AddComponent<Camera>();
        camera.Orthographic = true;
        camera.OrthographicSize = 5.0f;
        camera.ClearFlags = CameraClearFlags::SolidColor;
        camera.BackgroundColor = Rgb(30, 30, 40);
        camera.Depth = depth;
        return camera;
    }

    // A sprite at a depth, and a line from lower left to upper right in front of it.
    void MakeWorld()
    {
        m_frame =
            std::make_shared<Sprite>("frame", Fixture("frame.png"), Rect(0, 0, 16, 16), Vector2(0.5f, 0.5f), 3.0f);
        GameObject& back = Runtime->CreateObject("Back");
        back.GetTransform().LocalPosition = {-2.0f, 0.5f, 2.0f};
        back.AddComponent<SpriteRenderer>().SetSprite(m_frame.get());
        GameObject& lineObject = Runtime->CreateObject("Line");
        auto& line = lineObject.AddComponent<LineRenderer>();
        const Vector3 points[3] = {{-6.0f, -4.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {6.0f, -2.0f, 0.0f}};
        // A fatal assertion needs a function that returns void, and it ends only this helper, not
        // the test that called it.
        ASSERT_TRUE(line.SetPositions(points));
        line.StartWidth = 0.6f;
        line.EndWidth = 0.2f;
        line.StartColor = Rgb(240, 60, 40);
        line.EndColor = Rgb(60, 200, 240, 0.7f);
    }

    // Keeps the sprite alive after MakeWorld returns, since SetSprite is given only a raw pointer.
    std::shared_ptr<Sprite> m_frame;
};

TEST_F(CameraView, OrthographicViewOfSpritesAndLinesUnderTheOverlay)
{
    MakeCamera(Camera::kMainCameraName, 0);
    MakeWorld();
    EXPECT_TRUE(GoldenImage::Matches(Render(), "camera_view"));
}

TEST_F(CameraView, CameraWithATargetDrawsIntoItEveryFrameAndARawImageShowsIt)
{
    MakeWorld();
    Camera& camera = MakeCamera("Target Camera", 0);
    auto target = std::make_shared<RenderTexture>(80, 60, 24);
    camera.SetTargetTexture(target);
    // The target has to be drawn before its pixels are read; the raw image is added only
    // afterwards.
    Frame();
    // The line crosses the middle of the target; the clear shows at its top corner.
    EXPECT_EQ(target->GetPixel(1, 1), (Color32{30, 30, 40, 255}));
    EXPECT_NE(target->GetPixel(40, 27), (Color32{30, 30, 40, 255}));
    // The picture reaches the screen through a texture that a raw image shows.
    auto shown = std::make_shared<Texture2D>(80, 60);
    // This copies the picture as it is now, so it must follow Frame; later frames of the camera do
    // not reach the copy.
    ASSERT_TRUE(shown->ReadPixels(*target, Rect(0, 0, 80, 60), 0, 0));
    Place("Shown", nullptr, 40, 30, 80, 60).Owner().AddComponent<RawImage>().SetTexture(shown.get());
    const RenderSurface screen = Render();
    EXPECT_TRUE(GoldenImage::Matches(screen, "render_texture"));
    EXPECT_GE(Runtime->Extension<Renderer>().Renders(), 3); // the target in both frames, and the screen
}

TEST_F(CameraView, ARawImageShowsTheLivePictureOfACamerasTargetAsItsLastFrameLeftIt)
{
    MakeWorld();
    Camera& camera = MakeCamera("Live Camera", 0);
    auto target = std::make_shared<RenderTexture>(80, 60, 24);
    camera.SetTargetTexture(target);
    // The image is tied to the target before anything has been drawn into it, so what it shows
    // must come from the frames that follow.
    Place("Shown", nullptr, 40, 30, 80, 60).Owner().AddComponent<RawImage>().SetRenderTexture(target.get());
    Frame();
    // The same picture as the one copied into a texture first.
    EXPECT_TRUE(GoldenImage::Matches(Render(), "render_texture"));
}

TEST_F(CameraView, ARawImageOfARenderTextureNotYetCreatedShowsItsOwnColour)
{
    // Neither Create nor a camera's frame touches this target, so it has no picture to show.
    auto target = std::make_shared<RenderTexture>(80, 60, 24);
    auto& image = Place("Shown", nullptr, 40, 30, 80, 60).Owner().AddComponent<RawImage>();
    image.SetRenderTexture(target.get());
    ASSERT_TRUE(image.SetColor(Rgb(200, 40, 40)));
    const RenderSurface waiting = Render();
    // Without a texture the image is a plain rectangle of its colour, the reference for the
    // waiting one.
    image.SetRenderTexture(nullptr);
    const RenderSurface plain = Render();
    ASSERT_EQ(waiting.Width(), plain.Width());
    ASSERT_EQ(waiting.Height(), plain.Height());
    int coloured = 0;
    for (int row = 0; row < plain.Height(); ++row)
        for (int x = 0; x < plain.Width(); ++x)
        {
            // The fatal form stops at the first differing pixel and so reports one failure instead
            // of thousands.
            ASSERT_EQ(waiting.Pixel(x, row), plain.Pixel(x, row)) << x << ", " << row;
            coloured += plain.Pixel(x, row) == Color32{200, 40, 40, 255} ? 1 : 0;
        }
    // Exactly 4800 pixels: the whole rectangle is on the screen in the set colour, and nothing
    // else has that colour.
    EXPECT_EQ(coloured, 80 * 60);
}

} // namespace
} // namespace Ruvadi::Engine
