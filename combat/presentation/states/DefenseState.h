#pragma once
// The two states that open the enemies' turn. DefenseState resets the friendly side's active hero to its first
// and hands over to OpponentState at once; OpponentState announces itself (the runner then drops its combo count)
// and rests until the runner's next event replaces it. Neither finishes an event. Main thread only.
//
//     machine.SetState(CombatVisualStateId::DefenseState); // ... which enters OpponentState

#include "combat/presentation/states/CombatVisualState.h"

namespace Ruvadi::Combat::Presentation
{

class DefenseState final : public CombatVisualState
{
public:
    using CombatVisualState::CombatVisualState;
    // The friendly side's first hero active, the line, then OpponentState.
    void Enter() override;
};

class OpponentState final : public CombatVisualState
{
public:
    using CombatVisualState::CombatVisualState;
    // The line, then OnStateSwitch(OpponentState).
    void Enter() override;
};

} // namespace Ruvadi::Combat::Presentation
