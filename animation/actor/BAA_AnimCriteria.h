#pragma once
// The basic animated actor's criterion kind: authored inside the priority sets of the actors' models with one
// animation state, met by a status whose actor state is that state. Never changed at run time. Main thread only.
//
//     auto idle = std::make_shared<BAA_AnimCriteria>("Idle1", BAA_AnimCriteriaState::AnimState::Idle1);
//     set.Entries.push_back({idle, {entry}});

#include "animation/api/AbstractAnimationCriteria.h"
#include "animation/api/BAA_AnimCriteriaState.h"

#include <string>
#include <vector>

namespace Ruvadi::Animation::Actor
{

class BAA_AnimCriteria final : public AbstractAnimationCriteria
{
public:
    using AnimState = BAA_AnimCriteriaState::AnimState;

    BAA_AnimCriteria(std::string name, AnimState animState);

    // The one authored state; the list is built on the first request.
    [[nodiscard]] const std::vector<const AnimationCriteriaState*>& GetAllCriteriaStates() const override;
    [[nodiscard]] const BAA_AnimCriteriaState& State() const { return _basicActorAnimCriteria; }

private:
    BAA_AnimCriteriaState _basicActorAnimCriteria;
    mutable std::vector<const AnimationCriteriaState*> _states;
};

} // namespace Ruvadi::Animation::Actor
