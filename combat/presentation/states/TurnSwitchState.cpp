/*
 * A turn change passes a series of gates: the walk back, any interruption, then the pause. Until
 * the last one opens, the runner's current turn still names the actor that has to walk back, while
 * the stored event names the one whose turn begins. Enter starts the retreat, and the end of its
 * clip fires the trigger and lets Update go on. Update then makes the new entity current, sets up
 * its side and picks the next state.
 */
#include "combat/presentation/states/TurnSwitchState.h"

#include "combat/core/CoreEvents.h"
#include "combat/core/IEntity.h"
#include "combat/presentation/api/ICombatAdapter.h"
#include "combat/presentation/board/CharacterVisuals.h"
#include "combat/presentation/board/CombatCharacter.h"
#include "combat/presentation/board/EnemyActor.h"
#include "combat/presentation/runner/CombatFriendlyPlayer.h"
#include "combat/presentation/runner/CombatRunner.h"
#include "combat/presentation/runner/CombatVisualEvents.h"
#include "combat/presentation/states/StateCharacters.h"
#include "combat/presentation/ui/CombatInputManager.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "protocol/core/Trigger.msg.h"

namespace Ruvadi::Combat::Presentation
{
namespace
{

using Protos::Gmt::Combat::CombatTeam;

// An empty result stands for no entity. Two missing entities compare as the same side, while a
// missing one against a present one counts as a change and gets the pause.
std::optional<CombatTeam> SideOf(const Core::IEntity* entity)
{
    if (entity == nullptr)
        return std::nullopt;
    return entity->Team();
}

} // namespace

void TurnSwitchState::Init(const Core::EventTurnSwitch& turnSwitchState)
{
    // The pause marks a change of side only.
    _timeElapsed = SideOf(turnSwitchState.Current) == SideOf(turnSwitchState.Old) ? TIME_STOP_BETWEEN_TURNS : 0.0f;
    // The stored event is still the previous one here, so its actor can be sent back if it stands
    // away from its spot. This has to happen before the new event overwrites it. Nothing waits for
    // this clip.
    if (_eventTurnSwitch.has_value())
        if (CombatCharacter* previous = Runner().GetCombatCharacter(_eventTurnSwitch->Current, 0))
            if (CharacterVisuals* visuals = previous->Visuals(); visuals != nullptr && !visuals->IsAtRestingDistance())
                (void)visuals->PlayRetreatAnimation();
    _eventTurnSwitch = TurnEvent{.Current = turnSwitchState.Current, .Old = turnSwitchState.Old};
}

void TurnSwitchState::Enter()
{
    CombatVisualState::Enter();
    // Lets Update show the new event; the flag is still set from the previous entry.
    m_shown = false;
    CombatCharacter* character = Runner().GetCombatCharacter(Runner().CurrentTurn(), 0);
    CharacterVisuals* visuals = character != nullptr ? character->Visuals() : nullptr;
    // With nobody to walk back, the trigger is fired straight from Enter and Update can start on
    // the pause.
    if (visuals == nullptr || visuals->IsAtRestingDistance())
    {
        CallOnTurnSwitchTrigger();
        return;
    }
    StartRetreat(*character, true);
}

void TurnSwitchState::StartRetreat(CombatCharacter& character, bool notifyAtEnd)
{
    _retreating = true;
    const auto clip = character.Visuals()->PlayRetreatAnimation();
    if (clip == nullptr)
    {
        // Nothing to wait for: a character without a retreat clip is back at once.
        if (notifyAtEnd)
            RetreatAnimationFinished();
        return;
    }
    // The clip has one end handler, so the one already there is taken over and called first;
    // replacing it outright would silence whoever set it.
    auto previous = std::move(clip->Events.OnAnimationEnd);
    clip->Events.OnAnimationEnd = [this, life = std::weak_ptr(m_life), previous = std::move(previous)]
    {
        if (previous)
            previous();
        // The weak pointer is tested before any member is read, since the clip can end after the
        // state is destroyed. The flag test then keeps a repeated end from firing the trigger
        // twice.
        if (life.lock() != nullptr && _retreating)
            RetreatAnimationFinished();
    };
}

void TurnSwitchState::RetreatAnimationFinished()
{
    if (CombatCharacter* character = Runner().GetCombatCharacter(Runner().CurrentTurn(), 0))
        if (CharacterVisuals* visuals = character->Visuals())
            (void)visuals->PlayIdleAnimation();
    // The trigger goes out while the retreat flag is still up, and only then is Update let
    // through.
    CallOnTurnSwitchTrigger();
    _retreating = false;
}

// Team and turn number come from the entity whose turn begins and keep their defaults when there
// is none. The hero's cell is sent as column in X and row in Y, so column -1 in row 0 becomes (-1,
// 0).
void TurnSwitchState::CallOnTurnSwitchTrigger()
{
    Protos::Common::TriggerProto trigger;
    auto& turnSwitch = trigger.MutableCombatTrigger().MutableOnTeamTurnSwitch();
    const Core::IEntity* current = _eventTurnSwitch.has_value() ? _eventTurnSwitch->Current : nullptr;
    if (current != nullptr)
    {
        turnSwitch.CurrentTeam = current->Team();
        turnSwitch.TurnNumber = current->TurnNumber();
    }
    auto& position = turnSwitch.PlayerPositionData.Mutable().MutableCheckPosition();
    if (const CombatFriendlyPlayer* friendly = Runner().FriendlyActorPlayer())
    {
        position.X = static_cast<float>(friendly->Position().col);
        position.Y = static_cast<float>(friendly->Position().row);
    }
    FireTrigger(std::move(trigger));
}

void TurnSwitchState::Update(float deltaTime)
{
    if (_retreating || m_shown)
        return;
    // Time is not counted during a retreat or an interruption, so a pause that is due still runs
    // its full length afterwards.
    if (const auto* adapter = Ruvadi::Core::Singleton<ICombatAdapter>::Get(); // Get: a fight without one never waits
        adapter != nullptr && adapter->IsInterrupted())
        return;
    _timeElapsed += deltaTime;
    if (_timeElapsed < TIME_STOP_BETWEEN_TURNS)
        return;
    // Set before the work below, so further updates during this entry cannot show the same event
    // again.
    m_shown = true;

    const Core::IEntity* current = _eventTurnSwitch.has_value() ? _eventTurnSwitch->Current : nullptr;
    Runner().SetCurrentTurn(current);
    // The first turn goes to the intro whichever side has it, and returns before the turn event is
    // sent and the event is finished.
    if (_firstTurn)
    {
        // The intro shows the first turn and sends its events.
        _firstTurn = false;
        FriendlyTurnSetup();
        StateMachine().SetState(CombatVisualStateId::IntroState);
        return;
    }

    CombatInputManager* input = Runner().SideContent().InputManager.Get();
    const auto side = SideOf(current);
    if (side == CombatTeam::CCO_T_TEAMA)
    {
        if (input != nullptr)
        {
            input->EnableVisuals();
            input->EnableInput(true);
        }
        Runner().SetListenToInput(true);
        FriendlyTurnSetup();
        StateMachine().SetState(CombatVisualStateId::IdleState);
    }
    else if (side.has_value())
    {
        if (input != nullptr)
        {
            input->DisableVisuals();
            input->DisableInput(); // the buffer is kept
        }
        Runner().SetListenToInput(false);
        // The hero turns to the rotation it would have when attacking this enemy, so it faces its
        // attacker before the defense state takes over.
        if (CombatActor* enemy = Runner().GetActor(current->Id()))
            if (CombatCharacter* attacker = enemy->SelectedCharacter())
            {
                AddUniqueTag(*attacker, kAttackerTag);
                const CombatFriendlyPlayer* friendly = Runner().FriendlyActorPlayer();
                CombatCharacter* player = friendly != nullptr ? friendly->SelectedCharacter() : nullptr;
                if (CharacterVisuals* visuals = player != nullptr ? player->Visuals() : nullptr)
                    StateCharacters::RotateTo(*player, visuals->GetAttackingXform(attacker, true).Rotation);
            }
        StateMachine().SetState(CombatVisualStateId::DefenseState);
    }

    const CombatFriendlyPlayer* friendly = Runner().FriendlyActorPlayer();
    // The turn counts as friendly by actor id, not by team; a missing entity or friendly player
    // gives false.
    Ruvadi::Core::StaticCh<TurnSwitchEvt>::Send(
        TurnSwitchEvt{.IsFriendlyTurn = current != nullptr && friendly != nullptr && current->Id() == friendly->Id()});
    FinishEvent();
}

void TurnSwitchState::FriendlyTurnSetup()
{
    CombatFriendlyPlayer* friendly = Runner().FriendlyActorPlayer();
    if (friendly == nullptr)
        return;
    friendly->SetActiveCharacter(0);
    if (CombatCharacter* selected = friendly->SelectedCharacter())
        AddUniqueTag(*selected, kAttackerTag);
    AssignTagAndDeactivateAllies();
}

// These are the characters of the enemy actor the hero targets. With indices 0, 1 and 2 and the
// second selected, 1 gets the defender tag while 0 and 2 are deactivated. With none selected, all
// of them are deactivated.
void TurnSwitchState::AssignTagAndDeactivateAllies()
{
    const CombatFriendlyPlayer* friendly = Runner().FriendlyActorPlayer();
    EnemyActor* targeted = friendly != nullptr ? friendly->GetTargetedActor() : nullptr;
    if (targeted == nullptr)
        return;
    const CombatCharacter* selected = targeted->SelectedCharacter();
    for (const auto& character : targeted->CombatCharacters())
    {
        if (character == nullptr)
            continue;
        if (selected != nullptr && character->Index == selected->Index)
            AddUniqueTag(*character, kDefenderTag);
        else
            character->DeactivateCharacter(true, false);
    }
}

} // namespace Ruvadi::Combat::Presentation
