#pragma once
// The ids of the combat visual state machine's states, as the runner registers them and as the state-switch message
// names them.

#include <cstdint>

namespace Ruvadi::Combat::Presentation
{

enum class CombatVisualStateId : std::int32_t
{
    InitState = 0,
    IntroState = 1,
    AttackState = 2,
    ActiveAbilityState = 3,
    CutsceneState = 4,
    DestroyState = 5,
    NewWaveState = 6,
    PositionState = 7,
    ProcUpdateState = 8,
    IdleState = 9,
    SwapCharacterState = 10,
    TurnSwitchState = 11,
    FriendlyState = 12,
    DefenseState = 13,
    OpponentState = 14,
    DefeatState = 15,
    VictoryState = 16,
    AbilityTargetingState = 17,
};

} // namespace Ruvadi::Combat::Presentation
