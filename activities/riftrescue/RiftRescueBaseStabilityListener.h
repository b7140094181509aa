#pragma once
// The base of the scene's decorations that follow the rift's stability: once the game has loaded
// (EvtRiftRescueGameplayLoaded) it listens to the stability manager of the active scene's gameplay, which tells it the
// stability at once and after every change; it stops listening when it goes. A subclass eases its own value towards
// what the stability asks for with SmoothChange: over smoothTime seconds of frames, from the value it has now,
// exactly on the target at the end, a new change replacing the one under way.
//
// An engine component of the environment. Main thread only.
//
//     class Glow final : public RiftRescueBaseStabilityListener
//     {
//         void SetStability(float s) override { SmoothChange(2.0F, [this] { return m_glow; }, 1 - s, Apply); }
//     };

#include "activities/riftrescue/IRiftRescueStabilityListener.h"
#include "core/ChList.h"
#include "engine/RoutineHost.h"

#include <functional>

namespace Ruvadi::Activities::RiftRescue
{

class RiftRescueBaseStabilityListener : public Engine::RoutineHost, public IRiftRescueStabilityListener
{
public:
    // True while registered with a stability manager.
    [[nodiscard]] bool IsListening() const { return m_registered; }

protected:
    void Awake() override;
    void OnDestroy() override;

    // Eases a value from current() to target over smoothTime seconds of frames (at once for a time of 0 or less).
    void SmoothChange(float smoothTime, const std::function<float()>& current, float target,
                      std::function<void(float)> apply);

private:
    void Register();

    Core::ChList _chList;
    Engine::RoutineId _stabilityTweenRoutine = kRefused;
    bool m_registered = false;
};

} // namespace Ruvadi::Activities::RiftRescue
