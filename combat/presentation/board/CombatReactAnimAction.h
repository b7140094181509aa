#pragma once
// The animation-event action of an attack clip's hit frame that makes the attacker's target react: die on a
// killing blow, dodge, block, or play the reaction (the authored set, else the most relevant one-shot of
// _animationType). Nothing without a combat context or a target, and nothing is logged then. Shared by every model
// of its template; main thread only.

#include "animation/events/IAnimEventAction.h"
#include "combat/presentation/board/CombatAnimationCriteriaStates.h"

#include <memory>

namespace Ruvadi::Animation
{
struct AnimationSet;
}

namespace Ruvadi::Combat::Presentation
{

class CombatReactAnimAction final : public Animation::Events::IAnimEventAction
{
public:
    CombatAnimationStateId _animationType = CombatAnimationStateId::HitReact;
    std::shared_ptr<const Animation::AnimationSet> _animationToPlay;

    void OnEvent(Engine::Transform* src, Animation::Events::IAnimEventContextList* ctx,
                 const Engine::FiredAnimationEvent* e, Avatar::Mesh::AttachPoint defaultAttach) const override;
};

} // namespace Ruvadi::Combat::Presentation
