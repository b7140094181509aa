/*
 * Two enemy-turn states chained through the state machine, the first requesting the second from
 * inside its own Enter.
 */
#include "combat/presentation/states/DefenseState.h"

#include "combat/presentation/runner/CombatFriendlyPlayer.h"
#include "combat/presentation/runner/CombatRunner.h"

namespace Ruvadi::Combat::Presentation
{

void DefenseState::Enter()
{
    if (auto* friendly = Runner().FriendlyActorPlayer())
        friendly->SetActiveCharacter(0);
    CombatVisualState::Enter();
    // Kept last, since it asks the machine to replace this very state.
    StateMachine().SetState(CombatVisualStateId::OpponentState);
}

void OpponentState::Enter()
{
    CombatVisualState::Enter();
    SendStateSwitch();
}

} // namespace Ruvadi::Combat::Presentation
