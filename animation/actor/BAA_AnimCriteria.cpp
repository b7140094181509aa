/*
 * Holds one enabled animation state inside a criterion and hands it out as a one-entry list of
 * pointers.
 */
#include "animation/actor/BAA_AnimCriteria.h"

#include <utility>

namespace Ruvadi::Animation::Actor
{

BAA_AnimCriteria::BAA_AnimCriteria(std::string name, AnimState animState)
    : AbstractAnimationCriteria(std::move(name)), _basicActorAnimCriteria(animState)
{
    _basicActorAnimCriteria.StateEnabled = true; // authored requirements are enabled
}

const std::vector<const AnimationCriteriaState*>& BAA_AnimCriteria::GetAllCriteriaStates() const
{
    // The stored pointer aims at this object's own member.
    if (_states.empty())
        _states.push_back(&_basicActorAnimCriteria);
    return _states;
}

} // namespace Ruvadi::Animation::Actor
