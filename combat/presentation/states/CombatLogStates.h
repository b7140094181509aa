#pragma once
// The states of the combat visual machine that only write their log lines: the cutscene, destroy and
// ability-energy states (the last is not registered), and the proc-update state, which also turns the combat
// input's visuals off when it is entered. Nothing enters them in a fight; they keep the machine's table whole.
// Main thread only.
//
//     machine.AddState(std::make_unique<CutsceneState>(CombatVisualStateId::CutsceneState, runner, machine, log));

#include "combat/presentation/states/CombatVisualState.h"

namespace Ruvadi::Combat::Presentation
{

class CutsceneState final : public CombatVisualState
{
public:
    using CombatVisualState::CombatVisualState;
};

class DestroyState final : public CombatVisualState
{
public:
    using CombatVisualState::CombatVisualState;
};

// Has no id of its own; made under whichever id a caller gives it.
class CAEnergyState final : public CombatVisualState
{
public:
    using CombatVisualState::CombatVisualState;
};

class ProcUpdateState final : public CombatVisualState
{
public:
    using CombatVisualState::CombatVisualState;
    // The line, then the combat input's visuals off.
    void Enter() override;
};

} // namespace Ruvadi::Combat::Presentation
