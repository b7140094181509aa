/*
 * Turns an entity's band changes into enter and exit sounds, played only when its position is in
 * the map camera's view. UpdateVisibility reduces the band to a State bit, compares it with the
 * recorded one, picks an action from the settings and then records the new band. Load and Unload
 * both reset the recorded band to None, and OnDestroy can play a last exit sound. Camera and
 * transform are looked up through helpers that return null when either is gone, which leads to
 * silence.
 */
#include "map/entities/EntityVisibilityAudioHandler.h"

#include "boot/services/IRuntimeTagManager.h"
#include "core/Guard.h"
#include "core/Singleton.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

#include <cmath>
#include <string>

namespace Ruvadi::Map::Entities
{

const Core::LogGroup& EntityVisibilityAudioHandler::Logger()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("VisibilityAudioMap", Core::LogLevel::Error);
    return s_log;
}

EntityVisibilityAudioHandler::State
EntityVisibilityAudioHandler::GetInternalStateFromMapEntityState(MapEntityInteractionState state)
{
    switch (state)
    {
    case MapEntityInteractionState::NEAR:
        return State::Near;
    case MapEntityInteractionState::MID_1:
    case MapEntityInteractionState::MID_2:
    case MapEntityInteractionState::MID_3:
        return State::Mid;
    case MapEntityInteractionState::FAR:
        return State::Far;
    }
    Logger().Warning("{0}: Unexpected type: {1}. Returning {2} instead.", "GetInternalStateFromMapEntityState",
                     static_cast<int>(state), "None");
    return State::None;
}

void EntityVisibilityAudioHandler::UpdateVisibility(MapEntityInteractionState currentState)
{
    const State band = GetInternalStateFromMapEntityState(currentState);
    // The three MID bands share one State, so a move from MID_1 to MID_2 ends here.
    if (band == _currentState)
        return;
    if (!_isLoaded)
    {
        Load();
        // Without HandleEntitySpawning the loading call leaves the recorded band at None, and the
        // next call is compared with that.
        if (!m_settings.HandleEntitySpawning)
            return;
    }
    // The recorded band stays as it was: if Near is recorded and the entity goes to Mid and back
    // to Near out of view, neither change is ever heard.
    if (!IsInsideCameraFrustum())
        return;
    // With the default sets, Near to Mid plays the exit action, while Mid to Far plays nothing
    // because Mid (2) has a bit outside Near (4).
    if (IsIn(band, m_settings.EnterState))
        TryTriggerAudioAction(m_settings.OnEnterAudioAction);
    else if (IsIn(band, m_settings.ExitState) && IsIn(_currentState, m_settings.EnterState))
        TryTriggerAudioAction(m_settings.OnExitAudioAction);
    _currentState = band;
}

void EntityVisibilityAudioHandler::Load()
{
    if (_isLoaded)
        return;
    _currentState = State::None;
    _isLoaded = true;
}

// Plays no exit action, unlike OnDestroy; the next UpdateVisibility with a band loads the handler
// again.
void EntityVisibilityAudioHandler::Unload()
{
    if (!_isLoaded)
        return;
    _currentState = State::None;
    _isLoaded = false;
}

void EntityVisibilityAudioHandler::OnDestroy()
{
    if (!_isLoaded)
        return;
    // The engine counts the component as destroyed from here on, but its object stays until this call returns: the
    // leaving sound still plays where the entity was.
    m_destroying = true;
    // Must run while m_destroying is set, since OwnTransform would otherwise return null and the
    // sound would be dropped.
    if (IsIn(_currentState, m_settings.EnterState) && IsInsideCameraFrustum())
        TryTriggerAudioAction(m_settings.OnExitAudioAction);
    m_destroying = false;
    _currentState = State::None;
    _isLoaded = false;
}

Engine::Transform* EntityVisibilityAudioHandler::OwnTransform() const
{
    return !IsDestroyed() || m_destroying ? &Owner().GetTransform() : nullptr;
}

Engine::Camera* EntityVisibilityAudioHandler::MapCamera()
{
    // The weak reference empties when the camera goes away, and the tag lookup below then runs
    // again.
    if (Engine::Camera* cached = _mainCamera.Get())
        return cached;
    // Get: gone first at shutdown, when the entity's leaving sound asks for the camera: no camera, no sound.
    const auto* tags = Core::Singleton<Boot::Services::IRuntimeTagManager>::Get();
    if (tags == nullptr)
        return nullptr;
    const Engine::Transform* tagged = tags->GetTransformWithUniqueTag(MAP_CAMERA_RUNTIME_TAG);
    if (tagged == nullptr)
        return nullptr;
    _mainCamera = tagged->Owner().GetComponentShared<Engine::Camera>();
    return _mainCamera.Get();
}

bool EntityVisibilityAudioHandler::IsInsideCameraFrustum()
{
    const Engine::Camera* camera = MapCamera();
    if (camera == nullptr)
    {
        Logger().Warning(
            "IsInsideCameraFrustum: No MainCamera. All objects will be considered as outside camera frustum");
        return false;
    }
    const Engine::Transform* own = OwnTransform();
    // Tests a single point, the transform's position, so the entity's size plays no part.
    return own != nullptr && camera->IsInFrustum(own->Position());
}

void EntityVisibilityAudioHandler::TryTriggerAudioAction(const AudioAction& action) const
{
    Engine::Transform* own = OwnTransform();
    if (own == nullptr)
    {
        // Object and transform go together here: a component without its object has no transform either.
        Logger().Warning(
            "{0}: Unable to trigger mapEntity action: Own object is null [{1}] or ownTransform is null [{2}]",
            "TryTriggerAudioAction", true, true);
        return;
    }
    // An exception from the action is caught by the guard, so UpdateVisibility still records the
    // band and OnDestroy still clears its flag.
    if (!action)
        return;
    (void)Core::GuardCall(
        Logger(), [&] { action->OnEvent(own, nullptr, nullptr, Avatar::Mesh::AttachPoint::None); },
        [] { return std::string("in an entity's audio action"); });
}

} // namespace Ruvadi::Map::Entities
