#pragma once
// A particle effect of the environment that runs faster as the rift weakens: at full stability it runs at
// _minSpeed, with the rift gone at speed 1, eased over _stabilitySmoothTime seconds after every change (stabilities
// outside [0, 1] count as their nearest end). Starts at _minSpeed. Main thread only.
//
//     auto& swirl = rift.AddComponent<RiftRescueStabilityReactiveParticles>();
//     swirl._particleSystem = &riftParticles;

#include "activities/riftrescue/RiftRescueBaseStabilityListener.h"

namespace Ruvadi::Engine
{
class ParticleSystem;
}

namespace Ruvadi::Activities::RiftRescue
{

class RiftRescueStabilityReactiveParticles final : public RiftRescueBaseStabilityListener
{
public:
    void SetStability(float stability) override;

    // The speed a stability asks for.
    [[nodiscard]] float TargetSpeed(float stability) const;

    Engine::ParticleSystem* _particleSystem = nullptr; // on the same environment piece: lives as long as this
    float _stabilitySmoothTime = 2.0F;
    float _minSpeed = 0.1F;

protected:
    void Awake() override;
};

} // namespace Ruvadi::Activities::RiftRescue
