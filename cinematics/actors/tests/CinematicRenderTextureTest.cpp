/*
 * Checks how a camera's picture is masked, frozen and blended on an 8 by 6 screen, small enough to
 * work out each edge by hand. The fixture builds a camera object and initialises its texture
 * component; a test then hands it mask settings, a freeze or source textures. Results are read
 * either from the mask material's values, without drawing, or from pixels after OnRenderImage is
 * called directly with one-colour pictures. Runtime.Tick is called where the component must react
 * by itself, as when it switches off, follows a new screen size or is destroyed.
 */
#include "cinematics/actors/CinematicRenderTexture.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/LiveCount.h"
#include "engine/ManualClock.h"
#include "engine/Material.h"
#include "engine/RenderTargets.h"
#include "engine/RenderTexture.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Ruvadi::Cinematics::Actors
{
namespace
{

class CinematicRenderTextureTest : public testing::Test
{
protected:
    Engine::Runtime Runtime{std::make_shared<Engine::ManualClock>(), Engine::AppInfo{}, Engine::DeviceInfo{}};

    void SetUp() override { ASSERT_TRUE(Runtime.SetScreen({.Width = 8, .Height = 6, .Dpi = 420.0f})); }

    // The blue background is what a mask leaves outside its panel, so it can be told from the red
    // and green pictures. The object belongs to the runtime, and the returned reference holds only
    // until that object is destroyed.
    CinematicRenderTexture& Make(const char* name = "Cam", bool composite = false)
    {
        Engine::GameObject& object = Runtime.CreateObject(name);
        auto& camera = object.AddComponent<Engine::Camera>();
        camera.BackgroundColor = Engine::Color{0.0f, 0.0f, 1.0f, 1.0f};
        auto& texture = object.AddComponent<CinematicRenderTexture>();
        texture.Init(composite);
        return texture;
    }

    static float Var(const CinematicRenderTexture& texture, std::string_view name)
    {
        return texture.MaskMaterial()->GetFloat(name);
    }

    // A picture of one colour, the size of the screen.
    static std::unique_ptr<Engine::RenderTexture> Picture(Engine::Color32 colour)
    {
        // The size repeats the screen set in SetUp; if one changes, the other must follow or the
        // pixel positions in the tests no longer match.
        auto picture = std::make_unique<Engine::RenderTexture>(8, 6, 0);
        picture->Clear(colour);
        return picture;
    }
};

// With no mask, freeze or composite there is nothing to draw, but the component notices this only
// in the frame update: it is still enabled before the Tick.
TEST_F(CinematicRenderTextureTest, AFreshComponentSwitchesItselfOffOnItsFirstFrame)
{
    CinematicRenderTexture& texture = Make();
    EXPECT_TRUE(texture.Enabled());
    EXPECT_FALSE(texture.ShouldMaterialBeActive());
    Runtime.Tick();
    EXPECT_FALSE(texture.Enabled());
}

TEST_F(CinematicRenderTextureTest, AFreshSettingAppliesOnlyTheBorder)
{
    CinematicRenderTexture& texture = Make();
    // A default setting has its border keyed, at 30, and its curtain not, so _StartX keeps the
    // neutral 1. The border alone makes the material active, which is why the component survives
    // the Tick that switches a fresh one off.
    const MaskSetting fresh;
    texture.SetMaskSettings(&fresh);
    EXPECT_FLOAT_EQ(Var(texture, "_BorderSize"), 30.0f);
    EXPECT_FLOAT_EQ(texture.BorderSize(), 30.0f);
    EXPECT_FLOAT_EQ(Var(texture, "_StartX"), 1.0f);
    EXPECT_FLOAT_EQ(Var(texture, "_SimpleRect"), 1.0f);
    EXPECT_TRUE(texture.ShouldMaterialBeActive());
    Runtime.Tick();
    EXPECT_TRUE(texture.Enabled());
}

TEST_F(CinematicRenderTextureTest, AMaskModeSwitchesOnItsShapeAlone)
{
    struct Case
    {
        int Mode;
        std::vector<float> Switches; // simple, perspective L, perspective R, skew L, skew R
    };
    // Mode 4 turns on only the right skew, 1 only the left perspective and 0 only the simple
    // rectangle, while 7 turns all five off. Each case uses a new component, so no switch carries
    // over from the case before.
    const Case cases[] = {{4, {0, 0, 0, 0, 1}}, {1, {0, 1, 0, 0, 0}}, {0, {1, 0, 0, 0, 0}}, {7, {0, 0, 0, 0, 0}}};
    for (const Case& c : cases)
    {
        CinematicRenderTexture& texture = Make();
        MaskSetting setting;
        setting.KeyMaskMode = true;
        setting.MaskMode = static_cast<RectangleShaderMaskMode>(c.Mode);
        texture.SetMaskSettings(&setting);
        const char* names[] = {"_SimpleRect", "_PerspectiveRectL", "_PerspectiveRectR", "_SkewRectL", "_SkewRectR"};
        for (int i = 0; i < 5; ++i)
            EXPECT_FLOAT_EQ(Var(texture, names[i]), c.Switches[static_cast<std::size_t>(i)])
                << "mode " << c.Mode << " " << names[i];
    }
}

TEST_F(CinematicRenderTextureTest, FreezingShowsTheLastLiveFrameAndUnfreezingSwitchesOffAgain)
{
    CinematicRenderTexture& texture = Make();
    auto red = Picture({255, 0, 0, 255});
    auto green = Picture({0, 255, 0, 255});
    Engine::RenderTexture out(8, 6, 0);
    ASSERT_TRUE(out.Create());
    // A frame must be drawn before the freeze, since a freeze shows the stored one. Red goes in
    // here, so red must still come out when green is offered later.
    texture.OnRenderImage(*red, out); // a live frame, stored unmasked
    EXPECT_EQ(out.GetPixel(4, 3), (Engine::Color32{255, 0, 0, 255}));
    texture.FreezeFrame(true);
    EXPECT_TRUE(texture.Enabled());
    texture.OnRenderImage(*green, out);
    EXPECT_EQ(out.GetPixel(4, 3), (Engine::Color32{255, 0, 0, 255})) << "the frame before the freeze";
    // Unfreezing switches the component off at once, without waiting for a Tick. The next draw
    // still works because the test calls OnRenderImage itself, and the live green passes through.
    texture.FreezeFrame(false);
    EXPECT_FALSE(texture.Enabled()) << "no mask keeps it on";
    texture.OnRenderImage(*green, out);
    EXPECT_EQ(out.GetPixel(4, 3), (Engine::Color32{0, 255, 0, 255}));
}

TEST_F(CinematicRenderTextureTest, RemovingTheSettingWhileFrozenPutsTheMaterialBackToNeutralOnly)
{
    CinematicRenderTexture& texture = Make();
    MaskSetting curtain;
    curtain.KeyCurtain = true;
    curtain.Curtain = 0.5f;
    texture.SetMaskSettings(&curtain);
    // The same null call has two outcomes. Here the curtain stays at 0.5; once frozen, it resets
    // _StartX to 1 and the border to 0 in the material, while the component's own stored values
    // still count as an active mask.
    texture.SetMaskSettings(nullptr);
    EXPECT_FLOAT_EQ(Var(texture, "_StartX"), 0.5f) << "not frozen: nothing changes";
    EXPECT_TRUE(texture.Enabled());
    texture.FreezeFrame(true);
    texture.SetMaskSettings(nullptr);
    EXPECT_FLOAT_EQ(Var(texture, "_StartX"), 1.0f);
    EXPECT_FLOAT_EQ(Var(texture, "_BorderSize"), 0.0f);
    EXPECT_TRUE(texture.ShouldMaterialBeActive()) << "the stored values stay";
}

TEST_F(CinematicRenderTextureTest, ASecondCompositeSetUpIsIgnored)
{
    CinematicRenderTexture& a = Make("A");
    CinematicRenderTexture& b = Make("B");
    CinematicRenderTexture& c = Make("C");
    CinematicRenderTexture& composite = Make("Composite", true);
    composite.SetupBlendMaskShader(&a, &b, nullptr, nullptr);
    // This call passes a third texture as well, yet blending stays off and C is not made a source:
    // the first set-up holds.
    composite.SetupBlendMaskShader(&c, &c, &c, nullptr);
    EXPECT_TRUE(composite.CompositeMode());
    EXPECT_FALSE(composite.IsBlending());
    EXPECT_TRUE(a.RenderTextureOnlyMode());
    EXPECT_TRUE(b.RenderTextureOnlyMode());
    EXPECT_FALSE(c.RenderTextureOnlyMode());
}

TEST_F(CinematicRenderTextureTest, RenderingIntoItsTextureFollowsTheScreenSize)
{
    CinematicRenderTexture& texture = Make();
    texture.SetRenderToTextureMode(true);
    Runtime.Tick();
    const auto* camera = texture.Owner().GetComponent<Engine::Camera>();
    ASSERT_NE(camera->TargetTexture(), nullptr);
    EXPECT_EQ(camera->TargetTexture(), texture.Rt());
    // The new size is picked up on the next Tick, for the frozen texture as well as the live one,
    // and the camera must then target the texture that Rt() returns.
    ASSERT_TRUE(Runtime.SetScreen({.Width = 10, .Height = 4, .Dpi = 420.0f}));
    Runtime.Tick();
    EXPECT_EQ(texture.Rt()->Width(), 10);
    EXPECT_EQ(texture.Rt()->Height(), 4);
    EXPECT_EQ(texture.FrozenRt()->Width(), 10);
    EXPECT_EQ(camera->TargetTexture(), texture.Rt());
    EXPECT_EQ(texture.Rt()->Name(), "CinematicRTCam");
    EXPECT_EQ(texture.FrozenRt()->Name(), "FrozenRTCam");
}

TEST_F(CinematicRenderTextureTest, RepeatedPlaybacksLeaveNoTextureBehind)
{
    // The live count covers more than this component, so it is taken as a baseline instead of
    // expecting zero. A hundred rounds with three Init calls each would make even one texture left
    // per round show.
    const int before = Engine::LiveCounts::Now().RenderTextures;
    for (int i = 0; i < 100; ++i)
    {
        CinematicRenderTexture& texture = Make();
        // Every camera actor of a playback calls Init again on the shared component.
        texture.Init(false);
        texture.Init(false);
        Runtime.Destroy(texture.Owner());
        Runtime.Tick();
    }
    EXPECT_EQ(Engine::LiveCounts::Now().RenderTextures, before);
}

TEST_F(CinematicRenderTextureTest, ThePanelIsHeardOnceForEachPlaceItTakes)
{
    CinematicRenderTexture& texture = Make();
    std::vector<CinematicRenderTexture::Panel> heard;
    texture.SetPanelListener([&heard](const CinematicRenderTexture::Panel& panel) { heard.push_back(panel); });
    MaskSetting setting;
    texture.SetMaskSettings(&setting);
    // Repeating an unchanged setting must not be reported again. Halving the curtain moves the
    // right edge to 0.5 * 8 = 4 and gives the second report. The border is passed on as 30 even
    // though the panel is smaller.
    texture.SetMaskSettings(&setting);
    setting.KeyCurtain = true;
    setting.Curtain = 0.5f;
    texture.SetMaskSettings(&setting);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0], (CinematicRenderTexture::Panel{0, 0, 8, 6, 30.0f}));
    EXPECT_EQ(heard[1], (CinematicRenderTexture::Panel{0, 0, 4, 6, 30.0f}));
}

