/*
 * Checks how a SurfaceTextureCapturer copies the part of the camera's view that shows a flat
 * rectangle into a texture of its own. The fixture places that rectangle 3 m in front of the main
 * camera and counts the capturer's command buffers on the camera, which tells whether a capture is
 * attached. Capturers are configured while inactive and build their mesh and texture when they are
 * enabled. Tests then step frames, or call UpdateUVs directly to see one update at a time. The
 * last fixture adds an AR session and the capture manager that hands camera images to registered
 * capturers.
 */
#include "arkit/ARCameraFeed.h"
#include "arkit/ARSession.h"
#include "arkit/ARSessionManager.h"
#include "arkit/SpatikControl.h"
#include "economy/packopening/SurfaceTextureCaptureManager.h"
#include "economy/packopening/SurfaceTextureCapturer.h"
#include "engine/Camera.h"
#include "engine/CommandBuffer.h"
#include "engine/GameObject.h"
#include "engine/LineRenderer.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/MeshRenderer.h"
#include "engine/PlatformFacts.h"
#include "engine/RenderTexture.h"
#include "engine/Shader.h"
#include "engine/Texture2D.h"
#include "engine/Transform.h"
#include "engine/tests/TestRuntime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Economy::PackOpening
{
namespace
{

using Engine::Quaternion;
using Engine::Vector3;

class SurfaceCaptureTest : public Engine::TestRuntime
{
protected:
    void SetUp() override
    {
        TestRuntime::SetUp();
        // No test hands a capturer its camera. The buffers turn up on this one, which carries the
        // main camera's name.
        Camera = &Runtime->CreateObject(Engine::Camera::kMainCameraName).AddComponent<Engine::Camera>();
        Patch = &Runtime->CreateObject("Patch");
        // 3 m ahead, its x-z plane facing the camera.
        Patch->GetTransform().SetPositionAndRotation({0, 0, 3}, Quaternion::Euler({-90, 0, 0}));
    }
    void TearDown() override
    {
        Runtime->Destroy(*Patch);
        TestRuntime::TearDown();
    }
    // A capturer set up on an inactive object, then enabled.
    SurfaceTextureCapturer& MakeCapturer(bool onlyInFrame, std::string name = "Capturer")
    {
        auto& object = Runtime->CreateObject(std::move(name));
        object.SetActive(false);
        auto& capturer = object.AddComponent<SurfaceTextureCapturer>();
        capturer.CopyMaterial = std::make_shared<Engine::Material>(std::string("Copy"));
        capturer.SetCaptureTransform(&Patch->GetTransform());
        capturer.OnlyUpdateTextureWhenInFrame = onlyInFrame;
        // Activation is what builds the grid and the output texture, so the material, the
        // transform and the in-frame rule have to be set above this line.
        object.SetActive(true);
        return capturer;
    }
    // Counts by name at a single camera event, so buffers of other passes are left out. Zero means
    // detached, one means capturing, and two would mean a buffer was attached twice.
    [[nodiscard]] std::size_t CaptureBuffers() const
    {
        std::size_t count = 0;
        for (const auto& buffer : Camera->GetCommandBuffers(Engine::CameraEvent::BeforeForwardOpaque))
            count += buffer->Name() == SurfaceTextureCapturer::kCommandBufferName ? 1 : 0;
        return count;
    }
    // Moves the patch sideways so that the given share of its width is off the right edge of the view.
    void ShiftRight(float shareOff)
    {
        // Half the width of the view at the patch's distance. The patch is 1 m wide, so its right
        // edge lands at halfWidth + shareOff: 0.5 puts its centre on the view's edge with half of
        // it outside, and -0.2 leaves it 0.2 m inside.
        const float halfWidth = Camera->HalfHeightAt(3.0f) * Camera->Aspect();
        Patch->GetTransform().SetPositionAndRotation({halfWidth - 0.5f + shareOff, 0, 3},
                                                     Quaternion::Euler({-90, 0, 0}));
    }

    Engine::Camera* Camera = nullptr;
    Engine::GameObject* Patch = nullptr;
};

TEST_F(SurfaceCaptureTest, TheDefaultGridHasThirtySixVerticesAndOneHundredFiftyIndices)
{
    auto& capturer = MakeCapturer(false);
    ASSERT_NE(capturer.RenderMesh(), nullptr);
    // Five divisions give 6 x 6 = 36 vertices, and 5 x 5 cells of two triangles give 25 x 6 = 150
    // indices.
    EXPECT_EQ(capturer.RenderMesh()->DeviceVertices().size(), 36u);
    EXPECT_EQ(capturer.RenderMesh()->DeviceIndices().size(), 150u);
    ASSERT_NE(capturer.OutputTexture(), nullptr);
    EXPECT_EQ(capturer.OutputTexture()->Width(), 1024);
    EXPECT_EQ(capturer.OutputTexture()->DepthBits(), 16);
    EXPECT_TRUE(capturer.OutputTexture()->IsCreated());
    EXPECT_EQ(capturer.OutputTexture()->Name(), "SurfaceTextureCapturer_OutputTexture_Capturer");
    EXPECT_NE(capturer.CopyMaterialLocal(), capturer.CopyMaterial) << "its own copy";
    // Being enabled builds the texture but captures nothing yet; that takes an update.
    EXPECT_FALSE(capturer.TextureCaptured());
}

TEST_F(SurfaceCaptureTest, ACaptureWithoutDivisionsTakesOneCellAndADegenerateRectangleNothingWorse)
{
    auto& object = Runtime->CreateObject("Flat");
    object.SetActive(false);
    auto& capturer = object.AddComponent<SurfaceTextureCapturer>();
    // Zero divisions are treated as one: a single cell with 2 x 2 = 4 vertices and 6 indices.
    capturer.CaptureQuadDivisions = 0;
    capturer.CaptureDimensions = {0.0f, 0.0f};
    capturer.SetCaptureTransform(&Patch->GetTransform());
    object.SetActive(true);
    EXPECT_EQ(capturer.RenderMesh()->DeviceVertices().size(), 4u);
    EXPECT_EQ(capturer.RenderMesh()->DeviceIndices().size(), 6u);
    Frame();
    EXPECT_TRUE(capturer.TextureCaptured()) << "a point in the middle of the view is in frame";
    // A rectangle of no size invites a division by zero, which would show up here as an infinite
    // or NaN coordinate.
    for (const auto& uv : capturer.RenderMesh()->DeviceUVs())
        EXPECT_TRUE(std::isfinite(uv.x) && std::isfinite(uv.y));
}

struct FlipCase
{
    int Row;
    int Column;
    bool OpenGLES3;
    std::size_t Index;
};

class RowFlip : public SurfaceCaptureTest, public testing::WithParamInterface<FlipCase>
{
};

// With 5 divisions a row holds 6 vertices. On OpenGL ES 3 the index is row * 6 + column, elsewhere
// (5 - row) * 6 + column, so row 2, column 3 is stored at 15 or at 21. Columns are not mirrored.
TEST_P(RowFlip, StoresRowsUpsideDownExceptOnOpenGLES3)
{
    EXPECT_EQ(SurfaceTextureCapturer::VertIndex(GetParam().Row, GetParam().Column, 5, GetParam().OpenGLES3),
              GetParam().Index);
}

INSTANTIATE_TEST_SUITE_P(SurfaceCaptureTest, RowFlip,
                         testing::Values(FlipCase{0, 0, true, 0}, FlipCase{0, 0, false, 30}, FlipCase{5, 5, true, 35},
                                         FlipCase{5, 5, false, 5}, FlipCase{2, 3, true, 15},
                                         FlipCase{2, 3, false, 21}));

TEST_F(SurfaceCaptureTest, TheGridIsLaidOutForTheBackEndItDrawsOn)
{
    // The headless back end flips render targets like the device back ends but OpenGL ES 3: row 0 is stored last.
    auto& flipped = MakeCapturer(false, "Flipped");
    // Index 30 is the start of the last stored row, (5 - 0) * 6 + 0, which is where row 0 goes
    // when flipped.
    EXPECT_EQ(flipped.RenderMesh()->DeviceVertices()[30], (Vector3{-1, -1, 0}));
    // Switched before the second capturer is made, because the layout is settled when a capturer
    // builds its mesh.
    Engine::PlatformFacts::Of(*Runtime).SetGraphicsDevice(Engine::GraphicsDeviceType::OpenGLES3);
    auto& upright = MakeCapturer(false, "Upright");
    EXPECT_EQ(upright.RenderMesh()->DeviceVertices()[0], (Vector3{-1, -1, 0}));
    EXPECT_EQ(upright.RenderMesh()->DeviceIndices()[0], 0u);
}

TEST_F(SurfaceCaptureTest, AWhollyVisibleRectangleIsCapturedByTheCamerasBuffer)
{
    auto& capturer = MakeCapturer(true);
    Frame();
    EXPECT_TRUE(capturer.TextureCaptured());
    EXPECT_TRUE(capturer.CommandBufferActive());
    EXPECT_EQ(CaptureBuffers(), 1u);
    const auto& commands = capturer.ActiveCommandBuffer()->Commands();
    // Asserted because the next lines index into the list. The order matters too: the target must
    // be set before the draw, or the mesh would land in whatever target was bound.
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].What, Engine::RenderCommand::Kind::SetRenderTarget);
    EXPECT_EQ(commands[1].What, Engine::RenderCommand::Kind::DrawMesh);
    // The rectangle's centre is seen in the middle of the view: the centre vertex's UV.
    const auto& uvs = capturer.RenderMesh()->DeviceUVs();
    ASSERT_EQ(uvs.size(), 36u);
    // Vertex 0 lies in column 0 in either layout, so its u is the rectangle's left edge, half a
    // metre left of centre divided by the view's width. For a view 5 m wide that would be 0.5 -
    // 0.5 / 5 = 0.4.
    EXPECT_NEAR(uvs[0].x, 0.5f - 0.5f / (2.0f * Camera->HalfHeightAt(3.0f) * Camera->Aspect()), 1e-4f);
}

