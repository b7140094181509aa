#pragma once
// The basic animated actor's criterion state: one animation state (an idle, a fidget, a pose of a feature), as
// content numbers them; satisfied by a state with the same animation state. The quest giver's default is
// Roster_Idle. Main thread only.
//
//     status.SetState(std::make_unique<BAA_AnimCriteriaState>(BAA_AnimCriteriaState::AnimState::Idle1));

#include "animation/api/AnimationCriteriaState.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Ruvadi::Animation
{

class BAA_AnimCriteriaState final : public AnimationCriteriaState
{
public:
    // Values are data, so they never change.
    enum class AnimState : std::int32_t
    {
        None = 0,
        Idle = 1,
        Fidget = 2,
        Idle1 = 3,
        Idle2 = 4,
        Idle3 = 5,
        Fidget1 = 6,
        Fidget2 = 7,
        Fidget3 = 8,
        Rift_Stasis = 9,
        Entrance_Flourish = 10,
        Character_Unlock = 11,
        Roster_Idle = 12,
        QuestGiver_Intro = 13,
        QuestGiver_Idle = 14,
        QuestGiver_Fidget1 = 15,
        QuestGiver_Fidget2 = 16,
        QuestGiver_Outro = 17,
        VillainSpawn_Idle = 18,
        CrimeAbduction_Idle = 19,
        CrimeAbduction_Fidget = 20,
        CrimeAssault_Idle = 21,
        CrimeAssault_Fidget = 22,
        CrimeDestruction_Idle = 23,
        CrimeDestruction_Fidget = 24,
        CrimeMugging_Idle = 25,
        CrimeMugging_Fidget = 26,
        CrimeRobbery_Idle = 27,
        CrimeRobbery_Fidget = 28,
        CrimeTakeover_Idle = 29,
        CrimeTakeover_Fidget = 30,
        CrimeAbduction_Civilian_Idle = 31,
        CrimeAbduction_Civilian_Fidget = 32,
    };

    BAA_AnimCriteriaState() = default;
    explicit BAA_AnimCriteriaState(AnimState animState) : _animState(animState) {}

    [[nodiscard]] AnimState State() const { return _animState; }

    [[nodiscard]] bool IsStateValid(const AnimationCriteriaState* currentState) const override
    {
        const auto* current = dynamic_cast<const BAA_AnimCriteriaState*>(currentState);
        return current != nullptr && current->_animState == _animState;
    }
    void SetState(const AnimationCriteriaState* newState) override
    {
        if (const auto* state = dynamic_cast<const BAA_AnimCriteriaState*>(newState))
            _animState = state->_animState;
    }
    [[nodiscard]] std::unique_ptr<AnimationCriteriaState> Clone() const override
    {
        return std::make_unique<BAA_AnimCriteriaState>(*this);
    }
    [[nodiscard]] std::string ToString() const override
    {
        return std::string("BAA_AnimCriteriaState ") + std::to_string(static_cast<std::int32_t>(_animState));
    }

private:
    AnimState _animState = AnimState::None;
};

} // namespace Ruvadi::Animation
