#pragma once
// The combat visual machine's initial state: entering it turns the combat input's visuals off. Registered first,
// entered by nothing in a fight. Main thread only.
//
//     machine.AddState(std::make_unique<InitState>(CombatVisualStateId::InitState, runner, machine, log));

#include "combat/presentation/states/CombatVisualState.h"

namespace Ruvadi::Combat::Presentation
{

class InitState final : public CombatVisualState
{
public:
    using CombatVisualState::CombatVisualState;
    // The line, then the combat input's visuals off.
    void Enter() override;

    // The input's visuals off; nothing when the scene gave the fight no input manager.
    static void DisableInputVisuals(CombatRunner& runner);
};

} // namespace Ruvadi::Combat::Presentation