struct OffScreen
{
    // Becomes the suffix of the test's name, so it has to be made of letters, digits or
    // underscores.
    const char* Name;
    Vector3 Position;
};

class OffScreenRectangles : public SurfaceCaptureTest, public testing::WithParamInterface<OffScreen>
{
};

TEST_P(OffScreenRectangles, NeverStartACapture)
{
    Patch->GetTransform().SetPositionAndRotation(GetParam().Position, Quaternion::Euler({-90, 0, 0}));
    auto& capturer = MakeCapturer(true);
    // Several frames are stepped because a capturer that has captured nothing yet tries again on
    // each update.
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_FALSE(capturer.TextureCaptured());
    EXPECT_EQ(CaptureBuffers(), 0u);
}

// Each case defeats a different shortcut. The patch behind the camera lies on its axis, so a
// projection that ignored the sign of the depth would put it in the middle of the view.
// Comparisons with NaN are false, so a test that only asked whether a corner is beyond an edge
// would let the last one through.
INSTANTIATE_TEST_SUITE_P(SurfaceCaptureTest, OffScreenRectangles,
                         testing::Values(OffScreen{"FarToTheSide", {30, 0, 3}},
                                         OffScreen{"BehindTheCamera", {0, 0, -3}},
                                         OffScreen{"NotANumber", {std::nanf(""), 0, 3}}),
                         [](const testing::TestParamInfo<OffScreen>& info) { return std::string(info.param.Name); });

