/*
 * Tests the small scene components of the pack opening: the mesh ripple, the view of a detected
 * plane, the platform and camera helpers and, in development builds, the carving bench. The ripple
 * is advanced by hand through Step and read back from the renderer's property block, so its
 * numbers do not depend on frame timing. The plane view is fed through SetAnchor and read back
 * from its transform, line, materials and text. The bench gets its scanned room through the mesh
 * manager singleton, which is set before the bench is made.
 */
#include "arkit/ARAnchor.h"
#include "economy/packopening/ARPlaneVisualisation.h"
#include "economy/packopening/MeshRipple.h"
#include "engine/AnimationCurve.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/LineRenderer.h"
#include "engine/Material.h"
#include "engine/MaterialPropertyBlock.h"
#include "engine/MeshRenderer.h"
#include "engine/PlatformFacts.h"
#include "engine/Transform.h"
#include "engine/tests/TestRuntime.h"
#include "engine/ui/Text.h"

#if RUVADI_DEVELOPMENT_BUILD
#include "core/Singleton.h"
#include "economy/packopening/CarveTest.h"
#include "economy/packopening/tests/FakeMeshManager.h"
#include "engine/Collider.h"
#include "engine/MeshFilter.h"
#include "engine/ObjectTemplate.h"
#endif

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Economy::PackOpening
{
namespace
{

namespace Spatik = Corvane::Platform::Spatik;
using Engine::Quaternion;
using Engine::Vector3;

class MeshRippleTest : public Engine::TestRuntime
{
protected:
    void SetUp() override
    {
        TestRuntime::SetUp();
        auto& object = Runtime->CreateObject("RoomMesh");
        Renderer = &object.AddComponent<Engine::MeshRenderer>();
        Ripple = &object.AddComponent<MeshRipple>();
        // A rising curve, so each point of the timeline reads differently.
        Ripple->RippleTimeline = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        // Ends at 2 where the ripple's curve ends at 1, so a value read from the wrong curve shows
        // up as off by a factor of two.
        Ripple->PunchTimeline = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 2.0f);
    }
    [[nodiscard]] float Value(const char* property) const
    {
        const auto& block = Renderer->GetPropertyBlock();
        // -1 stands for a missing block or an unset property. The curves here stay at or above
        // zero, so it cannot be mistaken for a real value, and the test of the start can tell
        // "written as 0" from "never written".
        return block != nullptr ? block->GetFloat(property).value_or(-1.0f) : -1.0f;
    }
    Engine::MeshRenderer* Renderer = nullptr;
    MeshRipple* Ripple = nullptr;
};

TEST_F(MeshRippleTest, StartsWithBothEffectsAtZero)
{
    EXPECT_EQ(Value(MeshRipple::kAmplitudeProperty), 0.0f);
    EXPECT_EQ(Value(MeshRipple::kPunchProperty), 0.0f);
    EXPECT_FALSE(Ripple->RippleActive());
}

TEST_F(MeshRippleTest, TheRippleFollowsItsCurveOverItsLifetimeAndEndsOnItsEndValue)
{
    Ripple->Trigger();
    Ripple->Step(0.75f);
    EXPECT_NEAR(Value(MeshRipple::kAmplitudeProperty), 0.5f * 0.2f, 1e-6f);
    EXPECT_TRUE(Ripple->RippleActive());
    Ripple->Step(0.75f);
    EXPECT_NEAR(Value(MeshRipple::kAmplitudeProperty), 1.0f * 0.2f, 1e-6f);
    EXPECT_FALSE(Ripple->RippleActive());
    Ripple->Step(0.75f);
    EXPECT_NEAR(Value(MeshRipple::kAmplitudeProperty), 0.2f, 1e-6f) << "stopped: nothing written any more";
}

// Halfway through, a straight curve reads the same in both directions, 2 * 0.5 * 10 = 10. After
// PunchIn the step of 0.3 gives 0.3 / 1.5 = 0.2 of the curve and so 4; had the timer run on from
// 0.75, it would be at 0.7 and give 14.
TEST_F(MeshRippleTest, PunchInDuringPunchOutRestartsTheSharedTimerAndStopsPunchOut)
{
    Ripple->PunchOut();
    Ripple->Step(0.75f);
    EXPECT_NEAR(Value(MeshRipple::kPunchProperty), 2.0f * 0.5f * 10.0f, 1e-5f) << "the reversed curve at 0.5";
    Ripple->PunchIn();
    EXPECT_FALSE(Ripple->PunchOutActive());
    EXPECT_TRUE(Ripple->PunchInActive());
    EXPECT_EQ(Ripple->PunchTimer(), 0.0f);
    Ripple->Step(0.3f);
    EXPECT_NEAR(Value(MeshRipple::kPunchProperty), 2.0f * 0.2f * 10.0f, 1e-5f);
}

// Both effects write to one property block, so each must change its own property and leave the
// other in place. At 0.15 / 1.5 = 0.1 of the way the ripple gives 0.1 * 0.2 and the punch, whose
// curve climbs to 2, gives 0.2 * 10.
TEST_F(MeshRippleTest, AnEffectKeepsTheOtherValuesOfTheBlock)
{
    Ripple->Trigger();
    Ripple->PunchIn();
    Ripple->Step(0.15f);
    EXPECT_NEAR(Value(MeshRipple::kAmplitudeProperty), 0.1f * 0.2f, 1e-6f);
    EXPECT_NEAR(Value(MeshRipple::kPunchProperty), 0.2f * 10.0f, 1e-5f);
}

class ARPlaneVisualisationTest : public Engine::TestRuntime
{
protected:
    void SetUp() override
    {
        TestRuntime::SetUp();
        auto& object = Runtime->CreateObject("PlaneView");
        View = &object.AddComponent<ARPlaneVisualisation>();
        auto& plane = Runtime->CreateObject("Plane");
        // The plane hangs below the view's object, so the anchor's pose set on the view moves the
        // plane along, and the plane's local scale carries the size alone.
        plane.GetTransform().SetParent(&object.GetTransform());
        View->Plane = &plane;
        View->PlaneRenderer = &plane.AddComponent<Engine::MeshRenderer>();
        View->BoundsLine = &object.AddComponent<Engine::LineRenderer>();
        View->DebugText = &Runtime->CreateObject("Text").AddComponent<Engine::Text>();
        // Six separate materials under one name: the tests compare the pointers, so they tell
        // which slot was used although the names are equal.
        for (auto* material :
             {&View->PlaneHorizontalMaterial, &View->PlaneHorizontalFloorMaterial, &View->PlaneVerticalMaterial,
              &View->BoundsHorizontalMaterial, &View->BoundsHorizontalFloorMaterial, &View->BoundsVerticalMaterial})
            *material = std::make_shared<Engine::Material>(std::string("Plane"));
    }
    // Builds an anchor with the extent (2, 1, 4), turned a quarter about y. The id is the same on
    // each call, so a second anchor given to the view stands for an update of the same plane.
    static std::shared_ptr<Spatik::ARPlaneAnchor> Anchor(Spatik::ARPlaneDescription description,
                                                         Vector3 position = {1, 0, 2})
    {
        return std::make_shared<Spatik::ARPlaneAnchor>(
            Spatik::Guid{7, 7}, Engine::Matrix4x4::TRS(position, Quaternion::Euler({0, 90, 0}), {1, 1, 1}),
            Vector3{2, 1, 4}, std::move(description));
    }
    ARPlaneVisualisation* View = nullptr;
};

TEST_F(ARPlaneVisualisationTest, APlaneWithoutAnOutlineIsTracedByItsExtentsCorners)
{
    View->SetAnchor(Anchor({.Alignment = Spatik::PlaneAlignment::Horizontal,
                            .Classification = Spatik::PlaneClassification::None,
                            .Geometry = std::nullopt}));
    EXPECT_NEAR(View->Owner().GetTransform().Position().x, 1.0f, 1e-5f);
    // The extent's x and z, 2 and 4, become the plane's local x and y.
    EXPECT_EQ(View->Plane->GetTransform().LocalScale, (Vector3{2, 4, 1}));
    // Half the extent to each side, ±1 and ±2, in the view's own space: the anchor's position (1,
    // 0, 2) does not enter. The corners go round the edge, so the line does not cross itself.
    EXPECT_EQ(View->BoundsLine->Positions(), (std::vector<Vector3>{{-1, 0, -2}, {-1, 0, 2}, {1, 0, 2}, {1, 0, -2}}));
    EXPECT_EQ(View->PlaneRenderer->SharedMaterials().front(), View->PlaneHorizontalMaterial);
    // No new anchor follows, so SetFloor itself has to renew the materials and the text.
    View->SetFloor(true);
    EXPECT_EQ(View->PlaneRenderer->SharedMaterials().front(), View->PlaneHorizontalFloorMaterial);
    EXPECT_EQ(View->BoundsLine->Materials.front(), View->BoundsHorizontalFloorMaterial);
    EXPECT_EQ(View->DebugText->GetText(), "Align Horizontal\r\nClass None\r\nFloor True");
}

TEST_F(ARPlaneVisualisationTest, ATracedOutlineIsDrawnAsTheDeviceGaveIt)
{
    // Five points, so the outline cannot be confused with the four corners used when there is
    // none.
    const std::vector<Vector3> outline{{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0.5f, 0, 1.5f}, {0, 0, 1}};
    View->SetAnchor(Anchor({.Alignment = Spatik::PlaneAlignment::Vertical,
                            .Classification = Spatik::PlaneClassification::Wall,
                            .Geometry = Spatik::ARPlaneGeometry{outline}}));
    EXPECT_EQ(View->BoundsLine->Positions(), outline);
    EXPECT_EQ(View->PlaneRenderer->SharedMaterials().front(), View->PlaneVerticalMaterial);
    EXPECT_EQ(View->DebugText->GetText(), "Align Vertical\r\nClass Wall\r\nFloor False");
}

TEST_F(ARPlaneVisualisationTest, APlaneOfUnknownAlignmentKeepsItsMaterialsAndTakesTheAnchorsTurn)
{
    // The vertical anchor comes first to put known materials in place; the unknown one must then
    // leave them alone while the text and the pose still follow it.
    View->SetAnchor(Anchor({.Alignment = Spatik::PlaneAlignment::Vertical,
                            .Classification = Spatik::PlaneClassification::Wall,
                            .Geometry = std::nullopt}));
    View->SetAnchor(Anchor({.Alignment = Spatik::PlaneAlignment::Unknown,
                            .Classification = Spatik::PlaneClassification::None,
                            .Geometry = std::nullopt}));
    EXPECT_EQ(View->PlaneRenderer->SharedMaterials().front(), View->PlaneVerticalMaterial);
    EXPECT_EQ(View->BoundsLine->Materials.front(), View->BoundsVerticalMaterial);
    EXPECT_EQ(View->DebugText->GetText(), "Align Unknown\r\nClass None\r\nFloor False");
    // A turn of 90 degrees about y takes (1, 0, 0) to (0, 0, -1).
    const Vector3 right = View->Owner().GetTransform().Rotation() * Vector3{1, 0, 0};
    EXPECT_NEAR(right.z, -1.0f, 1e-5f) << "turned a quarter about y, as the anchor's pose";
}

TEST_F(ARPlaneVisualisationTest, AnEmptyOutlineFallsBackToTheCornersAndALostPoseMovesNothing)
{
    // The geometry is present but has no points, which must count the same as no geometry at all.
    View->SetAnchor(Anchor({.Alignment = Spatik::PlaneAlignment::Unknown,
                            .Classification = Spatik::PlaneClassification::None,
                            .Geometry = Spatik::ARPlaneGeometry{}}));
    EXPECT_EQ(View->BoundsLine->Positions().size(), 4u);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    View->SetAnchor(Anchor({}, {nan, 0, 0}));
    EXPECT_NEAR(View->Owner().GetTransform().Position().x, 1.0f, 1e-5f) << "kept where the last good pose put it";
    // A null anchor is ignored: the view keeps the one it had.
    View->SetAnchor(nullptr);
    ASSERT_NE(View->Anchor(), nullptr);
}

using SmallComponentsTest = Engine::TestRuntime;

// The expectations follow AddComponent without a frame between, so the check runs while the
// component is being added. That is why the platform fact has to be set before the second one is
// added. The component ends up disabled on either platform; just the object's own state differs.
TEST_F(SmallComponentsTest, DisableOnNonMobileHidesItsObjectOffMobileAndSwitchesItselfOff)
{
    auto& desktop = Runtime->CreateObject("DesktopOnly");
    auto& check = desktop.AddComponent<DisableOnNonMobile>();
    EXPECT_FALSE(desktop.ActiveSelf());
    EXPECT_FALSE(check.Enabled());

    Engine::PlatformFacts::Of(*Runtime).SetMobilePlatform(true);
    auto& phone = Runtime->CreateObject("Phone");
    auto& kept = phone.AddComponent<DisableOnNonMobile>();
    EXPECT_TRUE(phone.ActiveSelf());
    EXPECT_FALSE(kept.Enabled());
}

TEST_F(SmallComponentsTest, FaceCameraLooksAlongTheCamerasForwardAxis)
{
    auto& camera = Runtime->CreateObject(Engine::Camera::kMainCameraName);
    camera.AddComponent<Engine::Camera>();
    camera.GetTransform().SetPositionAndRotation({0, 1, 0}, Quaternion::Euler({20, 45, 0}));
    auto& sign = Runtime->CreateObject("Sign");
    sign.AddComponent<FaceCamera>();
    Frame();
    Frame();
    const Vector3 facing = sign.GetTransform().Rotation() * Vector3{0, 0, 1};
    const Vector3 forward = camera.GetTransform().Rotation() * Vector3{0, 0, 1};
    // Both vectors have length one, so a dot product of 1 means the same direction. The sign takes
    // over the camera's axis; it does not turn towards the camera's position.
    EXPECT_NEAR(Vector3::Dot(facing, forward), 1.0f, 1e-5f);
}

#if RUVADI_DEVELOPMENT_BUILD
TEST_F(SmallComponentsTest, TheCarveBenchCutsWithTheFloorCarverAlone)
{
    auto meshes = std::make_shared<Testing::FakeMeshManager>();
    Map::TMesh room;
    // Two separate triangles: one at height 0 by the origin, where the floor carver stands, and
    // one half a unit lower, off at (2, 2). The indices 3, 4, 5 left after the first carving are
    // the lower one.
    room.Vertices = {{0, 0, 0}, {0.1f, 0, 0}, {0, 0, 0.1f}, {2, -0.5f, 2}, {2.1f, -0.5f, 2}, {2, -0.5f, 2.1f}};
    room.Triangles = {0, 1, 2, 3, 4, 5};
    meshes->Scanned = std::vector<Map::TMesh>{room};
    // Set before the bench exists, because the bench is handed no mesh manager directly. It is
    // cleared at the end so that the fake does not carry over into later tests.
    Core::Singleton<Map::IMeshManager>::Set(meshes);
    auto& bench = Runtime->CreateObject("Bench").AddComponent<CarveTest>();
    bench.MeshTemplate = std::make_shared<Engine::ObjectTemplate>("Piece",
                                                                  [](Engine::Runtime& r) -> Engine::GameObject&
                                                                  {
                                                                      auto& piece = r.CreateObject("Piece");
                                                                      piece.AddComponent<Engine::MeshFilter>();
                                                                      return piece;
                                                                  });
    bench.FloorCarver = &Runtime->CreateObject("Floor").AddComponent<Engine::CapsuleCollider>();
    bench.ResetMesh();
    ASSERT_EQ(bench.Owner().GetTransform().Children().size(), 1u);
    bench.CarveMesh();
    EXPECT_EQ(bench.Meshes().front().Triangles, (std::vector<int>{3, 4, 5})) << "below the plane stays without a wall";
    bench.WallCarver = &Runtime->CreateObject("Wall").AddComponent<Engine::CapsuleCollider>();
    bench.CarveMesh();
    EXPECT_TRUE(bench.Meshes().empty()) << "with a wall carver, what lies below the floor plane goes too";
    EXPECT_TRUE(bench.Owner().GetTransform().Children().empty());
    Core::Singleton<Map::IMeshManager>::Clear();
}
#endif

} // namespace
} // namespace Ruvadi::Economy::PackOpening
