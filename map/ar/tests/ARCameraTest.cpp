/*
 * Checks the AR camera against a simulated session: the camera object the actor builds, the pose
 * it takes from each raised frame, the background drawing with its frame rate, sleep and field of
 * view changes, the portal marker and the offset camera helper. The fixture sets known display
 * values and a known camera feed, and the tests then raise frames or pause, rerun and dispose the
 * session and read the results back. Actors are mostly made before the session runs, so they also
 * show that a session starting later reaches them.
 */
#include "arkit/ARCameraFeed.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/DisplaySettings.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/ObjectTemplate.h"
#include "engine/TextureAsset.h"
#include "map/ar/ARBuiltInAssets.h"
#include "map/ar/ARCameraActor.h"
#include "map/ar/ARCameraPositionHelper.h"
#include "map/ar/ARCameraRenderWrapper.h"
#include "map/ar/ARComicFilter.h"
#include "map/ar/ARComicFilterInstaller.h"
#include "map/ar/ARManager.h"
#include "map/ar/ComicLut.h"
#include "map/ar/tests/ARTestScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace Ruvadi::Map::AR
{
namespace
{

namespace Spatik = Corvane::Platform::Spatik;

// What the filter's library would add: records what it was given.
class RecordingComicFilter final : public Engine::Component
{
public:
    std::shared_ptr<Engine::Material> Material;
    std::shared_ptr<Engine::TextureAsset> Lut;
};

class ARCameraTest : public Testing::ARTestScene
{
protected:
    void SetUp() override
    {
        // 60 and 120 differ from what a drawing session sets (30 and never sleep), so a test can
        // tell a restored value from a raised one.
        m_runtime.Extension<Engine::DisplaySettings>().TargetFrameRate = 60;
        m_runtime.Extension<Engine::DisplaySettings>().SleepTimeout = 120;
        // The feed's 30 frames a second and 50 degree field of view are the values the tests
        // expect on the display and the camera while a session draws.
        m_control.SetCameraFeed(30.0f, 50.0f);
    }

    // The runtime owns the actor through its object; the reference holds until that object is
    // destroyed. The camera exists only after Initialize.
    ARCameraActor& NewActor(bool useComicFilter = false)
    {
        auto& actor = m_runtime.CreateObject("ARCameraActor").AddComponent<ARCameraActor>();
        actor.Initialize(useComicFilter);
        return actor;
    }
    [[nodiscard]] const Engine::DisplaySettings& Display() { return m_runtime.Extension<Engine::DisplaySettings>(); }
};

TEST_F(ARCameraTest, BuildsItsCameraOnTheTwoARLayersWithTheComicFilterDisabledUnlessAsked)
{
    auto material = std::make_shared<Engine::Material>(std::string("Mat"));
    auto lut = std::make_shared<Engine::TextureAsset>(ARCameraActor::kLutAsset);
    m_runtime.RegisterResource(ARCameraActor::kRenderMaterialAsset, material);
    m_runtime.RegisterResource(ARCameraActor::kLutAsset, lut);
    // Stands in for the filter's installer: the actor has to find both resources under the names
    // registered above and pass them on, and the component returned here is the one its
    // ComicFilter() must give back.
    m_runtime.Extension<ARComicFilterInstaller>().Add =
        [](Engine::GameObject& object, std::shared_ptr<Engine::Material> m, std::shared_ptr<Engine::TextureAsset> l)
    {
        auto& filter = object.AddComponent<RecordingComicFilter>();
        filter.Material = std::move(m);
        filter.Lut = std::move(l);
        return static_cast<Engine::Component*>(&filter);
    };

    // The filter is added in both cases; the flag decides only whether it is enabled.
    for (const bool useComicFilter : {false, true})
    {
        auto& actor = NewActor(useComicFilter);
        Engine::Camera* camera = actor.GetCamera();
        ASSERT_NE(camera, nullptr);
        EXPECT_EQ(camera->Owner().Name(), ARCameraActor::kCameraObjectName);
        EXPECT_EQ(camera->Owner().GetTransform().Parent(), &actor.Owner().GetTransform());
        // Compared as unsigned, since bit 31 is the sign bit of a 32-bit signed mask.
        EXPECT_EQ(static_cast<std::uint32_t>(camera->CullingMask), (1u << 30) | (1u << 31));
        EXPECT_EQ(actor.Owner().GetScene(), &m_runtime.PersistentScene());
        auto* filter = dynamic_cast<RecordingComicFilter*>(actor.ComicFilter());
        ASSERT_NE(filter, nullptr);
        EXPECT_EQ(filter->Enabled(), useComicFilter);
        EXPECT_EQ(filter->Material, material);
        EXPECT_EQ(filter->Lut, lut);
    }
}

TEST_F(ARCameraTest, WithTheBuiltInAssetsTheCameraCarriesTheComicFilterWithTheClipsTable)
{
    ARBuiltInAssets::Register(m_runtime);

    for (const bool useComicFilter : {false, true})
    {
        auto& actor = NewActor(useComicFilter);
        auto* filter = dynamic_cast<ARComicFilter*>(actor.ComicFilter());
        ASSERT_NE(filter, nullptr);
        EXPECT_EQ(&filter->Owner(), &actor.GetCamera()->Owner());
        EXPECT_EQ(filter->Enabled(), useComicFilter);
        ASSERT_NE(filter->RenderTextureMaterial(), nullptr);
        EXPECT_EQ(filter->RenderTextureMaterial()->Name(), ARCameraActor::kRenderMaterialAsset);
        ASSERT_NE(filter->LutTexture(), nullptr);
        const auto clips = ComicLut::Clips();
        EXPECT_EQ(filter->LutTexture()->Width(), clips->Width());
        EXPECT_EQ(filter->LutTexture()->Height(), clips->Height());
        // Compared by size and content, so the filter may hold a texture object of its own.
        EXPECT_EQ(filter->LutTexture()->Pixels(), clips->Pixels());
    }
}

TEST_F(ARCameraTest, CameraFollowsTheDevicePoseOfEachFrameUnderTheRoot)
{
    auto& actor = NewActor();
    auto session = RunningSession();
    // Moves the root, not the camera: with the device at x = 1 the camera must end at 10 + 1 = 11.
    actor.SetARCameraPosition({10, 0, 0});
    const Engine::Quaternion devicePose = Engine::Quaternion::Euler({0, 90, 0});
    // The kit's view matrix is the inverse of the device pose.
    const Engine::Quaternion inverse = devicePose.Inverse();
    // With the device at (1, 2, 3) and yaw 90, the inverse rotation takes the position to (-3, 2,
    // 1), so the view's translation is (3, -2, -1).
    const Engine::Matrix4x4 view = Engine::Matrix4x4::TRS(-(inverse * Engine::Vector3{1, 2, 3}), inverse, {1, 1, 1});
    ASSERT_TRUE(m_control.RaiseFrame(*session, view));
    const auto position = actor.GetARCameraPosition();
    EXPECT_NEAR(position.x, 11.0f, 1e-4f);
    EXPECT_NEAR(position.y, 2.0f, 1e-4f);
    EXPECT_NEAR(position.z, 3.0f, 1e-4f);
    EXPECT_NEAR(actor.GetARCameraRotation().EulerAngles().y, 90.0f, 1e-3f);
}

// The screen as the device is held: the camera takes the frame's view for that orientation, so a landscape screen
// rolls the camera a quarter about its forward axis and leaves its position and heading alone.
struct OrientationCase
{
    // Becomes the suffix of the test's name, where gtest takes only letters, digits and
    // underscores.
    const char* Name;
    Engine::ScreenOrientation Held;
    float RollDegrees; // the camera's roll under the root, in 0..360
};

class ARCameraOrientation : public ARCameraTest, public testing::WithParamInterface<OrientationCase>
{
};

TEST_P(ARCameraOrientation, TheCameraFollowsTheViewOfTheOrientationTheScreenIsHeldIn)
{
    // Set before the frame is raised, because the view is chosen for the orientation in force.
    m_runtime.Extension<Engine::DisplaySettings>().Orientation = GetParam().Held;
    auto& actor = NewActor();
    auto session = RunningSession();
    // Given as a device pose and not as a finished view matrix, so the same pose serves all four
    // orientations.
    ASSERT_TRUE(m_control.RaiseFrame(*session, Engine::Vector3{1, 2, 3}, Engine::Quaternion::Euler({0, 90, 0})));
    const auto position = actor.GetARCameraPosition();
    EXPECT_NEAR(position.x, 1.0f, 1e-4f);
    EXPECT_NEAR(position.y, 2.0f, 1e-4f);
    EXPECT_NEAR(position.z, 3.0f, 1e-4f);
    const Engine::Vector3 euler = actor.GetARCameraRotation().EulerAngles();
    EXPECT_NEAR(euler.y, 90.0f, 1e-3f) << "the heading is the device's";
    // Brings the angle into 0..360 before comparing: a roll read as -90 becomes 270, the value
    // expected for LandscapeRight.
    EXPECT_NEAR(std::fmod(euler.z + 360.0f, 360.0f), GetParam().RollDegrees, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ARCameraOrientation,
    testing::Values(OrientationCase{"Portrait", Engine::ScreenOrientation::Portrait, 0.0f},
                    OrientationCase{"LandscapeLeft", Engine::ScreenOrientation::LandscapeLeft, 90.0f},
                    OrientationCase{"LandscapeRight", Engine::ScreenOrientation::LandscapeRight, 270.0f},
                    OrientationCase{"PortraitUpsideDown", Engine::ScreenOrientation::PortraitUpsideDown, 180.0f}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ARCameraTest, TurningTheRootToTheCameraOwnRotationLeavesNoYaw)
{
    auto& actor = NewActor();
    auto session = RunningSession();
    // The pitch of 10 is there to show that only the heading counts when the root is turned.
    const Engine::Quaternion inverse = Engine::Quaternion::Euler({10, 40, 0}).Inverse();
    ASSERT_TRUE(m_control.RaiseFrame(*session, Engine::Matrix4x4::TRS({}, inverse, {1, 1, 1})));
    actor.SetARCameraRotation(actor.GetARCameraRotation());
    const float yaw = actor.Owner().GetTransform().Rotation().EulerAngles().y;
    // Rounding can put a zero yaw just below 360, so both ends of the circle are accepted.
    EXPECT_TRUE(std::fabs(yaw) < 1e-3f || std::fabs(yaw - 360.0f) < 1e-3f) << yaw;

    // The camera's heading is 40 and the target's is 70, so the root has to turn by the
    // difference, 30, and not to 70.
    actor.SetARCameraRotation(Engine::Quaternion::Euler({0, 30, 0}) * actor.GetARCameraRotation());
    EXPECT_NEAR(actor.Owner().GetTransform().Rotation().EulerAngles().y, 30.0f, 1e-2f);
}

TEST_F(ARCameraTest, WrapperAddedWhileASessionRunsDrawsOnForceInitAndALaterRanAddsNoSecondBuffer)
{
    auto session = RunningSession();
    auto& object = m_runtime.CreateObject("CutsceneCamera");
    auto& camera = object.AddComponent<Engine::Camera>();
    auto& wrapper = object.AddComponent<ARCameraRenderWrapper>();
    wrapper.SetCamera(&camera);
    EXPECT_EQ(wrapper.Session(), session) << "handed the running session at once";
    // Receiving the session sets up no drawing by itself here; ForceInit does.
    EXPECT_EQ(wrapper.BackgroundCommandBuffer(), nullptr);

    wrapper.ForceInit();
    ASSERT_NE(wrapper.BackgroundCommandBuffer(), nullptr);
    EXPECT_EQ(camera.ClearFlags, Engine::CameraClearFlags::SolidColor);
    // The background is drawn ahead of the opaque geometry, so that the scene covers it.
    EXPECT_EQ(camera.GetCommandBuffers(Engine::CameraEvent::BeforeForwardOpaque).size(), 1u);
    // Runs the same session a second time while its buffer is in place; a second buffer would draw
    // the background twice.
    session->Run(Spatik::ARWorldTrackingConfigurationFactory::Create(), Spatik::ARSessionRunOptions::None);
    wrapper.ForceInit();
    EXPECT_EQ(camera.GetCommandBuffers(Engine::CameraEvent::BeforeForwardOpaque).size(), 1u);
    // The second run and the ForceInit after it log the message once between them.
    EXPECT_EQ(m_log.Containing("Tried to set up rendering multiple times").size(), 1u);
}

TEST_F(ARCameraTest, PauseRestoresPacingAndProjectionAndARunAgainRaisesThemAgain)
{
    auto& actor = NewActor();
    auto* camera = actor.GetCamera();
    // Read before the session runs, since drawing replaces it with the feed's 50.
    const float ownFieldOfView = camera->FieldOfView;
    auto session = RunningSession();
    // The buffer is there without a ForceInit, because the actor was listening before the session
    // ran.
    ASSERT_NE(actor.RenderWrapper()->BackgroundCommandBuffer(), nullptr);
    EXPECT_EQ(Display().TargetFrameRate, 30);
    EXPECT_EQ(Display().SleepTimeout, Engine::DisplaySettings::kNeverSleep);
    EXPECT_FLOAT_EQ(camera->FieldOfView, 50.0f);

    // Pausing undoes everything drawing changed: both display values, the projection and the
    // command buffer.
    session->Pause();
    EXPECT_EQ(Display().TargetFrameRate, 60);
    EXPECT_EQ(Display().SleepTimeout, 120);
    EXPECT_FLOAT_EQ(camera->FieldOfView, ownFieldOfView);
    EXPECT_EQ(actor.RenderWrapper()->BackgroundCommandBuffer(), nullptr);
    EXPECT_TRUE(camera->GetCommandBuffers(Engine::CameraEvent::BeforeForwardOpaque).empty());

    session->Run(Spatik::ARWorldTrackingConfigurationFactory::Create(), Spatik::ARSessionRunOptions::None);
    EXPECT_EQ(Display().TargetFrameRate, 30);
    EXPECT_FLOAT_EQ(camera->FieldOfView, 50.0f);
    // Disposed while running, without a pause first: the pacing must still come back, and the
    // wrapper must let go of the session.
    session->Dispose();
    EXPECT_EQ(Display().TargetFrameRate, 60);
    EXPECT_EQ(actor.RenderWrapper()->Session(), nullptr);
}

// The second camera starts drawing when the rate is already 30. If each kept its own saved values,
// it could put back 30; the values from before the first must return when the last one stops.
TEST_F(ARCameraTest, TwoDrawingCamerasRestoreTheValuesFromBeforeTheFirst)
{
    auto& first = NewActor();
    auto& second = NewActor();
    auto session = RunningSession();
    ASSERT_NE(first.RenderWrapper()->BackgroundCommandBuffer(), nullptr);
    ASSERT_NE(second.RenderWrapper()->BackgroundCommandBuffer(), nullptr);

    m_runtime.Destroy(first.Owner());
    EXPECT_EQ(Display().TargetFrameRate, 30) << "the second camera still draws";
    m_runtime.Destroy(second.Owner());
    EXPECT_EQ(Display().TargetFrameRate, 60);
    EXPECT_EQ(Display().SleepTimeout, 120);
}

TEST_F(ARCameraTest, WrapperWithoutACameraWarnsAndStaysIdle)
{
    auto session = RunningSession();
    auto& wrapper = m_runtime.CreateObject("NoCamera").AddComponent<ARCameraRenderWrapper>();
    wrapper.ForceInit();
    EXPECT_EQ(wrapper.BackgroundCommandBuffer(), nullptr);
    EXPECT_EQ(m_log.Containing("No camera was specified for the ARCameraRenderingHelper.").size(), 1u);
    // Without a camera the wrapper must not raise the pacing either, although a session is
    // running.
    EXPECT_EQ(Display().TargetFrameRate, 60);
}

TEST_F(ARCameraTest, PortalMarkerLandsOnlyOnGroundLayerWithinTenUnitsAhead)
{
    // The marker is made from this template, so it has to be registered before the placement is
    // shown.
    m_runtime.RegisterResource(ARCameraActor::kMarkerAsset,
                               std::make_shared<Engine::ObjectTemplate>("PortalVFX",
                                                                        [](Engine::Runtime& r) -> Engine::GameObject&
                                                                        { return r.CreateObject("PortalVFX"); }));
    auto& actor = NewActor();
    actor.ShowPortalPlacementVFX();
    ASSERT_NE(actor.PortalMarker(), nullptr);
    // The camera looks along +z from the origin.
    const auto wall = [this](const char* name, float z, const char* layer)
    {
        auto& object = m_runtime.CreateObject(name);
        object.SetLayer(layer);
        object.GetTransform().LocalPosition = {0, 0, z};
        object.AddComponent<Engine::BoxCollider>().Size = {4, 4, 0.2f};
    };
    // One decoy for each condition: the first is near enough but on another layer, the second is
    // on the ground layer but its face at 11.9 is beyond ten units.
    wall("NearDefault", 2.0f, "Default");
    wall("FarGround", 12.0f, "_layer31");
    // The location is brought up to date by a frame, so one has to pass before it is read.
    Frame();
    EXPECT_EQ(actor.GetPortalPlacementLocation(), Engine::Vector3{}) << "nothing on the ground layer within reach";

    wall("Ground", 6.0f, "_layer31");
    Frame();
    // The face of the box at 6 is at 5.9. The default layer box at 2 stands in front of it and
    // must neither be hit nor block the way.
    EXPECT_NEAR(actor.GetPortalPlacementLocation().z, 5.9f, 1e-3f);

    // Stopping removes the marker and sets the location back to zero, so an old hit is not
    // reported.
    actor.StopPortalPlacementVFX();
    EXPECT_EQ(actor.PortalMarker(), nullptr);
    EXPECT_EQ(actor.GetPortalPlacementLocation(), Engine::Vector3{});
}

TEST_F(ARCameraTest, PositionHelperPlacesItsCameraAtTheOffsetDevicePoseUntilItEnds)
{
    auto& camera = m_runtime.CreateObject("OffsetCamera").AddComponent<Engine::Camera>();
    // Takes the offset position (0, 0, 5) and a yaw of 90, which apply on top of each device pose.
    ARCameraPositionHelper helper(m_runtime, camera, {0, 0, 5}, Engine::Quaternion::Euler({0, 90, 0}));
    helper.Start();
    auto session = RunningSession();
    const auto frameAt = [&](Engine::Vector3 position)
    {
        // With no device rotation, the inverse of the pose is just the negated position.
        return m_control.RaiseFrame(*session,
                                    Engine::Matrix4x4::TRS(-position, Engine::Quaternion::Identity(), {1, 1, 1}));
    };
    ASSERT_TRUE(frameAt({1, 0, 0}));
    const auto placed = camera.Owner().GetTransform().Position();
    // The offset rotation turns the device's +x onto -z.
    EXPECT_NEAR(placed.x, 0.0f, 1e-4f);
    // Device (1, 0, 0) turns to (0, 0, -1), and adding the offset (0, 0, 5) gives z = 4.
    EXPECT_NEAR(placed.z, 4.0f, 1e-4f);
    EXPECT_NEAR(camera.Owner().GetTransform().Rotation().EulerAngles().y, 90.0f, 1e-3f);

    helper.End();
    ASSERT_TRUE(frameAt({3, 0, 0}));
    // A helper still following would have moved the camera to z = 5 - 3 = 2.
    EXPECT_NEAR(camera.Owner().GetTransform().Position().z, 4.0f, 1e-4f) << "no longer followed";
}

} // namespace
} // namespace Ruvadi::Map::AR