TEST_F(SurfaceCaptureTest, AHalfVisibleRectangleIsCapturedOnceThenOnlyWhenWhollyInFrame)
{
    ShiftRight(0.5f);
    auto& capturer = MakeCapturer(true);
    // Nothing has been captured yet, so a partly visible rectangle is accepted this once.
    capturer.UpdateUVs();
    EXPECT_TRUE(capturer.TextureCaptured());
    EXPECT_EQ(CaptureBuffers(), 1u);
    // A capture now exists, so the stricter rule applies: the half outside the view takes the
    // buffer off, while the texture keeps its content.
    capturer.UpdateUVs();
    EXPECT_EQ(CaptureBuffers(), 0u) << "captured once; the buffer waits for the whole rectangle";
    EXPECT_TRUE(capturer.TextureCaptured()) << "the capture stays in the texture";
    // Moves the right edge 0.2 m inside the view, so the whole rectangle is in frame and the
    // buffer comes back.
    ShiftRight(-0.2f);
    capturer.UpdateUVs();
    EXPECT_EQ(CaptureBuffers(), 1u);
}

// The debug view: the outline 1 % outside the rectangle, the quad sized to it with its own copy of the display
// material and shown only once a capture is made, both following their flags and the capture's invalidation.
TEST_F(SurfaceCaptureTest, TheDebugViewOutlinesTheRectangleAndShowsTheQuadOnceCaptured)
{
    auto& object = Runtime->CreateObject("Debugged");
    object.SetActive(false);
    auto& capturer = object.AddComponent<SurfaceTextureCapturer>();
    capturer.CopyMaterial = std::make_shared<Engine::Material>(std::string("Copy"));
    capturer.SetCaptureTransform(&Patch->GetTransform());
    capturer.OnlyUpdateTextureWhenInFrame = true;
    // Deliberately not square, so that width and depth swapped by mistake would show in the
    // outline and in the quad's scale.
    capturer.CaptureDimensions = {2.0f, 1.0f};
    auto& root = Runtime->CreateObject("DebugRoot");
    capturer.DebugRoot = &root.GetTransform();
    auto& edges = Runtime->CreateObject("Edges");
    edges.GetTransform().SetParent(&root.GetTransform());
    capturer.DebugEdgesRoot = &edges;
    // One line for each side of the rectangle, in the order in which the outline below lists them.
    for (int i = 0; i < 4; ++i)
    {
        auto& line = Runtime->CreateObject("Edge" + std::to_string(i));
        line.GetTransform().SetParent(&edges.GetTransform());
        capturer.DebugLines.push_back(&line.AddComponent<Engine::LineRenderer>());
    }
    auto& quad = Runtime->CreateObject("Quad");
    quad.GetTransform().SetParent(&root.GetTransform());
    capturer.DebugQuad = &quad;
    capturer.DebugQuadRenderer = &quad.AddComponent<Engine::MeshRenderer>();
    capturer.DebugDisplayMaterial = std::make_shared<Engine::Material>(std::string("Display"));
    object.SetActive(true);

    // Half of each dimension plus 1 %: 2.0 / 2 * 1.01 = 1.01 and 1.0 / 2 * 1.01 = 0.505.
    const float a = 1.01f;
    const float b = 0.505f;
    // Starts with the left side and goes round, each segment beginning where the one before it
    // ended, so the four lines close the rectangle.
    const std::vector<std::vector<Vector3>> outline = {
        {{-a, 0, -b}, {-a, 0, b}}, {{-a, 0, b}, {a, 0, b}}, {{a, 0, b}, {a, 0, -b}}, {{a, 0, -b}, {-a, 0, -b}}};
    for (std::size_t i = 0; i < outline.size(); ++i)
    {
        const auto& seen = capturer.DebugLines[i]->Positions();
        ASSERT_EQ(seen.size(), 2u) << "line " << i;
        for (std::size_t k = 0; k < 2; ++k)
        {
            EXPECT_NEAR(seen[k].x, outline[i][k].x, 1e-5f) << "line " << i;
            EXPECT_NEAR(seen[k].z, outline[i][k].z, 1e-5f) << "line " << i;
        }
    }
    EXPECT_TRUE(edges.ActiveSelf());
    // The quad stands in its own x-y plane, so the rectangle's second dimension goes into y
    // although the outline uses z for it.
    EXPECT_EQ(quad.GetTransform().LocalScale, (Vector3{2.0f, 1.0f, 1.0f}));
    EXPECT_FALSE(quad.ActiveSelf()) << "nothing captured yet";
    ASSERT_FALSE(capturer.DebugQuadRenderer->SharedMaterials().empty());
    EXPECT_NE(capturer.DebugQuadRenderer->SharedMaterials().front(), capturer.DebugDisplayMaterial) << "a copy";

    Frame();
    ASSERT_TRUE(capturer.TextureCaptured());
    EXPECT_TRUE(quad.ActiveSelf());
    EXPECT_NEAR(root.GetTransform().Position().z, 3.0f, 1e-5f) << "the debug view sits on the rectangle";

    capturer.SetDebugEdgesVisible(false);
    EXPECT_FALSE(edges.ActiveSelf());
    // No frame follows, so invalidating must hide the quad by itself. The edges have a flag of
    // their own and can be shown again without a capture.
    capturer.InvalidateTexture();
    EXPECT_FALSE(capturer.TextureCaptured());
    EXPECT_FALSE(quad.ActiveSelf()) << "no capture to show";
    capturer.SetDebugEdgesVisible(true);
    EXPECT_TRUE(edges.ActiveSelf());
    // Destroyed here, while the debug objects and the patch that the capturer points to still
    // exist.
    Runtime->Destroy(object);
}

