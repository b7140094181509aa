/*
 * Tests the comic filter from its setters up to finished pictures. The setter tests compare what
 * the filter stores with what it sends to its effect material. The render tests draw a white
 * square with a camera, let the filter blur it, find edges and compose the result, and compare
 * whole pixel buffers, which is why the plain picture is rendered before the filter is added. The
 * last test runs the composition pass directly on two pixels. Sizes and pixel positions follow
 * from the 64 by 40 screen that the fixture sets, and the renderer has to be attached before a
 * filter is made.
 */
#include "engine/Camera.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/MeshRenderer.h"
#include "engine/RenderSettings.h"
#include "engine/RenderTargets.h"
#include "engine/RenderTexture.h"
#include "engine/Texture2D.h"
#include "engine/Transform.h"
#include "engine/render/ComicShader.h"
#include "engine/render/Renderer.h"
#include "engine/tests/TestRuntime.h"
#include "map/ar/ARComicFilter.h"
#include "map/ar/ComicLut.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace Ruvadi::Map::AR
{
namespace
{

using Engine::Color32;
using Engine::ComicShader;
using Engine::Shader;

// Gives the tests a small screen, an orthographic camera with a readable target, a square to draw
// and a way to keep a picture.
class ComicFilter : public Engine::TestRuntime
{
protected:
    void SetUp() override
    {
        TestRuntime::SetUp();
        Engine::ScreenInfo screen;
        screen.Width = 64;
        screen.Height = 40;
        // Set before a filter is made, because the filter sends the screen's size to its material
        // and, in texture mode, makes its own texture at that size.
        ASSERT_TRUE(Runtime->SetScreen(screen));
        Engine::Renderer::Attach(*Runtime); // the application's shaders, the comic one among them
    }

    // An orthographic size of 5 is half the view's height, so 10 units fill 40 pixels, which is 4
    // pixels to a unit. The blue background gives the white square a border with strong contrast
    // for the edge pass to find. Standing at z -10, the camera sees an object at z 0 at a depth of
    // 10.
    Engine::Camera& MakeCamera(const std::string& name)
    {
        Engine::GameObject& object = Runtime->CreateObject(name);
        object.GetTransform().LocalPosition = {0.0f, 0.0f, -10.0f};
        auto& camera = object.AddComponent<Engine::Camera>();
        camera.Orthographic = true;
        camera.OrthographicSize = 5.0f;
        camera.ClearFlags = Engine::CameraClearFlags::SolidColor;
        camera.BackgroundColor = {0.2f, 0.4f, 0.9f, 1.0f};
        // A target of its own lets a test read the pixels after Render() and compare them with an
        // earlier picture.
        camera.SetTargetTexture(std::make_shared<Engine::RenderTexture>(64, 40, 24));
        return camera;
    }

    // A white square in the middle of the view, 10 units deep.
    void MakeSquare()
    {
        auto mesh = std::make_shared<Engine::Mesh>("square");
        mesh->SetVertices({{-2.0f, -2.0f, 0.0f}, {-2.0f, 2.0f, 0.0f}, {2.0f, 2.0f, 0.0f}, {2.0f, -2.0f, 0.0f}});
        // Seen from the camera at negative z, both triangles wind clockwise: bottom left, top
        // left, top right, then on through bottom right and back.
        mesh->SetTriangles(std::vector<std::int32_t>{0, 1, 2, 2, 3, 0});
        mesh->UploadMeshData(false);
        auto& renderer = Runtime->CreateObject("Square").AddComponent<Engine::MeshRenderer>();
        renderer.SetMesh(std::move(mesh));
        renderer.SetMaterial(std::make_shared<Engine::Material>("white"));
    }

    // A copy is needed because the camera draws the next frame into the same target. Without it
    // the plain and the filtered picture would be one and the same buffer. The copy has no depth,
    // as only colours are compared.
    static std::unique_ptr<Engine::RenderTexture> Picture(const Engine::RenderTexture& from)
    {
        auto copy = std::make_unique<Engine::RenderTexture>(from.Width(), from.Height(), 0);
        EXPECT_TRUE(copy->Create());
        copy->Pixels() = from.Pixels();
        return copy;
    }

    // The filter has this material only if it found its shader. Disabling and enabling the filter
    // makes a new material, so a reference taken before that should be fetched again.
    Engine::Material& Effect(ARComicFilter& filter)
    {
        const auto material = filter.LutMaterial();
        EXPECT_NE(material, nullptr);
        return *material;
    }
};

// One setter call, with the value expected in the filter and the value expected in the material.
// Switches and whole numbers are turned into floats so that one table holds them all; a switch
// reads as 1 or 0.
struct SetterCase
{
    const char* Name;
    std::function<void(ARComicFilter&)> Set;
    std::function<float(const ARComicFilter&)> Stored;
    float Expected;
    std::string_view Property; // empty: nothing is sent for it
    float Sent;
};

class ComicFilterSetters : public ComicFilter, public testing::WithParamInterface<SetterCase>
{
};

// The setter runs after the filter has sent its defaults, so the value found in the material has
// to come from this call or be a default that the call left standing.
TEST_P(ComicFilterSetters, ApplyTheirRuleStoreAndSend)
{
    const SetterCase& c = GetParam();
    auto& filter = MakeCamera("AR Camera").Owner().AddComponent<ARComicFilter>();
    c.Set(filter);
    EXPECT_FLOAT_EQ(c.Stored(filter), c.Expected);
    if (c.Property.empty())
        return;
    Engine::Material& material = Effect(filter);
    const std::int32_t id = Shader::PropertyToID(c.Property);
    // The LUT contribution has no float property of its own. It travels as the x of the kParams2
    // vector, so that one case is read with GetVector.
    const float sent = c.Property == ComicShader::kParams2 ? material.GetVector(id).x : material.GetFloat(id);
    EXPECT_FLOAT_EQ(sent, c.Sent);
}

// The contribution is held between 0 and 1 (1.7 gives 1, -0.2 gives 0) and the thickness between 0
// and 5 (9 gives 5, -3 gives 0), while shades are rounded down (4.9 gives 4). Values that are not
// finite are ignored, so NaN leaves the default contribution of 1 and infinity leaves the default
// of 5 shades. NaN needs that separate rule because its comparisons are false and a plain clamp
// would let it through.
INSTANTIATE_TEST_SUITE_P(
    Cases, ComicFilterSetters,
    testing::Values(SetterCase{"LutContributionAboveOne", [](auto& f) { f.SetLUTContribution(1.7f); },
                               [](const auto& f) { return f.LUTContribution(); }, 1.0f, ComicShader::kParams2, 1.0f},
                    SetterCase{"LutContributionBelowZero", [](auto& f) { f.SetLUTContribution(-0.2f); },
                               [](const auto& f) { return f.LUTContribution(); }, 0.0f, ComicShader::kParams2, 0.0f},
                    SetterCase{"ShadesRoundedDown", [](auto& f) { f.SetShades(4.9f); },
                               [](const auto& f) { return f.Shades(); }, 4.0f, ComicShader::kShades, 4.0f},
                    SetterCase{"BrightnessBias", [](auto& f) { f.SetBrightnessBias(0.7f); },
                               [](const auto& f) { return f.BrightnessBias(); }, 0.7f, ComicShader::kBrightnessBias,
                               0.7f},
                    SetterCase{"EdgeDist", [](auto& f) { f.SetEdgeDist(2.5f); },
                               [](const auto& f) { return f.EdgeDist(); }, 2.5f, ComicShader::kEdgeDist, 2.5f},
                    SetterCase{"EdgeSizeClamped", [](auto& f) { f.SetEdgeSize(1.5f); },
                               [](const auto& f) { return f.EdgeSize(); }, 1.0f, ComicShader::kEdgeSize, 1.0f},
                    SetterCase{"EdgeThicknessAboveFive",
                               [](auto& f) { f.SetEdgeThickness(9); },
                               [](const auto& f) { return static_cast<float>(f.EdgeThickness()); },
                               5.0f,
                               {},
                               0.0f},
                    SetterCase{"EdgeThicknessBelowZero",
                               [](auto& f) { f.SetEdgeThickness(-3); },
                               [](const auto& f) { return static_cast<float>(f.EdgeThickness()); },
                               0.0f,
                               {},
                               0.0f},
                    SetterCase{"Fog",
                               [](auto& f) { f.SetFog(true); },
                               [](const auto& f) { return f.Fog() ? 1.0f : 0.0f; },
                               1.0f,
                               {},
                               0.0f},
                    SetterCase{"Blur",
                               [](auto& f) { f.SetBlur(false); },
                               [](const auto& f) { return f.Blur() ? 1.0f : 0.0f; },
                               0.0f,
                               {},
                               0.0f},
                    SetterCase{"Negatives",
                               [](auto& f) { f.SetNegatives(false); },
                               [](const auto& f) { return f.Negatives() ? 1.0f : 0.0f; },
                               0.0f,
                               {},
                               0.0f},
                    SetterCase{"Band",
                               [](auto& f) { f.SetBand(false); },
                               [](const auto& f) { return f.Band() ? 1.0f : 0.0f; },
                               0.0f,
                               {},
                               0.0f},
                    SetterCase{"LutContributionNotANumber",
                               [](auto& f) { f.SetLUTContribution(std::numeric_limits<float>::quiet_NaN()); },
                               [](const auto& f) { return f.LUTContribution(); }, 1.0f, ComicShader::kParams2, 1.0f},
                    SetterCase{"ShadesInfinite", [](auto& f) { f.SetShades(std::numeric_limits<float>::infinity()); },
                               [](const auto& f) { return f.Shades(); }, 5.0f, ComicShader::kShades, 5.0f}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ComicFilter, SendsTheLutItsSizeAndTheScreenResolution)
{
    auto& filter = MakeCamera("AR Camera").Owner().AddComponent<ARComicFilter>();
    Engine::Material& material = Effect(filter);
    EXPECT_FLOAT_EQ(material.GetFloat(ComicShader::kShades), 5.0f) << "sent when created";
    EXPECT_FLOAT_EQ(material.GetFloat(ComicShader::kBrightnessBias), 0.2f);
    EXPECT_FLOAT_EQ(material.GetFloat(ComicShader::kEdgeDist), 3.0f);
    EXPECT_EQ(material.GetColor(ComicShader::kEdgeColor), (Engine::Color{0.0f, 0.0f, 0.0f, 1.0f}));
    // A table of 32 slices, each 32 by 32, laid side by side: 32 * 32 = 1024 wide and 32 high. The
    // expected parameters follow from that: one texel's width, one texel's height, and 32 - 1 = 31
    // as the highest slice index.
    const auto lut = std::make_shared<Engine::Texture2D>(1024, 32);
    filter.SetLutTexture(lut);
    EXPECT_EQ(material.GetTexture(Shader::PropertyToID(ComicShader::kLut)), lut);
    const Engine::Vector4 params = material.GetVector(Shader::PropertyToID(ComicShader::kParams1));
    EXPECT_FLOAT_EQ(params.x, 1.0f / 1024.0f);
    EXPECT_FLOAT_EQ(params.y, 1.0f / 32.0f);
    EXPECT_FLOAT_EQ(params.z, 31.0f);
    EXPECT_FLOAT_EQ(params.w, 0.0f);
    const Engine::Vector4 screen = material.GetVector(Shader::PropertyToID(ComicShader::kScreenResolution));
    EXPECT_FLOAT_EQ(screen.x, 64.0f);
    EXPECT_FLOAT_EQ(screen.y, 40.0f);
    EXPECT_EQ(LinesContaining(std::string(ARComicFilter::kShaderLoaded)), 1) << "the shader is found once";
}

TEST_F(ComicFilter, WithoutItsShaderLogsAtEachAttemptAndLeavesThePictureAlone)
{
    // A second runtime with no renderer attached, so the comic shader cannot be found there. The
    // fixture's own runtime has it and could not show this case.
    auto runtime = std::make_unique<Engine::Runtime>(Clock, Engine::AppInfo{}, Engine::DeviceInfo{});
    Engine::GameObject& object = runtime->CreateObject("AR Camera");
    object.AddComponent<Engine::Camera>();
    auto& filter = object.AddComponent<ARComicFilter>();
    EXPECT_EQ(LinesContaining(std::string(ARComicFilter::kShaderMissing)), 2) << "on creation and on enable";
    filter.SetEnabled(false);
    filter.SetEnabled(true);
    // Adding the component logged two lines, disabling adds none and enabling adds one, which
    // makes three.
    EXPECT_EQ(LinesContaining(std::string(ARComicFilter::kShaderMissing)), 3);
    EXPECT_EQ(filter.LutMaterial(), nullptr);
    Engine::RenderTexture source(8, 8, 0);
    source.Clear({10, 20, 30, 255});
    Engine::RenderTexture destination(8, 8, 0);
    destination.Clear({10, 20, 30, 255});
    // The hook is called directly, with no camera rendering. Both textures start in the same
    // colour, so the expected pixel holds whether the picture is passed through or the destination
    // is left untouched.
    filter.OnRenderImage(source, destination);
    EXPECT_EQ(destination.GetPixel(3, 3), (Color32{10, 20, 30, 255}));
    EXPECT_EQ(filter.GetRenderTexture(), nullptr);
}

// Checks one frame in two ways: against the plain picture, from which it has to differ, and
// against the same passes run by hand, which it has to match in each pixel. The second check ties
// the filter to its pass order and to its half-size textures, so a change of either has to be made
// here too.
TEST_F(ComicFilter, DrawsTheFilteredPictureThroughHalfSizeTemporariesItGivesBack)
{
    Engine::Camera& camera = MakeCamera("AR Camera");
    MakeSquare();
    // Rendered before the filter is on the camera, so this is the unfiltered picture that the
    // passes below start from.
    ASSERT_TRUE(camera.Render());
    const auto plain = Picture(*camera.TargetTexture());
    auto& filter = camera.Owner().AddComponent<ARComicFilter>();
    ASSERT_TRUE(camera.Render());
    const auto filtered = Picture(*camera.TargetTexture());
    EXPECT_NE(filtered->Pixels(), plain->Pixels());
    // The edge of the square is inked in the edge colour.
    EXPECT_EQ(filtered->GetPixel(32, 20 - 11), (Color32{0, 0, 0, 255}));
    auto& targets = Runtime->Extension<Engine::RenderTargets>();
    EXPECT_EQ(targets.TemporariesInUse(), 0);
    // One frame leaves three temporaries in the pool and none in use. A path through the filter
    // that forgot to release one would show up in these two counts.
    EXPECT_EQ(targets.TemporariesFree(), 3);
    const auto temporary = targets.GetTemporary(32, 20);
    ASSERT_NE(temporary, nullptr) << "half the screen's size";
    (void)targets.ReleaseTemporary(temporary);
    ASSERT_NE(filter.GetRenderTexture(), nullptr) << "made on the first frame, the source's size";
    EXPECT_EQ(filter.GetRenderTexture()->Name(), ARComicFilter::kRenderTextureName);
    EXPECT_EQ(filter.GetRenderTexture()->Width(), 64);
    EXPECT_EQ(filter.GetRenderTexture()->DepthBits(), 24);

    // The same frame by hand from the unfiltered picture: blur, edges, composition.
    Engine::Material& material = Effect(filter);
    // Half of 64 by 40, the same size as the filter's temporaries; at another size the sampling
    // would differ and the pixels would not match.
    Engine::RenderTexture blurred(32, 20, 0);
    auto edges = std::make_shared<Engine::RenderTexture>(32, 20, 0);
    ASSERT_TRUE(ComicShader::Blit(*plain, blurred, material, ComicShader::kBlurPass));
    ASSERT_TRUE(ComicShader::Blit(*plain, *edges, material, ComicShader::kEdgePass));
    // The composition reads the edges from this property and the blurred picture as its source, so
    // the texture has to be set before the compose pass runs. The material takes it as a shared
    // pointer, which is why this texture is not a plain local like the blurred one.
    material.SetRenderTexture(Shader::PropertyToID(ComicShader::kSmooth), edges);
    Engine::RenderTexture composed(64, 40, 0);
    ASSERT_TRUE(ComicShader::Blit(blurred, composed, material, ComicShader::kComposePass));
    EXPECT_EQ(filtered->Pixels(), composed.Pixels());

    // With the blur and EdgeAwareBlur the picture is the blur pass alone, scaled up.
    filter.SetShaderOutput(ShaderOutput::EdgeAwareBlur);
    ASSERT_TRUE(camera.Render());
    // The blurred picture made above can be used again, because neither the scene nor the filter's
    // blur values have changed since.
    Engine::RenderTexture scaled(64, 40, 0);
    ASSERT_TRUE(ComicShader::Copy(blurred, scaled));
    EXPECT_EQ(camera.TargetTexture()->Pixels(), scaled.Pixels());
    // Without the blur every output is the final picture.
    filter.SetBlur(false);
    ASSERT_TRUE(camera.Render());
    // EdgeAwareBlur is still selected here. That the picture now differs from the scaled blur
    // shows that the selection has no effect once the blur is off.
    EXPECT_NE(camera.TargetTexture()->Pixels(), scaled.Pixels());
    EXPECT_EQ(targets.TemporariesInUse(), 0);
}

// In this mode the result goes to the filter's own texture, while the camera's target has to stay
// equal to the plain picture in each pixel.
TEST_F(ComicFilter, RenderToTextureOnlyLeavesTheCameraPictureAndFillsItsTexture)
{
    Engine::Camera& camera = MakeCamera("AR Mask Camera");
    MakeSquare();
    ASSERT_TRUE(camera.Render());
    const auto plain = Picture(*camera.TargetTexture());
    auto& filter = camera.Owner().AddComponent<ARComicFilter>();
    filter.SetRenderToTextureMode(true);
    ASSERT_NE(filter.GetRenderTexture(), nullptr) << "made at once, the screen's size";
    EXPECT_EQ(filter.GetRenderTexture()->Height(), 40);
    ASSERT_TRUE(camera.Render());
    EXPECT_EQ(camera.TargetTexture()->Pixels(), plain->Pixels());
    // The square reaches 2 units from the centre, which is 8 pixels, so its border lies at row 20
    // - 8 = 12. Row 20 - 11 = 9 is three pixels outside it, where the background would be blue
    // without the ink.
    EXPECT_EQ(filter.GetRenderTexture()->GetPixel(32, 20 - 11), (Color32{0, 0, 0, 255}));
    EXPECT_NE(filter.GetRenderTexture()->Pixels(), plain->Pixels());
    // Destroyed, the filter releases its texture.
    const auto texture = filter.GetRenderTexture();
    // The texture pointer was taken before this line, so the texture object can still be asked for
    // its state after the filter that made it is gone.
    Runtime->Destroy(camera.Owner());
    EXPECT_FALSE(texture->IsCreated());
}

// Fog is one setting shared by all the cameras of the runtime. The filter therefore has to switch
// it off for its own camera's render and put it back afterwards, or the map camera would lose it.
TEST_F(ComicFilter, ACameraWithoutFogRendersWithoutItAndLeavesItOnForTheOthers)
{
    auto& settings = Runtime->Extension<Engine::RenderSettings>();
    settings.Fog = true;
    settings.FogColor = {1.0f, 0.0f, 0.0f, 1.0f};
    settings.FogStartDistance = 0.0f;
    settings.FogEndDistance = 5.0f; // the square, 10 units deep, is all fog
    MakeSquare();
    Engine::Camera& other = MakeCamera("Map Camera");
    Engine::Camera& ar = MakeCamera("AR Camera");
    auto& filter = ar.Owner().AddComponent<ARComicFilter>();
    // With the bands off and the LUT contribution at 0 the filter leaves the middle of the square
    // white, so a white pixel there can be read as the absence of fog.
    filter.SetBand(false);
    filter.SetLUTContribution(0.0f);
    // Starts as true so that the test fails if the hook is not called during the render.
    bool fogWhileDrawn = true;
    (void)ar.AddBeforeRender([&](Engine::Camera&) { fogWhileDrawn = settings.Fog; });
    ASSERT_TRUE(ar.Render());
    EXPECT_FALSE(fogWhileDrawn);
    EXPECT_TRUE(settings.Fog);
    EXPECT_EQ(ar.TargetTexture()->GetPixel(32, 20), (Color32{255, 255, 255, 255})) << "the square, unfogged";
    // Rendered after the AR camera, so it would show a fog setting that had not been restored.
    // Fully fogged, the white square takes the red fog colour.
    ASSERT_TRUE(other.Render());
    EXPECT_EQ(other.TargetTexture()->GetPixel(32, 20), (Color32{255, 0, 0, 255}));
    // With Fog the filter leaves the scene's fog alone.
    filter.SetFog(true);
    ASSERT_TRUE(ar.Render());
    // The hook added above is still attached and writes the flag again during this second render.
    EXPECT_TRUE(fogWhileDrawn);
}

// The objects form the path ObjectParent, Portal, Ring and are in place before the filter is
// added, because the filter is expected to hold the ring's material as soon as it exists.
TEST_F(ComicFilter, PicksUpThePortalMaterialAndRemakesItsEffectMaterialAfterADisable)
{
    Engine::GameObject& root = Runtime->CreateObject("ObjectParent");
    Engine::GameObject& portal = Runtime->CreateObject("Portal");
    portal.GetTransform().SetParent(&root.GetTransform());
    Engine::GameObject& ring = Runtime->CreateObject("Ring");
    ring.GetTransform().SetParent(&portal.GetTransform());
    auto portalMaterial = std::make_shared<Engine::Material>("Mat_Portal");
    ring.AddComponent<Engine::MeshRenderer>().SetMaterial(portalMaterial);
    Engine::Camera& camera = MakeCamera("AR Camera");
    auto& filter = camera.Owner().AddComponent<ARComicFilter>();
    EXPECT_EQ(filter.RenderTextureMaterial(), portalMaterial);
    ASSERT_TRUE(camera.Render());
    // Outside the texture mode the portal is given the camera's target, not the texture that the
    // filter keeps for itself.
    EXPECT_EQ(portalMaterial->GetRenderTexture(Shader::PropertyToID(Engine::Material::kMainTexture)),
              camera.TargetTexture())
        << "the filtered picture is the portal's main texture";

    const auto before = filter.LutMaterial();
    filter.SetEnabled(false);
    filter.SetEnabled(true);
    const auto after = filter.LutMaterial();
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after, before);
    EXPECT_FLOAT_EQ(after->GetFloat(ComicShader::kShades), 5.0f) << "sent again on enable";
    // The effect is active at first, so a single toggle has to leave it bypassed.
    filter.ToggleEffect();
    EXPECT_TRUE(filter.Bypassed());
}

// Compares directions and not exact colours, so the table can be tuned as long as it still warms
// greys and strengthens reds.
TEST_F(ComicFilter, TheBuiltInClipsTableWarmsAndSaturatesThroughTheFilter)
{
    const auto clips = ComicLut::Clips();
    EXPECT_EQ(clips->Name(), "LUT_Clips");
    EXPECT_EQ(clips->Width(), 1024);
    EXPECT_EQ(clips->Height(), 32);
    // Through the composition alone (no bands, no ink): a grey comes out warmer, a muted red redder.
    Engine::RenderSurface colours(2, 1);
    colours.Row(0)[0] = {128, 128, 128, 255};
    colours.Row(0)[1] = {180, 90, 90, 255};
    Engine::RenderSurface out(2, 1);
    Engine::ComicShaderProperties p;
    p.Lut = clips.get();
    // The same layout that the filter sends for a table of this size; the x of Params2 applies the
    // table in full. The properties hold a plain pointer to the table, so clips has to stay alive
    // until the pass has run.
    p.Params1 = {1.0f / 1024.0f, 1.0f / 32.0f, 31.0f, 0.0f};
    p.Params2 = {1.0f, 0.0f, 0.0f, 0.0f};
    ASSERT_TRUE(ComicShader::Run(ComicShader::kComposePass, colours, out, p));
    const Color32 grey = out.Pixel(0, 0);
    // The grey goes in with all three channels at 128, so red above green above blue can only come
    // from the table.
    EXPECT_GT(grey.r, grey.g);
    EXPECT_GT(grey.g, grey.b);
    const Color32 red = out.Pixel(1, 0);
    // Red leads green by 180 - 90 = 90 on the way in, and the table has to widen that gap.
    EXPECT_GT(red.r - red.g, 180 - 90);
}

} // namespace
} // namespace Ruvadi::Map::AR
