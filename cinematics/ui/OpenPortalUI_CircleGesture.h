#pragma once
// The portal-opening interaction that asks for circles drawn on the screen: every finger on the screen adds its
// signed turn about the portal's point (the middle of the screen at PORTAL_HEIGHT of its height) each frame, and
// once the total reaches the threshold one way or the other EvtOpenPortalCompleted is sent, once per opening (a
// later Initialize starts a new one). A finger's effect plays while it is down and follows it in front of the AR
// camera when there is one. A component on the portal element. Main thread only.
//
//     portal.Initialize(1800.0f);   // five full turns

#include "cinematics/ui/PortalFingerEffects.h"
#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "engine/Vector2.h"
#include "engine/WeakRef.h"

namespace Ruvadi::Engine
{
class Camera;
struct Finger;
} // namespace Ruvadi::Engine

namespace Ruvadi::Cinematics::UI
{

class OpenPortalUI_CircleGesture final : public Engine::Component
{
public:
    static constexpr float PORTAL_HEIGHT = 0.65f;

    // Stores the threshold (degrees), starts listening to the fingers, collects the effects under FingerDownVFX and
    // finds the portal's point and the AR camera. A second call starts a new opening.
    void Initialize(float angleNeededtoFinish);
    // Does nothing: the element stays as it is.
    void SetVisibility(bool /*visible*/) {}

    [[nodiscard]] float CurAngleCompleted() const { return _curAngleCompleted; }
    [[nodiscard]] bool IsCompleted() const { return m_completed; }
    [[nodiscard]] Engine::Vector2 ScreenMiddle() const { return _screenMiddle; }

    float _angleNeededToFinish = 1800.0f;
    Engine::ObjectRef FingerDownVFX;

protected:
    // The threshold test, once a frame.
    void Update() override;
    void OnDestroy() override { _particleSystems.Unsubscribe(); }

private:
    void OnFingerDown(const Engine::Finger& finger);
    void OnFingerUpdate(const Engine::Finger& finger);
    void OnFingerExpired(const Engine::Finger& finger);

    float _curAngleCompleted = 0.0f;
    Engine::Vector2 _screenMiddle;
    PortalFingerEffects _particleSystems;
    // Held without keeping it: the AR camera may go while the portal is still up (the session stops), and then the
    // effect no longer follows the finger.
    Engine::WeakRef<Engine::Camera> _arCamera;
    bool m_completed = false;
};

} // namespace Ruvadi::Cinematics::UI
