/*
 * Builds the zoom camera rig over an existing map camera. Create tags that camera, makes marker
 * objects for the other points, builds the output camera template, then wires them all into one
 * MapZoomCamera. The parts find each other by tag: the strings put on the markers and the map
 * camera are the same ones handed to the zoom camera and listed in its state table. CanCreate has
 * to be true before Create is called. Create makes new objects on each call and does not look for
 * an earlier rig.
 */
#include "standin/MapZoomView.h"

#include "boot/services/IRuntimeTagManager.h"
#include "boot/services/RuntimeTagHelper.h"
#include "core/Singleton.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "map/api/ICameraManager.h"
#include "map/cameras/CameraBlends.h"
#include "map/cameras/CameraComponentData.h"
#include "map/cameras/MapZoomCamera.h"

#include <string>
#include <vector>

namespace Ruvadi::App
{

namespace
{

using Map::Cameras::MapCameraState;

// Makes a persistent object that carries the given tags. One marker may hold several, as the end
// point does with two.
Engine::GameObject& Marker(Engine::Runtime& runtime, const char* name, std::vector<std::string> uniqueTags)
{
    auto& marker = runtime.CreateObject(name);
    runtime.DontDestroyOnLoad(marker);
    auto& helper = marker.AddComponent<Boot::Services::RuntimeTagHelper>();
    for (const auto& tag : uniqueTags)
        helper.AddUniqueTag(tag);
    return marker;
}

} // namespace

std::shared_ptr<Map::Cameras::MapCameraStateTags> MapZoomView::StateTags()
{
    auto blends = std::make_shared<Map::Cameras::MapCameraBlendOptions>();
    // Blends are directional pairs. Only touch control to selected entity is listed; the way back
    // and the shoulder view have no entry here.
    blends->Blends.push_back({MapCameraState::TouchControlCamera, MapCameraState::SelectedEntityCamera, 1.0f,
                              Map::BlendType::EaseInEaseOut});
    // The two vectors run in parallel: the state at an index belongs to the tag at the same index,
    // so a new state needs its tag at the same place in the second list.
    return std::make_shared<Map::Cameras::MapCameraStateTags>(
        std::vector{MapCameraState::TouchControlCamera, MapCameraState::SelectedEntityCamera,
                    MapCameraState::AvatarShoulderCamera},
        std::vector<std::string>{kTouchControlTag, kSelectedEntityTag, kAvatarShoulderTag}, blends);
}

Engine::GameObject& MapZoomView::CreateTemplate(Engine::Runtime& runtime)
{
    auto& root = runtime.CreateObject("MapZoomCamera");
    runtime.DontDestroyOnLoad(root);
    // The zoom view replaces the map cameras while it shows, so it draws the whole map, not a foreground layer.
    auto& description = root.AddComponent<Map::Cameras::CameraComponentData>();
    description._foregroundOnly = false;
    description._clearFlags = static_cast<int>(Engine::CameraClearFlags::SolidColor);
    auto& output = runtime.CreateObject("OutputCamera");
    output.GetTransform().SetParent(&root.GetTransform());
    auto& blend = output.AddComponent<Map::Cameras::CameraLerpBlend>();
    blend.Priority = kOutputPriority;
    blend.Tags = {Map::CameraStateTags<MapCameraState>::OUTPUT_CAMERA};
    blend._lerpTarget = kTouchControlTag;
    return root;
}

bool MapZoomView::CanCreate()
{
    // Get: both come up with the boot; before then (or in a tool without them) there is no zoom camera.
    return Core::Singleton<Map::ICameraManager>::Get() != nullptr &&
           Core::Singleton<Boot::Services::IRuntimeTagManager>::Get() != nullptr; // Get: as the cameras
}

Map::Cameras::MapZoomCamera& MapZoomView::Create(Engine::Runtime& runtime, Engine::Camera& mapCamera)
{
    // Reuses the camera's tag helper when it has one, so tags it already carries stay on the same
    // component.
    auto& mapCameraTags = mapCamera.Owner().GetComponent<Boot::Services::RuntimeTagHelper>() != nullptr
                              ? *mapCamera.Owner().GetComponent<Boot::Services::RuntimeTagHelper>()
                              : mapCamera.Owner().AddComponent<Boot::Services::RuntimeTagHelper>();
    mapCameraTags.AddUniqueTag(kTouchControlTag);
    auto& start = Marker(runtime, "MapZoomStartPoint", {kStartPointTag});
    start.GetTransform().SetParent(&mapCamera.Owner().GetTransform());
    // Two tags on one object make the zoom's end point and the selected-entity view the same
    // place: moving this marker moves both.
    Marker(runtime, "MapZoomEndPoint", {kEndPointTag, kSelectedEntityTag});
    Marker(runtime, "MapPortalLocation", {kPortalLocationTag});

    Engine::GameObject& prefab = CreateTemplate(runtime);
    auto& object = runtime.CreateObject("MapZoomCameraRig");
    runtime.DontDestroyOnLoad(object);
    // The rig stays inactive while the component is added and filled in, and is switched on only
    // after the tags, camera, template and state table are all set.
    object.SetActive(false);
    auto& zoom = object.AddComponent<Map::Cameras::MapZoomCamera>();
    zoom._startPointTag = kStartPointTag;
    zoom._endPointTag = kEndPointTag;
    zoom._portalLocationTag = kPortalLocationTag;
    // This tag is only passed on; no marker made here carries it.
    zoom._mapAvatarTag = kMapAvatarTag;
    zoom._mapCamera = &mapCamera;
    zoom.m_cameraPrefab = &prefab;
    zoom.CameraHelper = StateTags();
    object.SetActive(true);
    return zoom;
}

} // namespace Ruvadi::App
