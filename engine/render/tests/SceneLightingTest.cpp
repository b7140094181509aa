#include "engine/Camera.h"
#include "engine/ImageEffect.h"
#include "engine/Light.h"
#include "engine/MapPalette.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/MeshRenderer.h"
#include "engine/Quaternion.h"
#include "engine/RenderSettings.h"
#include "engine/RenderTexture.h"
#include "engine/Shader.h"
#include "engine/render/tests/RenderTestScene.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <numbers>
#include <stdexcept>
#include <vector>

namespace Ruvadi::Engine
{
namespace
{

// A quad of side 6 at z = 0 in front of an orthographic camera at z = -10 looking along +z (12 pixels a unit, the
// world's origin at the screen's centre), so every pixel of the quad is 10 units deep.
class SceneLighting : public RenderTestScene
{
protected:
    void SetUp() override
    {
        RenderTestScene::SetUp();
        Renderer::Attach(*Runtime);
        GameObject& object = Runtime->CreateObject(Camera::kMainCameraName);
        object.GetTransform().LocalPosition = {0.0f, 0.0f, -10.0f};
        View = &object.AddComponent<Camera>();
        View->Orthographic = true;
        View->OrthographicSize = 5.0f;
        View->ClearFlags = CameraClearFlags::SolidColor;
        View->BackgroundColor = Rgb(0, 0, 0);
    }

    struct Quad
    {
        std::shared_ptr<Mesh> Shape;
        std::shared_ptr<Material> Look;
    };

    // Its normal faces the camera (-z) unless one is given.
    Quad MakeQuad(Color colour, Vector3 normal = {0.0f, 0.0f, -1.0f}, std::shared_ptr<Texture2D> texture = nullptr)
    {
        Quad quad;
        quad.Shape = std::make_shared<Mesh>("quad");
        quad.Shape->SetVertices({{-3.0f, -3.0f, 0.0f}, {-3.0f, 3.0f, 0.0f}, {3.0f, 3.0f, 0.0f}, {3.0f, -3.0f, 0.0f}});
        quad.Shape->SetNormals({normal, normal, normal, normal});
        quad.Shape->SetUVs({{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}});
        quad.Shape->SetTriangles(std::vector<std::int32_t>{0, 1, 2, 2, 3, 0});
        quad.Shape->UploadMeshData(false);
        quad.Look = std::make_shared<Material>("quad");
        quad.Look->SetColor(Material::kMainColor, colour);
        quad.Look->SetMainTexture(std::move(texture));
        auto& renderer = Runtime->CreateObject("Quad").AddComponent<MeshRenderer>();
        renderer.SetMesh(quad.Shape);
        renderer.SetMaterial(quad.Look);
        return quad;
    }

    Light& MakeSun(Color colour, float intensity, LightType type = LightType::Directional)
    {
        auto& light = Runtime->CreateObject("Sun").AddComponent<Light>();
        light.Type = type;
        light.LightColor = colour;
        light.Intensity = intensity;
        return light;
    }

    RenderSettings& Settings() { return Runtime->Extension<RenderSettings>(); }

    static std::shared_ptr<Texture2D> Plain(Color32 colour)
    {
        auto texture = std::make_shared<Texture2D>(2, 2);
        EXPECT_TRUE(texture->SetPixels32(2, 2, std::vector<Color32>(4, colour)));
        return texture;
    }

    static void ExpectNear(Color32 actual, Color32 expected)
    {
        EXPECT_LE(std::abs(actual.r - expected.r), 1) << int(actual.r) << " against " << int(expected.r);
        EXPECT_LE(std::abs(actual.g - expected.g), 1) << int(actual.g) << " against " << int(expected.g);
        EXPECT_LE(std::abs(actual.b - expected.b), 1) << int(actual.b) << " against " << int(expected.b);
    }

