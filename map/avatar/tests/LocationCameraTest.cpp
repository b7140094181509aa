// The location camera: its pose from the zoom, the avatar's point and the yaw; the fingers (a pinch, a twist, a
// tap-and-drag, a one-finger turn about the ground point) as scripted input through the gesture library; the
// compass mode and its turn back to north; the four visibility counts; and the rendering switch.

#include "map/avatar/LocationCamera.h"

#include "boot/ILocationManager.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GestureSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputScript.h"
#include "engine/ui/InputState.h"
#include "engine/ui/RectTransform.h"
#include "map/api/CameraRotationMode.h"
#include "map/api/EvtMapAvatarPosition.h"
#include "map/api/EvtMapCameraRenderingUpdate.h"
#include "map/api/MapCameraLocation.h"
#include "map/avatar/tests/VisibilityCounters.h"
#include "map/entities/MapInputState.h"
#include "platform/mirrin/ViewPoint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Map::Avatar
{
namespace
{

using Corvane::Platform::Mirrin::CompassHeading;
using RotationMode = CameraRotationMode::RotationMode;

constexpr float kDistance = 100.0f; // the authored view distance at zoom 0 (and 300 m at 100 %)

class Headings final : public Boot::ILocationManager
{
public:
    [[nodiscard]] float VisualHeading() const override { return Heading; }
    void SetVisualHeading(float headingDeg) override { Heading = headingDeg; }
    float Heading = 0.0f;
};

float Yaw(const Engine::Transform& transform)
{
    return transform.Rotation().EulerAngles().y;
}

// The difference of two angles in degrees, wrapped to [-180, 180].
float AngleBetween(float a, float b)
{
    float d = std::fmod(a - b + 540.0f, 360.0f) - 180.0f;
    return d;
}

class LocationCameraTest : public testing::Test
{
protected:
    static Engine::AppInfo NoFirstScene()
    {
        Engine::AppInfo app;
        app.FirstScene.clear();
        return app;
    }

    void SetUp() override
    {
        Core::StaticCh<Entities::MapInputState>::Set(Entities::MapInputState(Entities::InputState::ENABLED));
        (void)m_runtime.Extension<Engine::GestureSystem>();
        Frame();
    }
    void TearDown() override
    {
        Core::StaticCh<Entities::MapInputState>::Clear();
        Core::StaticCh<CameraRotationMode>::Clear();
        Core::StaticCh<CompassHeading>::Clear();
        Core::StaticCh<MapCameraLocation>::Clear();
    }

    LocationCamera& MakeCamera(const std::string& name = "map camera")
    {
        auto& object = m_runtime.CreateObject(name);
        object.SetActive(false);
        auto& camera = object.AddComponent<Engine::Camera>();
        camera.FarClipPlane = 3000.0f;
        auto& view = object.AddComponent<LocationCamera>();
        view._locationOffset0 = {0.0f, 0.0f, -kDistance};
        view._locationOffset1 = {0.0f, 0.0f, -3.0f * kDistance};
        object.SetActive(true);
        return view;
    }
    void Frame(double seconds = 1.0 / 30)
    {
        m_clock->Advance(seconds);
        m_runtime.Tick();
    }
    void Play(Engine::InputScript script, int frames)
    {
        m_runtime.Extension<Engine::InputState>().Play(std::move(script));
        for (int i = 0; i < frames; ++i)
            Frame();
    }
    [[nodiscard]] std::int64_t Next() const { return m_runtime.FrameCount() + 1; }
    [[nodiscard]] float Height() const { return static_cast<float>(m_runtime.Screen().Height); }
    [[nodiscard]] Engine::Vector2 Centre() const
    {
        return {static_cast<float>(m_runtime.Screen().Width) / 2.0f, Height() / 2.0f};
    }

    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime m_runtime{m_clock, NoFirstScene(), Engine::DeviceInfo{}};
    Headings m_headings;
    Core::Singleton<Boot::ILocationManager>::Restore m_headingSlot =
        Core::Singleton<Boot::ILocationManager>::Temp(m_headings);
};

struct ZoomCase
{
    const char* Name;
    float Zoom;
    float Pitch;
    float Distance;
};

class LocationCameraZoom : public LocationCameraTest, public testing::WithParamInterface<ZoomCase>
{
};

// The pitch follows the zoom in a straight line and the distance along the ease-in-out curve, and the camera looks
// straight at the avatar's ground point.
TEST_P(LocationCameraZoom, PitchesAndStandsOffByTheZoom)
{
    auto& view = MakeCamera();
    Core::StaticCh<EvtMapAvatarPosition>::Send(EvtMapAvatarPosition{{10.0f, 20.0f}});
    view.SetZoom(GetParam().Zoom);

    EXPECT_FLOAT_EQ(view.PitchAt(GetParam().Zoom), GetParam().Pitch);
    const Engine::Transform& transform = view.Owner().GetTransform();
    const Engine::Vector3 org{10.0f, 0.0f, 20.0f};
    EXPECT_NEAR(Engine::Vector3::Distance(transform.Position(), org), GetParam().Distance, 1e-3f);
    EXPECT_NEAR(transform.Rotation().EulerAngles().x, GetParam().Pitch, 1e-3f);
    const Engine::Vector3 forward = transform.Rotation() * Engine::Vector3{0.0f, 0.0f, 1.0f};
    const Engine::Vector3 toOrg = (org - transform.Position()).Normalized();
    EXPECT_NEAR(Engine::Vector3::Distance(forward, toOrg), 0.0f, 1e-4f);
    // The published pose is the camera's world pose.
    const MapCameraLocation published = Core::StaticCh<MapCameraLocation>::Get();
    EXPECT_EQ(published.Location(), transform.Position());
    EXPECT_EQ(published.Rotation(), transform.Rotation());
}

INSTANTIATE_TEST_SUITE_P(Zooms, LocationCameraZoom,
                         testing::Values(ZoomCase{"Zero", 0.0f, 20.0f, kDistance},
                                         ZoomCase{"Half", 0.5f, 30.0f, 2.0f * kDistance},
                                         ZoomCase{"Full", 1.0f, 40.0f, 3.0f * kDistance}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(LocationCameraTest, StartsAtTheAuthoredZoom)
{
    auto& object = m_runtime.CreateObject("map camera");
    object.SetActive(false);
    auto& view = object.AddComponent<LocationCamera>();
    view._initialZoom = 25.0f;
    object.SetActive(true);
    EXPECT_FLOAT_EQ(view.Zoom(), 0.25f);
}

// The counts go on in the order map, entities, avatar, team-mates when enabled, and come off in the same order when
// disabled, before the subscriptions go: a later avatar move no longer places the camera.
TEST_F(LocationCameraTest, HoldsOneCountOnEachCounterWhileEnabled)
{
    Testing::VisibilityCounters counters;
    auto& view = MakeCamera();
    EXPECT_EQ(counters.Calls, (std::vector<std::string>{"map 1", "entities 1", "avatar 1", "avatars 1"}));
    counters.Calls.clear();

    view.SetEnabled(false);
    EXPECT_EQ(counters.Calls, (std::vector<std::string>{"map 0", "entities 0", "avatar 0", "avatars 0"}));
    const Engine::Vector3 before = view.Owner().GetTransform().Position();
    Core::StaticCh<EvtMapAvatarPosition>::Send(EvtMapAvatarPosition{{50.0f, 50.0f}});
    EXPECT_EQ(view.Owner().GetTransform().Position(), before);
}

TEST_F(LocationCameraTest, TwoCamerasKeepTheMapShownWhenOneGoes)
{
    Testing::VisibilityCounters counters;
    auto& first = MakeCamera("first");
    (void)MakeCamera("second");
    first.SetEnabled(false);
    EXPECT_EQ(counters.Map.MapVisibleCount, 1);
    EXPECT_EQ(counters.Map.EntitiesVisibleCount, 1);
    EXPECT_EQ(counters.Avatar.Count, 1);
    EXPECT_EQ(counters.TeamUp.Count, 1);
}

// A service that is not installed is passed over, and one installed later never gets a count it was not given.
TEST_F(LocationCameraTest, PassesOverCountersThatAreNotInstalled)
{
    auto& view = MakeCamera();
    Testing::VisibilityCounters counters;
    view.SetEnabled(false);
    EXPECT_TRUE(counters.Calls.empty());
    view.SetEnabled(true);
    EXPECT_EQ(counters.Calls, (std::vector<std::string>{"map 1", "entities 1", "avatar 1", "avatars 1"}));
}

// Spreading two fingers lowers the zoom by the spread over the screen height times the pinch speed; the zoom stays
// within [0, 1] however far the fingers go.
TEST_F(LocationCameraTest, PinchSpreadingTheFingersLowersTheZoomWithinItsRange)
{
    auto& view = MakeCamera();
    const float spread = 0.01f * Height(); // 1 % of the screen: 20 % of zoom at 2000 %
    Play(Engine::InputScript().Pinch(Next(), Centre(), 400.0f, 400.0f + spread, 4), 8);
    EXPECT_NEAR(view.Zoom(), 0.3f, 1e-3f);
    EXPECT_FALSE(view.DidTap());

    Play(Engine::InputScript().Pinch(Next(), Centre(), 800.0f, 200.0f, 6), 10);
    EXPECT_FLOAT_EQ(view.Zoom(), 1.0f);
    Play(Engine::InputScript().Pinch(Next(), Centre(), 100.0f, 1000.0f, 6), 10);
    EXPECT_FLOAT_EQ(view.Zoom(), 0.0f);
}

// A counter-clockwise twist turns the view's yaw by as much, and the heading the map shows follows.
TEST_F(LocationCameraTest, TwistTurnsTheView)
{
    auto& view = MakeCamera();
    Play(Engine::InputScript().Twist(Next(), Centre(), 300.0f, 30.0f, 6), 10);
    EXPECT_NEAR(view.AngleY(), 30.0f, 0.05f);
    EXPECT_FLOAT_EQ(m_headings.Heading, view.AngleY());
    EXPECT_NEAR(AngleBetween(Yaw(view.Owner().GetTransform()), 30.0f), 0.0f, 0.05f);
}

struct TapCase
{
    const char* Name;
    int HoldFrames;       // frames the first touch stays down (30 a second)
    float FirstTravel;    // how far the first touch moves, in screen heights
    bool ArmsTheDragZoom; // whether the second touch then zooms
};

class LocationCameraTap : public LocationCameraTest, public testing::WithParamInterface<TapCase>
{
};

// A quick, short touch arms the drag zoom: the next touch dragged up by 1 % of the screen raises the zoom by 20 %.
// A slow touch, or one that travels 1 % of the screen, does not: the drag then turns the view instead.
TEST_P(LocationCameraTap, TapThenVerticalDragZooms)
{
    auto& view = MakeCamera();
    const Engine::Vector2 at = {Centre().x, Height() * 0.3f};
    const float travel = GetParam().FirstTravel * Height();
    Play(Engine::InputScript().Drag(Next(), 0, at, {at.x, at.y + travel}, GetParam().HoldFrames),
         3 + GetParam().HoldFrames);
    Play(Engine::InputScript().Drag(Next(), 0, at, {at.x, at.y + 0.01f * Height()}, 4), 7);
    if (GetParam().ArmsTheDragZoom)
        EXPECT_NEAR(view.Zoom(), 0.7f, 1e-3f);
    else
        EXPECT_FLOAT_EQ(view.Zoom(), 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Touches, LocationCameraTap,
                         testing::Values(TapCase{"QuickTap", 1, 0.0f, true}, TapCase{"SlowTouch", 20, 0.0f, false},
                                         TapCase{"TravellingTouch", 2, 0.011f, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Two fingers after a tap cancel it: the next one-finger drag turns rather than zooms.
TEST_F(LocationCameraTest, TwoFingersCancelAPendingTap)
{
    auto& view = MakeCamera();
    Play(Engine::InputScript().Tap(Next(), {Centre().x, 500.0f}), 3);
    EXPECT_TRUE(view.DidTap());
    Play(Engine::InputScript().Pinch(Next(), Centre(), 400.0f, 400.0f, 3), 6);
    EXPECT_FALSE(view.DidTap());
}

// A touch that starts over an interface element neither turns nor zooms, and its release is no tap; right after a
// tap the interface test is skipped, so such a touch drag-zooms.
TEST_F(LocationCameraTest, TouchesOverTheInterfaceLeaveTheViewAloneUnlessATapCameFirst)
{
    auto& canvasObject = m_runtime.CreateObject("Canvas");
    canvasObject.AddComponent<Engine::RectTransform>();
    auto& canvas = canvasObject.AddComponent<Engine::Canvas>();
    canvasObject.AddComponent<Engine::GraphicRaycaster>();
    auto& box = m_runtime.CreateObject("panel");
    box.GetTransform().SetParent(&canvas.Owner().GetTransform());
    (void)box.AddComponent<Engine::RectTransform>().SetSizeDelta({400, 400});
    box.AddComponent<Engine::Image>();
    auto& view = MakeCamera();
    const Engine::Vector2 overPanel = Centre();
    const Engine::Vector2 clear{Centre().x, 300.0f};

    Play(Engine::InputScript().Drag(Next(), 0, overPanel, {overPanel.x + 150.0f, overPanel.y + 60.0f}, 6), 9);
    EXPECT_FLOAT_EQ(view.AngleY(), 0.0f);
    EXPECT_FLOAT_EQ(view.Zoom(), 0.5f);
    Play(Engine::InputScript().Tap(Next(), overPanel), 3);
    EXPECT_FALSE(view.DidTap());

    Play(Engine::InputScript().Tap(Next(), clear), 3);
    ASSERT_TRUE(view.DidTap());
    Play(Engine::InputScript().Drag(Next(), 0, overPanel, {overPanel.x, overPanel.y + 0.01f * Height()}, 4), 7);
    EXPECT_NEAR(view.Zoom(), 0.7f, 1e-3f);
}

// The ground point under the finger stays under the finger while the view turns round the avatar.
TEST_F(LocationCameraTest, OneFingerTurnKeepsTheGroundPointUnderTheFinger)
{
    auto& view = MakeCamera();
    Core::StaticCh<EvtMapAvatarPosition>::Send(EvtMapAvatarPosition{{5.0f, -5.0f}});
    const auto& camera = *view.Owner().GetComponent<Engine::Camera>();
    const Engine::Vector2 from{300.0f, 400.0f};
    const Engine::Vector2 to{800.0f, 450.0f};
    const Engine::Ray ray = camera.ScreenPointToRay(from);
    const Engine::Vector3 ground = ray.GetPoint(-ray.Origin.y / ray.Direction.y);

    Play(Engine::InputScript().Drag(Next(), 0, from, to, 10), 13);
    EXPECT_NE(view.AngleY(), 0.0f);
    EXPECT_FLOAT_EQ(m_headings.Heading, view.AngleY());
    // Only the yaw turns, so the finger's ground point keeps its bearing from the avatar (its distance may change
    // with the pitch of the ray).
    const Engine::Ray after = camera.ScreenPointToRay(to);
    const Engine::Vector3 under = after.GetPoint(-after.Origin.y / after.Direction.y);
    const Engine::Vector3 org = view.Org();
    const float bearingBefore = std::atan2(ground.x - org.x, ground.z - org.z);
    const float bearingAfter = std::atan2(under.x - org.x, under.z - org.z);
    EXPECT_NEAR(bearingAfter, bearingBefore, 1e-3f);
}

// Near the horizon the ray through the finger does not point down enough: the view does not turn.
TEST_F(LocationCameraTest, OneFingerDragNearTheHorizonDoesNotTurn)
{
    auto& view = MakeCamera();
    const float top = Height() - 10.0f;
    Play(Engine::InputScript().Drag(Next(), 0, {200.0f, top}, {900.0f, top}, 8), 11);
    EXPECT_FLOAT_EQ(view.AngleY(), 0.0f);
}

TEST_F(LocationCameraTest, IgnoresFingersWhileMapInputIsOff)
{
    auto& view = MakeCamera();
    Core::StaticCh<Entities::MapInputState>::Set(Entities::MapInputState(Entities::InputState::DISABLED));
    Play(Engine::InputScript().Pinch(Next(), Centre(), 400.0f, 900.0f, 4), 8);
    EXPECT_FLOAT_EQ(view.Zoom(), 0.5f);
}

// In compass mode every heading turns the view, across north included; a heading that is not a number is passed
// over.
TEST_F(LocationCameraTest, CompassModeFollowsTheHeading)
{
    auto& view = MakeCamera();
    Core::StaticCh<CameraRotationMode>::Set(CameraRotationMode(RotationMode::COMPASS));
    const Engine::Transform& transform = view.Owner().GetTransform();
    for (const double heading : {90.0, 350.0, 10.0})
    {
        Core::StaticCh<CompassHeading>::Set(CompassHeading{heading, 0.0});
        EXPECT_NEAR(AngleBetween(Yaw(transform), static_cast<float>(heading)), 0.0f, 1e-3f) << heading;
    }
    Core::StaticCh<CompassHeading>::Set(CompassHeading{std::numeric_limits<double>::quiet_NaN(), 0.0});
    Core::StaticCh<CompassHeading>::Set(CompassHeading{std::numeric_limits<double>::infinity(), 0.0});
    EXPECT_NEAR(AngleBetween(Yaw(transform), 10.0f), 0.0f, 1e-3f);
    EXPECT_TRUE(std::isfinite(transform.Position().x));
}

// Back to manual: the view turns to north the short way (from 350° through 0°) over 1.5 s, keeping its distance
// from the avatar; a move of the avatar meanwhile only changes the stored point, and manual turning goes on from
// north afterwards.
TEST_F(LocationCameraTest, LeavingCompassModeTurnsBackToNorthTheShortWay)
{
    auto& view = MakeCamera();
    Core::StaticCh<CameraRotationMode>::Set(CameraRotationMode(RotationMode::COMPASS));
    Core::StaticCh<CompassHeading>::Set(CompassHeading{350.0, 0.0});
    const Engine::Transform& transform = view.Owner().GetTransform();

    Core::StaticCh<CameraRotationMode>::Set(CameraRotationMode(RotationMode::MANUAL));
    EXPECT_TRUE(view.CameraTweenInProgress());
    float previous = 350.0f;
    for (int frame = 0; frame < 22; ++frame) // 0.7 s
    {
        Frame();
        const float yaw = Yaw(transform);
        // Counted on from 350°: 360° and beyond is the way past north; anything below 350° would be the long way.
        const float turned = yaw >= 349.9f ? yaw : 360.0f + yaw;
        EXPECT_GE(turned, previous - 1e-3f) << "frame " << frame << " yaw " << yaw;
        EXPECT_LT(turned, 360.1f) << "frame " << frame;
        previous = turned;
        EXPECT_NEAR(Engine::Vector3::Distance(transform.Position(), view.Org()), 2.0f * kDistance, 1e-2f);
    }
    EXPECT_GT(previous, 353.0f) << "half way through the turn";
    Core::StaticCh<EvtMapAvatarPosition>::Send(EvtMapAvatarPosition{{40.0f, 0.0f}});
    EXPECT_TRUE(view.CameraTweenInProgress());
    for (int frame = 0; frame < 40; ++frame)
        Frame();
    EXPECT_FALSE(view.CameraTweenInProgress());
    EXPECT_NEAR(AngleBetween(view.AngleY(), 0.0f), 0.0f, 1e-2f);
    EXPECT_NEAR(AngleBetween(Yaw(transform), 0.0f), 0.0f, 1e-2f);
    EXPECT_NEAR(Engine::Vector3::Distance(transform.Position(), {40.0f, 0.0f, 0.0f}), 2.0f * kDistance, 1e-2f);
}

TEST_F(LocationCameraTest, CompassModeStopsTheTurnBack)
{
    auto& view = MakeCamera();
    Core::StaticCh<CameraRotationMode>::Set(CameraRotationMode(RotationMode::COMPASS));
    Core::StaticCh<CompassHeading>::Set(CompassHeading{120.0, 0.0});
    Core::StaticCh<CameraRotationMode>::Set(CameraRotationMode(RotationMode::MANUAL));
    Frame();
    Core::StaticCh<CameraRotationMode>::Set(CameraRotationMode(RotationMode::COMPASS));
    EXPECT_FALSE(view.CameraTweenInProgress());
    for (int frame = 0; frame < 60; ++frame)
        Frame();
    EXPECT_NEAR(AngleBetween(Yaw(view.Owner().GetTransform()), 120.0f), 0.0f, 1e-3f);
}

// Two switches off in a row record the camera as inactive, so the switch on that follows leaves it off; the child
// cameras switch with it.
TEST_F(LocationCameraTest, RenderingSwitchKeepsACameraThatWasOffOff)
{
    auto& view = MakeCamera();
    auto& child = m_runtime.CreateObject("child").AddComponent<Engine::Camera>();
    view._childCameras.push_back(&child.Owner());
    auto& camera = *view.Owner().GetComponent<Engine::Camera>();

    Core::StaticCh<EvtMapCameraRenderingUpdate>::Send({false});
    EXPECT_FALSE(camera.Enabled());
    EXPECT_FALSE(child.Enabled());
    Core::StaticCh<EvtMapCameraRenderingUpdate>::Send({true});
    EXPECT_TRUE(camera.Enabled());
    EXPECT_TRUE(child.Enabled());

    Core::StaticCh<EvtMapCameraRenderingUpdate>::Send({false});
    Core::StaticCh<EvtMapCameraRenderingUpdate>::Send({false});
    Core::StaticCh<EvtMapCameraRenderingUpdate>::Send({true});
    EXPECT_FALSE(camera.Enabled());
    EXPECT_FALSE(child.Enabled());
}

TEST_F(LocationCameraTest, KeepsTheSkyBoxOnTheAvatarAndClearsThePoseWhenDestroyed)
{
    auto& view = MakeCamera();
    auto& sky = m_runtime.CreateObject("sky");
    view._skyBox = &sky;
    Core::StaticCh<EvtMapAvatarPosition>::Send(EvtMapAvatarPosition{{7.0f, 9.0f}});
    Frame();
    EXPECT_EQ(sky.GetTransform().Position(), (Engine::Vector3{7.0f, 0.0f, 9.0f}));
    ASSERT_TRUE(Core::StaticCh<MapCameraLocation>::HasValue());
    m_runtime.Destroy(view.Owner());
    Frame();
    EXPECT_FALSE(Core::StaticCh<MapCameraLocation>::HasValue());
}

} // namespace
} // namespace Ruvadi::Map::Avatar
