/*
 * Checks drawing through a material into a render texture, and the pieces around it: sampling,
 * reading back into a texture, and material copies. A blit finds its program by the name of the
 * material's shader in a table held by the runtime, and the program takes its colours and textures
 * from the material. A refused or failed blit returns false and logs its reason. Most tests build
 * small textures with distinct texels, so that a wrong position shows as a wrong colour.
 */
#include "engine/Blit.h"

#include "engine/Material.h"
#include "engine/RenderTexture.h"
#include "engine/Shader.h"
#include "engine/Texture2D.h"
#include "engine/tests/TestRuntime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
namespace
{

std::shared_ptr<Texture2D> Pixels(int width, int height, std::vector<Color32> pixels)
{
    auto texture = std::make_shared<Texture2D>();
    // EXPECT rather than ASSERT, because GoogleTest's fatal checks return without a value and
    // cannot stand in a function that gives one back.
    EXPECT_TRUE(texture->SetPixels32(width, height, std::move(pixels)));
    return texture;
}

class BlitTest : public TestRuntime
{
protected:
    std::shared_ptr<Material> MaterialOf(std::string_view shader)
    {
        return std::make_shared<Material>(Shader::Find(*Runtime, shader));
    }
};

struct ConversionCase
{
    const char* Name;
    // Red and green say how strongly the Red and Green tints below apply to the texel.
    Color32 Mask;
    Color Main;
    Color Red;
    Color Green;
    // Scales the mask's effect: 0 leaves the base colour untinted, 1 applies the mask in full.
    float Toggle;
    Color32 Expected; // for the base texel (200, 100, 50, 255)
};

// Takes the parameter through WithParamInterface because BlitTest is already a GoogleTest fixture;
// TestWithParam would bring in a second testing::Test base.
class Conversion : public BlitTest, public testing::WithParamInterface<ConversionCase>
{
};

TEST_P(Conversion, TintsTheBaseTextureThroughItsMask)
{
    const ConversionCase& c = GetParam();
    auto material = MaterialOf(AvatarShaders::kAvatarToCharacter);
    // The second texel is masked by nothing: only the main colour reaches it.
    material->SetTexture("_BaseTex", Pixels(2, 1, {{200, 100, 50, 255}, {100, 100, 100, 255}}));
    material->SetTexture("_RGBMask", Pixels(2, 1, {c.Mask, {0, 0, 0, 255}}));
    material->SetColor("_Color", c.Main);
    material->SetColor("_RColor", c.Red);
    material->SetColor("_GColor", c.Green);
    material->SetFloat("_RGBToggle", c.Toggle);
    RenderTexture target(2, 1, 0);
    // The cast picks an overload, since a render texture can be the source as well. No source is
    // needed here: the picture comes from the material's _BaseTex.
    ASSERT_TRUE(Graphics::Blit(*Runtime, static_cast<const Texture2D*>(nullptr), target, *material));
    EXPECT_EQ(target.GetPixel(0, 0), c.Expected);
    const auto byte = [](float value)
    {
        // Rounds halves up for these positive values: an alpha of 255 * 0.5 = 127.5 becomes 128.
        return static_cast<std::uint8_t>(std::lround(value));
    };
    EXPECT_EQ(target.GetPixel(1, 0),
              (Color32{byte(100 * c.Main.r), byte(100 * c.Main.g), byte(100 * c.Main.b), byte(255 * c.Main.a)}));
}

// Each expected colour is base * main * tint, where the tint runs from white towards the channel's
// colour by mask * toggle. HalfToggle has a black red tint at 0.5, so 200 becomes 100. With both
// channels full the weights are 0.5 each: 0.5 * (1, 0, 0) + 0.5 * (0, 0, 1) = (0.5, 0, 0.5), which
// turns (200, 100, 50) into (100, 0, 25).
INSTANTIATE_TEST_SUITE_P(
    Cases, Conversion,
    testing::Values(
        ConversionCase{
            "RedChannel", {255, 0, 0, 255}, Color::White(), {0.5f, 1, 0, 1}, Color::White(), 1.0f, {100, 100, 0, 255}},
        ConversionCase{"ToggleOffLeavesTheMaskOut",
                       {255, 0, 0, 255},
                       Color::White(),
                       {0.5f, 1, 0, 1},
                       Color::White(),
                       0.0f,
                       {200, 100, 50, 255}},
        ConversionCase{
            "HalfToggle", {255, 0, 0, 255}, Color::White(), {0, 0, 0, 1}, Color::White(), 0.5f, {100, 50, 25, 255}},
        // Red and green both full sum to 2: each counts half.
        ConversionCase{"ChannelsAboveOneAreScaled",
                       {255, 255, 0, 255},
                       Color::White(),
                       {1, 0, 0, 1},
                       {0, 0, 1, 1},
                       1.0f,
                       {100, 0, 25, 255}},
        ConversionCase{"MainColourMultipliesAll",
                       {0, 0, 0, 255},
                       {0.5f, 0.5f, 0.5f, 0.5f},
                       Color::White(),
                       Color::White(),
                       1.0f,
                       {100, 50, 25, 128}}),
    [](const auto& info) { return std::string(info.param.Name); });

// A missing base texture must count as white and a missing mask as no tint, or the main colour
// would not arrive unchanged.
TEST_F(BlitTest, ConversionWithoutTexturesGivesTheColoursAlone)
{
    auto material = MaterialOf(AvatarShaders::kAvatarToCharacter);
    material->SetColor("_Color", {200.0f / 255.0f, 60.0f / 255.0f, 40.0f / 255.0f, 1.0f});
    RenderTexture target(4, 4, 0);
    ASSERT_TRUE(Graphics::Blit(*Runtime, static_cast<const Texture2D*>(nullptr), target, *material));
    for (const Color32& pixel : target.Pixels())
        EXPECT_EQ(pixel, (Color32{200, 60, 40, 255}));
}

TEST_F(BlitTest, TheCopyProgramCopiesItsBaseTextureOrElseTheSource)
{
    // No two texels are alike, so a flipped or shifted copy fails the comparison.
    const auto picture = Pixels(
        3, 2, {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}, {17, 18, 19, 20}, {21, 22, 23, 24}});
    auto material = MaterialOf(AvatarShaders::kGenerateTexture);
    RenderTexture target(3, 2, 0);
    ASSERT_TRUE(Graphics::Blit(*Runtime, picture.get(), target, *material));
    EXPECT_EQ(target.Pixels(), picture->Pixels());