    Camera* View = nullptr;
};

TEST_F(SceneLighting, AWhiteSunOfIntensityOneWithoutFogChangesNoByte)
{
    // Plain, vertex-coloured, textured and palette meshes, drawn once before the scene has any lighting settings
    // and once under a white sun of intensity 1 with night-coloured ambient light.
    const Quad plain = MakeQuad(Rgb(200, 100, 50));
    plain.Shape->SetColors({Rgb(255, 0, 0), Rgb(0, 255, 0), Rgb(0, 0, 255), Rgb(255, 255, 255)});
    plain.Shape->UploadMeshData(false);
    GameObject& textured = Runtime->CreateObject("Textured");
    textured.GetTransform().LocalPosition = {1.0f, 1.0f, -1.0f};
    textured.GetTransform().LocalScale = {0.4f, 0.4f, 1.0f};
    auto& renderer = textured.AddComponent<MeshRenderer>();
    renderer.SetMesh(plain.Shape);
    auto texturedLook = std::make_shared<Material>("textured");
    texturedLook->SetMainTexture(Fixture("frame.png"));
    renderer.SetMaterial(texturedLook);
    GameObject& palette = Runtime->CreateObject("Palette");
    palette.GetTransform().LocalPosition = {-1.0f, -1.0f, -2.0f};
    palette.GetTransform().LocalScale = {0.3f, 0.3f, 1.0f};
    auto& paletteRenderer = palette.AddComponent<MeshRenderer>();
    paletteRenderer.SetMesh(plain.Shape);
    auto paletteLook = std::make_shared<Material>(Shader::Find(*Runtime, MapPalette::kShaderName));
    paletteLook->SetColor(MapPalette::kRed, Rgb(70, 74, 92));
    paletteLook->SetColor(MapPalette::kBlue, Rgb(36, 64, 128));
    paletteRenderer.SetMaterial(paletteLook);

    const RenderSurface before = Render();
    Settings().AmbientSkyColor = Rgb(20, 30, 90);
    Settings().AmbientEquatorColor = Rgb(60, 10, 10);
    Settings().Sun = &MakeSun(Color::White(), 1.0f);
    const RenderSurface after = Render();
    EXPECT_EQ(before.Pixels(), after.Pixels());
}

struct LightCase
{
    const char* Name;
    Color Surface;
    Color Sun;
    float Intensity;
    AmbientMode Ambient;
    Vector3 Normal;
    Color32 Expected;
};

class SceneLightingCases : public SceneLighting, public testing::WithParamInterface<LightCase>
{
};

TEST_P(SceneLightingCases, MultipliesEachSurfaceByTheSunAndTheAmbientLightItLeavesDark)
{
    const LightCase& c = GetParam();
    Settings().Ambient = c.Ambient;
    Settings().AmbientSkyColor = {0.2f, 0.2f, 0.2f, 1.0f};
    Settings().AmbientEquatorColor = {0.5f, 0.5f, 0.5f, 1.0f};
    Settings().AmbientGroundColor = {0.0f, 0.0f, 1.0f, 1.0f};
    MakeQuad(c.Surface, c.Normal);
    MakeSun(c.Sun, c.Intensity);
    ExpectNear(Render().Pixel(80, 60), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SceneLightingCases,
    testing::Values(
        // s + a (1 - s) per channel: red 0.5 + 0.2 * 0.5 = 0.6, green and blue 0.25 + 0.2 * 0.75 = 0.4.
        LightCase{"DimTintedSunWithFlatAmbient",
                  {200.0f / 255, 100.0f / 255, 50.0f / 255, 1},
                  {1.0f, 0.5f, 0.5f, 1},
                  0.5f,
                  AmbientMode::Flat,
                  {0, 0, -1},
                  {120, 40, 20, 255}},
        LightCase{"BrightSunDoublesAndAmbientAddsNothing",
                  {100.0f / 255, 50.0f / 255, 25.0f / 255, 1},
                  {1, 1, 1, 1},
                  2.0f,
                  AmbientMode::Flat,
                  {0, 0, -1},
                  {200, 100, 50, 255}},
        // No sunlight: the ambient colour alone, by the normal: sideways the equator's, up the sky's, down the
        // ground's.
        LightCase{"TrilightSideways",
                  {1, 1, 1, 1},
                  {1, 1, 1, 1},
                  0.0f,
                  AmbientMode::Trilight,
                  {0, 0, -1},
                  {128, 128, 128, 255}},
        LightCase{"TrilightUp", {1, 1, 1, 1}, {1, 1, 1, 1}, 0.0f, AmbientMode::Trilight, {0, 1, 0}, {51, 51, 51, 255}},
        LightCase{
            "TrilightDown", {1, 1, 1, 1}, {1, 1, 1, 1}, 0.0f, AmbientMode::Trilight, {0, -1, 0}, {0, 0, 255, 255}},
        LightCase{"FlatIgnoresTheNormal",
                  {1, 1, 1, 1},
                  {1, 1, 1, 1},
                  0.0f,
                  AmbientMode::Flat,
                  {0, -1, 0},
                  {51, 51, 51, 255}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(SceneLighting, TheSettingsSunComesFirstThenTheFirstEnabledDirectionalLight)
{
    Settings().Ambient = AmbientMode::Flat;
    Settings().AmbientSkyColor = {0.0f, 0.0f, 0.0f, 1.0f};
    MakeQuad(Color::White());
    MakeSun(Color::White(), 0.25f, LightType::Point); // not a sun
    MakeSun(Color::White(), 0.5f).SetEnabled(false);
    MakeSun({1.0f, 0.0f, 0.0f, 1.0f}, 1.0f);
    ExpectNear(Render().Pixel(80, 60), {255, 0, 0, 255});
    Light& chosen = MakeSun({0.0f, 1.0f, 0.0f, 1.0f}, 1.0f);
    Settings().Sun = &chosen;
    ExpectNear(Render().Pixel(80, 60), {0, 255, 0, 255});
    // A settings sun that is switched off gives way to the scene's first directional light.
    chosen.SetEnabled(false);
    ExpectNear(Render().Pixel(80, 60), {255, 0, 0, 255});
}

struct FogCase
{
    const char* Name;
    FogMode Falloff;
    float Start;
    float End;
    float Density;
    bool Textured;
    Color32 Expected;
};

class SceneFogCases : public SceneLighting, public testing::WithParamInterface<FogCase>
{
};

TEST_P(SceneFogCases, MixesTheFogColourInByDepth)
{
    const FogCase& c = GetParam();
    Settings().Fog = true;
    Settings().FogFalloff = c.Falloff;
    Settings().FogColor = {0.0f, 0.0f, 1.0f, 1.0f};
    Settings().FogStartDistance = c.Start;
    Settings().FogEndDistance = c.End;
    Settings().FogDensity = c.Density;
    // Red either way: the texture's red under white, or a red material; fog comes after the texture.
    if (c.Textured)
        MakeQuad(Color::White(), {0, 0, -1}, Plain({255, 0, 0, 255}));
    else
        MakeQuad({1.0f, 0.0f, 0.0f, 1.0f});
    ExpectNear(Render().Pixel(80, 60), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SceneFogCases,
    testing::Values(FogCase{"LinearHalfway", FogMode::Linear, 0.0f, 20.0f, 0.0f, false, {128, 0, 128, 255}},
                    FogCase{"LinearHalfwayTextured", FogMode::Linear, 0.0f, 20.0f, 0.0f, true, {128, 0, 128, 255}},
                    FogCase{"LinearBeforeItsStart", FogMode::Linear, 12.0f, 20.0f, 0.0f, false, {255, 0, 0, 255}},
                    FogCase{"LinearPastItsEnd", FogMode::Linear, 0.0f, 8.0f, 0.0f, true, {0, 0, 255, 255}},
                    FogCase{"ExponentialHalf",
                            FogMode::Exponential,
                            0.0f,
                            0.0f,
                            std::numbers::ln2_v<float> / 10.0f,
                            false,
                            {128, 0, 128, 255}},
                    FogCase{"ExponentialSquaredHalf",
                            FogMode::ExponentialSquared,
                            0.0f,
                            0.0f,
                            std::sqrt(std::numbers::ln2_v<float>) / 10.0f,
                            true,
                            {128, 0, 128, 255}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(SceneLighting, FogFollowsEachVertexDepthAcrossAMesh)
{
    // Tilted so that the quad's left edge is 5 units deep and its right edge 15: linear fog from 5 to 15 fades it
    // from red to blue across the screen.
    Settings().Fog = true;
    Settings().FogColor = {0.0f, 0.0f, 1.0f, 1.0f};
    Settings().FogStartDistance = 5.0f;
    Settings().FogEndDistance = 15.0f;
    const Quad quad = MakeQuad({1.0f, 0.0f, 0.0f, 1.0f});
    quad.Shape->SetVertices({{-3.0f, -3.0f, -5.0f}, {-3.0f, 3.0f, -5.0f}, {3.0f, 3.0f, 5.0f}, {3.0f, -3.0f, 5.0f}});
    quad.Shape->UploadMeshData(false);
    const RenderSurface screen = Render();
    const Color32 left = screen.Pixel(80 - 35, 60);
    const Color32 middle = screen.Pixel(80, 60);
    const Color32 right = screen.Pixel(80 + 35, 60);
    EXPECT_GT(left.r, 240);
    EXPECT_LT(right.r, 15);
    // The centre pixel's centre lies half a pixel right of the middle, a little deeper than 10 units.
    EXPECT_NEAR(middle.r, 126, 1);
    EXPECT_NEAR(middle.b, 129, 1);
}

TEST_F(SceneLighting, APerspectiveViewFogsTheGroundItCutsAtTheNearPlane)
{
    // A camera 2 units above a long red ground strip, pitched down 20 degrees: the strip starts behind the camera,
    // so its triangles are cut at the near plane, and fog from 0 to 30 units fades it toward blue with distance.
    Settings().Fog = true;
    Settings().FogColor = {0.0f, 0.0f, 1.0f, 1.0f};
    Settings().FogStartDistance = 0.0f;
    Settings().FogEndDistance = 30.0f;
    View->Orthographic = false;
    View->FieldOfView = 60.0f;
    View->Owner().GetTransform().LocalPosition = {0.0f, 2.0f, 0.0f};
    View->Owner().GetTransform().LocalRotation = Quaternion::Euler({20.0f, 0.0f, 0.0f});
    const Quad ground = MakeQuad({1.0f, 0.0f, 0.0f, 1.0f}, Vector3::Up());
    ground.Shape->SetVertices({{-4.0f, 0.0f, -5.0f}, {-4.0f, 0.0f, 40.0f}, {4.0f, 0.0f, 40.0f}, {4.0f, 0.0f, -5.0f}});
    ground.Shape->UploadMeshData(false);
    const RenderSurface screen = Render();
    // Worked out from the ray through each pixel's centre: row 118 meets the ground 2.30 units deep (visibility
    // 0.923), row 70 at 4.58 (0.847), as the fog is interpolated with perspective.
    ExpectNear(screen.Pixel(80, 118), {235, 0, 20, 255});
    ExpectNear(screen.Pixel(80, 70), {216, 0, 39, 255});
    EXPECT_EQ(Runtime->Extension<Renderer>().LastStats().BehindNear, 0) << "cut, not dropped";
}

TEST_F(SceneLighting, ACameraThatClearsToTheSkyboxFillsWithItsMaterialColour)
{
    View->ClearFlags = CameraClearFlags::Skybox;
    View->BackgroundColor = Rgb(9, 9, 9);
    EXPECT_EQ(Render().Pixel(3, 3), (Color32{9, 9, 9, 255})) << "no skybox material: the background colour";
    auto sky = std::make_shared<Material>("night sky");
    sky->SetColor(Material::kMainColor, Rgb(10, 20, 30));
    Settings().Skybox = sky;
    EXPECT_EQ(Render().Pixel(3, 3), (Color32{10, 20, 30, 255}));

    // A camera into a texture of its own: the target was cleared to the background colour first.
    auto target = std::make_shared<RenderTexture>(16, 16, 24);
    View->SetTargetTexture(target);
    ASSERT_TRUE(View->Render());
    EXPECT_EQ(target->GetPixel(2, 2), (Color32{10, 20, 30, 255}));
    // A solid-colour camera ignores the sky.
    View->ClearFlags = CameraClearFlags::SolidColor;
    ASSERT_TRUE(View->Render());
    EXPECT_EQ(target->GetPixel(2, 2), (Color32{9, 9, 9, 255}));
}

TEST_F(SceneLighting, SettingsThatAreNotNumbersDrawNeutralAndNeverBreakTheDraw)
{
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    MakeQuad(Rgb(200, 100, 50));
    MakeSun({kNaN, 1.0f, 1.0f, 1.0f}, kNaN);
    Settings().AmbientSkyColor = {kNaN, kInf, -1.0f, 1.0f};
    Settings().Fog = true;
    Settings().FogColor = {kNaN, 0.0f, 0.0f, 1.0f};
    Settings().FogEndDistance = kNaN;
    const RenderSurface screen = Render();
    // A sun of no readable intensity lights as white at 1, and fog with no readable end is left out.
    ExpectNear(screen.Pixel(80, 60), {200, 100, 50, 255});
    Settings().FogFalloff = FogMode::Exponential;
    Settings().FogDensity = kInf;
    ExpectNear(Render().Pixel(80, 60), {200, 100, 50, 255});
    // Readable fog of an unreadable colour fogs toward black.
    Settings().FogDensity = 1.0f;
    EXPECT_EQ(Render().Pixel(80, 60), (Color32{0, 0, 0, 255}));
}

// Inverts the picture's colours; counts its calls.
class Negative final : public Component, public IImageEffect
{
public:
    void OnRenderImage(RenderTexture& source, RenderTexture& destination) override
    {
        ++Calls;
        for (int y = 0; y < source.Height(); ++y)
            for (int x = 0; x < source.Width(); ++x)
            {
                const Color32 c = source.GetPixel(x, y);
                destination.SetPixel(x, y,
                                     {static_cast<std::uint8_t>(255 - c.r), static_cast<std::uint8_t>(255 - c.g),
                                      static_cast<std::uint8_t>(255 - c.b), c.a});
            }
    }
    int Calls = 0;
};

class Broken final : public Component, public IImageEffect
{
public:
    void OnRenderImage(RenderTexture&, RenderTexture& destination) override
    {
        destination.Clear({1, 2, 3, 255});
        throw std::runtime_error("effect broke");
    }
};

TEST_F(SceneLighting, ImageEffectsWorkOnTheCameraPictureInOrderBetweenItsHooks)
{
    MakeQuad(Rgb(200, 100, 50));
    std::vector<std::string> calls;
    (void)View->AddBeforeRender([&calls](Camera&) { calls.emplace_back("before"); });
    (void)View->AddAfterRender([&calls](Camera&) { calls.emplace_back("after"); });
    auto& first = View->Owner().AddComponent<Negative>();
    EXPECT_EQ(Render().Pixel(80, 60), (Color32{55, 155, 205, 255}));
    EXPECT_EQ(Render().Pixel(3, 3), (Color32{255, 255, 255, 255})) << "the whole camera area, the clear included";
    EXPECT_EQ(calls, (std::vector<std::string>{"before", "after", "before", "after"}));

    // Two effects undo each other; a broken one between them is logged and leaves the picture as it found it;
    // a disabled one is skipped.
    (void)View->Owner().AddComponent<Broken>();
    auto& second = View->Owner().AddComponent<Negative>();
    auto& third = View->Owner().AddComponent<Negative>();
    third.SetEnabled(false);
    EXPECT_EQ(Render().Pixel(80, 60), (Color32{200, 100, 50, 255}));
    EXPECT_EQ(first.Calls, 3);
    EXPECT_EQ(second.Calls, 1);
    EXPECT_EQ(third.Calls, 0);
}

} // namespace
} // namespace Ruvadi::Engine
