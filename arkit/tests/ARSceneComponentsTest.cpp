/*
 * Exercises the kit's scene components on a test runtime, with the control playing the device. The
 * control's settings reach the capability checker and the camera feed, its frames reach the
 * session that the session manager runs, and a scripted room reaches the mesh manager as blocks.
 * Plane anchors are examined directly, without a session. Capability answers come through the
 * runtime's frames, so those tests step it with Frame before they look.
 */
#include "arkit/ARCameraFeed.h"
#include "arkit/ARFrame.h"
#include "arkit/ARSession.h"
#include "arkit/ARSessionManager.h"
#include "arkit/CapabilityChecker.h"
#include "arkit/ScriptedRoom.h"
#include "arkit/SpatikControl.h"
#include "engine/GameObject.h"
#include "engine/Mesh.h"
#include "engine/MeshFilter.h"
#include "engine/Texture2D.h"
#include "engine/tests/TestRuntime.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvane::Platform::Spatik
{
namespace
{

using Ruvadi::Engine::Matrix4x4;
using Ruvadi::Engine::Quaternion;
using Ruvadi::Engine::Vector3;

class ARSceneComponentsTest : public Ruvadi::Engine::TestRuntime
{
protected:
    void SetUp() override
    {
        TestRuntime::SetUp();
        // The runtime exists only after the base SetUp, so the control cannot be built any
        // earlier.
        Control.emplace(*Runtime);
    }
    void TearDown() override
    {
        // The control refers to state inside the runtime and so has to go before the base takes
        // the runtime down.
        Control.reset();
        TestRuntime::TearDown();
    }
    // Optional because the fixture is constructed before there is a runtime to bind to.
    std::optional<SpatikControl> Control;
};

// One device answer and the verdict expected of the checker. Name becomes part of the generated
// test's name, so it must be unique among the cases and hold only letters, digits or underscores.
struct CheckCase
{
    const char* Name;
    ARHardwareCapability Capability;
    ARSoftwareSupport Support;
    bool Succeeds;
};

// The base fixture already is a test, so only googletest's parameter interface is added to it.
class CapabilityAnswers : public ARSceneComponentsTest, public testing::WithParamInterface<CheckCase>
{
};

TEST_P(CapabilityAnswers, AreHeardAtALaterFrameAndOnlyACapableSupportedDeviceSucceeds)
{
    Control->SetDeviceAnswer(GetParam().Capability, GetParam().Support);
    auto& checker = Runtime->CreateObject("Checker").AddComponent<CapabilityChecker>();
    checker.CheckCapability();
    EXPECT_TRUE(checker.IsChecking());
    EXPECT_FALSE(checker.HasFinished()) << "answered within the call";
    // Two frames leave room for the answer to be queued and then delivered. The test fixes only
    // that it comes after the call and no later than the second frame.
    Frame();
    Frame();
    EXPECT_TRUE(checker.HasFinished());
    EXPECT_FALSE(checker.IsChecking());
    EXPECT_EQ(checker.HasSucceeded(), GetParam().Succeeds);
    ASSERT_TRUE(checker.LastAnswer());
    EXPECT_EQ(checker.LastAnswer()->Capability, GetParam().Capability);
}

// Success needs both halves of the answer: the second and third cases spoil only the support, the
// last two only the capability.
INSTANTIATE_TEST_SUITE_P(
    ARSceneComponentsTest, CapabilityAnswers,
    testing::Values(
        CheckCase{"Capable", ARHardwareCapability::Capable, ARSoftwareSupport::Supported, true},
        CheckCase{"NeedsAnUpdate", ARHardwareCapability::Capable, ARSoftwareSupport::SupportedNeedsUpdate, false},
        CheckCase{"Unsupported", ARHardwareCapability::Capable, ARSoftwareSupport::NotSupported, false},
        CheckCase{"NotCapable", ARHardwareCapability::NotCapable, ARSoftwareSupport::Supported, false},
        CheckCase{"TimedOut", ARHardwareCapability::CheckFailedWithTimeout, ARSoftwareSupport::Supported, false}),
    [](const testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.Name); });

TEST_F(ARSceneComponentsTest, ASucceededCheckStaysSucceededAndAGoneCheckerHearsNothing)
{
    Control->SetCapable(true);
    auto& checker = Runtime->CreateObject("Checker").AddComponent<CapabilityChecker>();
    checker.CheckCapability();
    Frame();
    Frame();
    ASSERT_TRUE(checker.HasSucceeded());
    // The second check gets the opposite answer. HasSucceeded keeps the earlier success while
    // LastAnswer follows the newest reply, so the two may disagree from here on.
    Control->SetCapable(false);
    checker.CheckCapability();
    Frame();
    Frame();
    EXPECT_TRUE(checker.HasSucceeded());
    EXPECT_EQ(checker.LastAnswer()->Capability, ARHardwareCapability::NotCapable);

    auto& doomed = Runtime->CreateObject("Doomed").AddComponent<CapabilityChecker>();
    doomed.CheckCapability();
    // Destroying the owner between the question and the answer leaves a reply on its way with no
    // checker to receive it. Nothing is expected afterwards: getting through both frames is the
    // test.
    Runtime->Destroy(doomed.Owner());
    Frame(); // the answer arrives after the checker went (ASan would catch a write to it)
    Frame();
}

TEST_F(ARSceneComponentsTest, TheSessionManagerCreatesRunsAndDisposesTheScenesSession)
{
    auto& meshing = Runtime->CreateObject("Meshing").AddComponent<ARMeshManager>();
    auto& sessions = Runtime->CreateObject("Sessions").AddComponent<ARSessionManager>();
    // Wired by hand so that EnableFeatures has a mesh manager to switch on; GenerateMeshes is
    // checked before and after that call.
    sessions.Meshing = &meshing;
    int announced = 0;
    auto subscription = ARSessionFactory::SessionInitialized(
        *Runtime, [&announced](const std::shared_ptr<IARSession>&, bool) { ++announced; });
    EXPECT_EQ(sessions.Session(), nullptr);

    sessions.Initialize();
    sessions.Initialize();
    EXPECT_EQ(announced, 1) << "a second Initialize keeps the first session";
    // This shared pointer keeps the session object alive after its manager is destroyed, so that
    // its disposal can still be checked at the end.
    const auto session = sessions.Session();
    ASSERT_NE(session, nullptr);
    // Initialize only creates the session. It does not run until EnableFeatures.
    EXPECT_EQ(session->State(), ARSessionState::None);
    EXPECT_FALSE(meshing.GenerateMeshes());

    sessions.EnableFeatures();
    EXPECT_EQ(session->State(), ARSessionState::Running);
    EXPECT_TRUE(meshing.GenerateMeshes());
    const auto* configuration = dynamic_cast<const ARWorldTrackingConfiguration*>(session->Configuration().get());
    ASSERT_NE(configuration, nullptr);
    EXPECT_EQ(static_cast<unsigned>(configuration->PlaneDetection), 3u) << "horizontal and vertical planes";

    int deinitialized = 0;
    auto ended = session->Deinitialized().Add([&deinitialized] { ++deinitialized; });
    Runtime->Destroy(sessions.Owner());
    // The checks wait a frame after Destroy, so the session need not end within that call.
    Frame();
    EXPECT_EQ(deinitialized, 1);
    EXPECT_TRUE(session->IsDisposed());
}

TEST_F(ARSceneComponentsTest, FramesCarryTheCameraPoseAndTheFeedHandsOutTheLatestImage)
{
    Control->SetCapable(true);
    auto& sessions = Runtime->CreateObject("Sessions").AddComponent<ARSessionManager>();
    // There is no Initialize before this: EnableFeatures creates the missing session itself, and
    // it also copes with no mesh manager being set.
    sessions.EnableFeatures();
    const auto session = sessions.Session();
    const Vector3 position{0.5f, 1.0f, -2.0f};
    const Quaternion rotation = Quaternion::Euler({10.0f, 30.0f, 0.0f});
    std::optional<Matrix4x4> view;
    auto frames = session->FrameUpdated().Add([&view](const IARFrame& frame)
                                              { view = frame.Camera().GetViewMatrix(ScreenOrientation::Portrait); });
    ASSERT_TRUE(Control->RaiseFrame(*session, position, rotation));
    ASSERT_TRUE(view);
    // The view must undo the pose. The offset of 2 along the camera's forward axis is turned and
    // moved into the world, then the view takes away the position and the turn, leaving (0, 0, 2).
    // A pose passed on without inverting it would not give that.
    const Vector3 seen = view->MultiplyPoint(position + rotation * Vector3{0.0f, 0.0f, 2.0f});
    EXPECT_NEAR(seen.x, 0.0f, 1e-5f);
    EXPECT_NEAR(seen.y, 0.0f, 1e-5f);
    EXPECT_NEAR(seen.z, 2.0f, 1e-5f) << "a point 2 m along the camera's forward axis";

    const auto feed = ARSessionCameraFeedExtension::GetCameraFeed(
        *session, 1080, 2340, CameraFeedResolutionMode::Custom, CameraFeedTextureType::Platform);
    EXPECT_EQ(feed->VideoFull(), nullptr) << "no image yet";
    auto image = std::make_shared<Ruvadi::Engine::Texture2D>(640, 480); // not the feed's size: the device's own
    Control->SetCameraImage(image);
    // The feed was made before the image was set and still returns it, so it looks up the latest
    // image when asked instead of keeping the one from its creation.
    EXPECT_EQ(feed->VideoFull(), image);

    sessions.DisableFeatures();
    EXPECT_FALSE(Control->RaiseFrame(*session, position, rotation)) << "a paused session is not tracked";
}

TEST_F(ARSceneComponentsTest, AScriptedRoomComesAsOneMirroredBlockPerRectangle)
{
    ScriptedRoom room;
    // Eight divisions give 9 x 9 = 81 vertices and 64 cells, with two triangles or six indices
    // each. The wall's 0 is raised to 1, which adds two triangles for a total of 130.
    room.AddRectangle("Floor", {0, -1.5f, 1.5f}, {4, 0, 0}, {0, 0, 4}, 8)
        .AddRectangle("Wall", {0, 0, 3}, {4, 0, 0}, {0, 3, 0}, 0);
    EXPECT_EQ(room.Rectangles()[1].Divisions, 1) << "at least one cell";
    EXPECT_EQ(room.TriangleCount(), 2u * 64u + 2u);
    const auto blocks = room.Blocks();
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0].Name, "Floor");
    const auto& floor = *blocks[0].Mesh;
    ASSERT_EQ(floor.DeviceVertices().size(), 81u);
    EXPECT_EQ(floor.DeviceIndices().size(), 64u * 6u);
    for (const Vector3& v : floor.DeviceVertices())
        EXPECT_FLOAT_EQ(v.y, 1.5f) << "the kit's frame is mirrored in y";
    // Vertices run from one corner to the opposite one. The first has x = 0 - 4 / 2 = -2 and the
    // last z = 1.5 + 4 / 2 = 3.5, so x and z are not mirrored.
    EXPECT_FLOAT_EQ(floor.DeviceVertices().front().x, -2.0f);
    EXPECT_FLOAT_EQ(floor.DeviceVertices().back().z, 3.5f);

    auto& meshing = Runtime->CreateObject("Meshing").AddComponent<ARMeshManager>();
    EXPECT_FALSE(Control->ScanRoom(meshing, room)) << "meshing is off";
    meshing.SetGenerateMeshes(true);
    EXPECT_TRUE(Control->ScanRoom(meshing, room));
    ASSERT_NE(meshing.Block("Wall"), nullptr);
    EXPECT_EQ(meshing.Block("Wall")->GetComponent<Ruvadi::Engine::MeshFilter>()->SharedMesh->DeviceIndices().size(),
              6u);
}

