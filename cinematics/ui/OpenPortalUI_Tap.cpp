/*
 * Completes the portal on a finger's first touch: OnFingerDown sends the event, plays the effects
 * and sets the flag that turns later touches away. Nothing reacts until Initialize has subscribed
 * the callbacks. Calling it again clears the flag and replaces the subscriptions, which readies
 * the element for another tap.
 */
#include "cinematics/ui/OpenPortalUI_Tap.h"

#include "cinematics/api/CinematicEvents.h"
#include "core/StaticCh.h"
#include "engine/Runtime.h"
#include "engine/WeakRef.h"
#include "engine/ui/Finger.h"

namespace Ruvadi::Cinematics::UI
{

void OpenPortalUI_Tap::Initialize(float /*angleNeededtoFinish*/)
{
    _isComplete = false;
    const auto life = Engine::MakeWeakRef(this);
    // A tap needs no movement, so the update listener is null and Subscribe skips it.
    _particleSystems.Subscribe(
        GetRuntime(),
        [life](const Engine::Finger& finger)
        {
            if (auto* self = life.Get())
                self->OnFingerDown(finger);
        },
        nullptr,
        [life](const Engine::Finger& finger)
        {
            if (auto* self = life.Get())
                self->OnFingerExpired(finger);
        });
    _particleSystems.Collect(FingerDownVFX.Get());
    _screenMiddle = PortalFingerEffects::ScreenPoint(GetRuntime(), PORTAL_HEIGHT);
}

void OpenPortalUI_Tap::OnFingerDown(const Engine::Finger& /*finger*/)
{
    if (_isComplete)
        return;
    Core::StaticCh<EvtOpenPortalCompleted>::Send({});
    _particleSystems.PlayAll();
    _isComplete = true;
}

void OpenPortalUI_Tap::OnFingerExpired(const Engine::Finger& /*finger*/)
{
    // Also reached by touches after completion, which played no effects of their own.
    _particleSystems.StopAll();
}

} // namespace Ruvadi::Cinematics::UI
