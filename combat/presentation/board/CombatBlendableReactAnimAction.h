#pragma once
// The animation-event action that makes the attacker's target react with several clips at once: each authored set
// plays with a weight that keeps between (1 - _randomness) and all of its authored value (drawn from the runtime's
// random source per entry), the weights normalised to add up to 1. A set listed twice keeps its first entry (a
// warning); authored weights that leave nothing to share (all 0) give the first entry the whole weight, logged once
// per action. Nothing without a combat context with a target, or without sets. Shared by every model of its
// template; main thread only.
//
//     action._animationsToPlay = {{hitLeft, 1.0f}, {hitHigh, 0.5f}};

#include "animation/events/IAnimEventAction.h"
#include "combat/presentation/board/CombatAnimEventContextBase.h"
#include "combat/presentation/board/CombatAnimationCriteriaStates.h"

#include <memory>
#include <vector>

namespace Ruvadi::Engine
{
class RandomSource;
}

namespace Ruvadi::Combat::Presentation
{

class CombatBlendableReactAnimAction final : public Animation::Events::IAnimEventAction
{
public:
    struct AnimationSetWithWeight
    {
        std::shared_ptr<const Animation::AnimationSet> Set;
        float Weight = 1.0f;
    };

    CombatAnimationStateId _animationType = CombatAnimationStateId::HitReact;
    std::vector<AnimationSetWithWeight> _animationsToPlay;
    float _randomness = 0.5f;

    void OnEvent(Engine::Transform* src, Animation::Events::IAnimEventContextList* ctx,
                 const Engine::FiredAnimationEvent* e, Avatar::Mesh::AttachPoint defaultAttach) const override;

    // The sets with their end weights, in list order, adding up to 1; empty without sets.
    [[nodiscard]] CombatAnimEventContextBase::BlendedSets BlendWeights(Engine::RandomSource& random) const;

private:
    // Content faults are named once per action rather than at every hit.
    mutable bool m_zeroSumLogged = false;
    mutable bool m_duplicateLogged = false;
};

} // namespace Ruvadi::Combat::Presentation
