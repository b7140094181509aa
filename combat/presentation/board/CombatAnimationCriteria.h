#pragma once
// The combat criterion: authored inside the combat priority sets and in cutscene actions, it requires a foot
// position, a combat animation state, a movement, a character and an attack type (each only when its state is
// enabled). The fighting style plays no part in it. Never changed at run time once authored. Main thread only.
//
//     auto hit = std::make_shared<CombatAnimationCriteria>("HitReact");
//     hit->GameplayState() = CombatAnimationState(CombatAnimationStateId::HitReact);
//     hit->GameplayState().StateEnabled = true;

#include "animation/api/AbstractAnimationCriteria.h"
#include "combat/presentation/board/CombatAnimationCriteriaStates.h"

#include <string>
#include <vector>

namespace Ruvadi::Combat::Presentation
{

class CombatAnimationCriteria final : public Animation::AbstractAnimationCriteria
{
public:
    using AbstractAnimationCriteria::AbstractAnimationCriteria;

    // [foot position, gameplay, attack type, movement, character], built on the first call.
    [[nodiscard]] const std::vector<const Animation::AnimationCriteriaState*>& GetAllCriteriaStates() const override;

    // Authoring: the states are set before the criterion is first matched.
    FootPositionState& FootState() { return _footPositionState; }
    CombatAnimationState& GameplayState() { return _gameplayState; }
    MovementState& Movement() { return _movementState; }
    CharacterState& Character() { return _characterState; }
    AttackTypeState& AttackTypeRequirement() { return _attackTypeState; }

private:
    FootPositionState _footPositionState;
    CombatAnimationState _gameplayState;
    MovementState _movementState;
    CharacterState _characterState;
    AttackTypeState _attackTypeState{AttackType::Primary};
    mutable std::vector<const Animation::AnimationCriteriaState*> _states;
};

} // namespace Ruvadi::Combat::Presentation
