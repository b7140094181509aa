#include "roads/map/MapLocationView.h"

#include "app/common/AppLog.h"
#include "boot/services/RuntimeTagHelper.h"
#include "core/Format.h"
#include "core/Singleton.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/ui/FingerTapSource.h"
#include "map/api/IMapAvatarManager.h"
#include "map/api/IMapManager.h"
#include "map/api/ITeamUpMapAvatarManager.h"
#include "map/avatar/LocationCamera.h"
#include "map/cameras/MapCameraController.h"
#include "map/entities/EntityVisibilityAudioHandler.h"
#include "map/entities/MapInputHandler.h"
#include "roads/base/RoadSteps.h"
#include "roads/map/MapViewRoad.h"
#include "standin/MapZoomView.h"

#include <array>
#include <cmath>
#include <string_view>

namespace Ruvadi::App
{
namespace
{

constexpr std::string_view kStandInMapCanvas = "MapCanvas";
// Paths below the canvas object, as Transform::Find takes them.
constexpr std::array<std::string_view, 2> kStandInCovers = {"Backdrop", "Content/Title"};

// Behind the developer top view, which draws over it.
constexpr float kDepthUnderTopView = -1.0f;
// The map is 886 m round the player: the far plane takes in all of it from the farthest view.
constexpr float kFarClipM = 2500.0f;

} // namespace

// Walks all objects on each call and keeps no pointers, so a canvas that appears after a later
// scene load is cleared too. A canvas lacking one of the covers is passed over for that path.
void MapLocationView::ClearStandInCovers(const Engine::Runtime& runtime)
{
    for (Engine::GameObject* object : runtime.AllObjects())
    {
        if (object->Name() != kStandInMapCanvas)
            continue;
        for (const std::string_view path : kStandInCovers)
            if (Engine::Transform* cover = object->GetTransform().Find(path); cover != nullptr)
                cover->Owner().SetActive(false);
    }
}

void MapLocationView::Attach(Engine::Runtime& runtime, const AppOptions& options)
{
    auto& object = runtime.CreateObject("[MapLocationView]");
    runtime.DontDestroyOnLoad(object);
    // The choice is stored now because the camera is not made until the landing, when the options
    // are no longer at hand.
    object.AddComponent<MapLocationView>().m_topView = options.MapView == MapViewRoad::kTop;
}

Map::Avatar::LocationCamera& MapLocationView::CreateCamera(Engine::Runtime& runtime, bool topViewOver)
{
    // Without the top view it is the main camera, through which screen points are converted.
    Engine::GameObject& object =
        runtime.CreateObject(topViewOver ? std::string(kObjectName) : std::string(Engine::Camera::kMainCameraName));
    // The watcher keeps a plain pointer to the view on this object, so the object has to outlive
    // scene loads as the watcher does.
    runtime.DontDestroyOnLoad(object);
    // Off while its components are added and given their values, on again at the end, so that it
    // does not go live half set up.
    object.SetActive(false);
    auto& camera = object.AddComponent<Engine::Camera>();
    camera.FarClipPlane = kFarClipM;
    camera.Depth = kDepthUnderTopView;
    camera.ClearFlags = Engine::CameraClearFlags::SolidColor;
    camera.BackgroundColor = Engine::Color(0.62f, 0.76f, 0.88f, 1.0f); // the sky over the map's horizon
    auto& view = object.AddComponent<Map::Avatar::LocationCamera>();
    // Looking straight at the avatar from behind, from 150 m at zoom 0 to 600 m at 100 %.
    view._locationOffset0 = {0.0f, 0.0f, -kNearDistanceM};
    view._locationOffset1 = {0.0f, 0.0f, -kFarDistanceM};
    // The map camera by its tag: the map entities' band sounds play only for what it sees.
    auto& tags = object.AddComponent<Boot::Services::RuntimeTagHelper>();
    tags.Initialize();
    tags.AddUniqueTag(Map::Entities::EntityVisibilityAudioHandler::MAP_CAMERA_RUNTIME_TAG);
    // Off while a transition cinematic into an encounter plays, on again when it ends.
    object.AddComponent<Map::Cameras::MapCameraController>().AddCamera(camera);
    // With the top view over it this camera gets no tap input, or one tap could be handled through
    // both. The tap source sits on the same object as the handler that points to it, so they share
    // a lifetime.
    if (!topViewOver)
    {
        auto& taps = object.AddComponent<Engine::FingerTapSource>();
        object.AddComponent<Map::Entities::MapInputHandler>().SetTapSource(&taps);
    }
    object.SetActive(true);
    return view;
}

std::string MapLocationView::CameraLine(const Map::Avatar::LocationCamera& view, const Engine::Camera& camera)
{
    // The origin is at the avatar's feet, so the point is raised to its middle: half of 45 m is
    // 22.5 m.
    const Engine::Vector3 player = view.Org() + Engine::Vector3{0.0f, kAvatarMiddleM, 0.0f};
    const Engine::Vector3 screen = camera.WorldToScreenPoint(player);
    return Core::Format("location camera: zoom {0}%, pitch {1}°, player at screen ({2}, {3})",
                        static_cast<int>(std::lround(view.Zoom() * 100.0f)),
                        static_cast<int>(std::lround(view.PitchAt(view.Zoom()))),
                        static_cast<int>(std::lround(screen.x)), static_cast<int>(std::lround(screen.y)));
}

// The order is fixed: CountersLine names the values by their index. All three managers must exist,
// so LateUpdate does not call this before the landing.
std::array<int, 4> MapLocationView::Counters()
{
    const auto& map = Core::Singleton<Map::IMapManager>::Require();
    return {map.MapVisible(), map.EntitiesVisible(), Core::Singleton<Map::IMapAvatarManager>::Require().AvatarVisible(),
            Core::Singleton<Map::ITeamUpMapAvatarManager>::Require().AvatarsVisible()};
}

std::string MapLocationView::CountersLine(const std::array<int, 4>& counters)
{
    return Core::Format("map visible {0}, entities visible {1}, avatar visible {2}, avatars visible {3}", counters[0],
                        counters[1], counters[2], counters[3]);
}

void MapLocationView::LateUpdate()
{
    auto& runtime = GetRuntime();
    if (m_view == nullptr)
    {
        // Landings are counted, so a landing that happened before this frame is not missed.
        if (runtime.Extension<RoadSteps>().Landings() == 0)
            return;
        m_view = &CreateCamera(runtime, m_topView);
        // Asked once, in the frame the camera is made; m_view is set by then, so this block does
        // not run again.
        if (!m_topView && MapZoomView::CanCreate())
            MapZoomView::Create(runtime, *m_view->Owner().GetComponent<Engine::Camera>());
    }
    ClearStandInCovers(runtime);
    const auto* camera = m_view->Owner().GetComponent<Engine::Camera>();
    // While the camera is off no zoom line is printed; a zoom that changed meanwhile is printed
    // once it is on again.
    if (camera != nullptr && camera->IsActiveAndEnabled())
    {
        const int zoom = static_cast<int>(std::lround(m_view->Zoom() * 100.0f));
        // Compared in whole percent to keep the log short: 0.500 and 0.504 are both 50 and print
        // once, 0.506 is 51 and prints again. The empty optional differs from any number, so the
        // first line comes even at zoom 0.
        if (m_printedZoom != zoom)
        {
            m_printedZoom = zoom;
            AppLog().Info("{0}", CameraLine(*m_view, *camera));
        }
    }
    // Outside the camera test on purpose: the counters are followed while the camera is off as
    // well.
    const auto counters = Counters();
    if (m_printedCounters != counters)
    {
        m_printedCounters = counters;
        AppLog().Info("{0}", CountersLine(counters));
    }
}

} // namespace Ruvadi::App