TEST_F(SurfaceCaptureTest, WithoutTheInFrameRuleTheCaptureAlwaysRuns)
{
    ShiftRight(0.5f);
    auto& capturer = MakeCapturer(false);
    capturer.UpdateUVs();
    // The second update must neither drop the buffer, although half the rectangle is outside, nor
    // attach another one.
    capturer.UpdateUVs();
    EXPECT_EQ(CaptureBuffers(), 1u);
}

TEST_F(SurfaceCaptureTest, SwitchingCaptureOffFreesTheBufferUntilItIsOnAgain)
{
    auto& capturer = MakeCapturer(false);
    Frame();
    ASSERT_EQ(CaptureBuffers(), 1u);
    capturer.SetCaptureEnabled(false);
    EXPECT_EQ(CaptureBuffers(), 0u);
    // These updates run while capture is off and must not bring the buffer back.
    Frame();
    Frame();
    EXPECT_EQ(CaptureBuffers(), 0u);
    capturer.SetCaptureEnabled(true);
    Frame();
    EXPECT_EQ(CaptureBuffers(), 1u);
}

TEST_F(SurfaceCaptureTest, DisablingACapturerDetachesItsBufferBeforeItsTextureGoes)
{
    auto& capturer = MakeCapturer(false);
    Frame();
    ASSERT_EQ(CaptureBuffers(), 1u);
    // Held weakly so that the test does not keep the texture alive itself. Once it has expired,
    // nothing else holds it either, a leftover command buffer included.
    const std::weak_ptr<Engine::RenderTexture> output = capturer.OutputTexture();
    capturer.SetEnabled(false);
    EXPECT_EQ(CaptureBuffers(), 0u) << "no buffer left drawing into a texture that is gone";
    EXPECT_EQ(capturer.OutputTexture(), nullptr);
    EXPECT_TRUE(output.expired());
    EXPECT_FALSE(capturer.CommandBufferActive());
    capturer.SetEnabled(true);
    Frame();
    EXPECT_EQ(CaptureBuffers(), 1u) << "enabled again, it captures into a new texture";
}

