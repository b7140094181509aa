// The map's own camera on the app's road: made at the landing over the player, taking the map's taps unless the
// developer top view is asked for; its road lines; and its picture of the tile sample's city, against a golden.

#include "roads/map/MapLocationView.h"

#include "app/tests/FakeMapManager.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/tests/LogCapture.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "engine/ScreenInfo.h"
#include "engine/render/Renderer.h"
#include "engine/render/tests/GoldenImage.h"
#include "map/api/EvtMapAvatarPosition.h"
#include "map/avatar/LocationCamera.h"
#include "map/avatar/tests/VisibilityCounters.h"
#include "map/entities/MapInputHandler.h"
#include "roads/base/RoadSteps.h"
#include "samples/TileSample.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace Ruvadi::App
{
namespace
{

Engine::AppInfo NoFirstScene()
{
    Engine::AppInfo app;
    app.FirstScene.clear();
    return app;
}

class MapLocationViewTest : public testing::Test
{
protected:
    void Frame()
    {
        m_clock->Advance(1.0 / 30);
        m_runtime.Tick();
    }
    [[nodiscard]] Engine::GameObject* Find(const std::string& name) const
    {
        for (Engine::GameObject* object : m_runtime.AllObjects())
            if (object->Name() == name && !object->IsDestroyed())
                return object;
        return nullptr;
    }

    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime m_runtime{m_clock, NoFirstScene(), Engine::DeviceInfo{}};
    Testing::FakeMapManager m_map;
    Core::Singleton<Map::IMapManager>::Restore m_mapSlot = Core::Singleton<Map::IMapManager>::Temp(m_map);
    // The avatar systems' counters, as the boot installs them: the location camera holds one of each.
    std::vector<std::string> m_avatarCalls;
    Map::Avatar::Testing::CountingAvatar m_avatar{m_avatarCalls};
    Map::Avatar::Testing::CountingTeamUp m_mates{m_avatarCalls};
    Core::Singleton<Map::IMapAvatarManager>::Restore m_avatarSlot =
        Core::Singleton<Map::IMapAvatarManager>::Temp(m_avatar);
    Core::Singleton<Map::ITeamUpMapAvatarManager>::Restore m_matesSlot =
        Core::Singleton<Map::ITeamUpMapAvatarManager>::Temp(m_mates);
};

// Nothing before the landing; then the main camera with the location camera over the player, holding the map's
// counts and taking the map's taps, and its two lines.
TEST_F(MapLocationViewTest, BecomesTheMapsCameraAtTheLanding)
{
    Core::Testing::LogCapture log;
    MapLocationView::Attach(m_runtime, AppOptions{});
    Frame();
    EXPECT_EQ(Engine::Camera::Main(m_runtime), nullptr);
    EXPECT_EQ(m_map.MapVisibleCount, 0);

    m_runtime.Extension<RoadSteps>().MarkLanded();
    Frame();
    Engine::Camera* camera = Engine::Camera::Main(m_runtime);
    ASSERT_NE(camera, nullptr);
    EXPECT_NE(camera->Owner().GetComponent<Map::Avatar::LocationCamera>(), nullptr);
    EXPECT_NE(camera->Owner().GetComponent<Map::Entities::MapInputHandler>(), nullptr);
    EXPECT_EQ(m_map.MapVisibleCount, 1);
    EXPECT_EQ(m_map.EntitiesVisibleCount, 1);
    EXPECT_EQ(log.Containing("location camera: zoom 50%, pitch 30°, player at screen (540, ").size(), 1u);
    EXPECT_EQ(log.Containing("map visible 1, entities visible 1, avatar visible 1, avatars visible 1").size(), 1u);
}

// Under the developer view the location camera is not the main camera and leaves the taps to that view, but it
// looks and counts all the same.
TEST_F(MapLocationViewTest, LeavesTheTapsToTheTopViewWhenOneIsAskedFor)
{
    AppOptions options;
    options.MapView = "top";
    MapLocationView::Attach(m_runtime, options);
    m_runtime.Extension<RoadSteps>().MarkLanded();
    Frame();
    Engine::GameObject* object = Find(MapLocationView::kObjectName);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetComponent<Map::Entities::MapInputHandler>(), nullptr);
    EXPECT_TRUE(object->GetComponent<Engine::Camera>()->IsActiveAndEnabled());
    EXPECT_EQ(m_map.MapVisibleCount, 1);
}

// The camera line follows the zoom, once per whole percent; the player's point is the middle of the avatar seen
// through the camera.
TEST_F(MapLocationViewTest, PrintsTheCameraLineAgainWhenTheZoomChanges)
{
    Core::Testing::LogCapture log;
    MapLocationView::Attach(m_runtime, AppOptions{});
    m_runtime.Extension<RoadSteps>().MarkLanded();
    Frame();
    auto* view = Engine::Camera::Main(m_runtime)->Owner().GetComponent<Map::Avatar::LocationCamera>();
    ASSERT_NE(view, nullptr);
    view->SetZoom(0.0f);
    Frame();
    Frame();
    EXPECT_EQ(log.Containing("location camera: zoom 0%, pitch 20°, player at screen (540, ").size(), 1u);
    // Straight ahead of the camera, the player stands at the screen's middle column, just above its middle row.
    const Engine::Camera& camera = *Engine::Camera::Main(m_runtime);
    const Engine::Vector3 player = camera.WorldToScreenPoint({0.0f, MapLocationView::kAvatarMiddleM, 0.0f});
    EXPECT_NEAR(player.x, 540.0f, 0.5f);
    EXPECT_GT(player.y, 1170.0f);
}

// The tile sample's city, seen through the location camera at its starting zoom over the fix.
TEST_F(MapLocationViewTest, ShowsTheTileSampleCityAsThePlayerSeesIt)
{
    Engine::ScreenInfo screen;
    screen.Width = 216;
    screen.Height = 468;
    ASSERT_TRUE(m_runtime.SetScreen(screen));
    Engine::Renderer::Attach(m_runtime);
    const auto folder =
        std::filesystem::path(testing::TempDir()) / ("location-view-city-" + std::to_string(::getpid()));
    const auto city = TileSample::BuildCity(m_runtime, (folder / "data").string());
    ASSERT_NE(city, nullptr);
    (void)MapLocationView::CreateCamera(m_runtime, true);
    Frame();
    const auto picture = m_runtime.Extension<Engine::Renderer>().RenderScreen();
    EXPECT_TRUE(Engine::GoldenImage::Matches(picture, "location_camera_city"));
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace Ruvadi::App
