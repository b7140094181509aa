#pragma once
// The collision handlers of rift rescue projectiles (IRiftRescueCollisionHandler), on the projectile or on the
// objects it touches:
//   - RiftRescueStandardProjectileCollisionHandler (priority -1): by the touched object's reaction, ends the flight
//     as a hit on it (Destroys) or bends it off the surface (Reflects: the projectile is placed at the contact point
//     and flies on along d - 2 (d . n) n); None and an object without a RiftRescueObject let it fly on.
//   - RiftRescueCollisionVFXHandler (priority 0): a pooled effect at the contact point, the target's effect on a
//     Target and the other one on anything else; an empty id shows none.
//   - RiftRescuePhysicsObstacleCollisionHandler (priority 0, on an obstacle): stops the obstacle's mover, pushes
//     its rigid body by the projectile's speed along its flight at the contact point, and takes it away through its
//     IRiftRescueObjectDestroyer.
// Main thread only.

#include "activities/riftrescue/IRiftRescueCollisionHandler.h"
#include "engine/Component.h"
#include "engine/ICollisionListener.h"

#include <memory>
#include <string>

namespace Ruvadi::Activities::RiftRescue
{

class RiftRescueStandardProjectileCollisionHandler final : public Engine::Component, public IRiftRescueCollisionHandler
{
public:
    [[nodiscard]] int Priority() const override { return -1; }
    [[nodiscard]] bool IsTrigger() const override { return false; }
    void OnProjectileCollision(const RiftRescueCollisionData& collisionData) override;
    void OnProjectileTrigger(const RiftRescueCollisionData& /*collisionData*/) override {}

protected:
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override;
};

class RiftRescueCollisionVFXHandler final : public Engine::Component, public IRiftRescueCollisionHandler
{
public:
    RiftRescueCollisionVFXHandler() = default;
    RiftRescueCollisionVFXHandler(std::string nonTargetVfxId, std::string targetVfxId)
        : _nonTargetCollisionVFXId(std::move(nonTargetVfxId)), _targetCollisionVFXId(std::move(targetVfxId))
    {
    }

    [[nodiscard]] int Priority() const override { return 0; }
    [[nodiscard]] bool IsTrigger() const override { return false; }
    void OnProjectileCollision(const RiftRescueCollisionData& collisionData) override;
    void OnProjectileTrigger(const RiftRescueCollisionData& /*collisionData*/) override {}

    // Authored pool type ids (pools made from the rift rescue asset map).
    std::string _nonTargetCollisionVFXId;
    std::string _targetCollisionVFXId;

protected:
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override;
};

class RiftRescuePhysicsObstacleCollisionHandler final : public Engine::Component,
                                                        public IRiftRescueCollisionHandler,
                                                        public Engine::ICollisionListener
{
public:
    [[nodiscard]] int Priority() const override { return 0; }
    [[nodiscard]] bool IsTrigger() const override { return false; }
    void OnProjectileCollision(const RiftRescueCollisionData& collisionData) override;
    void OnProjectileTrigger(const RiftRescueCollisionData& /*collisionData*/) override {}
    // The engine's report that a contact of the obstacle's own body began (docs/Physics.md): OnBodyCollision.
    void OnCollisionEnter(const Engine::Collision& collision) override;
    // The obstacle's own body collided with something: it goes.
    void OnBodyCollision();
    // Takes the obstacle away through its IRiftRescueObjectDestroyer (none: nothing).
    void DoDestroy();

protected:
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override;
};

} // namespace Ruvadi::Activities::RiftRescue
