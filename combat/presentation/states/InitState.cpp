/*
 * Two states whose entry does the same work, hiding the combat input's visuals, through one static
 * helper that ProcUpdateState borrows from InitState.
 */
#include "combat/presentation/states/InitState.h"

#include "combat/presentation/runner/CombatRunner.h"
#include "combat/presentation/states/CombatLogStates.h"
#include "combat/presentation/ui/CombatInputManager.h"

namespace Ruvadi::Combat::Presentation
{

void InitState::DisableInputVisuals(CombatRunner& runner)
{
    // Looked up on each call, so no pointer is kept.
    if (auto* input = runner.SideContent().InputManager.Get())
        input->DisableVisuals();
}

void InitState::Enter()
{
    CombatVisualState::Enter();
    DisableInputVisuals(Runner());
}

void ProcUpdateState::Enter()
{
    CombatVisualState::Enter();
    InitState::DisableInputVisuals(Runner());
}

} // namespace Ruvadi::Combat::Presentation
