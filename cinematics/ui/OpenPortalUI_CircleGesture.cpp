/*
 * Adds up the signed angle that fingers sweep around a fixed screen point and sends an event once
 * the sum passes a threshold in either direction. The finger callbacks only play, move and stop
 * the effect and add to the sum; the test itself is left to Update. Initialize has to come first,
 * since it resets the sum, subscribes the callbacks and finds the point and the camera.
 */
#include "cinematics/ui/OpenPortalUI_CircleGesture.h"

#include "cinematics/api/CinematicEvents.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/WeakRef.h"
#include "engine/ui/Finger.h"
#include "engine/ui/GestureSystem.h"
#include "map/api/IARManager.h"
#include "map/ar/ARCameraActor.h"

#include <cmath>

namespace Ruvadi::Cinematics::UI
{

void OpenPortalUI_CircleGesture::Initialize(float angleNeededtoFinish)
{
    // A threshold of 0 completes on the first Update, because the reset sum of 0 already satisfies
    // it.
    _angleNeededToFinish = angleNeededtoFinish;
    _curAngleCompleted = 0.0f;
    m_completed = false;
    // The listeners capture a weak reference and not the component itself, so a call that comes
    // after it has gone does nothing.
    const auto life = Engine::MakeWeakRef(this);
    _particleSystems.Subscribe(
        GetRuntime(),
        [life](const Engine::Finger& finger)
        {
            if (auto* self = life.Get())
                self->OnFingerDown(finger);
        },
        [life](const Engine::Finger& finger)
        {
            if (auto* self = life.Get())
                self->OnFingerUpdate(finger);
        },
        [life](const Engine::Finger& finger)
        {
            if (auto* self = life.Get())
                self->OnFingerExpired(finger);
        });
    _particleSystems.Collect(FingerDownVFX.Get());
    _screenMiddle = PortalFingerEffects::ScreenPoint(GetRuntime(), PORTAL_HEIGHT);
    const auto* ar = Core::Singleton<Map::IARManager>::Get(); // Get: without an AR manager there is no AR camera
    const Map::AR::ARCameraActor* arCamera = ar != nullptr ? ar->GetARCamera() : nullptr;
    _arCamera = Engine::MakeWeakRef(arCamera != nullptr ? arCamera->GetCamera() : nullptr);
}

void OpenPortalUI_CircleGesture::OnFingerDown(const Engine::Finger& /*finger*/)
{
    _particleSystems.PlayAll();
}

void OpenPortalUI_CircleGesture::OnFingerUpdate(const Engine::Finger& finger)
{
    // Only the effect depends on the camera; the angle further down is added with or without one.
    if (const Engine::Camera* camera = _arCamera.Get())
        if (Engine::GameObject* effect = FingerDownVFX.Get())
        {
            const Engine::Vector3 inFront =
                camera->ScreenToWorldPoint({finger.ScreenPosition.x, finger.ScreenPosition.y, 1.0f});
            // The current rotation is passed back in, so only the position changes.
            effect->GetTransform().SetPositionAndRotation(inFront, effect->GetTransform().Rotation());
        }
    const float delta = Engine::GestureSystem::SignedAngleDelta(finger, _screenMiddle);
    // A NaN would stay in the sum and keep both comparisons in Update false until the next
    // Initialize, and an infinity would pass the threshold at once, so such a turn is dropped.
    if (std::isfinite(delta))
        _curAngleCompleted += delta;
}

void OpenPortalUI_CircleGesture::Update()
{
    // One completion per opening: the threshold stays passed while the player goes on circling.
    if (m_completed || !_particleSystems.Listening())
        return;
    // Turns in opposite directions cancel. With a threshold of 1800, five turns one way pass,
    // while three one way and two back leave 1080 - 720 = 360 and the gesture goes on.
    if (_curAngleCompleted >= _angleNeededToFinish || _curAngleCompleted <= -_angleNeededToFinish)
    {
        // Set before the send, so a listener that calls Initialize from inside it would keep the
        // flag that Initialize has just cleared.
        m_completed = true;
        Core::StaticCh<EvtOpenPortalCompleted>::Send({});
    }
}

void OpenPortalUI_CircleGesture::OnFingerExpired(const Engine::Finger& /*finger*/)
{
    _particleSystems.StopAll();
}

} // namespace Ruvadi::Cinematics::UI
