/*
 * Fires a volley by calling the base emitter's Launch once per projectile, each time with a
 * targeting ray turned to its place in the fan.
 */
#include "activities/riftrescue/RiftRescueSpreadEmitter.h"

#include "activities/riftrescue/RiftRescueShotDirections.h"

namespace Ruvadi::Activities::RiftRescue
{

RiftRescueSpreadEmitter::RiftRescueSpreadEmitter(RiftRescueProjectileEmitterData data,
                                                 RiftRescueProjectile& projectileTemplate, Host host)
    : RiftRescueBaseEmitter(std::move(data), projectileTemplate, std::move(host)),
      _emitterData(EmitterData().ShotTier.Emitter->SpreadEmitter())
{
}

std::int32_t RiftRescueSpreadEmitter::DoShoot(const RiftRescueCastTargetingData& castData)
{
    const std::int32_t count = _emitterData.ProjectilesToShoot;
    std::int32_t launched = 0;
    for (std::int32_t i = 0; i < count; ++i)
    {
        // Starts from the untouched cast data each time, so the turns do not add up.
        RiftRescueCastTargetingData ray = castData;
        ray.WorldSpaceTargetingRay.Direction = RiftRescueShotDirections::Spread(
            castData.WorldSpaceTargetingRay.Direction, i, count, _emitterData.SpreadAngle, _emitterData.SpreadRotation);
        launched += Launch(ray) ? 1 : 0;
    }
    // Counts only the launches that succeeded.
    return launched;
}

} // namespace Ruvadi::Activities::RiftRescue
