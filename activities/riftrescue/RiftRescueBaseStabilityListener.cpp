/*
 * Ties a decoration to the stability manager and eases its value over frames. Awake subscribes to
 * the gameplay-loaded event, whose arrival triggers the registration; OnDestroy undoes both. A
 * subclass overriding either must still call the base version.
 */
#include "activities/riftrescue/RiftRescueBaseStabilityListener.h"

#include "activities/api/RiftRescueEvents.h"
#include "activities/riftrescue/IRiftRescueManager.h"
#include "activities/riftrescue/RiftRescueGameplayLogic.h"
#include "activities/riftrescue/RiftRescueScene.h"
#include "activities/riftrescue/RiftRescueStabilityManager.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/Runtime.h"

#include <algorithm>
#include <memory>

namespace Ruvadi::Activities::RiftRescue
{
namespace
{

RiftRescueStabilityManager* ActiveStability()
{
    const auto* manager = Core::Singleton<IRiftRescueManager>::Get(); // none outside a run
    auto* scene = manager != nullptr ? manager->GetActiveRiftRescueScene() : nullptr;
    auto* gameplay = scene != nullptr ? scene->GameplayLogic() : nullptr;
    return gameplay != nullptr ? &gameplay->StabilityManager() : nullptr;
}

} // namespace

void RiftRescueBaseStabilityListener::Awake()
{
    RoutineHost::Awake();
    _chList = Core::StaticCh<Activities::EvtRiftRescueGameplayLoaded>::Subscribe(
        [this](const Activities::EvtRiftRescueGameplayLoaded&) { Register(); });
}

void RiftRescueBaseStabilityListener::Register()
{
    auto* stability = ActiveStability();
    // With no stability manager the flag stays false, so a later event can try again; once
    // registered, a repeated event does nothing.
    if (stability == nullptr || m_registered)
        return;
    // Set before the call, since registering reports the current stability at once and
    // SetStability should find IsListening true.
    m_registered = true;
    stability->Register(*this);
}

void RiftRescueBaseStabilityListener::OnDestroy()
{
    if (m_registered)
        if (auto* stability = ActiveStability())
            (void)stability->Unregister(*this);
    m_registered = false;
    _chList.Dispose();
    RoutineHost::OnDestroy();
}

void RiftRescueBaseStabilityListener::SmoothChange(float smoothTime, const std::function<float()>& current,
                                                   float target, std::function<void(float)> apply)
{
    // The running tween stops before the current value is read, so the new one continues from
    // where the old one got to.
    StopRoutine(_stabilityTweenRoutine);
    _stabilityTweenRoutine = kRefused;
    // Written as a negation so that a NaN time also jumps straight to the target.
    if (!(smoothTime > 0.0F))
    {
        apply(target);
        return;
    }
    const float start = current();
    auto elapsed = std::make_shared<float>(0.0F);
    _stabilityTweenRoutine = StartRoutine(
        [this, start, target, smoothTime, elapsed, apply = std::move(apply)]()
        {
            if (*elapsed >= smoothTime)
            {
                apply(target);
                return Engine::RoutineWait::Finish();
            }
            // From 1 to 0 over 2 seconds, an elapsed 0.5 gives 1 + 0.25 * (0 - 1) = 0.75; at 2 or
            // more the branch above applies the target itself, free of rounding.
            apply(start + std::clamp(*elapsed / smoothTime, 0.0F, 1.0F) * (target - start));
            *elapsed += GetRuntime().DeltaTime();
            return Engine::RoutineWait::NextFrame();
        });
}

} // namespace Ruvadi::Activities::RiftRescue