TEST_F(ARSceneComponentsTest, AScriptedRoomReportsOnePlaneAnchorPerRectangleInTheScenesFrame)
{
    // A rectangle as it is described, with what its anchor should report. Normal is the unit
    // vector along U x V.
    struct Case
    {
        const char* Name;
        Vector3 Centre;
        Vector3 U;
        Vector3 V;
        PlaneAlignment Alignment;
        PlaneClassification Classification;
        Vector3 Normal; // the pose's local y
    };
    // The order of the edges decides which way a face looks. For the floor, (0, 0, 7) x (6, 0, 0)
    // = (0, 42, 0) points up; swapped edges would point down and make it a ceiling. The ramp gives
    // (0, 2, -2), 45 degrees from up and from level, so it falls in neither range and stays
    // unknown.
    const std::vector<Case> cases{
        {"Floor",
         {0, -1.5f, 0.5f},
         {0, 0, 7},
         {6, 0, 0},
         PlaneAlignment::Horizontal,
         PlaneClassification::Floor,
         {0, 1, 0}},
        {"Wall", {0, 0, 3}, {0, 3, 0}, {6, 0, 0}, PlaneAlignment::Vertical, PlaneClassification::Wall, {0, 0, -1}},
        {"Ceiling",
         {0, 1.5f, 0},
         {6, 0, 0},
         {0, 0, 4},
         PlaneAlignment::Horizontal,
         PlaneClassification::Ceiling,
         {0, -1, 0}},
        {"Ramp",
         {0, 0, 0},
         {0, 1, 1},
         {2, 0, 0},
         PlaneAlignment::Unknown,
         PlaneClassification::None,
         Vector3{0, 1, -1}.Normalized()},
    };
    ScriptedRoom room;
    for (const Case& c : cases)
        room.AddRectangle(c.Name, c.Centre, c.U, c.V, 2);
    const ARAnchorBatch anchors = room.PlaneAnchors();
    ASSERT_EQ(anchors.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i)
    {
        const Case& c = cases[i];
        SCOPED_TRACE(c.Name);
        // The batch holds anchors by their general type, so the plane's own details need a cast,
        // which gives null for another kind.
        const auto* plane = dynamic_cast<const IARPlaneAnchor*>(anchors[i].get());
        ASSERT_NE(plane, nullptr);
        EXPECT_EQ(plane->AnchorType(), AnchorType::Plane);
        // Numbering starts at 1 in the second half of the identifier; the first half stays 0.
        EXPECT_EQ(plane->Identifier(), (Guid{0, i + 1}));
        EXPECT_EQ(plane->Alignment(), c.Alignment);
        EXPECT_EQ(plane->Classification(), c.Classification);
        EXPECT_EQ(plane->Geometry(), nullptr) << "no traced outline: the visual draws the extent's corners";
        // The extent lies along the pose's local axes: V's length on x and U's on z, so the floor
        // reports (6, 1, 7).
        EXPECT_FLOAT_EQ(plane->Extent().x, c.V.Magnitude());
        EXPECT_FLOAT_EQ(plane->Extent().y, 1.0f);
        EXPECT_FLOAT_EQ(plane->Extent().z, c.U.Magnitude());
        const Vector3 position = MatrixUtils::ToPosition(plane->Transform());
        EXPECT_NEAR((position - c.Centre).Magnitude(), 0.0f, 1e-5f) << "not mirrored: the scene's own frame";
        const Quaternion rotation = MatrixUtils::ToRotation(plane->Transform());
        // Checking two axes is enough to fix the whole rotation, since the third is perpendicular
        // to both.
        EXPECT_NEAR((rotation * Vector3{0, 1, 0} - c.Normal).Magnitude(), 0.0f, 1e-4f);
        EXPECT_NEAR((rotation * Vector3{0, 0, 1} - c.U.Normalized()).Magnitude(), 0.0f, 1e-4f);
    }

    ScriptedRoom flat;
    // Parallel edges have a zero cross product and so no normal. The rectangle still yields an
    // anchor, which keeps anchors and rectangles matched by index.
    flat.AddRectangle("Line", {}, {1, 0, 0}, {2, 0, 0}, 1);
    const auto degenerate = flat.PlaneAnchors();
    ASSERT_EQ(degenerate.size(), 1u);
    EXPECT_EQ(dynamic_cast<const IARPlaneAnchor&>(*degenerate[0]).Alignment(), PlaneAlignment::Unknown)
        << "a rectangle without area has no normal to tell its alignment";
}

