/*
 * Tests the path from ground detection to portal placement against a simulated AR session. SetUp
 * registers small object templates and creates the manager, then StartDetection brings a session
 * to the running state. Tests push anchor batches or events through m_control and the
 * EvtGroundPlaneSet channel, and read the results from the setup helper, the plane objects and the
 * placement UI. The device answer is delivered by Frame(), so a test has to advance a frame before
 * it can expect a session. Callbacks write to locals of the test body by reference.
 */
#include "core/StaticCh.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/MaterialPropertyBlock.h"
#include "engine/MeshRenderer.h"
#include "engine/ObjectTemplate.h"
#include "engine/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "map/api/EvtGroundPlaneSet.h"
#include "map/ar/ARBuiltInAssets.h"
#include "map/ar/ARCameraActor.h"
#include "map/ar/ARGroundDetectionSetupHelper.h"
#include "map/ar/ARManager.h"
#include "map/ar/GroundPlacementUI.h"
#include "map/ar/PlaneRendererHelper.h"
#include "map/ar/RuvadiPlanefindingGrid.h"
#include "map/ar/tests/ARTestScene.h"
#include "progression/api/ITutorialManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Map::AR
{
namespace
{

namespace Spatik = Corvane::Platform::Spatik;
using Engine::Matrix4x4;
using Engine::Quaternion;
using Engine::Vector3;

// Builds a plane anchor with unit scale, so the size of a plane comes from the extent alone. The
// id fills the second half of the Guid, which is why tests look a plane up with Guid{0, id}.
// Anchors are const: a change is expressed as a new anchor with the same id.
std::shared_ptr<const Spatik::IARAnchor> Plane(std::uint64_t id, Vector3 position, Vector3 extent)
{
    return std::make_shared<Spatik::ARPlaneAnchor>(Spatik::Guid{0, id},
                                                   Matrix4x4::TRS(position, Quaternion::Identity(), {1, 1, 1}), extent);
}

// An anchor of the base class with type Other, used to show that detection and plane objects skip
// what is not a plane.
std::shared_ptr<const Spatik::IARAnchor> Point(std::uint64_t id)
{
    return std::make_shared<Spatik::ARAnchor>(Spatik::AnchorType::Other, Spatik::Guid{0, id}, Matrix4x4{});
}

// Tutorial manager whose only state is Running. A test sets or resets it to switch the "tutorial
// is running" answer; starting or skipping a tutorial leaves it unchanged.
class FakeTutorials final : public Progression::ITutorialManager
{
public:
    std::optional<std::string> Running;
    [[nodiscard]] std::optional<std::string> CurrentTutorialId() const override { return Running; }
    // Runs the callback at once and ignores the id, so code that waits for a tutorial to complete
    // continues within the same call.
    void TryTutorialComplete(std::string_view, std::function<void()> callback, InteractionType, int, bool) override
    {
        if (callback)
            callback();
    }
    void ClearTutorial() override { Running.reset(); }
    void HideTutorialUI(bool) override {}
    void StartTutorial(std::string, std::function<void()>) override {}
    [[nodiscard]] bool IsTutorialCurrentlyRunning() const override { return CurrentTutorialId().has_value(); }
    [[nodiscard]] std::int32_t DevGetCurrentCheckpoint() const override { return -1; }
    [[nodiscard]] std::int32_t DevGetMaxCheckpoint() const override { return -1; }
    void DevSkipTutorial(std::int32_t) override {}
    void DevSkipTutorial() override {}
};

// Fixture that supplies the assets, the manager and the tutorial fake that the ground placement
// code looks up by key or through singletons.
class ARGroundPlaneTest : public Testing::ARTestScene
{
protected:
    void SetUp() override
    {
        m_runtime.RegisterResource(
            ARCameraActor::kPlaneTemplateAsset,
            std::make_shared<Engine::ObjectTemplate>("PlanePrefab",
                                                     [](Engine::Runtime& r) -> Engine::GameObject&
                                                     {
                                                         // A bare plane with a text label as its child. It
                                                         // has no MeshRenderer, so a test that reads the
                                                         // grid's property block needs another template or
                                                         // its own object.
                                                         auto& plane = r.CreateObject("Plane");
                                                         auto& label = r.CreateObject("Label");
                                                         label.GetTransform().SetParent(&plane.GetTransform());
                                                         label.AddComponent<Engine::TextMesh>();
                                                         return plane;
                                                     }));
        m_runtime.RegisterResource(
            ARCameraActor::kMarkerAsset,
            std::make_shared<Engine::ObjectTemplate>(
                "PortalVFX", [](Engine::Runtime& r) -> Engine::GameObject& { return r.CreateObject("PortalVFX"); }));
        m_runtime.RegisterResource(
            ARGroundDetectionSetupHelper::kPlacementInterfaceAsset,
            std::make_shared<Engine::ObjectTemplate>("PlaceGroundPlaneUI",
                                                     [](Engine::Runtime& r) -> Engine::GameObject&
                                                     {
                                                         auto& root = r.CreateObject("PlaceGroundPlaneUI");
                                                         auto& ui = root.AddComponent<GroundPlacementUI>();
                                                         // The three pointers refer to components on the same
                                                         // root object, so they live as long as the interface
                                                         // does. Tests reach the button, image and text
                                                         // through them.
                                                         ui.PlacePortalButton = &root.AddComponent<Engine::Button>();
                                                         ui.ButtonImage = &root.AddComponent<Engine::Image>();
                                                         ui.GroundPlacementText = &root.AddComponent<Engine::Text>();
                                                         return root;
                                                     }));
        ARManager::Create();
    }
    // Runs before the fixture's members are destroyed, so the manager goes while the runtime still
    // exists.
    void TearDown() override { Core::Singleton<IARManager>::Clear(); }

    ARGroundDetectionSetupHelper& Ground() { return m_runtime.Extension<ARGroundDetectionSetupHelper>(); }
    // Finds the helper on the object that owns the AR camera. The chain is dereferenced unchecked,
    // so the camera actor and its camera must already exist; call this after detection has started
    // and a frame has passed.
    PlaneRendererHelper& Planes()
    {
        return *Ground().CameraActor()->GetCamera()->Owner().GetComponent<PlaneRendererHelper>();
    }
    // Starts detection on a capable device and returns the running session. The counter is
    // captured by reference and must outlive the detection. The capability is set before the frame
    // that delivers the answer; otherwise no session would be created.
    std::shared_ptr<Spatik::IARSession> StartDetection(int& finished)
    {
        MakeDeviceCapable();
        Ground().StartGroundPlaneDetection([&finished] { ++finished; }, false);
        Frame();
        auto session = Core::Singleton<IARManager>::Require().GetARSession();
        // EXPECT is used because a fatal ASSERT cannot appear in a function that returns a value.
        // On failure the caller still continues, possibly with a null session.
        EXPECT_TRUE(session != nullptr && session->State() == Spatik::ARSessionState::Running);
        return session;
    }

    // Must be declared before m_tutorialSlot, whose initializer uses it. Members are destroyed in
    // reverse order, so the slot goes first and the fake is still alive at that point.
    FakeTutorials m_tutorials;
    Core::Singleton<Progression::ITutorialManager>::Restore m_tutorialSlot =
        Core::Singleton<Progression::ITutorialManager>::Temp(m_tutorials);
};

TEST_F(ARGroundPlaneTest, DetectionFinishesOnceAtTheFirstPlane)
{
    int finished = 0;
    auto session = StartDetection(finished);
    m_control.AddAnchors(*session, {Point(1)});
    EXPECT_EQ(finished, 0) << "a point is not the ground";
    // Two planes in one batch and a third in a later one give three chances to finish, yet the
    // counter must stay at 1.
    m_control.AddAnchors(*session, {Plane(2, {}, {1, 0, 1}), Plane(3, {}, {2, 0, 2})});
    m_control.AddAnchors(*session, {Plane(4, {}, {1, 0, 1})});
    EXPECT_EQ(finished, 1);
}

// The device is deliberately not made capable here. The check then ends without a session, and the
// callback must stay silent rather than report a failure as a finish.
TEST_F(ARGroundPlaneTest, NeverCreatedSessionNeverFinishesDetection)
{
    int finished = 0;
    Ground().StartGroundPlaneDetection([&finished] { ++finished; }, false);
    Frame();
    Frame();
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(Core::Singleton<IARManager>::Require().GetARSession(), nullptr);
}

TEST_F(ARGroundPlaneTest, PlaneObjectsFollowTheirAnchors)
{
    int finished = 0;
    auto session = StartDetection(finished);
    auto& planes = Planes();
    // Switched on before the plane arrives, because the label text checked below is the debug
    // output.
    planes.DebugVisualization = true;
    auto* root = &Ground().CameraActor()->Owner().GetTransform();

    m_control.AddAnchors(*session, {Point(1), Plane(2, {1, 0, 2}, {4, 0, 3})});
    EXPECT_EQ(planes.PlaneCount(), 1u) << "only planes make objects";
    auto* plane = planes.Plane(Spatik::Guid{0, 2});
    ASSERT_NE(plane, nullptr);
    EXPECT_EQ(plane->GetTransform().Parent(), root);
    EXPECT_EQ(plane->GetTransform().LocalPosition, (Vector3{1, 0, 2}));
    EXPECT_EQ(plane->GetTransform().LocalScale, (Vector3{4, 0, 3}));
    // The search includes inactive objects, so the label is found even if it is switched off. Both
    // vectors are written with two decimals.
    EXPECT_EQ(plane->GetComponentInChildren<Engine::TextMesh>(Engine::IncludeInactive::Yes)->GetText(),
              "Pos: (1.00, 0.00, 2.00)\nExt: (4.00, 0.00, 3.00)");

    // Same id with a larger extent: the scale goes from {4, 0, 3} to {6, 0, 5} on the object that
    // already exists, so pointers to it stay valid across an update.
    m_control.UpdateAnchors(*session, {Plane(2, {1, 0, 2}, {6, 0, 5})});
    EXPECT_EQ(planes.Plane(Spatik::Guid{0, 2}), plane) << "rescaled in place";
    EXPECT_EQ(plane->GetTransform().LocalScale, (Vector3{6, 0, 5}));

    m_control.AddAnchors(*session, {Plane(2, {1, 0, 2}, {6, 0, 5})});
    EXPECT_EQ(planes.PlaneCount(), 1u) << "an identifier already held is the same plane";

    // Removal matches on the identifier alone: this anchor has zero position and extent, unlike
    // the one that was added. The plane pointer must not be used after this.
    m_control.RemoveAnchors(*session, {Plane(2, {}, {})});
    EXPECT_EQ(planes.PlaneCount(), 0u);
    EXPECT_EQ(planes.Plane(Spatik::Guid{0, 2}), nullptr);
}

// Sends the same bad batch through add, update and remove, then an empty batch. None may crash or
// leave a plane object behind.
TEST_F(ARGroundPlaneTest, MalformedAnchorBatchesAreIgnored)
{
    int finished = 0;
    Ground().StartGroundPlaneDetection([&finished] { ++finished; }, false);
    MakeDeviceCapable();
    Frame();
    auto session = Core::Singleton<IARManager>::Require().GetARSession();
    ASSERT_NE(session, nullptr);
    auto& planes = Planes();
    // A missing anchor, and one that calls itself a plane without a plane's extent.
    const Spatik::ARAnchorBatch malformed{
        nullptr, std::make_shared<Spatik::ARAnchor>(Spatik::AnchorType::Plane, Spatik::Guid{0, 9}, Matrix4x4{})};
    m_control.AddAnchors(*session, malformed);
    m_control.UpdateAnchors(*session, malformed);
    m_control.RemoveAnchors(*session, malformed);
    m_control.AddAnchors(*session, {});
    EXPECT_EQ(planes.PlaneCount(), 0u);
    // Detection takes the anchor's word for its type; the plane objects need a plane's extent.
    EXPECT_EQ(finished, 1);
}

// The marker's position has to be read before the marker is destroyed, since one event triggers
// both the report and the cleanup.
TEST_F(ARGroundPlaneTest, PlacementReportsTheMarkerOnceAndCleansUp)
{
    int finished = 0;
    StartDetection(finished);
    std::vector<Vector3> points;
    Ground().WaitForGroundPlacement([&points](Vector3 point) { points.push_back(point); });
    auto* marker = Ground().CameraActor()->PortalMarker();
    ASSERT_NE(marker, nullptr);
    // No frame runs between this assignment and the event, so the reported point must be exactly
    // this value.
    marker->GetTransform().LocalPosition = {0, -1, 3};
    ASSERT_NE(Ground().PlacementInterface(), nullptr);

    Core::StaticCh<EvtGroundPlaneSet>::Send(EvtGroundPlaneSet{});
    // The second event finds no placement waiting; a listener left subscribed would add a second
    // point.
    Core::StaticCh<EvtGroundPlaneSet>::Send(EvtGroundPlaneSet{});
    EXPECT_EQ(points, (std::vector<Vector3>{{0, -1, 3}}));
    EXPECT_EQ(Ground().CameraActor()->PortalMarker(), nullptr);
    EXPECT_EQ(Ground().PlacementInterface(), nullptr);
}

// Stopping a running session destroys the camera actor and its marker while placement is still
// waiting. The callback must still come, with a zero vector, so that the waiting code is not left
// hanging.
TEST_F(ARGroundPlaneTest, PlacementWithTheCameraGoneReportsTheOrigin)
{
    int finished = 0;
    StartDetection(finished);
    std::vector<Vector3> points;
    Ground().WaitForGroundPlacement([&points](Vector3 point) { points.push_back(point); });
    Core::Singleton<IARManager>::Require().StopSession();
    Core::StaticCh<EvtGroundPlaneSet>::Send(EvtGroundPlaneSet{});
    EXPECT_EQ(points, (std::vector<Vector3>{Vector3{}}));
}

// Needs no session: the placement interface appears as soon as the wait begins. Visibility is
// brought up to date by a frame, so each change of Running is followed by one.
TEST_F(ARGroundPlaneTest, ButtonStaysHiddenAndSilentWhileATutorialRuns)
{
    int sent = 0;
    auto listener = Core::StaticCh<EvtGroundPlaneSet>::Subscribe([&sent](const EvtGroundPlaneSet&) { ++sent; });
    m_tutorials.Running = "tutorial_1";
    Ground().WaitForGroundPlacement([](Vector3) {});
    auto* ui = Ground().PlacementInterface()->GetComponent<GroundPlacementUI>();
    Frame();
    EXPECT_FALSE(ui->PlacePortalButton->Enabled());
    EXPECT_FALSE(ui->ButtonImage->Enabled());
    EXPECT_FALSE(ui->GroundPlacementText->Enabled());
    // Calls the handler directly, past the disabled button, to show that the handler itself checks
    // for a running tutorial.
    ui->OnPlacePortalClicked();
    EXPECT_EQ(sent, 0);

    m_tutorials.Running.reset();
    Frame();
    EXPECT_TRUE(ui->PlacePortalButton->Enabled());
    EXPECT_TRUE(ui->GroundPlacementText->Enabled());
    ui->PlacePortalButton->Press();
    EXPECT_EQ(sent, 1);
}

// The vector holds the texture scale in x and y and the offset in z and w. Scale is plane size
// times textureScale: 4 * 0.5 = 2 and 2 * 0.5 = 1. The offset is minus half of that, -1 and -0.5,
// which keeps the pattern centred as the plane grows.
TEST_F(ARGroundPlaneTest, GridKeepsItsCellSizeCentredOnThePlane)
{
    auto& plane = m_runtime.CreateObject("GridPlane");
    auto& renderer = plane.AddComponent<Engine::MeshRenderer>();
    auto& grid = plane.AddComponent<RuvadiPlanefindingGrid>();
    grid.textureScale = 0.5f;
    // The three axes differ on purpose. The second texture axis must follow the plane's z (2 * 0.5
    // = 1); taking y by mistake would give 0.5.
    plane.GetTransform().LocalScale = {4, 1, 2};
    Frame();
    ASSERT_NE(renderer.GetPropertyBlock(), nullptr);
    const auto st = renderer.GetPropertyBlock()->GetVector(RuvadiPlanefindingGrid::kTextureScaleOffset);
    ASSERT_TRUE(st.has_value());
    EXPECT_FLOAT_EQ(st->x, 2.0f);
    EXPECT_FLOAT_EQ(st->y, 1.0f);
    EXPECT_FLOAT_EQ(st->z, -1.0f);
    EXPECT_FLOAT_EQ(st->w, -0.5f);
}

TEST_F(ARGroundPlaneTest, WithTheBuiltInAssetsTheMarkerLandsOnTheDetectedPlaneAndThatPointIsReported)
{
    // Must come before detection creates any plane: the template from SetUp has no MeshRenderer,
    // and the end of this test dereferences one.
    ARBuiltInAssets::Register(m_runtime);
    int finished = 0;
    auto session = StartDetection(finished);
    // The device 1.5 m up, looking 45 degrees down along +z.
    const Quaternion inverse = Quaternion::Euler({45, 0, 0}).Inverse();
    // The frame takes a world-to-camera matrix, so the pose is inverted: the rotation is the
    // inverse, and the translation is minus the inverse rotation applied to the position.
    ASSERT_TRUE(m_control.RaiseFrame(*session, Matrix4x4::TRS(-(inverse * Vector3{0, 1.5f, 0}), inverse, {1, 1, 1})));
    // Centred on z = 1 with a depth of 4, the plane covers z from -1 to 3, so the device's line of
    // sight meets it.
    m_control.AddAnchors(*session, {Plane(1, {0, 0, 1}, {4, 1, 4})});
    ASSERT_EQ(finished, 1);
    auto* plane = Planes().Plane(Spatik::Guid{0, 1});
    ASSERT_NE(plane, nullptr);
    Frame(); // the grid takes the plane's size

    std::vector<Vector3> points;
    Ground().WaitForGroundPlacement([&points](Vector3 point) { points.push_back(point); });
    Frame();
    Ground().PlacementInterface()->GetComponent<GroundPlacementUI>()->PlacePortalButton->Press();
    ASSERT_EQ(points.size(), 1u);
    EXPECT_NEAR(points[0].x, 0.0f, 1e-3f);
    EXPECT_NEAR(points[0].y, 0.0f, 1e-3f);
    // From a height of 1.5 at 45 degrees down, the ray travels as far forward as it drops, so it
    // reaches y = 0 at z = 1.5. That differs from the plane's centre at z = 1, so reporting the
    // centre would fail.
    EXPECT_NEAR(points[0].z, 1.5f, 1e-3f);
    const auto st = plane->GetComponent<Engine::MeshRenderer>()->GetPropertyBlock()->GetVector(
        RuvadiPlanefindingGrid::kTextureScaleOffset);
    ASSERT_TRUE(st.has_value());
    // The plane is 4 wide, so 8 repeats mean two per unit with the built-in grid.
    EXPECT_FLOAT_EQ(st->x, 8.0f);
}

} // namespace
} // namespace Ruvadi::Map::AR
