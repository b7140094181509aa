/*
 * Checks the log lines that CameraRoadLines writes about cameras, first as plain text from its
 * static functions and then from the component at work in a small runtime. The component reports a
 * change of live camera when the runtime ticks and a timed blend when a camera target message is
 * sent. Both component tests read the lines back through the fixture's log capture, so the order
 * of ticks and messages decides the expected list.
 */
#include "roads/map/CameraRoadLines.h"

#include "core/StaticCh.h"
#include "core/tests/LogCapture.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/LayerMask.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "map/cameras/CameraManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::App
{
namespace
{

// Pins the number format as well as the words: 1.0f prints as "1" and 0.5f as "0.5". A blend with
// no camera to start from says "none".
TEST(CameraRoadLine, NamesTheCamerasTheStyleAndTheSeconds)
{
    EXPECT_EQ(CameraRoadLines::LiveLine("MapZoomCamera_MainCam"), "camera MapZoomCamera_MainCam live");
    EXPECT_EQ(
        CameraRoadLines::BlendLine("TouchControlCamera", "SelectedEntityCamera", Map::BlendType::EaseInEaseOut, 1.0f),
        "camera blend TouchControlCamera -> SelectedEntityCamera EaseInEaseOut 1 s");
    EXPECT_EQ(CameraRoadLines::BlendLine("", "Close", Map::BlendType::Linear, 0.5f),
              "camera blend none -> Close Linear 0.5 s");
}

// The capture is declared before the runtime, so it is built first and destroyed last, and covers
// the runtime's whole life.
class CameraRoadLinesComponent : public testing::Test
{
protected:
    Engine::Camera& MakeCamera(const std::string& name, float depth, std::int32_t mask)
    {
        auto& camera = m_runtime.CreateObject(name).AddComponent<Engine::Camera>();
        camera.Depth = depth;
        camera.CullingMask = mask;
        return camera;
    }
    // Keeps only the camera lines of the app log group and cuts off "I [app] ", which is 8
    // characters, so the expected texts start at "camera".
    [[nodiscard]] std::vector<std::string> AppLines() const
    {
        std::vector<std::string> lines;
        for (const auto& text : m_capture.Texts())
            if (text.rfind("I [app] camera", 0) == 0)
                lines.push_back(text.substr(8));
        return lines;
    }

    Core::Testing::LogCapture m_capture;
    Engine::Runtime m_runtime{std::make_shared<Engine::ManualClock>(), Engine::AppInfo{}, Engine::DeviceInfo{}};
};

// Each step ticks once so that the component can see the change. Cameras with mask -1 have every
// layer bit set and so draw the map.
TEST_F(CameraRoadLinesComponent, TheLiveCameraIsTheDeepestThatDrawsTheMapElseTheFallback)
{
    Map::Cameras::FallBackCamera::CreateIn(m_runtime);
    m_runtime.CreateObject("[road-lines]").AddComponent<CameraRoadLines>();
    m_runtime.Tick();
    Engine::Camera& map = MakeCamera("MapCamera", 0.0f, -1);
    // Its depth of 10 is the greatest here, so a choice by depth alone would pick it.
    MakeCamera("UICamera", 10.0f, Engine::LayerMask::GetMask({"UI"})); // draws no map
    m_runtime.Tick();
    Engine::Camera& zoom = MakeCamera("MapZoomCamera_MainCam", 1.0f, -1);
    m_runtime.Tick();
    m_runtime.Tick(); // nothing changed: no line
    // With both map cameras off, the fallback has to be announced a second time.
    zoom.SetEnabled(false);
    map.SetEnabled(false);
    m_runtime.Tick();

    EXPECT_EQ(AppLines(),
              (std::vector<std::string>{"camera [FallbackCamera] live", "camera MapCamera live",
                                        "camera MapZoomCamera_MainCam live", "camera [FallbackCamera] live"}));
}

// No tick is needed, as the lines are logged while the message is sent. The component has to exist
// before the first one.
TEST_F(CameraRoadLinesComponent, PrintsEachTimedBlendOfTheOutputCameras)
{
    m_runtime.CreateObject("[road-lines]").AddComponent<CameraRoadLines>();
    const auto send = [](const char* tag, const char* target, float time)
    {
        Core::StaticCh<Map::EvtCameraTargetUpdate>::Send(Map::EvtCameraTargetUpdate{
            .Tag = tag, .Target = target, .BlendOptions = {.Time = time, .Blend = Map::BlendType::EaseInEaseOut}});
    };
    // The cut prints nothing, yet its target becomes the starting camera of the next line.
    send("OutputCamera", "TouchControlCamera", -1.0f); // a cut: no line
    send("OutputCamera", "SelectedEntityCamera", 1.0f);
    // This must not be remembered either: the last line starts from SelectedEntityCamera, not from
    // Elsewhere.
    send("CombatCamera", "Elsewhere", 2.0f); // not an output camera
    send("OutputCamera", "TouchControlCamera", 1.0f);

    EXPECT_EQ(AppLines(),
              (std::vector<std::string>{"camera blend TouchControlCamera -> SelectedEntityCamera EaseInEaseOut 1 s",
                                        "camera blend SelectedEntityCamera -> TouchControlCamera EaseInEaseOut 1 s"}));
}

} // namespace
} // namespace Ruvadi::App
