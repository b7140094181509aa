/*
 * Drives a MapCameraController through the start and finish events of the encounter transition and
 * reads the result off two engine cameras. A camera takes part only after a test has added it, so
 * a test can leave one out and watch that it stays untouched. The events go through the static
 * channel and not through a call on the controller, which lets the last test tell whether a
 * destroyed controller still listens.
 */
#include "map/cameras/MapCameraController.h"

#include "core/StaticCh.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "map/api/EncounterTransitionEvents.h"

#include <gtest/gtest.h>

#include <memory>

namespace Ruvadi::Map::Cameras
{
namespace
{

class MapCameraControllerTest : public testing::Test
{
protected:
    static Engine::AppInfo NoFirstScene()
    {
        Engine::AppInfo app;
        app.FirstScene.clear();
        return app;
    }
    static void Start() { Core::StaticCh<EvtEncounterStartMapTransition>::Send({}); }
    static void Finish() { Core::StaticCh<EvtEncounterFinishMapTransition>::Send({}); }

    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>();
    // Members are built in declaration order: the clock before the runtime that takes it, and the
    // runtime before the objects that the references below point into.
    Engine::Runtime m_runtime{m_clock, NoFirstScene(), Engine::DeviceInfo{}};
    Engine::GameObject& m_scene = m_runtime.CreateObject("map scene");
    MapCameraController& m_controller = m_scene.AddComponent<MapCameraController>();
    Engine::Camera& m_map = m_runtime.CreateObject("map camera").AddComponent<Engine::Camera>();
    Engine::Camera& m_tiles = m_runtime.CreateObject("tile camera").AddComponent<Engine::Camera>();
};

TEST_F(MapCameraControllerTest, TheTransitionSwitchesEveryListedCameraOffAndOn)
{
    m_controller.AddCamera(m_map);
    m_controller.AddCamera(m_tiles);
    EXPECT_TRUE(m_controller.CamerasEnabled());
    Start();
    EXPECT_FALSE(m_map.Enabled());
    EXPECT_FALSE(m_tiles.Enabled());
    EXPECT_FALSE(m_controller.CamerasEnabled());
    Finish();
    EXPECT_TRUE(m_map.Enabled());
    EXPECT_TRUE(m_tiles.Enabled());
    EXPECT_TRUE(m_controller.CamerasEnabled());
}

TEST_F(MapCameraControllerTest, CamerasCountAsOnOnlyWhenEveryOneLeftIsOn)
{
    EXPECT_FALSE(m_controller.CamerasEnabled()) << "no camera: the map is not seen";
    m_controller.AddCamera(m_map);
    m_controller.AddCamera(m_tiles);
    // The map camera is still on here, so one camera that is off is enough to make the answer
    // false.
    m_tiles.SetEnabled(false);
    EXPECT_FALSE(m_controller.CamerasEnabled());
    m_runtime.Destroy(m_tiles.Owner());
    m_runtime.Tick();
    EXPECT_TRUE(m_controller.CamerasEnabled()) << "a destroyed camera is passed over";
}

TEST_F(MapCameraControllerTest, AnUnlistedCameraIsLeftAlone)
{
    m_controller.AddCamera(m_map);
    Start();
    EXPECT_TRUE(m_tiles.Enabled());
}

TEST_F(MapCameraControllerTest, ADestroyedCameraIsPassedOver)
{
    auto& gone = m_runtime.CreateObject("gone");
    m_controller.AddCamera(gone.AddComponent<Engine::Camera>());
    m_controller.AddCamera(m_map);
    // The destroyed camera was added first, so a controller that gave up on it would leave m_map
    // switched on.
    m_runtime.Destroy(gone);
    Start();
    EXPECT_FALSE(m_map.Enabled());
}

TEST_F(MapCameraControllerTest, ADestroyedControllerNoLongerListens)
{
    m_controller.AddCamera(m_map);
    m_runtime.Destroy(m_scene);
    // The map camera sits on its own object and outlives the controller's, so it would go off if
    // the event were still handled.
    Start();
    EXPECT_TRUE(m_map.Enabled());
}

} // namespace
} // namespace Ruvadi::Map::Cameras
