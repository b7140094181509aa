#pragma once
// The virtual cameras' lines on the app's road:
//
//     camera NAME live                               whenever the camera that shows the map changes: the screen
//                                                    camera of highest depth that draws the map's layer (a camera
//                                                    instance's rendering camera, the map's camera), else the
//                                                    fallback camera "[FallbackCamera]"
//     camera blend FROM -> TO STYLE S s              when a state change starts a timed blend of the output
//                                                    cameras (FROM and TO: the runtime tags of the cameras blended
//                                                    between, "none" before the first; STYLE Linear or
//                                                    EaseInEaseOut; S seconds in their shortest form)
//
// A component on the road's persistent object; it looks at the screen's cameras once a frame, after every update.
// Main thread only.
//
//     lines.AddComponent<CameraRoadLines>();

#include "core/ChList.h"
#include "engine/Component.h"
#include "map/api/CameraEvents.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Ruvadi::Engine
{
class Camera;
class Runtime;
} // namespace Ruvadi::Engine

namespace Ruvadi::App
{

class CameraRoadLines final : public Engine::Component
{
public:
    [[nodiscard]] static std::string LiveLine(std::string_view cameraName);
    [[nodiscard]] static std::string BlendLine(std::string_view from, std::string_view to, Map::BlendType style,
                                               float seconds);
    // The camera that shows the map now, or null when no camera is on the screen at all.
    [[nodiscard]] static const Engine::Camera* MapCamera(const Engine::Runtime& runtime);

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void OnTargetUpdate(const Map::EvtCameraTargetUpdate& update);

    std::uint64_t m_live = 0; // the instance id of the camera last printed live
    std::string m_lastTarget;
    Core::ChList m_subscriptions;
};

} // namespace Ruvadi::App
