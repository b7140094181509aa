/*
 * Checks the comic filter's three passes, both through a material as a frame uses them and
 * directly on surfaces with plain properties. The first test runs the whole chain: blur and edges
 * are made from the source, and the compose pass joins them with the bands and the LUT. The other
 * tests switch off or leave out what they do not measure, so that their expected bytes can be
 * worked out by hand. Surfaces are used for direct runs and comparisons, and render textures for
 * blits.
 */
#include "engine/render/ComicShader.h"

#include "engine/Material.h"
#include "engine/RenderTexture.h"
#include "engine/Shader.h"
#include "engine/Texture2D.h"
#include "engine/render/tests/GoldenImage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <vector>

namespace Ruvadi::Engine
{
namespace
{

// The fixture: 64 x 40, a sky gradient over dark ground, a red disc and a white box with a blue frame.
RenderSurface Scene()
{
    RenderSurface scene(64, 40, {0, 0, 0, 255});
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 64; ++x)
        {
            // The largest values, at row 23, are 90 + 92 = 182 and 140 + 69 = 209, so the gradient
            // stays within a byte.
            Color32 c = y < 24 ? Color32{static_cast<std::uint8_t>(90 + 4 * y), static_cast<std::uint8_t>(140 + 3 * y),
                                         230, 255}
                               : Color32{60, 70, 50, 255};
            const int dx = x - 18;
            const int dy = y - 20;
            // The disc has a radius of 9 around (18, 20) and crosses the horizon at row 24, so its
            // outline is seen against both sky and ground. Shapes tested later replace earlier
            // ones.
            if (dx * dx + dy * dy < 81)
                c = {220, 40, 30, 255};
            if (x >= 38 && x < 56 && y >= 10 && y < 30)
                c = (x < 40 || x >= 54 || y < 12 || y >= 28) ? Color32{30, 50, 200, 255} : Color32{250, 250, 240, 255};
            scene.Row(y)[x] = c;
        }
    return scene;
}

// A LUT of four slices of 4 x 4 that warms every colour: red up, blue down.
std::shared_ptr<Texture2D> WarmLut()
{
    // Four steps for each of red, green and blue make 64 texels, laid out as an image of 16 by 4.
    constexpr int kSize = 4;
    std::vector<Color32> texels(kSize * kSize * kSize);
    for (int row = 0; row < kSize; ++row)
        for (int slice = 0; slice < kSize; ++slice)
            for (int x = 0; x < kSize; ++x)
            {
                const float r = static_cast<float>(x) / 3.0f;
                // Green runs from 1 in the first row down to 0 in the last.
                const float g = static_cast<float>(kSize - 1 - row) / 3.0f;
                const float b = static_cast<float>(slice) / 3.0f;
                // A row holds all four slices side by side, so it is 16 texels long. Row 3, slice
                // 3, x 0 is texel 3 * 16 + 3 * 4 + 0 = 60, which is what pure blue turns into. The
                // minimum keeps red from rounding past 1 and wrapping in the byte.
                texels[static_cast<std::size_t>(row) * kSize * kSize + slice * kSize + x] = {
                    static_cast<std::uint8_t>(std::lround(std::min(1.0f, r * 0.8f + 0.2f) * 255.0f)),
                    static_cast<std::uint8_t>(std::lround(g * 255.0f)),
                    static_cast<std::uint8_t>(std::lround(b * 0.7f * 255.0f)), 255};
            }
    auto lut = std::make_shared<Texture2D>(kSize * kSize, kSize);
    // A function that returns a value cannot use the fatal assertions, so this one reports a
    // failure and goes on.
    EXPECT_TRUE(lut->SetPixels32(kSize * kSize, kSize, std::move(texels)));
    return lut;
}

// Params1 describes the LUT's layout: for 16 by 4 it holds 1/16, 1/4 and sqrt(16) - 1 = 3, the
// index of the last slice. Without a LUT it keeps its initial value. The resolution is that of
// Scene, so a test with an image of another size sets its own.
ComicShaderProperties Defaults(const Texture2D* lut)
{
    ComicShaderProperties p;
    p.Lut = lut;
    if (lut != nullptr)
        p.Params1 = {1.0f / static_cast<float>(lut->Width()), 1.0f / static_cast<float>(lut->Height()),
                     std::sqrt(static_cast<float>(lut->Width())) - 1.0f, 0.0f};
    p.Params2 = {1.0f, 0.0f, 0.0f, 0.0f};
    p.EdgeDist = 1.0f;
    p.EdgeSize = 0.3f;
    p.EdgeColor = {0.0f, 0.0f, 0.0f, 1.0f};
    p.ScreenResolution = {64.0f, 40.0f, 0.0f, 0.0f};
    p.Shades = 5.0f;
    p.BrightnessBias = 0.2f;
    p.Band = 1.0f;
    p.Negatives = 1.0f;
    return p;
}

// Create comes before the pixels are filled in, because a texture that was not created is refused
// as a source.
std::unique_ptr<RenderTexture> Texture(const RenderSurface& surface)
{
    auto texture = std::make_unique<RenderTexture>(surface.Width(), surface.Height(), 0);
    EXPECT_TRUE(texture->Create());
    texture->Pixels() = surface.Pixels();
    return texture;
}

// Copies the pixels with their alpha unchanged, so the stored pictures cover alpha too.
RenderSurface SurfaceOf(const RenderTexture& texture)
{
    RenderSurface surface(texture.Width(), texture.Height());
    surface.Pixels() = texture.Pixels();
    return surface;
}

TEST(ComicShader, TheFilterOverTheFixtureMatchesItsPicture)
{
    // The filter's frame: edges and blur at half size, composed at full size through the material.
    const auto lut = WarmLut();
    const RenderSurface scene = Scene();
    // Shared, because the material is given this texture for the compose pass; the blurred one is
    // passed straight to Blit and can be a plain local.
    auto edges = std::make_shared<RenderTexture>(32, 20, 0);
    RenderTexture blurred(32, 20, 0);
    Material material("comic");
    const ComicShaderProperties p = Defaults(lut.get());
    material.SetTexture(ComicShader::kLut, lut);
    material.SetVector(Shader::PropertyToID(ComicShader::kParams1), p.Params1);
    material.SetVector(Shader::PropertyToID(ComicShader::kParams2), p.Params2);
    material.SetFloat(ComicShader::kEdgeDist, p.EdgeDist);
    material.SetFloat(ComicShader::kEdgeSize, p.EdgeSize);
    material.SetColor(ComicShader::kEdgeColor, p.EdgeColor);
    material.SetVector(Shader::PropertyToID(ComicShader::kScreenResolution), p.ScreenResolution);
    material.SetFloat(ComicShader::kShades, p.Shades);
    material.SetFloat(ComicShader::kBrightnessBias, p.BrightnessBias);
    material.SetFloat(ComicShader::kBand, p.Band);
    material.SetFloat(ComicShader::kNegatives, p.Negatives);
    const auto source = Texture(scene);
    ASSERT_TRUE(ComicShader::Blit(*source, blurred, material, ComicShader::kBlurPass));
    ASSERT_TRUE(ComicShader::Blit(*source, *edges, material, ComicShader::kEdgePass));
    // The compose pass finds the edges through the material, so this must come before it; the edge
    // pass above has already filled them. The blurred picture is its source and is enlarged from
    // 32 by 20 to 64 by 40.
    material.SetRenderTexture(Shader::PropertyToID(ComicShader::kSmooth), edges);
    RenderTexture destination(64, 40, 0);
    ASSERT_TRUE(ComicShader::Blit(blurred, destination, material, ComicShader::kComposePass));
    EXPECT_TRUE(GoldenImage::Matches(SurfaceOf(destination), "comic_filter"));
    EXPECT_TRUE(GoldenImage::Matches(SurfaceOf(*edges), "comic_filter_edges"));
}

// One grey and the settings of the bands, with the grey byte expected after the compose pass.
struct BandCase
{
    const char* Name;
    std::uint8_t Grey;
    float Shades;
    float Bias;
    float Band;
    std::uint8_t Expected;
};

class ComicBands : public testing::TestWithParam<BandCase>
{
};

TEST_P(ComicBands, EachBandShowsItsMiddleRaisedByTheBias)
{
    const BandCase& c = GetParam();
    // One flat colour, so the result does not depend on where the pass samples.
    RenderSurface grey(4, 4, {c.Grey, c.Grey, c.Grey, 255});
    RenderSurface out(4, 4);
    ComicShaderProperties p;
    p.Shades = c.Shades;
    p.BrightnessBias = c.Bias;
    p.Band = c.Band;
    ASSERT_TRUE(ComicShader::Run(ComicShader::kComposePass, grey, out, p));
    // One step of tolerance allows for rounding when the band's middle becomes a byte.
    EXPECT_NEAR(out.Pixel(1, 1).r, c.Expected, 1);
    EXPECT_EQ(out.Pixel(1, 1).r, out.Pixel(1, 1).b) << "a grey stays grey";
}

// Shades count only as a whole number, so 4.9 gives the same four bands and the same 96 as 4.
// Black is in band 0, shown at 0.5 / 4 = 0.125, or 32 of 255. With the band switch at 0, or with
// shades of zero or not a number, the grey stays at 77.
INSTANTIATE_TEST_SUITE_P(
    Cases, ComicBands,
    testing::Values(
        // 0.3 of 4 bands is band 1, shown at (1 + 0.5) / 4 = 0.375; a bias of 0.5 raises it to 0.5.
        BandCase{"SecondOfFour", 77, 4.0f, 0.0f, 1.0f, 96}, BandCase{"RaisedHalfABand", 77, 4.0f, 0.5f, 1.0f, 128},
        BandCase{"WholeShadesOnly", 77, 4.9f, 0.0f, 1.0f, 96}, BandCase{"BandOff", 77, 4.0f, 0.5f, 0.0f, 77},
        BandCase{"NoShadesNoBands", 77, 0.0f, 0.5f, 1.0f, 77},
        BandCase{"BlackGetsTheFirstBand", 0, 4.0f, 0.0f, 1.0f, 32},
        BandCase{"ShadesNotANumber", 77, std::numeric_limits<float>::quiet_NaN(), 0.0f, 1.0f, 77}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(ComicShader, TheLutReplacesColoursByItsContributionAndABadLutIsIgnored)
{
    const auto lut = WarmLut();
    RenderSurface blue(2, 2, {0, 0, 255, 255});
    RenderSurface out(2, 2);
    ComicShaderProperties p = Defaults(lut.get());
    // Bands would change the brightness after the LUT and hide its exact colour.
    p.Band = 0.0f;
    p.Params2.x = 1.0f;
    ASSERT_TRUE(ComicShader::Run(ComicShader::kComposePass, blue, out, p));
    // Blue (0, 0, 1) is the last slice's texel at red 0, green 0: (0.2, 0, 0.7).
    EXPECT_EQ(out.Pixel(0, 0), (Color32{51, 0, 179, 255}));
    p.Params2.x = 0.5f;
    ASSERT_TRUE(ComicShader::Run(ComicShader::kComposePass, blue, out, p));
    // Half the contribution lies midway between the source and the LUT's colour: red (0 + 51) / 2
    // = 25.5 and blue (255 + 179) / 2 = 217.
    EXPECT_NEAR(out.Pixel(0, 0).r, 26, 1);
    EXPECT_NEAR(out.Pixel(0, 0).b, 217, 1);
    // A LUT too small for the slices its parameters claim changes nothing.
    p.Params1.z = 7.0f;
    // A last slice index of 7 claims eight slices, while the LUT of 16 by 4 holds four. The
    // contribution is still 0.5 here, so an unchanged blue shows that the LUT was left out.
    ASSERT_TRUE(ComicShader::Run(ComicShader::kComposePass, blue, out, p));
    EXPECT_EQ(out.Pixel(0, 0), (Color32{0, 0, 255, 255}));
}

TEST(ComicShader, EdgesAreInkedOnBothSidesOrWithoutNegativesOnTheDarkSideOnly)
{
    // A black left half against a white right half.
    RenderSurface step(16, 4, {255, 255, 255, 255});
    // Columns 0 to 7 are black and 8 to 15 white, so the only edge lies between 7 and 8.
    for (int y = 0; y < 4; ++y)
        std::fill(step.Row(y), step.Row(y) + 8, Color32{0, 0, 0, 255});
    RenderSurface edges(16, 4);
    ComicShaderProperties p = Defaults(nullptr);
    // Replaces the 64 by 40 from Defaults with the size of this image, in which the distance
    // between the taps is measured.
    p.ScreenResolution = {16.0f, 4.0f, 0.0f, 0.0f};
    ASSERT_TRUE(ComicShader::Run(ComicShader::kEdgePass, step, edges, p));
    EXPECT_EQ(edges.Pixel(7, 1).r, 255);
    EXPECT_EQ(edges.Pixel(8, 1).r, 255);
    // Columns 2 and 13 are each five away from the step, in flat colour, and get no ink.
    EXPECT_EQ(edges.Pixel(2, 1).r, 0);
    EXPECT_EQ(edges.Pixel(13, 1).r, 0);
    // Now only column 7, on the black side, keeps its ink.
    p.Negatives = 0.0f;
    ASSERT_TRUE(ComicShader::Run(ComicShader::kEdgePass, step, edges, p));
    EXPECT_EQ(edges.Pixel(7, 1).r, 255);
    EXPECT_EQ(edges.Pixel(8, 1).r, 0);
    // No distance between the taps finds no edge.
    p.EdgeDist = 0.0f;
    ASSERT_TRUE(ComicShader::Run(ComicShader::kEdgePass, step, edges, p));
    EXPECT_EQ(edges.Pixel(7, 1).r, 0);
}

TEST(ComicShader, RefusesPassesItLacksAndImagesOfNoPixels)
{
    RenderSurface image(4, 4);
    // A default surface has no pixels, so the blur has nothing to read, though the pass itself
    // exists.
    RenderSurface none;
    const ComicShaderProperties p;
    EXPECT_FALSE(ComicShader::Run(3, image, image, p));
    EXPECT_FALSE(ComicShader::Run(-1, image, image, p));
    EXPECT_FALSE(ComicShader::Run(ComicShader::kBlurPass, none, image, p));
    // Neither texture has had Create called, but the refusal is due to the source: the compose
    // blit above succeeds into a destination that was not created either.
    RenderTexture uncreated(4, 4, 0);
    RenderTexture target(4, 4, 0);
    const Material material("comic");
    EXPECT_FALSE(ComicShader::Blit(uncreated, target, material, ComicShader::kBlurPass));
    EXPECT_FALSE(ComicShader::Copy(uncreated, target));
}

} // namespace
} // namespace Ruvadi::Engine