TEST_F(ARSceneComponentsTest, APlaneAnchorTellsItsOutlineAlignmentAndKindWhenTheDeviceGivesThem)
{
    const ARPlaneAnchor bare(Guid{1, 2}, Matrix4x4{}, {2, 1, 3});
    // An anchor made without a description answers null here, not an empty outline, so callers
    // have to test the pointer before reading vertices.
    EXPECT_EQ(bare.Geometry(), nullptr);
    EXPECT_EQ(bare.Alignment(), PlaneAlignment::Unknown);
    EXPECT_EQ(bare.Classification(), PlaneClassification::None);
    const ARPlaneAnchor traced(Guid{1, 3}, Matrix4x4{}, {2, 1, 3},
                               ARPlaneDescription{.Alignment = PlaneAlignment::Vertical,
                                                  .Classification = PlaneClassification::Wall,
                                                  .Geometry = ARPlaneGeometry{{{0, 0, 0}, {1, 0, 0}, {1, 0, 1}}}});
    ASSERT_NE(traced.Geometry(), nullptr);
    EXPECT_EQ(traced.Geometry()->BoundaryVertices.size(), 3u);
    EXPECT_EQ(traced.Alignment(), PlaneAlignment::Vertical);
    EXPECT_EQ(traced.Classification(), PlaneClassification::Wall);
}

} // namespace
} // namespace Corvane::Platform::Spatik
