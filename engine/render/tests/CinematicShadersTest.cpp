// The two cinematic blit programs (the panel and the blend) and the camera's projection, which the cutscene cameras
// steer.

#include "engine/CinematicShaders.h"

#include "engine/Blit.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Material.h"
#include "engine/RenderTexture.h"
#include "engine/Runtime.h"
#include "engine/Shader.h"
#include "engine/render/tests/GoldenImage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace Ruvadi::Engine
{
namespace
{

using S = CinematicShaders;

// Each test gets a fresh engine on a clock that moves only by hand, so neither elapsed time nor
// objects of another test can affect a result.
class CinematicShadersTest : public testing::Test
{
protected:
    Runtime Engine{std::make_shared<ManualClock>(), AppInfo{}, DeviceInfo{}};

    // Returns a new material on every call, so values set for one case do not carry over into the
    // next.
    Material Panel() { return Material(Shader::Find(Engine, S::kRect)); }

    // A picture whose colour runs from red at the left to green at the right and gains blue upwards.
    static std::shared_ptr<RenderTexture> Scene(int width, int height)
    {
        // Dividing by width - 1 and height - 1 lets the last column and row reach the end of the
        // range, so both sizes must be at least 2. At width 48, x = 24 gives green 24 * 255 / 47 =
        // 130 and red 125. Row 0 is the top and has the full blue.
        auto picture = std::make_shared<RenderTexture>(width, height, 0);
        picture->Create();
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                picture->SetPixel(x, y,
                                  {static_cast<std::uint8_t>(255 - x * 255 / (width - 1)),
                                   static_cast<std::uint8_t>(x * 255 / (width - 1)),
                                   static_cast<std::uint8_t>(255 - y * 255 / (height - 1)), 255});
        return picture;
    }

    // Works on a copy, so the texture keeps the alpha that the tests read with GetPixel.
    static RenderSurface SurfaceOf(const RenderTexture& texture)
    {
        RenderSurface surface(texture.Width(), texture.Height());
        surface.Pixels() = texture.Pixels();
        // The picture goes onto the screen opaque.
        for (Color32& pixel : surface.Pixels())
            pixel.a = 255;
        return surface;
    }
};

TEST_F(CinematicShadersTest, APanelShowsThePictureInsideABorderAndTheBackgroundOutside)
{
    Material look = Panel();
    // The shape is chosen by setting its own switch to 1; the values that follow then describe its
    // edges.
    look.SetFloat(S::kSkewRectR, 1.0f);
    look.SetFloat(S::kStartX, 0.9f);
    look.SetFloat(S::kStartYTop, 0.1f);
    look.SetFloat(S::kStartYBottom, 0.15f);
    look.SetFloat(S::kStartYTopAngle, 0.7f);
    look.SetFloat(S::kStartYBottomAngle, 0.7f);
    look.SetFloat(S::kUVX, 0.05f);
    look.SetFloat(S::kBorderSize, 3.0f);
    look.SetColor(S::kBorderColor, Color{1.0f, 1.0f, 1.0f, 1.0f});
    // Fractions of 255, so that the colour comes back as exactly 20, 24, 60 in the check below.
    look.SetColor(S::kClearColor, Color{20.0f / 255.0f, 24.0f / 255.0f, 60.0f / 255.0f, 1.0f});
    const auto picture = Scene(64, 48);
    RenderTexture out(64, 48, 0);
    ASSERT_TRUE(Graphics::Blit(Engine, picture.get(), out, look));
    // Alpha is 0 here although the clear colour has 1: outside the panel the picture stays
    // transparent, so that a composite can show another one there.
    EXPECT_EQ(out.GetPixel(1, 24), (Color32{20, 24, 60, 0})) << "left of the panel";
    EXPECT_TRUE(GoldenImage::Matches(SurfaceOf(out), "cinematic_panel"));
}

TEST_F(CinematicShadersTest, ACompositeBlendsTwoPicturesThroughAMask)
{
    Material blend(Shader::Find(Engine, S::kBlendMask));
    const auto a = Scene(48, 32);
    auto b = std::make_shared<RenderTexture>(48, 32, 0);
    b->Clear({40, 40, 200, 255});
    auto mask = std::make_shared<RenderTexture>(48, 32, 0);
    mask->Create();
    // A soft disc of the second picture in the middle of the first.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 48; ++x)
        {
            // (23.5, 15.5) is the middle of the pixel indices 0 to 47 and 0 to 31.
            const float d = std::hypot(static_cast<float>(x) - 23.5f, static_cast<float>(y) - 15.5f);
            // Full up to 10 pixels from the middle and nothing from 14 on, with a linear ramp
            // between: at 12 it is 2 / 4 * 255, rounded to 128. Pixel (24, 16) is under one pixel
            // away and shows only B; the corner is about 28 away and shows only A.
            const auto m = static_cast<std::uint8_t>(std::lround(std::clamp(14.0f - d, 0.0f, 4.0f) / 4.0f * 255.0f));
            mask->SetPixel(x, y, {m, m, m, 255});
        }
    blend.SetRenderTexture(Shader::PropertyToID(S::kRenderTextureA), a);
    blend.SetRenderTexture(Shader::PropertyToID(S::kRenderTextureB), b);
    blend.SetRenderTexture(Shader::PropertyToID(S::kMaskTex), mask);
    blend.SetFloat(S::kIsBlend, 1.0f);
    RenderTexture out(48, 32, 0);
    // No source picture is passed: A, B and the mask all come from the material.
    ASSERT_TRUE(Graphics::Blit(Engine, static_cast<const RenderTexture*>(nullptr), out, blend));
    EXPECT_EQ(out.GetPixel(24, 16), (Color32{40, 40, 200, 255}));
    EXPECT_EQ(out.GetPixel(0, 0), a->GetPixel(0, 0));
    EXPECT_TRUE(GoldenImage::Matches(SurfaceOf(out), "cinematic_composite"));

    // Without blending, the second picture lies over the first by its alpha: a masked panel's outside shows A.
    b->SetPixel(0, 0, {0, 0, 0, 0});
    // Only the corner of B was made transparent, so A shows there, while B is still opaque at (24,
    // 16) and covers A.
    blend.SetFloat(S::kIsBlend, 0.0f);
    ASSERT_TRUE(Graphics::Blit(Engine, static_cast<const RenderTexture*>(nullptr), out, blend));
    EXPECT_EQ(out.GetPixel(0, 0), a->GetPixel(0, 0));
    EXPECT_EQ(out.GetPixel(24, 16), (Color32{40, 40, 200, 255}));
}

// Bounds is worked out from the material's values alone, without drawing anything, in shares of
// the picture from 0 to 1.
TEST_F(CinematicShadersTest, ThePanelsBoxFollowsItsShapeAndOffsets)
{
    struct Case
    {
        const char* Name;
        std::string_view Switch;
        float Curtain, Top, Bottom, TopAngle, BottomAngle, UVX;
        Rect Box;
    };
    // In the curtain case, 0.5 is the width, the bottom offset 0.2 is the box's y, and 1 - 0.1 -
    // 0.2 = 0.7 is its height; the angles of 0.9 do not change a simple rectangle. A shift of -0.5
    // leaves the half from 0 to 0.5, and one of -1 leaves an empty box.
    const Case cases[] = {
        {"neutral", S::kSimpleRect, 1.0f, 0.0f, 0.0f, 0.5f, 0.5f, 0.0f, {0.0f, 0.0f, 1.0f, 1.0f}},
        {"curtain", S::kSimpleRect, 0.5f, 0.1f, 0.2f, 0.9f, 0.9f, 0.0f, {0.0f, 0.2f, 0.5f, 0.7f}},
        {"slid off to the left", S::kSimpleRect, 1.0f, 0.0f, 0.0f, 0.5f, 0.5f, -1.0f, {}},
        {"half in", S::kSimpleRect, 1.0f, 0.0f, 0.0f, 0.5f, 0.5f, -0.5f, {0.0f, 0.0f, 0.5f, 1.0f}},
        {"skew", S::kSkewRectR, 1.0f, 0.0f, 0.3f, 0.7f, 0.7f, 0.0f, {0.0f, 0.1f, 1.0f, 0.9f}},
        {"trapezoid", S::kPerspectiveRectL, 1.0f, 0.0f, 0.0f, 0.7f, 0.7f, 0.0f, {0.0f, 0.0f, 1.0f, 1.0f}},
    };
    for (const Case& c : cases)
    {
        Material look = Panel();
        look.SetFloat(c.Switch, 1.0f);
        look.SetFloat(S::kStartX, c.Curtain);
        look.SetFloat(S::kStartYTop, c.Top);
        look.SetFloat(S::kStartYBottom, c.Bottom);
        look.SetFloat(S::kStartYTopAngle, c.TopAngle);
        look.SetFloat(S::kStartYBottomAngle, c.BottomAngle);
        look.SetFloat(S::kUVX, c.UVX);
        const Rect box = CinematicPanel::Of(look).Bounds();
        EXPECT_NEAR(box.x, c.Box.x, 1e-5f) << c.Name;
        EXPECT_NEAR(box.y, c.Box.y, 1e-5f) << c.Name;
        EXPECT_NEAR(box.width, c.Box.width, 1e-5f) << c.Name;
        EXPECT_NEAR(box.height, c.Box.height, 1e-5f) << c.Name;
    }
}

TEST_F(CinematicShadersTest, ValuesThatAreNotNumbersReadAsNeutral)
{
    Material look = Panel();
    // The start falls back to 1 and the shift to 0, as in the neutral case above, which gives the
    // full box.
    look.SetFloat(S::kStartX, std::nanf(""));
    look.SetFloat(S::kUVX, INFINITY);
    const Rect box = CinematicPanel::Of(look).Bounds();
    EXPECT_EQ(box, (Rect{0.0f, 0.0f, 1.0f, 1.0f}));
}

TEST_F(CinematicShadersTest, TheDefaultProjectionPlacesPointsAsTheCameraDoesAndASetOneMovesThem)
{
    GameObject& object = Engine.CreateObject("Cam");
    auto& camera = object.AddComponent<Camera>();
    camera.FieldOfView = 40.0f;
    const Vector3 point{0.7f, -0.4f, 6.0f};
    const Vector3 plain = camera.WorldToViewportPoint(point);
    // From here the point goes through the set matrix, which must give the place that the camera
    // worked out by itself.
    camera.SetProjectionMatrix(camera.DefaultProjectionMatrix());
    const Vector3 through = camera.WorldToViewportPoint(point);
    EXPECT_NEAR(through.x, plain.x, 1e-5f);
    EXPECT_NEAR(through.y, plain.y, 1e-5f);

    Matrix4x4 shift;
    // The matrix starts as the identity, and on the left of the product this entry adds w to the
    // clip x. After the division by w that is 1 more in a range from -1 to 1, which is 0.5 of the
    // viewport.
    shift.At(0, 3) = 1.0f; // half the viewport to the right
    camera.SetProjectionMatrix(shift * camera.DefaultProjectionMatrix());
    EXPECT_NEAR(camera.WorldToViewportPoint(point).x, plain.x + 0.5f, 1e-5f);

    Camera& copy = Engine.CreateObject("Copy").AddComponent<Camera>();
    // The copy takes over the set projection as well as the plain fields.
    copy.CopyFrom(camera);
    EXPECT_TRUE(copy.HasCustomProjection());
    EXPECT_FLOAT_EQ(copy.FieldOfView, 40.0f);
    // Dropping the set matrix must bring the point back to its first place; the field of view was
    // never changed.
    camera.ResetProjectionMatrix();
    EXPECT_FALSE(camera.HasCustomProjection());
    EXPECT_NEAR(camera.WorldToViewportPoint(point).x, plain.x, 1e-6f);
}

TEST_F(CinematicShadersTest, AViewportPastTheScreenTakesTheAspectOfThePartOnIt)
{
    GameObject& object = Engine.CreateObject("Cam");
    auto& camera = object.AddComponent<Camera>();
    // Read while the viewport is still the full screen, as the measure for the half below.
    const float full = camera.Aspect();
    // This reaches from 0.5 to 1.5, and only 0.5 to 1 is on the screen: half the width at the same
    // height, so half the aspect.
    camera.ViewportRect = Rect{0.5f, 0.0f, 1.0f, 1.0f};
    EXPECT_NEAR(camera.Aspect(), full / 2.0f, 1e-5f);
    EXPECT_EQ(camera.VisibleViewport(), (Rect{0.5f, 0.0f, 0.5f, 1.0f}));
}

} // namespace
} // namespace Ruvadi::Engine
