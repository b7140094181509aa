/*
 * Checks how effect components change the mesh of an image on the same object. SetUp makes a 100 x
 * 50 orange picture under a canvas, a test adds effects to it, and Built runs a frame so that the
 * mesh is rebuilt before its vertices are read. Plain pictures have four vertices, and a shadow
 * adds four more in front of them. Setters that get an unusable number return false and keep the
 * old value. The shine test reads the component's progress instead of the mesh.
 */
#include "engine/ui/UIEffect.h"

#include "engine/ui/Image.h"
#include "engine/ui/UIGradient.h"
#include "engine/ui/UIShadow.h"
#include "engine/ui/UIShine.h"
#include "engine/ui/tests/UiTestScene.h"

#include <cmath>
#include <limits>

namespace Ruvadi::Engine
{
namespace
{

class UiEffectTest : public UiTestScene
{
protected:
    void SetUp() override
    {
        UiTestScene::SetUp();
        Root = MakeCanvas().GetRectTransform();
        RectTransform& rect = MakeRect("Badge", Root);
        (void)rect.SetSizeDelta({100, 50});
        Picture = &rect.Owner().AddComponent<Image>();
        (void)Picture->SetColor({1.0f, 0.5f, 0.0f, 1.0f});
    }
    // Changes to the picture or its effects show in the mesh only after a frame. The result refers
    // to the mesh's own list, so a later build can change what an earlier reference shows.
    const std::vector<UIVertex>& Built()
    {
        Frame();
        return Picture->Mesh().Vertices();
    }

