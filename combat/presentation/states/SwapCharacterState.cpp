/*
 * The swap itself is done in Init, which leaves Update nothing to wait for: its first call closes
 * the event.
 */
#include "combat/presentation/states/SwapCharacterState.h"

#include "combat/core/CoreEvents.h"
#include "combat/core/IEntity.h"
#include "combat/presentation/api/ICombatAdapter.h"
#include "combat/presentation/runner/CombatFriendlyPlayer.h"
#include "combat/presentation/runner/CombatRunner.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"

namespace Ruvadi::Combat::Presentation
{

void SwapCharacterState::Init(const Core::EventSwapCharacter& eventSwapCharacter)
{
    // Returning here, or for an enemy below, skips only the selection. Update still pops the
    // state, advances the adapter and finishes the event, so a swap that is not shown does not
    // hold the fight.
    if (eventSwapCharacter.Entity == nullptr)
        return;
    if (eventSwapCharacter.Entity->Team() != Protos::Gmt::Combat::CombatTeam::CCO_T_TEAMA)
    {
        LogGroup().Error("Enemy character change is not supported yet");
        return;
    }
    if (CombatFriendlyPlayer* friendly = Runner().FriendlyActorPlayer())
        friendly->SetActiveCharacter(eventSwapCharacter.New, eventSwapCharacter.Old);
}

void SwapCharacterState::Update(float deltaTime)
{
    CombatVisualState::Update(deltaTime);
    StateMachine().PopState();
    if (auto* adapter =
            Ruvadi::Core::Singleton<ICombatAdapter>::Get()) // Get: a fight without one has nothing to advance
        adapter->Advance();
    FinishEvent();
}

} // namespace Ruvadi::Combat::Presentation
