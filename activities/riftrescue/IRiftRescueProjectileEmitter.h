#pragma once
// A rift rescue shot's emitter: fires one or more volleys of pooled projectiles along an aim, tracks each projectile
// until it reports, then tells its volley-complete listeners which objects were hit. Made by
// RiftRescueProjectileEmitterFactory, owned by the gameplay logic. Main thread only.
//
//     auto token = emitter->OnVolleyComplete().Add([](const RiftRescueVolleyResults& r) { Judge(r.HitObjects); });
//     emitter->Shoot(aim); // the first volley leaves before Shoot returns

#include "activities/riftrescue/RiftRescueCastTargetingData.h"
#include "activities/riftrescue/RiftRescueEvent.h"
#include "activities/riftrescue/RiftRescueProjectileEmitterData.h"
#include "activities/riftrescue/RiftRescueVolleyResults.h"

namespace Ruvadi::Activities::RiftRescue
{

class IRiftRescueProjectileEmitter
{
public:
    using VolleyCompleteEvent = RiftRescueEvent<const RiftRescueVolleyResults&>;

    virtual ~IRiftRescueProjectileEmitter() = default;

    [[nodiscard]] virtual const RiftRescueProjectileEmitterData& EmitterData() const = 0;
    // True from the first launch of a shot until its last projectile has reported.
    [[nodiscard]] virtual bool HasActiveVolley() const = 0;
    [[nodiscard]] virtual VolleyCompleteEvent& OnVolleyComplete() = 0;
    virtual void Shoot(const RiftRescueCastTargetingData& castData) = 0;
    // Stops a shot still in flight (its listeners hear nothing more) and releases the projectile pool.
    virtual void Dispose() = 0;
};

} // namespace Ruvadi::Activities::RiftRescue
