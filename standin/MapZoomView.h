#pragma once
// The map zoom camera of the app's map until the map screen's scene carries one: the zoom camera's template (the
// rendering camera's description and the output lerp blend "OutputCamera" of the highest priority), its state tags
// and blends, and the tagged marker objects it works with, over the camera that shows the map: the map camera
// carries "TouchControlCamera", so the touch-control view is the map's own; the end-point marker, which a tap moves
// beside the spawn, carries "SelectedEntityCamera"; the start point rides under the map camera, so close-ups are
// approached from the player's side. Made once the camera manager and the runtime tag manager are installed, kept
// across scene loads. Main thread only.
//
//     if (MapZoomView::CanCreate())
//         MapZoomView::Create(runtime, mapCamera);

#include "map/cameras/MapCameraState.h"

#include <memory>

namespace Ruvadi::Engine
{
class Camera;
class GameObject;
class Runtime;
} // namespace Ruvadi::Engine

namespace Ruvadi::Map::Cameras
{
class MapZoomCamera;
}

namespace Ruvadi::App
{

class MapZoomView
{
public:
    static constexpr const char* kTouchControlTag = "TouchControlCamera";
    static constexpr const char* kSelectedEntityTag = "SelectedEntityCamera";
    static constexpr const char* kAvatarShoulderTag = "AvatarShoulderCamera";
    static constexpr const char* kStartPointTag = "MapZoomStartPoint";
    static constexpr const char* kEndPointTag = "MapZoomEndPoint";
    static constexpr const char* kPortalLocationTag = "MapPortalLocation";
    static constexpr const char* kMapAvatarTag = "MapAvatar";
    static constexpr int kOutputPriority = 1000;

    // The content tables: each view's tag, and touch control to the selected entity in 1 s, eased in and out.
    [[nodiscard]] static std::shared_ptr<Map::Cameras::MapCameraStateTags> StateTags();
    // The zoom camera's template object (not shown: it only describes), under the persistent scene.
    static Engine::GameObject& CreateTemplate(Engine::Runtime& runtime);
    // Whether the services the zoom camera needs are installed.
    [[nodiscard]] static bool CanCreate();
    // The markers, the template and the enabled zoom camera over mapCamera.
    static Map::Cameras::MapZoomCamera& Create(Engine::Runtime& runtime, Engine::Camera& mapCamera);
};

} // namespace Ruvadi::App
