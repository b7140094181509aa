#pragma once
// The map's second way of seeing the map: a loaded camera template whose output blends between the touch-control
// view, a close-up of a tapped encounter spawn and an over-the-shoulder view of the avatar (while the reality
// select screen is open, with a portal beside it). While its own view is on screen the map and tile cameras are
// off. A step it delays (the hand-back to the map cameras, the portal) runs _zoomDuration seconds of game time later
// unless a later view change has superseded it. A component of the map scene; main thread only.
//
//     auto& zoom = mapScene.AddComponent<MapZoomCamera>();   // authored fields first, then enabled
//     zoom.m_cameraPrefab = zoomTemplate;
//     zoom.CameraHelper = tags;

#include "core/ChList.h"
#include "core/LogGroup.h"
#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "map/api/ICameraInstance.h"
#include "map/cameras/MapCameraState.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
class Camera;
class GameObject;
class Transform;
} // namespace Ruvadi::Engine

namespace Ruvadi::Map
{
struct EntityInteraction;
struct EvtMapCameraRenderingUpdate;
} // namespace Ruvadi::Map

namespace Ruvadi::Map::Cameras
{

// Where the selected-entity view stands and what it looks at.
struct CloseUp
{
    Engine::Vector3 EndPoint;
    Engine::Vector3 LookAt;
};

class MapZoomCamera final : public Engine::Component
{
public:
    static constexpr const char* kLogGroup = "Map.Spawn.map_zoom_camera";

    // Authored.
    std::string _startPointTag;
    std::string _endPointTag;
    float _zoomDuration = 1.0f;
    float _lookAtHeightOffset = 20.0f;
    std::string _portalLocationTag;
    std::string _mapAvatarTag;
    // The portal's template object (not in any scene's play); none spawns nothing.
    Engine::ObjectRef m_portalPrefab;
    // Turned with the avatar when the shoulder view opens.
    Engine::ObjectRef _avatarOffset;
    // Switched off while the zoom view shows; either may be destroyed meanwhile (passed over then).
    Engine::Camera* _mapCamera = nullptr;
    Engine::Camera* _tileCamera = nullptr;
    // The camera template loaded when the component is enabled.
    Engine::ObjectRef m_cameraPrefab;
    std::shared_ptr<MapCameraStateTags> CameraHelper;

    // The close-up of an entity at e seen from the start point s, with the entity's zoom offset (horizontal
    // distance, height) when it is a map entity.
    [[nodiscard]] static CloseUp CloseUpPoint(Engine::Vector3 s, Engine::Vector3 e,
                                              std::optional<Engine::Vector2> zoomOffset, float lookAtHeightOffset);

    [[nodiscard]] bool IsActiveCamera() const { return _isActiveCamera; }
    [[nodiscard]] const std::shared_ptr<ICameraInstance>& CameraInstance() const { return _cameraInstance; }
    [[nodiscard]] Engine::GameObject* CurrentPortal() const { return _currentPortal.Get(); }
    // Delayed steps still to run (superseded ones included until their time comes).
    [[nodiscard]] std::size_t PendingSteps() const { return m_scheduled.size(); }

    [[nodiscard]] static const Core::LogGroup& Log();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct ScheduledStep
    {
        double Due = 0.0;
        std::uint64_t ViewChange = 0;
        std::function<void()> Step;
    };

    void OnEntityInteraction(const EntityInteraction& interaction);
    void OnEntityStopInteraction();
    void OnRenderingUpdate(const EvtMapCameraRenderingUpdate& update);
    void OnRealitySelectOpened();
    void OnRealitySelectClosed();

    void View(MapCameraState state);
    void SwapToMainCamera();
    void SwapToZoomCamera();
    void SpawnPortal();
    void RemovePortal();
    // Runs step _zoomDuration seconds from now, unless a view change comes first.
    void Schedule(std::function<void()> step);
    // The encounter behind the spawn, when its tap frames it.
    [[nodiscard]] bool ShouldFrame(const std::string& entityId) const;
    [[nodiscard]] static Engine::Transform* Tagged(const std::string& tag);

    // The map cameras' objects, taken when enabled: a camera is touched only while its object exists.
    Engine::ObjectRef m_mapCameraObject;
    Engine::ObjectRef m_tileCameraObject;
    Engine::ObjectRef _currentPortal;
    Engine::ObjectRef _mapAvatar;
    bool _isActiveCamera = false;
    std::shared_ptr<ICameraInstance> _cameraInstance;
    Core::ChList _chList;
    std::vector<ScheduledStep> m_scheduled;
    std::uint64_t m_viewChanges = 0;
};

} // namespace Ruvadi::Map::Cameras
