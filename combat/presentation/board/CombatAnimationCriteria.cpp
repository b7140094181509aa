/*
 * Gathers the five criteria states into one list, filled on the first call and reused by later
 * ones.
 */
#include "combat/presentation/board/CombatAnimationCriteria.h"

namespace Ruvadi::Combat::Presentation
{

const std::vector<const Animation::AnimationCriteriaState*>& CombatAnimationCriteria::GetAllCriteriaStates() const
{
    if (_states.empty())
        _states = {&_footPositionState, &_gameplayState, &_attackTypeState, &_movementState, &_characterState};
    return _states;
}

} // namespace Ruvadi::Combat::Presentation