TEST_F(SurfaceCaptureTest, TargetRenderersTakeTheTextureOnceACaptureIsMade)
{
    auto& targetObject = Runtime->CreateObject("Floor");
    auto& target = targetObject.AddComponent<Engine::MeshRenderer>();
    target.SetMaterial(std::make_shared<Engine::Material>(std::string("Floor")));
    // Starts behind the camera, so the first frame captures nothing and the floor must keep its
    // material untouched.
    Patch->GetTransform().SetPositionAndRotation({0, 0, -3}, Quaternion::Euler({-90, 0, 0}));
    auto& capturer = MakeCapturer(true);
    // Assigned after the capturer was enabled, so the list is read when a capture is made and not
    // only at enabling.
    capturer.TargetRenderers = {&target};
    Frame();
    const auto id = Engine::Shader::PropertyToID(Engine::Material::kMainTexture);
    EXPECT_EQ(target.Materials().front()->GetRenderTexture(id), nullptr) << "nothing captured yet";
    Patch->GetTransform().SetPositionAndRotation({0, 0, 3}, Quaternion::Euler({-90, 0, 0}));
    Frame();
    EXPECT_EQ(target.Materials().front()->GetRenderTexture(id), capturer.OutputTexture());
    // Invalidating clears the captured flag at once, without waiting for an update.
    capturer.InvalidateTexture();
    EXPECT_FALSE(capturer.TextureCaptured());
}

