/*
 * Checks the post-processing of a camera by comparing the command buffers it records, line by
 * line, with the expected text. MakeCamera() builds a camera with the component and its switches,
 * Frame() lets it record, and the tests then read the buffers, the shader globals and the shared
 * depth buffer and quad. Those shared objects belong to the runtime and not to one camera, so
 * cameras of different sizes affect one another. The values from a texture manager, the depth
 * camera that renders ahead of its parent, and the camera preview are covered as well.
 */
#include "boot/services/SceneLUTCommandBufferManager.h"

#include "boot/services/RenderCameraPreview.h"
#include "boot/services/SceneLUTShared.h"
#include "boot/services/SceneLUTTextureManager.h"
#include "engine/Camera.h"
#include "engine/CommandBuffer.h"
#include "engine/LayerMask.h"
#include "engine/Mesh.h"
#include "engine/QualitySettings.h"
#include "engine/RenderTargets.h"
#include "engine/Shader.h"
#include "engine/ShaderGlobals.h"
#include "engine/tests/TestRuntime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Ruvadi::Boot::Services
{
namespace
{

using Engine::Camera;
using Engine::CameraEvent;
using Lines = std::vector<std::string>;

// The outline stage every scene buffer ends with (after the optional grading and depth-of-field stages).
const Lines kOutline{
    "GetTemporaryRT _ScratchBuffer0 1/1 R8 bilinear depth 0",
    "GetTemporaryRT _ScratchBuffer1 1/1 R8 bilinear depth 0",
    "Blit DepthBuffer -> _ScratchBuffer0 with RUVADI/ImageProcess/Outline pass 0",
    "SetGlobalVector _Direction (1, 1, 0, 0)",
    "Blit _ScratchBuffer0 -> _ScratchBuffer1 with RUVADI/ImageProcess/SeparableGaussian pass 0",
    "Blit _ScratchBuffer1 -> CameraTarget with RUVADI/ImageProcess/Outline pass 1",
    "ReleaseTemporaryRT _ScratchBuffer0",
    "ReleaseTemporaryRT _ScratchBuffer1",
};

// Joins the stages in the order given, which is the order in which the commands must run.
Lines Concat(std::initializer_list<Lines> parts)
{
    Lines all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Fixture on top of the test runtime, which supplies Runtime and Frame(). Nothing is recorded
// until Frame() runs, so a test may still change the camera or the component after MakeCamera().
class SceneLUT : public Engine::TestRuntime
{
protected:
    // A camera rendering into a target of that size, with the post-processing added (not yet started).
    SceneLUTCommandBufferManager& MakeCamera(int width, int height, CBParams params, const char* name = "Main")
    {
        auto& object = Runtime->CreateObject(name);
        auto& camera = object.AddComponent<Camera>();
        Target = std::make_shared<Engine::RenderTexture>(width, height, 24);
        camera.SetTargetTexture(Target);
        auto& post = object.AddComponent<SceneLUTCommandBufferManager>();
        // Set after the component was added, which is early enough because the buffers are
        // recorded in the first frame.
        post.cbParams = params;
        return post;
    }
    [[nodiscard]] Engine::ShaderGlobals& Globals() { return Runtime->Extension<Engine::ShaderGlobals>(); }
    // An unset global reads as -1. The values expected in these tests are all positive, so a
    // global that was never sent fails the comparison.
    [[nodiscard]] float GlobalFloat(const char* name) { return Globals().GetGlobalFloat(name).value_or(-1.0f); }

    // Target of the camera made last; a second MakeCamera() call replaces it.
    std::shared_ptr<Engine::RenderTexture> Target;
};

TEST_F(SceneLUT, WithEverySwitchOffRecordsOnlyTheOutlineAnEmptyBloomAndTheTonemap)
{
    auto& post = MakeCamera(800, 600, CBParams());
    Frame();
    EXPECT_EQ(post.SceneCB()->Lines(), kOutline);
    // With bloom off the buffer is empty but still exists, and it still counts among the three
    // attached buffers below.
    EXPECT_TRUE(post.BloomCB()->Commands().empty());
    EXPECT_EQ(post.TonemapCB()->Lines(), (Lines{
                                             "GetTemporaryRT _ScratchBuffer0 1/1 RGB111110Float bilinear depth 0",
                                             "Blit CameraTarget -> _ScratchBuffer0",
                                             "Blit _ScratchBuffer0 -> CameraTarget with RUVADI/ImageProcess/Tonemap "
                                             "every pass",
                                             "ReleaseTemporaryRT _ScratchBuffer0",
                                         }));
    EXPECT_TRUE(post.DrawGroundCB()->Commands().empty());
    // Attached in frame order: the scene buffer between opaque and transparent geometry, bloom then tonemap after.
    const auto attached = post.CurrentCamera()->AllCommandBuffers();
    ASSERT_EQ(attached.size(), 3u);
    EXPECT_EQ(attached[0].first, CameraEvent::AfterForwardOpaque);
    EXPECT_EQ(attached[0].second->Name(), "SceneCB");
    EXPECT_EQ(attached[1].second->Name(), "BloomCB");
    EXPECT_EQ(attached[2].second->Name(), "TonemapCB");
    EXPECT_EQ(attached[2].first, CameraEvent::AfterForwardAlpha);
}

// The scene buffer has three parts here: stageA builds the character mask and the blurred
// depth-of-field mask, kOutline draws the outline, and stageC applies the blur. Temporary textures
// carry data between them, so their order and their releases matter.
TEST_F(SceneLUT, DepthOfFieldWithoutGradingRestoresTheTargetFromTheColourCopyBeforeTheOutline)
{
    auto& post = MakeCamera(800, 600, CBParams(false, true, false));
    Frame();
    // The character mask is drawn into the camera target itself, so the picture is saved to
    // _ColorCopy first and put back afterwards. _ScratchBuffer1 is released before the outline
    // stage requests that name again at full size. _ScratchBuffer2 stays alive, as stageC needs
    // it. The blur direction (2, 2) goes with the 1/2 size, as (1, 1) goes with full size in the
    // outline.
    const Lines stageA{
        "GetTemporaryRT _ColorCopy 1/1 RGB111110Float bilinear depth 0",
        "GetTemporaryRT _CharMask 1/1 R8 bilinear depth 0",
        "Blit CameraTarget -> _ColorCopy",
        "SetRenderTarget CameraTarget",
        "ClearRenderTarget depth false color true (0, 0, 0, 1)",
        "SetGlobalInt _PostStencilRef 1",
        "SetGlobalInt _PostStencilComp 4",
        "DrawMesh SceneLUTCommandBufferManager_mesh identity with RUVADI/ImageProcess/SceneLUT submesh 0 pass 0",
        "Blit CameraTarget -> _CharMask",
        "Blit _ColorCopy -> CameraTarget",
        "ReleaseTemporaryRT _ColorCopy",
        "GetTemporaryRT _ScratchBuffer1 1/2 R8 bilinear depth 0",
        "GetTemporaryRT _ScratchBuffer2 1/2 R8 bilinear depth 0",
        "Blit DepthBuffer -> _ScratchBuffer1 with RUVADI/ImageProcess/DOF pass 0",
        "SetGlobalVector _Direction (2, 2, 0, 0)",
        "Blit _ScratchBuffer1 -> _ScratchBuffer2 with RUVADI/ImageProcess/SeparableGaussian pass 0",
        "ReleaseTemporaryRT _ScratchBuffer1",
        "Blit _CharMask -> DepthBuffer with RUVADI/ImageProcess/Outline pass 2",
        "ReleaseTemporaryRT _CharMask",
    };
    // Reads the mask that stageA left in _ScratchBuffer2, so that texture can be released only
    // here. The picture goes to a half-size copy first and is then blended back into the camera
    // target.
    const Lines stageC{
        "GetTemporaryRT _ScratchBuffer3 1/2 RGB111110Float bilinear depth 0",
        "SetGlobalTexture _RUVADICoCMask _ScratchBuffer2",
        "Blit CameraTarget -> _ScratchBuffer3 with RUVADI/ImageProcess/DOF pass 2",
        "Blit _ScratchBuffer3 -> CameraTarget with RUVADI/ImageProcess/DOF pass 1",
        "ReleaseTemporaryRT _ScratchBuffer2",
        "ReleaseTemporaryRT _ScratchBuffer3",
    };
    EXPECT_EQ(post.SceneCB()->Lines(), Concat({stageA, kOutline, stageC}));
    // The depth camera draws the ground quad scaled by 1000 with every pass of the ground material.
    EXPECT_EQ(post.DrawGroundCB()->Lines(),
              (Lines{"DrawMesh SceneLUTCommandBufferManager_mesh translate (0, 0, 0, 1) scale (1000, 1000, 1000, 0) "
                     "with RUVADI/ImageProcess/DepthWriteNoGroundClipping submesh 0 every pass"}));
}

// The first nine commands prepare the mask as in the depth-of-field case. Where that case simply
// copies the colours back, grading binds the copy as _RUVADIBackBuffer and writes the target
// through pass 1 of the lookup shader.
TEST_F(SceneLUT, GradingSendsTheColourCopyAndRunsTheSecondLookupPass)
{
    auto& post = MakeCamera(800, 600, CBParams(true, false, false));
    // Keeping alpha changes the format of the colour copy from RGB111110Float, which has no alpha
    // channel, to ARGB32.
    post.preserveAlpha = true;
    Frame();
    const Lines lines = post.SceneCB()->Lines();
    // Guards the fixed indices below; the highest one read is 11.
    ASSERT_GE(lines.size(), 13u);
    EXPECT_EQ(lines[0], "GetTemporaryRT _ColorCopy 1/1 ARGB32 bilinear depth 0");
    EXPECT_EQ(lines[9], "SetGlobalTexture _RUVADIBackBuffer _ColorCopy");
    EXPECT_EQ(lines[10], "Blit _CharMask -> CameraTarget with RUVADI/ImageProcess/SceneLUT pass 1");
    // The copy may be released only after the lookup pass, which samples it through
    // _RUVADIBackBuffer.
    EXPECT_EQ(lines[11], "ReleaseTemporaryRT _ColorCopy");
    EXPECT_EQ(post.dynamicRange, Engine::RenderTextureFormat::ARGB32);
}

// Five textures run from 1/2 down to 1/32 and are then added back up the chain into the camera
// target. The blur step equals the divisor of its level, so a level at 1/32 uses steps of 32.
TEST_F(SceneLUT, BloomRunsAChainOfFiveLevelsWithStepsOfTheirDivisor)
{
    auto& post = MakeCamera(800, 600, CBParams(false, false, true));
    Frame();
    const Lines lines = post.BloomCB()->Lines();
    // The sum is 46: 2 commands to fill the first level, 6 to blur it, 7 for each of the four
    // smaller levels, 2 for each of the four steps back up, and 2 to finish. The indices below
    // follow from it: the last level starts at 2 + 6 + 3 * 7 = 29, the way up at 36 and the end at
    // 44.
    ASSERT_EQ(lines.size(), 2u + 6u + 4u * 7u + 4u * 2u + 2u);
    EXPECT_EQ(lines[0], "GetTemporaryRT _ScratchBuffer0 1/2 RGB111110Float bilinear depth 0");
    EXPECT_EQ(lines[1], "Blit CameraTarget -> _ScratchBuffer0 with RUVADI/ImageProcess/Bloom pass 0");
    // The last level: 1/32 with steps of 32 across and down.
    EXPECT_EQ(lines[29], "GetTemporaryRT _ScratchBuffer4 1/32 RGB111110Float bilinear depth 0");
    EXPECT_EQ(lines[31], "SetGlobalVector _Direction (32, 0, 0, 0)");
    EXPECT_EQ(lines[32], "Blit _ScratchBuffer3 -> _TempBuffer with RUVADI/ImageProcess/SeparableGaussian pass 1");
    EXPECT_EQ(lines[33], "SetGlobalVector _Direction (0, 32, 0, 0)");
    EXPECT_EQ(lines[36], "Blit _ScratchBuffer4 -> _ScratchBuffer3 with RUVADI/ImageProcess/Bloom pass 1");
    // Last step of the way up: 36 + 3 * 2 = 42.
    EXPECT_EQ(lines[42], "Blit _ScratchBuffer1 -> _ScratchBuffer0 with RUVADI/ImageProcess/Bloom pass 1");
    EXPECT_EQ(lines[44], "Blit _ScratchBuffer0 -> CameraTarget with RUVADI/ImageProcess/Bloom pass 2");
    EXPECT_EQ(lines[45], "ReleaseTemporaryRT _ScratchBuffer0");
}

// A screen size and the outline width expected for it; Name becomes the suffix of the test.
struct WidthCase
{
    const char* Name;
    int Width;
    int Height;
    float Expected;
};
class OutlineWidth : public testing::TestWithParam<WidthCase>
{
};

// Calls the static function directly, so no camera or frame is needed.
TEST_P(OutlineWidth, FollowsTheShortSide)
{
    EXPECT_FLOAT_EQ(SceneLUTCommandBufferManager::OutlineWidth(GetParam().Width, GetParam().Height),
                    GetParam().Expected);
}

// The width grows with the shorter side between 900 and 1800 and is constant outside that range.
// For 1350 x 2000 the short side lies halfway, (1350 - 900) / 900 = 0.5, which gives 1 / (1 -
// 0.125), about 1.143. That case is also taller than wide: using the height would give 4/3
// instead. At 1800 the result is 1 / 0.75 = 4/3.
INSTANTIATE_TEST_SUITE_P(Cases, OutlineWidth,
                         testing::Values(WidthCase{"Small", 640, 480, 1.0f}, WidthCase{"At900", 1600, 900, 1.0f},
                                         WidthCase{"Between", 1350, 2000, 1.0f / (1.0f - 0.25f * 0.5f)},
                                         WidthCase{"At1800", 1800, 1800, 4.0f / 3.0f},
                                         WidthCase{"Above", 4000, 3000, 4.0f / 3.0f}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(SceneLUT, ResizingTheCameraRecreatesTheDepthBufferAndRebuildsTheSceneBufferInThatFrame)
{
    auto& post = MakeCamera(900, 900, CBParams());
    Frame();
    auto& shared = Runtime->Extension<SceneLUTShared>();
    // Taken as a copy, because the shared field is replaced during the resize and a reference
    // would follow it.
    const auto first = shared.depthBuffer;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Name(), "DepthBuffer");
    EXPECT_EQ(first->DepthBits(), 16);
    EXPECT_EQ(first->Format(), Engine::RenderTextureFormat::RHalf);
    EXPECT_FLOAT_EQ(GlobalFloat("_RUVADIOutlineWidth"), 1.0f);
    // A copy too, so the old commands can still be compared after the buffer has been recorded
    // again.
    const auto sceneCommands = post.SceneCB()->Commands();

    // The short side goes from 900 to 1800, so the outline width has to change from 1 to 4/3 along
    // with the buffer.
    post.CurrentCamera()->SetTargetTexture(std::make_shared<Engine::RenderTexture>(2400, 1800, 24));
    Frame();
    ASSERT_NE(shared.depthBuffer, first);
    EXPECT_EQ(shared.depthBuffer->Width(), 2400);
    EXPECT_EQ(shared.depthBuffer->Height(), 1800);
    EXPECT_EQ(post.DepthCamera()->TargetTexture(), shared.depthBuffer);
    EXPECT_FLOAT_EQ(GlobalFloat("_RUVADIOutlineWidth"), 4.0f / 3.0f);
    // The rebuilt buffer reads the new depth buffer; the old one's commands referred to the old texture.
    ASSERT_EQ(post.SceneCB()->Commands().size(), sceneCommands.size());
    // With all switches off the buffer holds only the outline stage, whose command 2 is the blit
    // from the depth buffer.
    EXPECT_EQ(post.SceneCB()->Commands()[2].Source.Texture, shared.depthBuffer);
    EXPECT_EQ(sceneCommands[2].Source.Texture, first);
}

// The depth buffer is shared by the whole runtime and takes the size of the manager that ran last.
// Here that is B, so the width reads 1024 after a full frame, yet the buffer is a new one because
// A has replaced it in between.
TEST_F(SceneLUT, TwoCamerasOfDifferentSizesRecreateTheSharedDepthBufferForEachOther)
{
    MakeCamera(800, 600, CBParams(), "A");
    MakeCamera(1024, 768, CBParams(), "B");
    Frame();
    auto& shared = Runtime->Extension<SceneLUTShared>();
    const auto afterFirst = shared.depthBuffer;
    Frame();
    // Each frame each manager finds the other's size and makes a new buffer.
    EXPECT_NE(shared.depthBuffer, afterFirst);
    EXPECT_EQ(shared.depthBuffer->Width(), 1024);
}

// These defaults apply when no texture manager exists. The intensity of 0.2 is what a manager
// would send for a setting of 1, as the test with a manager shows.
TEST_F(SceneLUT, WithoutATextureManagerSendsTheDefaultBloomAndWhitePoint)
{
    MakeCamera(800, 600, CBParams(false, false, true));
    Frame();
    EXPECT_FLOAT_EQ(GlobalFloat("_RUVADIBloomThreshold"), 0.875f);
    EXPECT_FLOAT_EQ(GlobalFloat("_RUVADIBloomIntensity"), 0.2f);
    EXPECT_FLOAT_EQ(GlobalFloat("_RUVADIWhitePoint"), 2.0f);
}

TEST_F(SceneLUT, ATextureManagerSuppliesItsValuesAndASecondOneStaysInert)
{
    MakeCamera(800, 600, CBParams(false, false, true));
    auto& first = Runtime->CreateObject("Grade").AddComponent<SceneLUTTextureManager>();
    // No frame has run yet: adding the component is enough to switch the keyword on.
    EXPECT_TRUE(Globals().IsKeywordEnabled("RUVADI_SCENE_LUT_ON"));
    first.bloomThreshold = 1.5f;
    first.bloomIntensity = 2.0f;
    first.whitePoint = 3.0f;
    // Created second, so it becomes the duplicate: it disables itself, and its threshold of 9 must
    // not reach the shaders.
    auto& second = Runtime->CreateObject("Grade2").AddComponent<SceneLUTTextureManager>();
    second.bloomThreshold = 9.0f;
    Frame();
    EXPECT_TRUE(second.IsDuplicate());
    EXPECT_FALSE(second.Enabled());
    EXPECT_EQ(SceneLUTTextureManager::Instance(*Runtime), &first);
    EXPECT_FLOAT_EQ(GlobalFloat("_RUVADIBloomThreshold"), 1.5f);
    // The intensity is scaled by 0.2 on the way to the shader, 2.0 * 0.2 = 0.4, while threshold
    // and white point are sent unchanged.
    EXPECT_FLOAT_EQ(GlobalFloat("_RUVADIBloomIntensity"), 0.4f);
    EXPECT_FLOAT_EQ(GlobalFloat("_RUVADIWhitePoint"), 3.0f);

    // The duplicate going leaves the keyword on; the first going turns it off and resets the rim colour.
    Runtime->Destroy(second.Owner());
    EXPECT_TRUE(Globals().IsKeywordEnabled("RUVADI_SCENE_LUT_ON"));
    // The effects of destroying the manager are checked without another frame, so the cleanup must
    // happen within Destroy.
    Runtime->Destroy(first.Owner());
    EXPECT_FALSE(Globals().IsKeywordEnabled("RUVADI_SCENE_LUT_ON"));
    EXPECT_EQ(Globals().GetGlobalColor("_CharRimColor"), (Engine::Color{0.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(SceneLUTTextureManager::Instance(*Runtime), nullptr);
}

// After the upload the mesh is no longer readable, so the checks use the device-side data.
TEST_F(SceneLUT, TheQuadIsUploadedOnceAndNoLongerReadable)
{
    MakeCamera(800, 600, CBParams());
    Frame();
    const auto& mesh = Runtime->Extension<SceneLUTShared>().mesh;
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->Name(), "SceneLUTCommandBufferManager_mesh");
    EXPECT_FALSE(mesh->IsReadable());
    // The quad lies flat in the plane y = 0. Scaled by 1000 it therefore serves as the ground,
    // reaching from -1000 to 1000 in x and z.
    EXPECT_EQ(mesh->DeviceVertices(), (std::vector<Engine::Vector3>{{-1, 0, -1}, {1, 0, -1}, {-1, 0, 1}, {1, 0, 1}}));
    EXPECT_EQ(mesh->DeviceUVs(), (std::vector<Engine::Vector2>{{0, 0}, {1, 0}, {0, 1}, {1, 1}}));
    // Two triangles share the edge between vertices 1 and 2 and have the same winding. Changing
    // the order of one of them would make it face the other way.
    EXPECT_EQ(mesh->DeviceIndices(), (std::vector<std::uint32_t>{0, 2, 1, 2, 3, 1}));
}

// The depth camera is a child object that takes over the lens settings of its parent but has its
// own mask, clear colour and replacement shader. The first half checks that set-up after a frame,
// the second half what happens during a render.
TEST_F(SceneLUT, TheDepthCameraCopiesTheCameraAndRendersTheCharacterLayersBeforeItWithShadowsOff)
{
    auto& post = MakeCamera(800, 600, CBParams(false, true, false));
    auto* camera = post.Owner().GetComponent<Camera>();
    // Set before the first frame, so the values are there to be copied when the depth camera is
    // created.
    camera->FieldOfView = 40.0f;
    camera->NearClipPlane = 0.5f;
    Frame();
    Camera* depth = post.DepthCamera();
    ASSERT_NE(depth, nullptr);
    EXPECT_EQ(depth->Owner().Name(), "DepthCamera");
    EXPECT_EQ(depth->Owner().GetTransform().Parent(), &post.Owner().GetTransform());
    // Disabled, so that it does not render on its own; rendering the main camera is what draws it,
    // as the recorded order shows below.
    EXPECT_FALSE(depth->Enabled());
    EXPECT_EQ(depth->NearClipPlane, 0.5f);
    EXPECT_EQ(depth->ClearFlags, Engine::CameraClearFlags::SolidColor);
    EXPECT_EQ(depth->BackgroundColor, (Engine::Color{0, 0, 0, 1}));
    EXPECT_EQ(depth->CullingMask, Engine::LayerMask::GetMask({"Character", "Character_Secondary"}));
    EXPECT_EQ(depth->OpaqueSortMode, Engine::OpaqueSortMode::NoDistanceSort);
    ASSERT_NE(depth->ReplacementShader(), nullptr);
    EXPECT_EQ(depth->ReplacementShader()->Name(), "RUVADI/ImageProcess/DepthWriteNoGroundClipping");
    EXPECT_EQ(depth->ReplacementTag(), "RenderType");
    ASSERT_EQ(depth->GetCommandBuffers(CameraEvent::BeforeForwardOpaque).size(), 1u);

    // What the renderer sees: the depth camera first, with shadows off, then the camera with shadows back.
    std::vector<std::pair<std::string, Engine::ShadowQuality>> renders;
    // The callback notes the shadow setting at the moment of drawing, since the setting is back to
    // its old value once Render() has returned. It captures the local vector by reference, so
    // nothing may render after the test body ends.
    Runtime->Extension<Engine::RenderTargets>().SetRenderer(
        [&](Camera& drawn, Engine::RenderTexture&)
        { renders.emplace_back(drawn.Owner().Name(), Runtime->Extension<Engine::QualitySettings>().Shadows); });
    // Changed after the set-up frame: the depth camera must copy its parent again for each render,
    // or it would still have 40.
    camera->FieldOfView = 25.0f;
    ASSERT_TRUE(camera->Render());
    ASSERT_EQ(renders.size(), 2u);
    EXPECT_EQ(renders[0], std::make_pair(std::string("DepthCamera"), Engine::ShadowQuality::Disable));
    EXPECT_EQ(renders[1], std::make_pair(std::string("Main"), Engine::ShadowQuality::All));
    EXPECT_EQ(depth->FieldOfView, 25.0f);
    EXPECT_EQ(Globals().GetGlobalVector("_RUVADIDoFParams"), (Engine::Vector4{5, 10, 1, 0}));
}

// The object has the component but no camera. The component must then create neither buffers nor a
// depth camera, and its accessors answer null.
TEST_F(SceneLUT, WithoutACameraNothingIsRecorded)
{
    auto& post = Runtime->CreateObject("NoCamera").AddComponent<SceneLUTCommandBufferManager>();
    Frame();
    EXPECT_EQ(post.DepthCamera(), nullptr);
    EXPECT_EQ(post.SceneCB(), nullptr);
    EXPECT_EQ(Runtime->Find("DepthCamera"), nullptr);
}

TEST_F(SceneLUT, APreviewRendersTheCameraIntoOneSharedTextureAndDrawsItIntoTheRectangle)
{
    auto& camera = Runtime->CreateObject("Preview").AddComponent<Camera>();
    // A width of 0.5 is cut down to 0 pixels, so no texture can be made. The call with a null
    // camera must likewise leave the texture unset.
    RenderCameraPreview::RenderGUIPreview(*Runtime, &camera, {0, 0, 0.5f, 100});
    RenderCameraPreview::RenderGUIPreview(*Runtime, nullptr, {0, 0, 100, 100});
    EXPECT_EQ(Runtime->Extension<RenderCameraPreview>().Texture(), nullptr);

    // Starts a new pass before the real preview, so that exactly one drawn element is expected
    // afterwards.
    Runtime->Gui().BeginPass();
    RenderCameraPreview::RenderGUIPreview(*Runtime, &camera, {10, 20, 64.9f, 32});
    const auto texture = Runtime->Extension<RenderCameraPreview>().Texture();
    ASSERT_NE(texture, nullptr);
    // The fraction is dropped, not rounded: 64.9 becomes 64.
    EXPECT_EQ(texture->Width(), 64);
    EXPECT_EQ(texture->DepthBits(), 24);
    EXPECT_EQ(camera.TimesRendered(), 1);
    // The camera had no target before the preview, and the preview's own texture must not remain
    // set on it.
    EXPECT_EQ(camera.TargetTexture(), nullptr);
    ASSERT_EQ(Runtime->Gui().Elements().size(), 1u);
    EXPECT_EQ(Runtime->Gui().Elements()[0].What, Engine::GuiRecorder::Kind::Texture);
    // Reused while the size stays.
    RenderCameraPreview::RenderGUIPreview(*Runtime, &camera, {0, 0, 64, 32});
    // The earlier rectangle was 64.9 wide and this one is 64. Both give 64 x 32 pixels, so the
    // same texture is kept although the rectangles differ.
    EXPECT_EQ(Runtime->Extension<RenderCameraPreview>().Texture(), texture);
}

} // namespace
} // namespace Ruvadi::Boot::Services
