#pragma once
// The four clips of a rift rescue monster, on the monster's asset beside its model assembler: idle, the reaction to
// a hit, the attack (its taunt after a miss) and the defeat. Read by the animation controller when the monster
// loader hands it the model. Set in the content; main thread only.

#include "engine/Component.h"

#include <memory>

namespace Ruvadi::Engine
{
class AnimationClip;
}

namespace Ruvadi::Activities::RiftRescue
{

class RiftRescueMonsterAnimData final : public Engine::Component
{
public:
    std::shared_ptr<const Engine::AnimationClip> IdleAnimation;
    std::shared_ptr<const Engine::AnimationClip> HitReactAnimation;
    std::shared_ptr<const Engine::AnimationClip> AttackAnimation;
    std::shared_ptr<const Engine::AnimationClip> DefeatedAnimation;
};

} // namespace Ruvadi::Activities::RiftRescue
