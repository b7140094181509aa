#pragma once
// The rift rescue's hittable scene objects:
//   - RiftRescueTriggerObject: a collision handler of priority 0 that takes touches as triggers and raises ObjectHit
//     with the touch; the flight goes on.
//   - RiftRescueTriggerObjectSizer: when created, sizes its trigger (XYSpan: a flat sheet over the whole aiming
//     area of the active scene's targeting); another size type is an engine console error.
//   - RiftRescueDestructibleObject: health; every touch (priority 0) costs one, and at 0 or below the object's movers
//     stop and its IRiftRescueObjectDestroyer takes it away (again at every later touch).
// Main thread only.

#include "activities/riftrescue/IRiftRescueCollisionHandler.h"
#include "activities/riftrescue/IRiftRescueHealth.h"
#include "activities/riftrescue/RiftRescueEvent.h"
#include "engine/Component.h"

#include <limits>
#include <memory>

namespace Ruvadi::Activities::RiftRescue
{

enum class SizeType
{
    None = 0,
    XYSpan = 1,
};

class RiftRescueTriggerObject final : public Engine::Component, public IRiftRescueCollisionHandler
{
public:
    [[nodiscard]] int Priority() const override { return 0; }
    [[nodiscard]] bool IsTrigger() const override { return true; }
    void OnProjectileCollision(const RiftRescueCollisionData& /*collisionData*/) override {}
    void OnProjectileTrigger(const RiftRescueCollisionData& collisionData) override;

    RiftRescueEvent<const RiftRescueCollisionData&>& ObjectHit() { return m_objectHit; }

protected:
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override;

private:
    RiftRescueEvent<const RiftRescueCollisionData&> m_objectHit;
};

class RiftRescueTriggerObjectSizer final : public Engine::Component
{
public:
    // The depth of the sheet: the smallest positive single-precision value.
    static constexpr float kSheetDepth = std::numeric_limits<float>::denorm_min();

    RiftRescueTriggerObjectSizer(RiftRescueTriggerObject* triggerObject, SizeType sizeType)
        : _triggerObject(triggerObject), _sizeType(sizeType)
    {
    }

    void SetSizes();
    void SetXYSpan();

protected:
    void Awake() override { SetSizes(); }

private:
    RiftRescueTriggerObject* _triggerObject;
    SizeType _sizeType;
};

class RiftRescueDestructibleObject final : public Engine::Component,
                                           public IRiftRescueCollisionHandler,
                                           public IRiftRescueHealth
{
public:
    [[nodiscard]] int Priority() const override { return 0; }
    [[nodiscard]] bool IsTrigger() const override { return false; }
    void OnProjectileCollision(const RiftRescueCollisionData& collisionData) override;
    void OnProjectileTrigger(const RiftRescueCollisionData& /*collisionData*/) override {}

    [[nodiscard]] int MaxHealth() const override { return m_maxHealth; }
    [[nodiscard]] int CurrentHealth() const override { return m_currentHealth; }
    void SetMaxHealth(int health) { m_maxHealth = health; }
    void SetCurrentHealth(int health) { m_currentHealth = health; }

protected:
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override;

private:
    int m_maxHealth = 0;
    int m_currentHealth = 0;
};

} // namespace Ruvadi::Activities::RiftRescue
