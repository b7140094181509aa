/*
 * Fires a volley by copying the cast once per projectile, turning the copy's direction at random
 * and passing it to the base's Launch. The random source is fetched once at construction, and
 * DoShoot needs it.
 */
#include "activities/riftrescue/RiftRescueScatterEmitter.h"

#include "activities/riftrescue/RiftRescueShotDirections.h"
#include "engine/RandomSource.h"
#include "engine/Runtime.h"

namespace Ruvadi::Activities::RiftRescue
{

// data is moved into the base first, so the scatter settings are read back through EmitterData().
RiftRescueScatterEmitter::RiftRescueScatterEmitter(RiftRescueProjectileEmitterData data,
                                                   RiftRescueProjectile& projectileTemplate, Host host)
    : RiftRescueBaseEmitter(std::move(data), projectileTemplate, host),
      _scatterData(EmitterData().ShotTier.Emitter->ScatterEmitter())
{
    // Without a live routine host m_random stays null and DoShoot launches nothing.
    if (Engine::RoutineHost* routines = host.Routines.Get())
        m_random = &routines->GetRuntime().Extension<Engine::RandomSource>();
}

std::int32_t RiftRescueScatterEmitter::DoShoot(const RiftRescueCastTargetingData& castData)
{
    if (m_random == nullptr)
        return 0;
    std::int32_t launched = 0;
    for (std::int32_t i = 0; i < _scatterData.ProjectilesToShoot; ++i)
    {
        RiftRescueCastTargetingData ray = castData;
        ray.WorldSpaceTargetingRay.Direction = RiftRescueShotDirections::Scatter(
            castData.WorldSpaceTargetingRay.Direction, _scatterData.ScatterRadius, *m_random);
        // Only successful launches count: 5 projectiles with 2 refused return 3.
        launched += Launch(ray) ? 1 : 0;
    }
    return launched;
}

} // namespace Ruvadi::Activities::RiftRescue