class CaptureManagerTest : public SurfaceCaptureTest
{
protected:
    // Call it after the capture manager exists, because that manager takes its camera feed at the
    // moment the session is announced.
    std::shared_ptr<Corvane::Platform::Spatik::IARSession> StartSession()
    {
        auto& sessions = Runtime->CreateObject("Sessions").AddComponent<Corvane::Platform::Spatik::ARSessionManager>();
        sessions.EnableFeatures();
        return sessions.Session();
    }
};

TEST_F(CaptureManagerTest, EachFrameHandsTheCameraImageToTheRegisteredCapturers)
{
    // Created before the capturer: a capturer registers as it is enabled, and it needs a manager
    // to register with.
    auto& manager = Runtime->CreateObject("CaptureManager").AddComponent<SurfaceTextureCaptureManager>();
    ASSERT_TRUE(SurfaceTextureCaptureManager::Exists());
    auto& capturer = MakeCapturer(false);
    ASSERT_EQ(manager.Capturers().size(), 1u);
    Corvane::Platform::Spatik::SpatikControl control(*Runtime);
    control.SetCameraFeed(30.0f, 48.0f);
    const auto session = StartSession();
    ASSERT_NE(manager.CameraFeed(), nullptr) << "the feed is taken when the session is announced";
    EXPECT_EQ(manager.CameraFeed()->Width(), Camera->PixelWidth());
    EXPECT_FLOAT_EQ(Camera->FieldOfView, 48.0f) << "the feed keeps the camera's projection";

    // The frame is raised without a camera image, so the capturer's material must stay without a
    // texture.
    ASSERT_TRUE(control.RaiseFrame(*session, Vector3{}, Quaternion::Identity()));
    EXPECT_EQ(capturer.CopyMaterialLocal()->MainTexture(), nullptr) << "no image yet: nothing handed out";
    auto image = std::make_shared<Engine::Texture2D>(320, 240);
    control.SetCameraImage(image);
    ASSERT_TRUE(control.RaiseFrame(*session, Vector3{}, Quaternion::Identity()));
    // The same texture object is handed on, not a copy of it.
    EXPECT_EQ(capturer.CopyMaterialLocal()->MainTexture(), image.get());

    // Disabling takes the capturer off the manager's list immediately, with no frame in between.
    capturer.SetEnabled(false);
    EXPECT_TRUE(manager.Capturers().empty());
}

// Registration happens once, at enabling, and the manager does not look for capturers that are
// already there. The order of creation therefore decides who gets the image.
TEST_F(CaptureManagerTest, ACapturerEnabledBeforeTheManagerNeverReceivesTheImage)
{
    auto& early = MakeCapturer(false, "Early");
    auto& manager = Runtime->CreateObject("CaptureManager").AddComponent<SurfaceTextureCaptureManager>();
    EXPECT_TRUE(manager.Capturers().empty());
    Corvane::Platform::Spatik::SpatikControl control(*Runtime);
    const auto session = StartSession();
    control.SetCameraImage(std::make_shared<Engine::Texture2D>(320, 240));
    ASSERT_TRUE(control.RaiseFrame(*session, Vector3{}, Quaternion::Identity()));
    EXPECT_EQ(early.CopyMaterialLocal()->MainTexture(), nullptr);
    Runtime->Destroy(manager.Owner());
    Frame();
    EXPECT_FALSE(SurfaceTextureCaptureManager::Exists());
    early.SetEnabled(false); // no manager to leave: nothing to reach
}

} // namespace
} // namespace Ruvadi::Economy::PackOpening
