#pragma once
// The animation of the rift rescue's creatures:
//   - RiftRescueAnimationController: beside the monster's destructible object; plays the idle clip once the monster
//     loader hands it the model, the hit reaction on every touch (priority 100, after the destructible) while health
//     remains, and the defeat clip as the monster's IRiftRescueObjectDestroyer (the monster stays).
//   - RiftRescueCreepEntity: plays its idle clip when started; taken away, it plays its destroy clip and is destroyed
//     once that clip has run its length of game time, or at once without one.
// Clips play on the Default layer with no fade through the model's simple animation component (added when missing).
// Missing clips play nothing. Main thread only.

#include "activities/riftrescue/IRiftRescueCollisionHandler.h"
#include "activities/riftrescue/IRiftRescueObjectDestroyer.h"
#include "engine/Component.h"
#include "engine/RoutineHost.h"

#include <memory>

namespace Ruvadi::Animation::Playback
{
class SimpleAnimationComponent;
}
namespace Ruvadi::Avatar::Mesh
{
class IMeshInstance;
}
namespace Ruvadi::Engine
{
class AnimationClip;
class GameObject;
} // namespace Ruvadi::Engine

namespace Ruvadi::Activities::RiftRescue
{

class RiftRescueDestructibleObject;
class RiftRescueMonsterAnimData;

class RiftRescueAnimationController final : public Engine::Component,
                                            public IRiftRescueCollisionHandler,
                                            public IRiftRescueObjectDestroyer
{
public:
    explicit RiftRescueAnimationController(RiftRescueDestructibleObject* destructible = nullptr)
        : _riftRescueDestructibleObjectRef(destructible)
    {
    }

    // The model to animate and its clips; plays the idle clip when there is one.
    void LoadInstance(const Avatar::Mesh::IMeshInstance& instance, const RiftRescueMonsterAnimData* animData);
    void PlayHitAnim();
    void PlayAttackAnim();
    void PlayDefeated();

    [[nodiscard]] int Priority() const override { return 100; }
    [[nodiscard]] bool IsTrigger() const override { return false; }
    void OnProjectileCollision(const RiftRescueCollisionData& collisionData) override;
    void OnProjectileTrigger(const RiftRescueCollisionData& /*collisionData*/) override {}
    void DoDestroy() override { PlayDefeated(); }

    [[nodiscard]] Animation::Playback::SimpleAnimationComponent* Animator() const { return _animator; }

private:
    void Play(const std::shared_ptr<const Engine::AnimationClip>& clip);

    RiftRescueDestructibleObject* _riftRescueDestructibleObjectRef;
    Animation::Playback::SimpleAnimationComponent* _animator = nullptr;
    const RiftRescueMonsterAnimData* _animData = nullptr;
};

class RiftRescueCreepEntity final : public Engine::Component, public IRiftRescueObjectDestroyer
{
public:
    std::shared_ptr<const Engine::AnimationClip> _idleAnim;
    std::shared_ptr<const Engine::AnimationClip> _destroyAnim;

    void DoDestroy() override;
    [[nodiscard]] Animation::Playback::SimpleAnimationComponent* Animator() const { return _animator; }

protected:
    void Start() override;

private:
    Animation::Playback::SimpleAnimationComponent* _animator = nullptr;
    bool m_destroying = false;
};

// The simple animation component of the object or the first below it, added to the object when none is there.
[[nodiscard]] Animation::Playback::SimpleAnimationComponent& AnimationComponentOf(Engine::GameObject& object);

} // namespace Ruvadi::Activities::RiftRescue
