#pragma once
// The rift rescue's removers (IRiftRescueObjectDestroyer): what takes an object away once it is done.
//   - RiftRescueDestroyAfterTime: after _destroyAfterTime seconds of game time, back to its pool (when it has a pool
//     entry) or destroyed; one removal at a time, calls during it are ignored. A projectile's remover after a hit.
//   - RiftRescueDestroyAfterVFX: plays the asset map's effect _particleId as a child and, once that effect has
//     stopped playing (checked each rendered frame; at most the effect's duration and particle lifetime of game
//     time), destroys the spent copy and takes the object away the same way; without an id, an asset or a particle
//     effect, at once. A projectile's remover after a miss.
//   - RiftRescueObstacleDestroyer: an obstacle's break: a pooled effect (a pool of 5 per template, made when the
//     destroyer is created) at the obstacle, the obstacle's look hidden, and once the effect stops the effect goes
//     back to its pool and the obstacle's object is switched off (waiting at most the effect's own length, as the
//     miss remover does); one removal at a time.
// A remover without its pool entry set uses the object's own PoolObject when it has one (a pooled copy made by
// cloning its template carries no link to it); only an object without one is destroyed. Their routines run on a
// routine host on the same object (added when missing). Main thread only.

#include "activities/riftrescue/IRiftRescueObjectDestroyer.h"
#include "engine/Component.h"
#include "engine/RoutineHost.h"

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Boot::Services
{
class PoolObject;
}
namespace Ruvadi::Engine
{
class GameObject;
}

namespace Ruvadi::Activities::RiftRescue
{

class RiftRescueDestroyAfterTime final : public Engine::Component, public IRiftRescueObjectDestroyer
{
public:
    static constexpr float kDefaultDestroyAfterTime = 1.0f;

    void DoDestroy() override;
    [[nodiscard]] bool IsRemoving() const { return m_removal != Engine::RoutineHost::kRefused; }

    // Authored: the object's own pool entry (found on the object when not set), and the delay.
    Boot::Services::PoolObject* _pooledObject = nullptr;
    float _destroyAfterTime = kDefaultDestroyAfterTime;

protected:
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override;

private:
    Engine::RoutineId m_removal = Engine::RoutineHost::kRefused;
};

class RiftRescueDestroyAfterVFX final : public Engine::Component, public IRiftRescueObjectDestroyer
{
public:
    void DoDestroy() override;
    // Back to the pool when the object has a pool entry, else destroyed.
    void HandleDestroy();

    // Authored: an id of the rift rescue asset map whose object carries a particle effect that stops by itself,
    // and the object's own pool entry when it is pooled.
    std::string _particleId;
    Boot::Services::PoolObject* _poolObject = nullptr;

protected:
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override;
};

class RiftRescueObstacleDestroyer final : public Engine::Component, public IRiftRescueObjectDestroyer
{
public:
    static constexpr int _vfxPoolSize = 5;

    explicit RiftRescueObstacleDestroyer(Boot::Services::PoolObject* breakEffect = nullptr) : m_breakEffect(breakEffect)
    {
    }

    void DoDestroy() override;
    [[nodiscard]] bool IsRemoving() const { return m_removal != Engine::RoutineHost::kRefused; }

protected:
    void Awake() override;
    void Start() override;

private:
    Boot::Services::PoolObject* m_breakEffect; // the break effect's template (authored)
    Engine::RoutineId m_removal = Engine::RoutineHost::kRefused;
    std::vector<Engine::GameObject*> m_renderers; // the objects of the renderers taken when started
};

// The routine host of the object, added when missing.
[[nodiscard]] Engine::RoutineHost& RoutineHostOf(Engine::GameObject& object);
// Back to its pool when the entry is set, else the object is destroyed.
void ReturnOrDestroy(Engine::GameObject& object, Boot::Services::PoolObject* poolEntry);

} // namespace Ruvadi::Activities::RiftRescue
