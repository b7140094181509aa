#pragma once
// What every rift rescue emitter shares: the projectile pool (grown per emitter, released on Dispose), the volley
// routine that fires the shot's volleys frame by frame on the host and waits for every projectile, and the results
// it collects. A kind says only how one volley leaves (DoShoot). Projectiles are tracked before their flight starts,
// so one that ends on its first physics step, inside its launch, still counts. Main thread only.

#include "activities/riftrescue/IRiftRescueProjectileEmitter.h"
#include "activities/riftrescue/RiftRescueShotResult.h"
#include "engine/RoutineHost.h"
#include "engine/WeakRef.h"

#include <cstdint>
#include <vector>

namespace Ruvadi::Boot::Services
{
class IPoolingManager;
class PoolObject;
} // namespace Ruvadi::Boot::Services

namespace Ruvadi::Activities::RiftRescue
{

class RiftRescueObject;
class RiftRescueProjectile;

class RiftRescueBaseEmitter : public IRiftRescueProjectileEmitter
{
public:
    // What an emitter runs on: the pools its projectiles come from and the component that steps its volleys.
    struct Host
    {
        Boot::Services::IPoolingManager* Pools = nullptr;
        Engine::WeakRef<Engine::RoutineHost> Routines;
    };

    ~RiftRescueBaseEmitter() override;

    [[nodiscard]] const RiftRescueProjectileEmitterData& EmitterData() const override { return _data; }
    // From Shoot until the volley-complete event: volleys left to fire or projectiles not yet reported.
    [[nodiscard]] bool HasActiveVolley() const override { return _shootRoutine != 0 || !_activeProjectiles.empty(); }
    [[nodiscard]] VolleyCompleteEvent& OnVolleyComplete() override { return m_onVolleyComplete; }
    // Fires the shot; its first volley leaves before this returns.
    void Shoot(const RiftRescueCastTargetingData& castData) override;
    void Dispose() override;

    // The pool size a shot tier asks for: its own, or 3 below 1.
    [[nodiscard]] static std::int32_t PoolSizeOf(const RiftRescueProjectileEmitterData& data);
    // Volleys a shot fires: its count, or 1 below 2.
    [[nodiscard]] static std::int32_t VolleysOf(const RiftRescueProjectileEmitterData& data);

protected:
    RiftRescueBaseEmitter(RiftRescueProjectileEmitterData data, RiftRescueProjectile& projectileTemplate, Host host);

    // Launches one volley along castData (each projectile through Launch); returns how many left.
    virtual std::int32_t DoShoot(const RiftRescueCastTargetingData& castData) = 0;
    // Takes a projectile from the pool, tracks it and starts its flight on ray; false when the pool gave none.
    bool Launch(const RiftRescueCastTargetingData& ray);

private:
    [[nodiscard]] RiftRescueProjectile* GetAndWakePooledProjectile(const RiftRescueCastTargetingData& castData);
    void OnShotResult(const RiftRescueShotResult& result);
    Engine::RoutineWait ShootStep();
    void StopShot();

    RiftRescueProjectileEmitterData _data;
    Engine::RoutineId _shootRoutine = 0;
    Host m_host;
    VolleyCompleteEvent m_onVolleyComplete;
    std::vector<Engine::WeakRef<RiftRescueProjectile>> _activeProjectiles; // launched, not yet reported
    std::vector<RiftRescueObject*> _hitObjectCache;
    Engine::WeakRef<RiftRescueProjectile> m_projectileTemplate;
    Boot::Services::PoolObject* m_poolTemplate = nullptr; // the template's pool object, which keys the pool
    bool m_disposed = false;

    // The shot in progress, stepped by the volley routine.
    RiftRescueCastTargetingData m_castData;
    std::int32_t m_volleys = 1;
    std::int32_t m_fired = 0;
    float m_interval = 0.0f;
    float m_timer = 0.0f;
    RiftRescueShotResultCallback m_onShotResult; // made once: flights take a copy without allocating
};

} // namespace Ruvadi::Activities::RiftRescue
