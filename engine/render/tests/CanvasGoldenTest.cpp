/*
 * Draws small canvases of images, text, clips and effects and compares each with a stored picture.
 * Each test lays down Background, places rectangles, adds components to them, and ends with Render
 * and GoldenImage::Matches. Later objects are drawn over earlier ones, so the order of the Place
 * calls is part of the picture. Components get their sprites as raw pointers, so each test holds
 * its sprites in locals until the picture has been compared.
 */
#include "engine/Sprite.h"
#include "engine/render/DefaultFonts.h"
#include "engine/render/FreeTypeFace.h"
#include "engine/render/tests/GoldenImage.h"
#include "engine/render/tests/RenderTestScene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FontRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEffect.h"
#include "engine/ui/UIGradient.h"
#include "engine/ui/UIShadow.h"

#include <memory>

namespace Ruvadi::Engine
{
namespace
{

class CanvasGolden : public RenderTestScene
{
protected:
    // Adds the image to the rectangle's own object and returns it, so that a test can go on to set
    // its sprite, type and fill.
    Image& AddImage(RectTransform& rect, Color color)
    {
        auto& image = rect.Owner().AddComponent<Image>();
        (void)image.SetColor(color);
        return image;
    }
    // The default colour is a dark grey that stands out on the nearly white background.
    Text& AddText(RectTransform& rect, const std::string& content, float size, TextAnchor alignment,
                  Color color = {0.1f, 0.1f, 0.1f, 1.0f})
    {
        auto& text = rect.Owner().AddComponent<Text>();
        text.SetText(content);
        (void)text.SetFontSize(size);
        (void)text.SetColor(color);
        text.SetAlignment(alignment);
        return text;
    }
    // Fills need a sprite; a plain white one shows the fill's shape alone.
    static std::shared_ptr<Sprite> WhiteSprite()
    {
        auto texture = std::make_shared<Texture2D>(4, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                texture->SetPixel(x, y, {255, 255, 255, 255});
        return Sprite::FromTexture("white", texture);
    }
    // Opaque and placed before anything else, so that translucent images and text edges blend with
    // a known colour.
    void Background() { AddImage(Place("Background", nullptr, 0, 0, 160, 120), Rgb(250, 250, 250)); }
};

// Red spans x 10 to 80, green 45 to 115 and blue 80 to 150. Red and green overlap, and green and
// blue overlap, but red and blue only touch at 80, so no point has all three colours.
TEST_F(CanvasGolden, OverlappingTranslucentImagesBlendInDrawOrder)
{
    Background();
    AddImage(Place("Red", nullptr, 10, 30, 70, 70), Rgb(220, 40, 40, 0.6f));
    AddImage(Place("Green", nullptr, 45, 10, 70, 70), Rgb(40, 180, 60, 0.5f));
    AddImage(Place("Blue", nullptr, 80, 40, 70, 70), Rgb(40, 60, 220, 0.4f));
    EXPECT_TRUE(GoldenImage::Matches(Render(), "translucent_images"));
}

TEST_F(CanvasGolden, SpritesSlicedFilledAndRawImagesWithUvRectangles)
{
    Background();
    const auto texture = Fixture("frame.png");
    // Borders of 4 on each side of the 16 pixel frame leave a middle of 8. The sliced type
    // stretches the middle to fill 100 by 50 while the corners keep their shape.
    const auto sprite = std::make_shared<Sprite>("frame", texture, Rect(0, 0, 16, 16), Vector2(0.5f, 0.5f), 100.0f,
                                                 Vector4(4, 4, 4, 4));
    Image& sliced = AddImage(Place("Sliced", nullptr, 5, 65, 100, 50), Color::White());
    sliced.SetSprite(sprite.get());
    sliced.SetType(Image::Type::Sliced);
    // One white sprite serves both fills; it has to outlive Render below.
    const auto white = WhiteSprite();
    Image& radial = AddImage(Place("Radial", nullptr, 110, 65, 45, 45), Rgb(60, 140, 220));
    radial.SetSprite(white.get());
    radial.SetType(Image::Type::Filled);
    radial.SetFillMethod(Image::FillMethod::Radial360);
    (void)radial.SetFillAmount(0.62f);
    Image& quarter = AddImage(Place("Quarter", nullptr, 110, 10, 45, 45), Rgb(220, 120, 40));
    quarter.SetSprite(white.get());
    quarter.SetType(Image::Type::Filled);
    // The amount is a share of the method's own sweep: 0.3 of a quarter turn is 27 degrees, while
    // 0.62 of the full turn above is about 223.
    quarter.SetFillMethod(Image::FillMethod::Radial90);
    (void)quarter.SetFillAmount(0.3f);
    auto& raw = Place("Raw", nullptr, 5, 5, 100, 55).Owner().AddComponent<RawImage>();
    // The raw image takes the texture itself, without the sprite's borders; its UV rectangle then
    // picks half the width and half the height, a quarter of the texture.
    raw.SetTexture(texture.get());
    (void)raw.SetUvRect({0.0f, 0.0f, 0.5f, 0.5f});
    EXPECT_TRUE(GoldenImage::Matches(Render(), "sprites"));
}

TEST_F(CanvasGolden, GroupAlphaRectangularClipsAndGraphicMasks)
{
    Background();
    // A list scrolled by 25 units inside a rectangular clip.
    RectTransform& view = Place("View", nullptr, 5, 10, 70, 100);
    view.Owner().AddComponent<RectMask2D>();
    // The content is taller than the view, 150 against 100, and starts 25 below it. Row 0 then
    // lies at -20 to 0 and row 5 at 105 to 125, both wholly outside the clip, while rows 1 to 4
    // fill 5 to 100.
    RectTransform& content = Place("Content", &view, 0, -25, 70, 150);
    for (int i = 0; i < 6; ++i)
        AddImage(Place("Row" + std::to_string(i), &content, 5, 5 + 25.0f * static_cast<float>(i), 60, 20),
                 i % 2 == 0 ? Rgb(51, 102, 204) : Rgb(204, 102, 51));
    // The same rows under a graphic mask shaped by a radial fill, in a half-transparent group.
    RectTransform& masked = Place("Masked", nullptr, 85, 10, 70, 100);
    const auto white = WhiteSprite();
    Image& shape = AddImage(masked, Color::White());
    shape.SetSprite(white.get());
    shape.SetType(Image::Type::Filled);
    shape.SetFillMethod(Image::FillMethod::Radial360);
    (void)shape.SetFillAmount(0.75f);
    // The radial shape still cuts its children to three quarters of a turn, but is not drawn
    // itself.
    masked.Owner().AddComponent<Mask>().SetShowMaskGraphic(false);
    (void)masked.Owner().AddComponent<CanvasGroup>().SetAlpha(0.5f);
    // Four cells of 24 at steps of 25 leave gaps of one unit, where the background shows through.
    for (int i = 0; i < 4; ++i)
        AddImage(Place("Cell" + std::to_string(i), &masked, 0, 25.0f * static_cast<float>(i), 70, 24),
                 i % 2 == 0 ? Rgb(40, 160, 80) : Rgb(20, 20, 20));
    EXPECT_TRUE(GoldenImage::Matches(Render(), "clips_and_masks"));
}

TEST_F(CanvasGolden, TextInStylesAlignmentsWrappingAndRuns)
{
    Background();
    // A style is a pair of opening and closing tags put around the text it marks: "+5" in
    // upgradePos becomes "<color=#00A000><b>+5</b></color>". The names must match those in the
    // Runs string below.
    Runtime->Extension<FontRegistry>().SetStyle("upgradePos", {"<color=#00A000><b>", "</b></color>"});
    Runtime->Extension<FontRegistry>().SetStyle("upgradeNeg", {"<color=#C00000><i>", "</i></color>"});
    AddText(Place("Regular", nullptr, 4, 100, 152, 18), "Regular AV To", 13, TextAnchor::MiddleLeft);
    AddText(Place("Bold", nullptr, 4, 84, 152, 18), "Bold centred", 13, TextAnchor::MiddleCenter)
        .SetFontStyle(FontStyles::Bold);
    AddText(Place("Italic", nullptr, 4, 68, 152, 18), "Italic right", 13, TextAnchor::MiddleRight)
        .SetFontStyle(FontStyles::Italic);
    AddText(Place("Runs", nullptr, 4, 48, 152, 20),
            "<color=#2050C0>blue</color> <size=18>big</size> <style=upgradePos>+5</style> "
            "<style=upgradeNeg>-2</style>",
            12, TextAnchor::MiddleLeft);
    Text& wrapped = AddText(Place("Wrapped", nullptr, 4, 2, 100, 44),
                            "A longer line that wraps at spaces, after well-known hyphens.", 11, TextAnchor::UpperLeft);
    // The sentence is too long for the 100 units of this box, so it shows the breaks at spaces and
    // hyphens.
    wrapped.SetWrapping(TextWrap::Wrap);
    EXPECT_TRUE(GoldenImage::Matches(Render(), "text"));
}

TEST_F(CanvasGolden, FallbackGlyphsAndCharactersDrawnAsSeveralGlyphs)
{
    Background();
    // Mathematical letters from the serif and the monospaced fallbacks between letters of the sans face.
    AddText(Place("Fallbacks", nullptr, 4, 80, 152, 34), "x\U0001D434\U0001D44Ey \U0001D670\U0001D68A", 26,
            TextAnchor::MiddleLeft);
    // A face that draws "not tilde" (U+2241) and "not asymptotically equal" (U+2244) as the plain sign and a
    // combining slash over it: the slash from its own quad after the string's.
    auto serif = FreeTypeFace::FromFile(DefaultFonts::FallbackPaths().at(0)).Face;
    // Stops here if the face did not load, before a null one is registered; at(0) throws, and so
    // fails the test, if there are no fallback paths.
    ASSERT_NE(serif, nullptr);
    // Under a name of its own, the serif face is the text's chosen font and not one reached
    // through the fallbacks.
    Runtime->Extension<FontRegistry>().Register("Signs", serif);
    AddText(Place("Split", nullptr, 4, 20, 152, 50), "a\u2241b \u2244", 34, TextAnchor::MiddleLeft)
        .SetFontName("Signs");
    EXPECT_TRUE(GoldenImage::Matches(Render(), "fallback_and_split_glyphs"));
}

TEST_F(CanvasGolden, ShadowGradientAndGrayscaleEffects)
{
    Background();
    // The effects in this test sit on the same object as the graphic they change, so the rectangle
    // is kept in a variable to reach its owner again.
    RectTransform& shadowed = Place("Shadowed", nullptr, 5, 70, 150, 40);
    AddText(shadowed, "Shadow", 24, TextAnchor::MiddleCenter, Rgb(250, 200, 40));
    auto& shadow = shadowed.Owner().AddComponent<UIShadow>();
    (void)shadow.SetEffectColor({0, 0, 0, 0.6f});
    (void)shadow.SetEffectDistance({2, -2});
    RectTransform& graded = Place("Graded", nullptr, 5, 10, 70, 50);
    // White is the neutral tint, so the colours seen are those of the gradient.
    AddImage(graded, Color::White());
    auto& gradient = graded.Owner().AddComponent<UIGradient>();
    (void)gradient.SetColor1(Rgb(220, 40, 40));
    (void)gradient.SetColor2(Rgb(40, 200, 60));
    (void)gradient.SetColor3(Rgb(40, 60, 220));
    (void)gradient.SetColor4(Rgb(240, 240, 40));
    RectTransform& grey = Place("Grey", nullptr, 85, 10, 70, 50);
    Image& picture = AddImage(grey, Color::White());
    // The coloured frame gives the grey mode something to change; the local keeps the sprite alive
    // until the comparison.
    const auto sprite = Sprite::FromTexture("frame", Fixture("frame.png"));
    picture.SetSprite(sprite.get());
    grey.Owner().AddComponent<UIEffect>().SetEffectMode(EffectMode::Grayscale);
    EXPECT_TRUE(GoldenImage::Matches(Render(), "effects"));
}

} // namespace
} // namespace Ruvadi::Engine
