/*
 * Reports camera changes from two independent sources. LateUpdate works out which camera shows the
 * map and logs it when its instance id differs from the last one, while the subscription made in
 * Awake logs timed blends as target events arrive. The two share no state: one remembers an
 * instance id, the other the last target's tag.
 */
#include "roads/map/CameraRoadLines.h"

#include "app/common/AppLog.h"
#include "core/Format.h"
#include "core/StaticCh.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/LayerMask.h"
#include "engine/Runtime.h"
#include "map/api/CameraStateTags.h"
#include "map/cameras/CameraManager.h"

#include <cmath>
#include <cstdio>

namespace Ruvadi::App
{
namespace
{

// The map's tiles and entities draw on the default layer.
constexpr std::int32_t kMapLayerMask = 1;

std::string Seconds(float seconds)
{
    char text[32];
    // The %g format drops trailing zeros: 0.5 stays 0.5 and 2.0 becomes 2.
    std::snprintf(text, sizeof text, "%g", static_cast<double>(seconds));
    return text;
}

} // namespace

std::string CameraRoadLines::LiveLine(std::string_view cameraName)
{
    return Core::Format("camera {0} live", cameraName);
}

std::string CameraRoadLines::BlendLine(std::string_view from, std::string_view to, Map::BlendType style, float seconds)
{
    return Core::Format("camera blend {0} -> {1} {2} {3} s", from.empty() ? "none" : from, to.empty() ? "none" : to,
                        style == Map::BlendType::Linear ? "Linear" : "EaseInEaseOut", Seconds(seconds));
}

// Makes one pass over the cameras and keeps two candidates. With ids 12 and 15 at equal depth, 12
// wins as the map's camera, but 15 wins if both are fallbacks.
const Engine::Camera* CameraRoadLines::MapCamera(const Engine::Runtime& runtime)
{
    // Of equal depths the camera made first wins, and of fallbacks the one made last, as the objects' order has them.
    const auto madeBefore = [](const Engine::Camera& a, const Engine::Camera& b)
    { return a.Owner().InstanceId() < b.Owner().InstanceId(); };
    const Engine::Camera* best = nullptr;
    const Engine::Camera* fallback = nullptr;
    for (const Engine::Camera* camera : Engine::Camera::AllCameras(runtime))
    {
        if (!camera->IsActiveAndEnabled() || camera->TargetTexture() != nullptr ||
            camera->Type != Engine::CameraType::Game)
            continue;
        // Tested by name before the layer mask, so a fallback camera never competes on depth,
        // however high its own is.
        if (camera->Owner().Name() == Map::Cameras::FallBackCamera::kObjectName)
        {
            if (fallback == nullptr || madeBefore(*fallback, *camera))
                fallback = camera;
        }
        else if ((camera->CullingMask & kMapLayerMask) != 0 &&
                 (best == nullptr || camera->Depth > best->Depth ||
                  (camera->Depth == best->Depth && madeBefore(*camera, *best))))
            best = camera;
    }
    return best != nullptr ? best : fallback;
}

void CameraRoadLines::Awake()
{
    m_subscriptions = Core::StaticCh<Map::EvtCameraTargetUpdate>::Subscribe(
        [this](const Map::EvtCameraTargetUpdate& update) { OnTargetUpdate(update); });
}

void CameraRoadLines::OnTargetUpdate(const Map::EvtCameraTargetUpdate& update)
{
    if (update.Tag != Map::CameraStateTags<Map::BlendType>::OUTPUT_CAMERA)
        return;
    // A time of -1 logs no blend, yet the target is still remembered below. After A, then B with
    // -1, then C with 0.5 s, the line reads B -> C.
    if (update.BlendOptions.Time != -1.0f)
        AppLog().Info("{0}",
                      BlendLine(m_lastTarget, update.Target, update.BlendOptions.Blend, update.BlendOptions.Time));
    m_lastTarget = update.Target;
}

void CameraRoadLines::LateUpdate()
{
    const Engine::Camera* camera = MapCamera(GetRuntime());
    // Zero stands for no camera. Losing the camera stores it without a line, so the same camera
    // coming back is logged again.
    const std::uint64_t id = camera != nullptr ? camera->Owner().InstanceId() : 0;
    if (id == m_live)
        return;
    m_live = id;
    if (camera != nullptr)
        AppLog().Info("{0}", LiveLine(camera->Owner().Name()));
}

void CameraRoadLines::OnDestroy()
{
    // The handler captures this, so the subscription must end with the component.
    m_subscriptions.Dispose();
}

} // namespace Ruvadi::App