    const auto other = Pixels(1, 1, {{90, 90, 90, 255}});
    material->SetTexture("_BaseTex", other);
    ASSERT_TRUE(Graphics::Blit(*Runtime, picture.get(), target, *material));
    // The far corner shows that the single texel of _BaseTex is stretched over the whole target
    // and wins over the source still being passed.
    EXPECT_EQ(target.GetPixel(2, 1), (Color32{90, 90, 90, 255}));

    // Setting null takes the texture away again. With no source either, the program must write
    // transparent black over the 90s left by the last blit.
    material->SetTexture("_BaseTex", nullptr);
    ASSERT_TRUE(Graphics::Blit(*Runtime, static_cast<const Texture2D*>(nullptr), target, *material));
    EXPECT_EQ(target.GetPixel(0, 0), (Color32{0, 0, 0, 0}));
}

TEST_F(BlitTest, MaterialsWithoutAProgramAreRefusedAndTheTargetKept)
{
    RenderTexture target(2, 2, 0);
    // A marker colour, so that the last check can tell a target left alone from one that was
    // cleared.
    target.Clear({7, 7, 7, 7});
    const Material nameOnly("Plain");
    EXPECT_FALSE(Graphics::Blit(*Runtime, static_cast<const Texture2D*>(nullptr), target, nameOnly));
    // This shader has a name but no program registered for it, a different refusal from the
    // material without a shader above.
    EXPECT_FALSE(Graphics::Blit(*Runtime, static_cast<const Texture2D*>(nullptr), target,
                                *MaterialOf(AvatarShaders::kCharacter)));
    EXPECT_FALSE(Graphics::Blit(*Runtime, &target, target, *MaterialOf(AvatarShaders::kGenerateTexture)));
    EXPECT_EQ(LinesContaining("it has no shader"), 1);
    EXPECT_EQ(LinesContaining("no program for shader 'RUVADI/Characters/PBR_Character'"), 1);
    EXPECT_EQ(LinesContaining("into itself"), 1);
    EXPECT_EQ(target.GetPixel(1, 1), (Color32{7, 7, 7, 7}));
}

