#pragma once
// A rift rescue projectile: a pooled object that an emitter launches along an aim (Cast). It flies in a straight
// line one physics step at a time (a routine waiting for the next fixed step), sweeping a sphere of its collider's
// radius ahead of itself against every layer but its own; each touch goes to the collision handlers of the
// projectile and of the touched body, by ascending priority. A handler ends the flight on an object (DoDestroy with
// it: a hit); a flight that outlives _maxTimeAlive (on the physics clock) or leaves the aim's depth band ends as a
// miss. Either way the projectile reports exactly one result per flight to the callback Cast was given, then its
// remover returns it to its pool. Main thread only.
//
//     projectile.SetSpeed(20.0f);
//     projectile.Cast(aim, [this](const RiftRescueShotResult& result) { OnShotResult(result); });
//
// A sweep that starts in overlap (a touch at distance 0 or less) is swept again from one radius further back, at
// most kMaxBackOffs times; a repeated sweep that touches nothing, or the last one still in overlap, ends the step
// with no touch. A flight that ends on its first step (inside Cast) or twice in one sweep still reports once.

#include "activities/riftrescue/RiftRescueCastTargetingData.h"
#include "activities/riftrescue/RiftRescueEvent.h"
#include "activities/riftrescue/RiftRescueShotResult.h"
#include "engine/Physics.h"
#include "engine/Ray.h"
#include "engine/RoutineHost.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace Ruvadi::Boot::Services
{
class PoolObject;
}

namespace Ruvadi::Engine
{
class SphereCollider;
}

namespace Ruvadi::Activities::RiftRescue
{

class IRiftRescueCollisionHandler;
class IRiftRescueObjectDestroyer;
class RiftRescueObject;

class RiftRescueProjectile final : public Engine::Component
{
public:
    static constexpr std::string_view kProjectileLayerName = "RiftRescueProjectiles";
    static constexpr std::size_t kMaxTouches = 8;
    static constexpr int kMaxBackOffs = 4;
    static constexpr float kDefaultMaxTimeAlive = 2.0f;

    // Starts a flight: its first step runs at once. During a flight: the console warning "Can only project a
    // projectile once." and nothing else (the callback is not kept).
    void Cast(const RiftRescueCastTargetingData& castData, RiftRescueShotResultCallback resultCallback);
    // Ends the flight on the object (null: a miss) and reports it: the collider goes off, OnDestroyed is raised,
    // the flight stops, the remover of a hit or of a miss takes the projectile away and the result callback runs.
    // Outside a flight (a second destroying touch, or after the end) it does nothing.
    void DoDestroy(RiftRescueObject* hitObject);

    [[nodiscard]] bool IsFlying() const { return m_flying; }
    // World units per second; set by the emitter before Cast. A value that is not finite is refused (0 is kept).
    [[nodiscard]] float Speed() const { return _speed; }
    void SetSpeed(float speed);
    // The current position and unit direction of flight; a handler that reflects the projectile sets it.
    [[nodiscard]] const Engine::Ray& MovementDirection() const { return _movementDirection; }
    void SetMovementDirection(const Engine::Ray& ray) { _movementDirection = ray; }
    [[nodiscard]] Boot::Services::PoolObject* PoolObject() const { return _poolObject; }
    // The mask of the sweeps: every layer but the projectile layer.
    [[nodiscard]] std::int32_t ProjectileIgnoreLayerMask() const { return _projectileIgnoreLayerMask; }
    // Raised when a flight ends, with the object it ended on or null.
    RiftRescueEvent<RiftRescueObject*>& OnDestroyed() { return m_onDestroyed; }

    // A collision handler of a touch, held while it runs.
    struct TouchHandler
    {
        std::shared_ptr<Engine::Component> Keep;
        IRiftRescueCollisionHandler* Handler = nullptr;
        int Priority = 0;
    };

    // Authored values (the content's): seconds a flight may last, the removers after a hit and after a miss (on
    // the projectile itself, holding its pool entry), the collider whose radius is the sweep's and the pool entry.
    // Null parts are looked up on the object at its first Cast (its components are all there by then).
    float _maxTimeAlive = kDefaultMaxTimeAlive;
    IRiftRescueObjectDestroyer* _collisionDestroy = nullptr;
    IRiftRescueObjectDestroyer* _missedObjectsDestroy = nullptr;
    Engine::SphereCollider* _collider = nullptr;
    Boot::Services::PoolObject* _poolObject = nullptr;

protected:
    void Awake() override;
    void OnDisable() override;
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override;

private:
    // Finds the parts, gathers the projectile's own handlers and checks the pool lifetime; once.
    void Prepare();
    // One step of the flight; Finish once it ended.
    Engine::RoutineWait ProjectStep();
    void ReportResult(RiftRescueObject* hitObject);
    // Sweeps from the position along the direction over `distance` and hands the touches of the first valid sweep
    // to the touch dispatch.
    void SweepAndDispatch(float distance);
    // No touch but the projectile's own collider lies at distance 0 or less.
    [[nodiscard]] bool IsValidSphereCast(int touches) const;
    void DispatchTouch(const Engine::SweepHit& hit);

    std::int32_t _projectileIgnoreLayerMask = -1;
    Engine::RoutineId _projectRoutine = Engine::RoutineHost::kRefused;
    Engine::RoutineHost* m_host = nullptr;
    float _speed = 0.0f;
    Engine::Ray _movementDirection{.Origin = {}, .Direction = {}};
    std::array<Engine::SweepHit, kMaxTouches> _raycastHits{};
    std::vector<TouchHandler> _projectileCollisionHandlers;
    // The handlers of the touch being dispatched; its capacity is kept, so a step allocates nothing once grown.
    std::vector<TouchHandler> m_touchHandlers;
    RiftRescueCastTargetingData m_castData;
    RiftRescueShotResultCallback _resultCallback;
    RiftRescueEvent<RiftRescueObject*> m_onDestroyed;
    bool m_prepared = false;
    bool m_flying = false;     // from Cast to the flight's one result
    bool m_keepFlying = false; // the last step's time and depth test
    double m_startTime = 0.0;  // fixed time at Cast
};

} // namespace Ruvadi::Activities::RiftRescue
