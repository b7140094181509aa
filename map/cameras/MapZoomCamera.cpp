/*
 * Hands the screen between the map and tile cameras and a loaded zoom camera as encounter spawns
 * are tapped and the reality select screen opens and closes. OnEnable loads the zoom camera and
 * subscribes to the channels; the interaction and reality select handlers then pick a view through
 * View, swap cameras and may queue a delayed step through Schedule, which Update runs. View counts
 * its calls and a queued step carries that count, so a step queued under an earlier view is
 * dropped. For this a handler has to call View before Schedule.
 */
#include "map/cameras/MapZoomCamera.h"

#include "activities/api/EvtRealitySelectClosed.h"
#include "activities/api/EvtRealitySelectOpened.h"
#include "boot/services/IRuntimeTagManager.h"
#include "combat/presentation/api/IEncounterHelper.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/ObjectCloner.h"
#include "engine/Quaternion.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "map/api/EntityInteraction.h"
#include "map/api/EvtMapCameraRenderingUpdate.h"
#include "map/api/ICameraManager.h"
#include "map/api/IMapEntity.h"
#include "map/entities/MapHelper.h"
#include "protocol/world/EncounterCombat.msg.h"
#include "state/api/IGmtManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Ruvadi::Map::Cameras
{

namespace
{

using Protos::Gmt::EncounterProto;

// The camera only while the object it was on still exists (a map camera may go with its scene).
void SetCameraEnabled(Engine::Camera* camera, const Engine::ObjectRef& object, bool enabled)
{
    // The camera is a raw pointer, so the object reference is asked first; IsDestroyed on a camera
    // whose object is gone would read freed memory.
    if (camera != nullptr && object.Get() != nullptr && !camera->IsDestroyed())
        camera->SetEnabled(enabled);
}

} // namespace

const Core::LogGroup& MapZoomCamera::Log()
{
    // Created on the first call and shared by all instances from then on.
    static const Core::LogGroup& s_log = Core::LogGroup::Create(kLogGroup, Core::LogLevel::Error);
    return s_log;
}

// Steps from e toward the start point's vertical at e's own height, so the height of s plays no
// part in the distance.
CloseUp MapZoomCamera::CloseUpPoint(Engine::Vector3 s, Engine::Vector3 e, std::optional<Engine::Vector2> zoomOffset,
                                    float lookAtHeightOffset)
{
    // With no offset both points are the entity itself; OnEntityInteraction then gets a zero
    // direction and leaves the marker's rotation alone.
    if (!zoomOffset)
        return {e, e};
    const Engine::Vector3 f{s.x, e.y, s.z};
    const float horizontal = (f - e).Magnitude();
    // On the start point's vertical there is no side to stand on: the close-up stays above the entity.
    const float t = horizontal > 0.0f ? std::clamp(zoomOffset->x / horizontal, 0.0f, 1.0f) : 0.0f;
    // For s (0, 50, 0), e (30, 0, 40), offset (10, 5) and height offset 20, horizontal is 50 and t
    // is 0.2: the end point is (24, 25, 32) and the look-at point (30, 5, 40). A horizontal offset
    // of 80 would clamp t to 1 and stop on the start point's vertical.
    Engine::Vector3 endPoint = e + (f - e) * t;
    endPoint.y += zoomOffset->y + lookAtHeightOffset;
    Engine::Vector3 lookAt = e;
    lookAt.y += zoomOffset->y;
    return {endPoint, lookAt};
}

Engine::Transform* MapZoomCamera::Tagged(const std::string& tag)
{
    // Without the tag manager (a tool without the map scene's helpers) no tagged object exists.
    const auto* tags = Core::Singleton<Boot::Services::IRuntimeTagManager>::Get();
    return tags != nullptr && !tag.empty() ? tags->GetTransformWithUniqueTag(tag) : nullptr;
}

void MapZoomCamera::OnEnable()
{
    // Owner() is called through the raw pointers, so a camera that is set must be alive when the
    // component is enabled. Later switching goes through these references.
    m_mapCameraObject = _mapCamera != nullptr ? &_mapCamera->Owner() : nullptr;
    m_tileCameraObject = _tileCamera != nullptr ? &_tileCamera->Owner() : nullptr;
    // Without the camera manager or a template the zoom view cannot exist; the map cameras keep the screen.
    auto* cameras = Core::Singleton<ICameraManager>::Get();
    const Engine::GameObject* prefab = m_cameraPrefab.Get();
    if (cameras != nullptr && prefab != nullptr)
    {
        _cameraInstance = cameras->LoadCameraPrefab(*prefab, &Owner().GetTransform());
        if (_cameraInstance != nullptr)
            _cameraInstance->SetBackupCamera(_mapCamera);
    }
    else
    {
        Log().Error("Map zoom camera on {0} has no {1}", Owner().Name(),
                    cameras == nullptr ? "camera manager" : "camera template");
    }

    // The callbacks capture this, so the subscriptions must end before the component does;
    // OnDisable disposes the list.
    _chList.Move(Core::StaticCh<EntityInteraction>::Subscribe([this](const EntityInteraction& interaction)
                                                              { OnEntityInteraction(interaction); }));
    _chList.Move(Core::StaticCh<EntityStopInteraction>::Subscribe([this](const EntityStopInteraction&)
                                                                  { OnEntityStopInteraction(); }));
    _chList.Move(Core::StaticCh<EvtMapCameraRenderingUpdate>::Subscribe(
        [this](const EvtMapCameraRenderingUpdate& update) { OnRenderingUpdate(update); }));
    _chList.Move(Core::StaticCh<Activities::EvtRealitySelectOpened>::Subscribe(
        [this](const Activities::EvtRealitySelectOpened&) { OnRealitySelectOpened(); }));
    _chList.Move(Core::StaticCh<Activities::EvtRealitySelectClosed>::Subscribe(
        [this](const Activities::EvtRealitySelectClosed&) { OnRealitySelectClosed(); }));

    // The swap is made at once rather than scheduled, so the map cameras have the screen from the
    // first frame.
    View(MapCameraState::TouchControlCamera);
    SwapToMainCamera();
    auto* avatar = Tagged(_mapAvatarTag);
    _mapAvatar = avatar != nullptr ? &avatar->Owner() : nullptr;
}

// Subscriptions go first, so that no event can queue a step or use the camera while the rest is
// torn down. The instance is disposed explicitly because CameraInstance() hands out the shared
// pointer, and another holder could keep the object alive past the reset.
void MapZoomCamera::OnDisable()
{
    _chList.Dispose();
    m_scheduled.clear();
    if (_cameraInstance != nullptr)
        _cameraInstance->Dispose();
    _cameraInstance.reset();
    _isActiveCamera = false;
}

// Runs the steps whose time has come, in the order they were queued: the partition is stable and
// keeps that order for both the due and the waiting ones.
void MapZoomCamera::Update()
{
    const double now = GetRuntime().GameTime();
    // A step may schedule another: take the due ones out before running any.
    std::vector<ScheduledStep> due;
    auto firstLater = std::stable_partition(m_scheduled.begin(), m_scheduled.end(),
                                            [now](const ScheduledStep& step) { return step.Due <= now; });
    std::move(m_scheduled.begin(), firstLater, std::back_inserter(due));
    m_scheduled.erase(m_scheduled.begin(), firstLater);
    // The count is compared just before each step, not when the due ones are collected, so a step
    // that changes the view also cancels those behind it in the same batch.
    for (auto& step : due)
        if (step.ViewChange == m_viewChanges)
            step.Step();
}

void MapZoomCamera::Schedule(std::function<void()> step)
{
    // A negative duration counts as zero, and so does an infinite one, which would otherwise give
    // a due time that never comes. At game time 10 a duration of 1.5 is due at 11.5; a zero
    // duration waits for the next Update that sees it.
    const double delay = std::isfinite(_zoomDuration) ? std::max(0.0f, _zoomDuration) : 0.0;
    m_scheduled.push_back(ScheduledStep{GetRuntime().GameTime() + delay, m_viewChanges, std::move(step)});
}

// The count rises even without a CameraHelper, so pending steps are superseded whether or not
// there is a target to move.
void MapZoomCamera::View(MapCameraState state)
{
    ++m_viewChanges;
    if (CameraHelper != nullptr)
        CameraHelper->UpdateCameraTarget(state);
}

void MapZoomCamera::SwapToMainCamera()
{
    if (_cameraInstance != nullptr)
        _cameraInstance->SetCameraRendering(false, false);
    SetCameraEnabled(_mapCamera, m_mapCameraObject, true);
    SetCameraEnabled(_tileCamera, m_tileCameraObject, true);
    _isActiveCamera = false;
}

void MapZoomCamera::SwapToZoomCamera()
{
    if (_cameraInstance != nullptr)
        _cameraInstance->SetCameraRendering(true, false);
    SetCameraEnabled(_mapCamera, m_mapCameraObject, false);
    SetCameraEnabled(_tileCamera, m_tileCameraObject, false);
    _isActiveCamera = true;
}

// False means the tap leaves the map view as it is. That holds for an unknown spawn, an encounter
// that cannot be found, a rift rescue and a combat whose template skips the map screen; other
// encounter types are framed.
bool MapZoomCamera::ShouldFrame(const std::string& entityId) const
{
    const auto spawn = Entities::MapHelper::GetEncounterSpawnEntity(entityId);
    if (!spawn)
        return false;
    // Without the combat presentation's lookups no encounter can be told apart, and none is framed.
    const auto* encounters = Core::Singleton<Combat::Presentation::IEncounterHelper>::Get();
    const auto encounter =
        encounters != nullptr ? encounters->GetEncounterProtoById(spawn->RefEncEncounterId) : std::nullopt;
    // Also reached when there is no encounter helper, so that case logs the same error.
    if (!encounter)
    {
        Log().Error("Could not find encounter with id {0}", spawn->RefEncEncounterId);
        return false;
    }
    switch (encounter->TypeCase())
    {
    case EncounterProto::TypeOneofCase::RefRrRiftRescue:
        return false;
    case EncounterProto::TypeOneofCase::RefEncoCombat:
    {
        // A combat template that is missing does not skip the map screen: the overview will ask, so the zoom frames.
        const auto* templates = Core::Singleton<State::IGmtManager>::Get();
        const auto* combat = templates != nullptr
                                 ? templates->TryGet<Protos::Gmt::EncounterCombatProto>(encounter->RefEncoCombat())
                                 : nullptr;
        return combat == nullptr || !combat->SkipMapScreen;
    }
    default:
        return true;
    }
}

// The checks come before any change: a tap turned away here moves no marker and does not count as
// a view change, so a pending hand-back to the map cameras still runs.
void MapZoomCamera::OnEntityInteraction(const EntityInteraction& interaction)
{
    if (interaction.EntityType != MapEntityKind::EncounterSpawn)
        return;
    if (!ShouldFrame(interaction.EntityId))
        return;
    Engine::GameObject* tapped = interaction.TagHelper.Get();
    if (tapped == nullptr)
        return;

    const Engine::Transform* start = Tagged(_startPointTag);
    const Engine::Vector3 e = tapped->GetTransform().Position();
    // Without a start marker the entity stands in for it, the horizontal distance is zero and the
    // close-up ends up straight above the entity when it has an offset.
    const Engine::Vector3 s = start != nullptr ? start->Position() : e;
    std::optional<Engine::Vector2> offset;
    if (const auto* entity = tapped->GetComponent<IMapEntity>())
        offset = entity->CameraZoomOffset();
    const CloseUp closeUp = CloseUpPoint(s, e, offset, _lookAtHeightOffset);

    if (Engine::Transform* endPoint = Tagged(_endPointTag))
    {
        const Engine::Vector3 toLookAt = closeUp.LookAt - closeUp.EndPoint;
        // Standing on the look-at point (offsets of zero height) there is no direction to look in: the marker
        // keeps its rotation.
        const Engine::Quaternion rotation =
            toLookAt.SqrMagnitude() > 0.0f ? Engine::Quaternion::LookRotation(toLookAt) : endPoint->Rotation();
        endPoint->SetPositionAndRotation(closeUp.EndPoint, rotation);
    }

    SwapToZoomCamera();
    // Counts as a view change and so drops a hand-back still pending from an earlier stop, which
    // would switch the map cameras back on during this close-up.
    View(MapCameraState::SelectedEntityCamera);
}

// The target changes now but the zoom camera keeps the screen for _zoomDuration, leaving it time
// to travel back before the map cameras take over.
void MapZoomCamera::OnEntityStopInteraction()
{
    View(MapCameraState::TouchControlCamera);
    Schedule([this] { SwapToMainCamera(); });
}

// Requests to stop rendering pass at any time; requests to start pass only while _isActiveCamera
// is set.
void MapZoomCamera::OnRenderingUpdate(const EvtMapCameraRenderingUpdate& update)
{
    // A request to render while the map cameras have the screen is not this camera's to follow.
    if ((_isActiveCamera || !update.ShouldRender) && _cameraInstance != nullptr)
        _cameraInstance->SetCameraRendering(update.ShouldRender, false);
}

void MapZoomCamera::OnRealitySelectOpened()
{
    // The avatar may have been absent when the component was enabled, or destroyed since, so it is
    // looked up again here.
    if (_mapAvatar.Get() == nullptr)
    {
        auto* avatar = Tagged(_mapAvatarTag);
        _mapAvatar = avatar != nullptr ? &avatar->Owner() : nullptr;
    }
    Engine::GameObject* offset = _avatarOffset.Get();
    Engine::GameObject* avatar = _mapAvatar.Get();
    if (offset != nullptr && avatar != nullptr)
        offset->GetTransform().SetRotation(avatar->GetTransform().Rotation());

    View(MapCameraState::AvatarShoulderCamera);
    SwapToZoomCamera();
    // Queued after View so that it carries the new count; closing the screen within the delay
    // raises the count and no portal appears.
    Schedule([this] { SpawnPortal(); });
}

void MapZoomCamera::SpawnPortal()
{
    const Engine::GameObject* prefab = m_portalPrefab.Get();
    Engine::Transform* location = Tagged(_portalLocationTag);
    if (prefab == nullptr || location == nullptr)
        return;
    _currentPortal = &Engine::ObjectCloner::Clone(GetRuntime(), *prefab, location);
}

// Destroys the portal SpawnPortal recorded. When none is recorded or it no longer exists, whatever
// sits under the portal location is cleared instead, so nothing else should be parented there.
void MapZoomCamera::RemovePortal()
{
    if (Engine::GameObject* portal = _currentPortal.Get())
    {
        GetRuntime().Destroy(*portal);
        _currentPortal.Reset();
        return;
    }
    if (Engine::Transform* location = Tagged(_portalLocationTag))
    {
        // Copied first: each destruction takes its object out of the parent's children.
        const std::vector<Engine::Transform*> children = location->Children();
        for (auto* child : children)
            GetRuntime().Destroy(child->Owner());
    }
}

// The portal goes at once, while the map cameras wait out the delay. View comes first to cancel a
// portal that has not spawned yet.
void MapZoomCamera::OnRealitySelectClosed()
{
    View(MapCameraState::TouchControlCamera);
    RemovePortal();
    Schedule([this] { SwapToMainCamera(); });
}

} // namespace Ruvadi::Map::Cameras