TEST_F(BlitTest, FeaturesRegisterProgramsAndAThrowingProgramFailsTheBlit)
{
    // Programs belong to this runtime and are looked up by shader name, so they are registered
    // before the blits that need them.
    auto& programs = Runtime->Extension<BlitPrograms>();
    programs.Register("Test/Fill",
                      [](const BlitContext& context)
                      {
                          const auto level =
                              static_cast<std::uint8_t>(std::lround(context.Look.GetFloat("_Level") * 255));
                          // The program writes to the target itself; a level of 0.5 gives 127.5,
                          // rounded to 128.
                          context.Target.Clear({level, level, level, 255});
                      });
    programs.Register("Test/Throw", [](const BlitContext&) { throw std::runtime_error("bad pass"); });
    auto fill = MaterialOf("Test/Fill");
    fill->SetFloat("_Level", 0.5f);
    RenderTexture target(2, 2, 0);
    ASSERT_TRUE(Graphics::Blit(*Runtime, static_cast<const Texture2D*>(nullptr), target, *fill));
    EXPECT_EQ(target.GetPixel(0, 0), (Color32{128, 128, 128, 255}));
    // The exception must not leave Blit: it turns into false, with its text in the log.
    EXPECT_FALSE(Graphics::Blit(*Runtime, static_cast<const Texture2D*>(nullptr), target, *MaterialOf("Test/Throw")));
    EXPECT_EQ(LinesContaining("bad pass"), 1);
}

TEST_F(BlitTest, ABlitReadBackIntoATextureLandsAtItsLowerLeftCorner)
{
    // Taken before the inner block, whose end releases the atlas, material and target; the counts
    // must then be the same again.
    const LiveCounts before = LiveCounts::Now();
    {
        Texture2D atlas(4, 4, TextureFormat::RGBA32, false);
        auto material = MaterialOf(AvatarShaders::kAvatarToCharacter);
        material->SetColor("_Color", {1, 0, 0, 1});
        auto target = std::make_shared<RenderTexture>(2, 2, 0);
        ASSERT_TRUE(Graphics::Blit(*Runtime, static_cast<const Texture2D*>(nullptr), *target, *material));
        // At (2, 0) from the bottom left: the right half of the two bottom rows (rows 2 and 3 from the top).
        ASSERT_TRUE(atlas.ReadPixels(*target, {0, 0, 2, 2}, 2, 0));
        atlas.Apply(false);
        atlas.Compress(false);
        // ReadPixels counts its destination rows from the bottom, GetPixel from the top. The 2 x 2
        // block therefore fills columns 2 and 3 of rows 2 and 3: (3, 3) and (2, 2) lie inside, (1,
        // 3) just left of it and (3, 1) just above. The colours are read after Compress and must
        // still be exact.
        EXPECT_EQ(atlas.GetPixel(3, 3), (Color32{255, 0, 0, 255}));
        EXPECT_EQ(atlas.GetPixel(2, 2), (Color32{255, 0, 0, 255}));
        EXPECT_EQ(atlas.GetPixel(1, 3), (Color32{0, 0, 0, 0}));
        EXPECT_EQ(atlas.GetPixel(3, 1), (Color32{0, 0, 0, 0}));
        EXPECT_TRUE(atlas.IsCompressed());
        EXPECT_FALSE(atlas.HighQualityCompression());
        EXPECT_EQ(atlas.ApplyCount(), 1);
        // Only the target counts as a render texture; the atlas does not.
        EXPECT_EQ(LiveCounts::Now().RenderTextures, before.RenderTextures + 1);
    }
    EXPECT_EQ(LiveCounts::Now(), before);
}

struct SampleCase
{
    const char* Name;
    Vector2 Uv;
    float Expected; // red channel
};

class Sampling : public testing::TestWithParam<SampleCase>
{
};