TEST_F(CinematicRenderTextureTest, TheMaskDrawsTheBorderInsideThePanelAndTheBackgroundOutside)
{
    CinematicRenderTexture& texture = Make();
    MaskSetting setting;
    setting.BorderSize = 1.0f;
    setting.KeyCurtain = true;
    setting.Curtain = 0.75f; // the panel ends at pixel 6 of 8
    texture.SetMaskSettings(&setting);
    auto red = Picture({255, 0, 0, 255});
    Engine::RenderTexture out(8, 6, 0);
    ASSERT_TRUE(out.Create());
    texture.OnRenderImage(*red, out);
    EXPECT_EQ(out.GetPixel(0, 0), (Engine::Color32{255, 255, 255, 255})) << "border";
    EXPECT_EQ(out.GetPixel(5, 3), (Engine::Color32{255, 255, 255, 255})) << "border at the curtain";
    EXPECT_EQ(out.GetPixel(3, 3), (Engine::Color32{255, 0, 0, 255})) << "the picture";
    // The background comes out with alpha 0 although the camera's own background colour has alpha
    // 1.
    EXPECT_EQ(out.GetPixel(7, 3), (Engine::Color32{0, 0, 255, 0})) << "the background, to be made opaque";
}

TEST_F(CinematicRenderTextureTest, ACompositeBlendsItsSourcesAndFreezesOnItsLastMaskedFrame)
{
    CinematicRenderTexture& a = Make("A");
    CinematicRenderTexture& b = Make("B");
    CinematicRenderTexture& composite = Make("Composite", true);
    a.Rt()->Clear({255, 0, 0, 255});
    composite.SetupBlendMaskShader(&a, &b, nullptr, nullptr);
    MaskSetting half;
    // The default border of 30 would fill the four-pixel panel with white, so it is turned off.
    // The curtain at 0.5 then leaves columns 0 to 3 to the composite's own green and the rest to
    // source A.
    half.KeyBorder = false;
    half.KeyCurtain = true;
    half.Curtain = 0.5f;
    composite.SetMaskSettings(&half);
    auto green = Picture({0, 255, 0, 255});
    Engine::RenderTexture out(8, 6, 0);
    ASSERT_TRUE(out.Create());
    composite.OnRenderImage(*green, out);
    EXPECT_EQ(out.GetPixel(1, 3), (Engine::Color32{0, 255, 0, 255})) << "its own panel";
    EXPECT_EQ(out.GetPixel(6, 3), (Engine::Color32{255, 0, 0, 255})) << "source A outside it";
    // A composite keeps the frame after masking, unlike a plain texture, which stores it unmasked.
    // Blue offered now must therefore not show.
    composite.FreezeFrame(true);
    auto blue = Picture({0, 0, 255, 255});
    composite.OnRenderImage(*blue, out);
    EXPECT_EQ(out.GetPixel(1, 3), (Engine::Color32{0, 255, 0, 255})) << "the last masked frame";
    EXPECT_EQ(Runtime.Extension<Engine::RenderTargets>().TemporariesInUse(), 0) << "the temporary went back";
}

TEST_F(CinematicRenderTextureTest, ACompositeWithoutASourceDrawsItsOwnMaskedPicture)
{
    CinematicRenderTexture& a = Make("A");
    CinematicRenderTexture& composite = Make("Composite", true);
    // With the second source null there is no blend. The curtain is not keyed, so the panel fills
    // the screen: the corner lies in the one-pixel border and (4, 3) shows the composite's own
    // green.
    composite.SetupBlendMaskShader(&a, nullptr, nullptr, nullptr);
    MaskSetting border;
    border.BorderSize = 1.0f;
    composite.SetMaskSettings(&border);
    auto green = Picture({0, 255, 0, 255});
    Engine::RenderTexture out(8, 6, 0);
    ASSERT_TRUE(out.Create());
    composite.OnRenderImage(*green, out);
    EXPECT_EQ(out.GetPixel(0, 0), (Engine::Color32{255, 255, 255, 255}));
    EXPECT_EQ(out.GetPixel(4, 3), (Engine::Color32{0, 255, 0, 255}));
}

} // namespace
} // namespace Ruvadi::Cinematics::Actors
