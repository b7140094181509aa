/*
 * Keeps weak references to the registered cameras and switches them together on transition events.
 * Awake subscribes the start event to disabling and the finish event to enabling; OnDestroy ends
 * both subscriptions, whose handlers capture the component.
 */
#include "map/cameras/MapCameraController.h"

#include "core/StaticCh.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "map/api/EncounterTransitionEvents.h"

namespace Ruvadi::Map::Cameras
{

void MapCameraController::AddCamera(Engine::Camera& camera)
{
    // Searches the owner's components for the shared pointer that owns this camera, since a weak
    // reference cannot be made from the plain reference.
    for (auto shared : camera.Owner().Components())
        if (shared.get() == &camera)
            _cameras.push_back(std::static_pointer_cast<Engine::Camera>(shared));
}

bool MapCameraController::CamerasEnabled() const
{
    // Stays false when no camera is left, so an empty list counts as not enabled.
    bool any = false;
    for (const auto& weak : _cameras)
        if (const auto camera = weak.lock(); camera != nullptr && !camera->IsDestroyed())
        {
            if (!camera->Enabled())
                return false;
            any = true;
        }
    return any;
}

void MapCameraController::Awake()
{
    _subscriptions.Move(Core::StaticCh<EvtEncounterStartMapTransition>::Subscribe(
        [this](const EvtEncounterStartMapTransition&) { SetCamerasEnabled(false); }));
    _subscriptions.Move(Core::StaticCh<EvtEncounterFinishMapTransition>::Subscribe(
        [this](const EvtEncounterFinishMapTransition&) { SetCamerasEnabled(true); }));
}

void MapCameraController::OnDestroy()
{
    _subscriptions.Dispose();
}

void MapCameraController::SetCamerasEnabled(bool enabled)
{
    // A camera can be marked destroyed while something still shares its pointer, so both
    // conditions are checked.
    for (const auto& weak : _cameras)
        if (const auto camera = weak.lock(); camera != nullptr && !camera->IsDestroyed())
            camera->SetEnabled(enabled);
}

} // namespace Ruvadi::Map::Cameras