TEST_P(Sampling, ReadsBilinearlyBetweenTexelCentresAndClampsAtTheEdges)
{
    // Two texels in a row, black then white, and a second row (the lower one) the same.
    const std::vector<Color32> pixels{{0, 0, 0, 255}, {255, 0, 0, 255}, {0, 0, 0, 255}, {255, 0, 0, 255}};
    const PixelSource source{pixels.data(), 2, 2};
    // The white fallback has red 1, so the rows that expect 0, the NaN one among them, also show
    // that the fallback was not used.
    EXPECT_NEAR(source.Sample(GetParam().Uv, Color::White()).r, GetParam().Expected, 1e-6f);
}

// With two texels across, the centres lie at 0.25 and 0.75. At 0.5 the position is 0.5 * 2 - 0.5 =
// 0.5, halfway between black and white. Coordinates past an edge read the edge texel, as -3 does
// on the left.
INSTANTIATE_TEST_SUITE_P(Cases, Sampling,
                         testing::Values(SampleCase{"FirstCentre", {0.25f, 0.5f}, 0.0f},
                                         SampleCase{"SecondCentre", {0.75f, 0.5f}, 1.0f},
                                         SampleCase{"Between", {0.5f, 0.5f}, 0.5f},
                                         SampleCase{"ClampedLeft", {-3.0f, 0.5f}, 0.0f},
                                         SampleCase{"ClampedRight", {7.0f, 2.0f}, 1.0f},
                                         SampleCase{"NotANumberReadsZero", {std::nanf(""), 0.5f}, 0.0f}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(PixelSourceTest, AnEmptySourceGivesTheFallbackColour)
{
    const PixelSource empty;
    EXPECT_TRUE(empty.Empty());
    EXPECT_EQ(empty.Sample({0.5f, 0.5f}, Color(0.1f, 0.2f, 0.3f, 0.4f)).b, 0.3f);
    // Only constructed, with nothing drawn or cleared into it yet, so it has a size but no pixels
    // to sample.
    const RenderTexture notCreated(4, 4, 0);
    EXPECT_TRUE(PixelSource::Of(notCreated).Empty());
}

TEST_F(BlitTest, MaterialInstancesAreNamedCopiesThatChangeAlone)
{
    // A baseline rather than zero, so that materials alive elsewhere do not disturb the counts
    // below.
    const int before = LiveCount<Material>::Live();
    auto shared = MaterialOf(AvatarShaders::kCharacter);
    shared->SetName("Vest");
    shared->SetColor("_RColor", {1, 0, 0, 1});
    {
        auto instance = shared->Instantiate();
        EXPECT_EQ(instance->Name(), "Vest (Instance)");
        EXPECT_EQ(instance->ShaderName(), "RUVADI/Characters/PBR_Character");
        EXPECT_TRUE(instance->HasProperty("_RColor"));
        // Only properties that were set exist, and the copy takes over just those.
        EXPECT_FALSE(instance->HasProperty("_GColor"));
        instance->SetColor("_RColor", {0, 1, 0, 1});
        // The shared material keeps its red, whose green part is 0, after the instance turned
        // green.
        EXPECT_EQ(shared->GetColor("_RColor").g, 0.0f);
        EXPECT_EQ(LiveCount<Material>::Live(), before + 2);
    }
    EXPECT_EQ(LiveCount<Material>::Live(), before + 1);
    EXPECT_EQ(Material("None").ShaderName(), "");
}

TEST_F(BlitTest, TheMainTexturePropertyIsDrawnWhenNoMainTextureIsSet)
{
    Material material("Baked");
    // The order is the main texture, then the property, then null; each step below adds the next
    // stronger one.
    EXPECT_EQ(material.DrawnTexture(), nullptr);
    const auto atlas = Pixels(1, 1, {{1, 2, 3, 4}});
    material.SetTexture(Material::kMainTexture, atlas);
    EXPECT_EQ(material.DrawnTexture(), atlas.get());
    const auto main = Pixels(1, 1, {{9, 9, 9, 9}});
    material.SetMainTexture(main);
    EXPECT_EQ(material.DrawnTexture(), main.get());
}

} // namespace
} // namespace Ruvadi::Engine
