/*
 * Turns a stability into a particle speed and leaves the easing to the base listener's
 * SmoothChange, which gets one lambda to read the live speed and one to write it.
 */
#include "activities/riftrescue/RiftRescueStabilityReactiveParticles.h"

#include "engine/tween/ParticleSystem.h"

#include <algorithm>
#include <cmath>

namespace Ruvadi::Activities::RiftRescue
{

void RiftRescueStabilityReactiveParticles::Awake()
{
    RiftRescueBaseStabilityListener::Awake();
    if (_particleSystem != nullptr)
        _particleSystem->Main.SimulationSpeed = _minSpeed;
}

float RiftRescueStabilityReactiveParticles::TargetSpeed(float stability) const
{
    // NaN would pass through clamp, so non-finite input counts as 0 and gives speed 1; with
    // _minSpeed 0.1, stability 0.5 gives -0.9 * 0.5 + 1 = 0.55.
    const float kept = std::isfinite(stability) ? std::clamp(stability, 0.0F, 1.0F) : 0.0F;
    return (_minSpeed - 1.0F) * kept + 1.0F;
}

void RiftRescueStabilityReactiveParticles::SetStability(float stability)
{
    if (_particleSystem == nullptr)
        return;
    SmoothChange(
        _stabilitySmoothTime, [this] { return _particleSystem->Main.SimulationSpeed; }, TargetSpeed(stability),
        [this](float speed) { _particleSystem->Main.SimulationSpeed = speed; });
}

} // namespace Ruvadi::Activities::RiftRescue
