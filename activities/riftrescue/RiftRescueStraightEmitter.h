#pragma once
// The plain rift rescue emitter: each volley is one projectile along the aim. Main thread only.

#include "activities/riftrescue/RiftRescueBaseEmitter.h"

namespace Ruvadi::Activities::RiftRescue
{

class RiftRescueStraightEmitter final : public RiftRescueBaseEmitter
{
public:
    RiftRescueStraightEmitter(RiftRescueProjectileEmitterData data, RiftRescueProjectile& projectileTemplate, Host host)
        : RiftRescueBaseEmitter(std::move(data), projectileTemplate, std::move(host))
    {
    }

protected:
    std::int32_t DoShoot(const RiftRescueCastTargetingData& castData) override { return Launch(castData) ? 1 : 0; }
};

} // namespace Ruvadi::Activities::RiftRescue
