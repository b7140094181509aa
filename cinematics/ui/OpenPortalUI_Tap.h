#pragma once
// The portal-opening interaction that asks for one tap: the first finger down after Initialize sends
// EvtOpenPortalCompleted and plays the effects under FingerDownVFX; later taps send nothing; the effects stop when
// the finger leaves the screen. A component on the portal element. Main thread only.
//
//     portal.Initialize(360.0f);   // the angle is not used

#include "cinematics/ui/PortalFingerEffects.h"
#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "engine/Vector2.h"

namespace Ruvadi::Engine
{
struct Finger;
} // namespace Ruvadi::Engine

namespace Ruvadi::Cinematics::UI
{

class OpenPortalUI_Tap final : public Engine::Component
{
public:
    static constexpr float PORTAL_HEIGHT = 0.65f;

    void Initialize(float angleNeededtoFinish);
    // Does nothing: the element stays as it is.
    void SetVisibility(bool /*visible*/) {}

    [[nodiscard]] bool IsComplete() const { return _isComplete; }

    Engine::ObjectRef FingerDownVFX;

protected:
    void OnDestroy() override { _particleSystems.Unsubscribe(); }

private:
    void OnFingerDown(const Engine::Finger& finger);
    void OnFingerExpired(const Engine::Finger& finger);

    Engine::Vector2 _screenMiddle;
    bool _isComplete = false;
    PortalFingerEffects _particleSystems;
};

} // namespace Ruvadi::Cinematics::UI
