#pragma once
// What reacts when a rift rescue projectile touches an object: a component on the projectile or on the touched body
// (or an active object below it). Every handler of a touch runs once, in ascending Priority (handlers of one
// priority in the order found: the projectile's own, then the body's from its object down); IsTrigger routes the
// touch to OnProjectileTrigger, otherwise to OnProjectileCollision. Main thread only.
//
//     class Chime final : public Engine::Component, public IRiftRescueCollisionHandler { ... };

#include "activities/riftrescue/RiftRescueCollisionData.h"

namespace Ruvadi::Activities::RiftRescue
{

class IRiftRescueCollisionHandler
{
public:
    virtual ~IRiftRescueCollisionHandler() = default;

    [[nodiscard]] virtual int Priority() const = 0;
    [[nodiscard]] virtual bool IsTrigger() const = 0;
    virtual void OnProjectileCollision(const RiftRescueCollisionData& collisionData) = 0;
    virtual void OnProjectileTrigger(const RiftRescueCollisionData& collisionData) = 0;
};

} // namespace Ruvadi::Activities::RiftRescue