    RectTransform* Root = nullptr;
    Image* Picture = nullptr;
};

TEST_F(UiEffectTest, GrayscaleTurnsVertexColoursToTheirLuminanceAndBackWhenSwitchedOff)
{
    auto& effect = Picture->Owner().AddComponent<UIEffect>();
    // The channel 0.5 becomes 127.5 of 255 and rounds up to 128.
    EXPECT_EQ(Built()[0].Color, (Color32{255, 128, 0, 255})) << "no effect until a mode is set";
    effect.SetEffectMode(EffectMode::Grayscale);
    // 0.299 * 255 + 0.587 * 128 = 151.4
    EXPECT_EQ(Built()[2].Color, (Color32{151, 151, 151, 255}));
    ASSERT_TRUE(effect.SetEffectFactor(0.5f));
    // Halfway between the colour and its grey of 151.4: (255 + 151.4) / 2 = 203.2, (128 + 151.4) /
    // 2 = 139.7 and (0 + 151.4) / 2 = 75.7, rounded.
    EXPECT_EQ(Built()[2].Color, (Color32{203, 140, 76, 255}));
    effect.SetEnabled(false);
    EXPECT_EQ(Built()[2].Color, (Color32{255, 128, 0, 255})) << "disabling rebuilds the mesh without it";
    EXPECT_FALSE(effect.SetEffectFactor(std::numeric_limits<float>::quiet_NaN()));
    EXPECT_EQ(effect.EffectFactor(), 0.5f);
    EXPECT_EQ(LinesContaining("ui effect on 'Badge': EffectFactor refused"), 1);
}

TEST_F(UiEffectTest, ShadowPutsAMovedCopyInItsColourBeneathTheGraphic)
{
    auto& shadow = Picture->Owner().AddComponent<UIShadow>();
    ASSERT_TRUE(shadow.SetEffectDistance({3, -2}));
    ASSERT_TRUE(shadow.SetEffectColor({0, 0, 0, 0.5f}));
    const auto& vertices = Built();
    ASSERT_EQ(vertices.size(), 8u);
    const auto& indices = Picture->Mesh().Indices();
    // Vertices 0 to 3 are the copy and 4 to 7 the picture. Triangles are drawn in index order, so
    // the copy has to come first to lie beneath.
    EXPECT_EQ(indices, (std::vector<int>{0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4})) << "the shadow is drawn first";
    for (int k = 0; k < 4; ++k)
    {
        const UIVertex& copy = vertices[static_cast<std::size_t>(k)];
        const UIVertex& own = vertices[static_cast<std::size_t>(k + 4)];
        EXPECT_EQ(copy.Position.x, own.Position.x + 3);
        EXPECT_EQ(copy.Position.y, own.Position.y - 2);
        EXPECT_EQ(copy.Color, (Color32{0, 0, 0, 128}));
        EXPECT_EQ(own.Color, (Color32{255, 128, 0, 255}));
    }
    (void)Picture->SetColor({1, 1, 1, 0.5f});
    // Both alphas are one half, so the copy gets a quarter of 255, which is 63.75 and rounds to
    // 64.
    EXPECT_EQ(Built()[0].Color.a, 64) << "graphic alpha scales the shadow's";
    EXPECT_FALSE(shadow.SetEffectDistance({std::numeric_limits<float>::infinity(), 0}));
    EXPECT_EQ(shadow.EffectDistance().x, 3.0f);
}

TEST_F(UiEffectTest, GradientTintsEachCornerWithItsColour)
{
    auto& gradient = Picture->Owner().AddComponent<UIGradient>();
    (void)Picture->SetColor(Color::White());
    ASSERT_TRUE(gradient.SetColor1({1, 0, 0, 1})); // upper left
    ASSERT_TRUE(gradient.SetColor2({0, 1, 0, 1})); // upper right
    ASSERT_TRUE(gradient.SetColor3({0, 0, 1, 1})); // lower right
    ASSERT_TRUE(gradient.SetColor4({1, 1, 1, 0})); // lower left
    // The mesh starts at the lower left while the colours are numbered from the upper left, so
    // vertex 0 carries Color4 and vertex 1 Color1. The white picture leaves the tints unchanged.
    const auto& v = Built();                       // lower left, upper left, upper right, lower right
    EXPECT_EQ(v[0].Color, (Color32{255, 255, 255, 0}));
    EXPECT_EQ(v[1].Color, (Color32{255, 0, 0, 255}));
    EXPECT_EQ(v[2].Color, (Color32{0, 255, 0, 255}));
    EXPECT_EQ(v[3].Color, (Color32{0, 0, 255, 255}));
    // One bad channel refuses the whole colour, with a single log line.
    EXPECT_FALSE(gradient.SetColor3({0, std::numeric_limits<float>::quiet_NaN(), 0, 1}));
    EXPECT_EQ(LinesContaining("ui gradient on 'Badge': Color3 refused"), 1);
}

TEST_F(UiEffectTest, EffectsApplyInComponentOrder)
{
    Picture->Owner().AddComponent<UIShadow>();
    Picture->Owner().AddComponent<UIEffect>().SetEffectMode(EffectMode::Grayscale);
    const auto& v = Built();
    ASSERT_EQ(v.size(), 8u);
    EXPECT_EQ(v[4].Color, (Color32{151, 151, 151, 255})) << "the grey comes after the shadow and greys both";
    // The grey of black is black and the alpha is left alone, so the copy keeps the shadow's own
    // colour.
    EXPECT_EQ(v[0].Color, (Color32{0, 0, 0, 128}));
}

TEST_F(UiEffectTest, ShineSweepsOncePerPlayOnUnscaledTime)
{
    auto& shine = Picture->Owner().AddComponent<UIShine>();
    ASSERT_TRUE(shine.SetDurationSeconds(0.5f));
    // A time scale of zero stops scaled time, so progress seen below can come only from unscaled
    // time.
    Runtime->SetTimeScale(0.0f);
    Frame(); // the first frame has no frame time
    shine.Play();
    Frame(0.25);
    EXPECT_TRUE(shine.IsPlaying());
    // A quarter second of a half second sweep is 0.25 / 0.5 = 0.5. The next frame would take it to
    // 1.5, so it ends at 1 and stops playing.
    EXPECT_NEAR(shine.Location(), 0.5f, 1e-5f);
    Frame(0.5);
    EXPECT_FALSE(shine.IsPlaying());
    EXPECT_EQ(shine.Location(), 1.0f);
    shine.Play();
    shine.Stop();
    // Stop resets the location at once, whereas a sweep that runs out stays at 1. Both calls to
    // Play are counted.
    EXPECT_EQ(shine.Location(), 0.0f);
    EXPECT_EQ(shine.PlayCount(), 2);
    EXPECT_FALSE(shine.SetDurationSeconds(0.0f));
    EXPECT_EQ(shine.DurationSeconds(), 0.5f);
}

} // namespace
} // namespace Ruvadi::Engine
