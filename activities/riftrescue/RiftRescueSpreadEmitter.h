#pragma once
// The fan emitter: each volley is n projectiles turned about world up from −S/2 (left) to +S/2 (right) in equal
// steps, the whole fan then rolled by R degrees about the aim. A single projectile flies at −S/2, not along the
// aim. Main thread only.

#include "activities/riftrescue/RiftRescueBaseEmitter.h"

namespace Ruvadi::Activities::RiftRescue
{

class RiftRescueSpreadEmitter final : public RiftRescueBaseEmitter
{
public:
    RiftRescueSpreadEmitter(RiftRescueProjectileEmitterData data, RiftRescueProjectile& projectileTemplate, Host host);

protected:
    std::int32_t DoShoot(const RiftRescueCastTargetingData& castData) override;

private:
    Gmt::RiftRescueEmitterProto::Types::SpreadEmitter _emitterData;
};

} // namespace Ruvadi::Activities::RiftRescue
