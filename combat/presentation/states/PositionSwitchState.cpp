/*
 * Moves are held in vectors that share one index: entry i is the mover, its cell, its target and
 * its move clip. Enter records the new cells and starts the clips. Update polls them and clears a
 * mover's entry once its clip has ended. When no entry is left, the event is finished and the
 * machine goes to idle. Because arrival empties the list of movers, a second copy of it stays
 * whole for Exit, which still has to know who moved.
 */
#include "combat/presentation/states/PositionSwitchState.h"

#include "animation/playback/AnimationClipData.h"
#include "combat/core/CoreEvents.h"
#include "combat/core/IEntity.h"
#include "combat/presentation/board/CharacterVisuals.h"
#include "combat/presentation/board/CombatBoard.h"
#include "combat/presentation/board/CombatCharacter.h"
#include "combat/presentation/board/EnemyActor.h"
#include "combat/presentation/runner/CombatFriendlyPlayer.h"
#include "combat/presentation/runner/CombatOpponentPlayer.h"
#include "combat/presentation/runner/CombatRunner.h"
#include "combat/presentation/runner/CombatVisualEvents.h"
#include "combat/presentation/states/StateCharacters.h"
#include "core/LogGroup.h"
#include "core/StaticCh.h"
#include "protocol/core/Trigger.msg.h"

#include <algorithm>

namespace Ruvadi::Combat::Presentation
{
namespace
{

using Protos::Gmt::Combat::CombatTeam;

// A null entity counts as not friendly, so callers can pass an empty entry of the event without a
// check of their own.
bool IsFriendly(const Core::IEntity* entity)
{
    return entity != nullptr && entity->Team() == CombatTeam::CCO_T_TEAMA;
}

} // namespace

void PositionSwitchState::Init(const Core::EventPosition& positionSwitch)
{
    // The vectors are refilled rather than extended. Clearing the clips matters most: Enter only
    // appends, so clips left from an earlier move would shift every index and pair movers with the
    // wrong clip.
    _newPosition.clear();
    for (const Core::Position& position : positionSwitch.Position)
        _newPosition.push_back(BoardPosition::FromPosition(position));
    _movingEntity.assign(positionSwitch.Entity.begin(), positionSwitch.Entity.end());
    _targetEntity.assign(positionSwitch.TargetEntity.begin(), positionSwitch.TargetEntity.end());
    // Arrive sets entries of _movingEntity to null, so Exit looks for the friendly mover in this
    // copy.
    _copyEntities = _movingEntity;
    _clipData.clear();
    applyTags = true;
}

void PositionSwitchState::Enter()
{
    // The basic attack buttons stay off for the length of the move; Exit sends the matching
    // enable.
    Ruvadi::Core::StaticCh<EvtUpdateBasicAttackButtons>::Send(EvtUpdateBasicAttackButtons{.Enabled = false});
    CombatVisualState::Enter();
    Runner().SetIsPositionChangeOccuring(true);

    CombatFriendlyPlayer* friendly = Runner().FriendlyActorPlayer();
    for (std::size_t i = 0; i < _movingEntity.size(); ++i)
    {
        const Core::IEntity* mover = _movingEntity[i];
        // A mover without a cell to go to stays where it is.
        const MovementDirection direction = mover != nullptr && i < _newPosition.size()
                                                ? RepositionCharacter(*mover, _newPosition[i])
                                                : MovementDirection::None;
        CombatCharacter* target = nullptr;
        // A missing target is logged but does not stop the move. It only means that no defender
        // tag is set here and that the mover is not turned on arrival.
        if (i < _targetEntity.size() && _targetEntity[i] != nullptr)
            target = Runner().GetCombatCharacter(_targetEntity[i]->Id(), 0);
        else
            LogGroup().Warning("Received a bad position switch with target {0} index {1}", _targetEntity.size(), i);

        CombatCharacter* character =
            direction != MovementDirection::None ? Runner().GetCombatCharacter(mover, 0) : nullptr;
        CharacterVisuals* visuals = character != nullptr ? character->Visuals() : nullptr;
        if (visuals == nullptr)
        {
            // The empty entry keeps the clip list in step with the movers. Without it, a second
            // mover's clip would land at index 0 and be read as the first one's.
            _clipData.emplace_back();
            continue;
        }
        // The first friendly mover that has visuals switches the camera and sets the tags, then
        // lowers the flag, so later friendly movers leave both alone. The attacker tag goes to the
        // side's selected character, not to the mover as such.
        if (applyTags && IsFriendly(mover))
        {
            SwitchCamera(CombatCameraState::TargetSwapCamera);
            if (friendly != nullptr && friendly->SelectedCharacter() != nullptr)
                AddUniqueTag(*friendly->SelectedCharacter(), kAttackerTag);
            if (target != nullptr)
                AddUniqueTag(*target, kDefenderTag);
            applyTags = false;
        }
        visuals->SetCombatAnimationState(CombatAnimationStateId::Movement);
        // Indexing _newPosition is in range here: visuals are only looked up when the direction is
        // not None, and that needs a cell at index i.
        _clipData.push_back(
            visuals->PlayMostRelevantAnimation(visuals->GetBoardXForm(_newPosition[i], false), nullptr));
    }
    // The flag is still up when no friendly mover with visuals was found, for example when only
    // enemies move. The tags then come from the selected hero and the target its visuals hold, and
    // the camera is not switched.
    if (applyTags)
    {
        if (friendly != nullptr && friendly->SelectedCharacter() != nullptr)
        {
            CombatCharacter* selected = friendly->SelectedCharacter();
            AddUniqueTag(*selected, kAttackerTag);
            if (CharacterVisuals* visuals = selected->Visuals(); visuals != nullptr && visuals->Target() != nullptr)
                AddUniqueTag(*visuals->Target(), kDefenderTag);
        }
        applyTags = false;
    }
}

// None comes back for a mover without a character or owning actor, and for a step that has no
// direction. In those cases no cell is recorded, and Enter starts no clip.
MovementDirection PositionSwitchState::RepositionCharacter(const Core::IEntity& movingEntity, BoardPosition newPosition)
{
    CombatCharacter* character = Runner().GetCombatCharacter(&movingEntity, 0);
    if (character == nullptr || character->OwnerActor == nullptr)
        return MovementDirection::None;
    // The step is the new cell minus the one the actor holds now, so it has to be worked out
    // before the side's player is given the new cell. From column 0 to column 1 in the same row
    // the difference is one column.
    const MovementDirection direction =
        CombatBoard::GetMovementDirection(movingEntity.Team(), newPosition - character->OwnerActor->Position());
    if (direction == MovementDirection::None)
        return direction;
    if (CharacterVisuals* visuals = character->Visuals())
        visuals->SetMovement(direction);
    if (IsFriendly(&movingEntity))
    {
        if (CombatFriendlyPlayer* friendly = Runner().FriendlyActorPlayer())
            friendly->RepositionCharacter(movingEntity, newPosition);
    }
    else if (CombatOpponentPlayer* opponents = Runner().OpponentActorPlayer())
        opponents->RepositionCharacter(movingEntity, newPosition);
    return direction;
}

void PositionSwitchState::Update(float deltaTime)
{
    CombatVisualState::Update(deltaTime);
    // Counts down with an unsigned index: three movers are visited as 2, 1, 0, and an empty list
    // ends the loop at once.
    for (std::size_t i = _movingEntity.size(); i-- > 0;)
    {
        if (_movingEntity[i] == nullptr || i >= _clipData.size())
            continue;
        const auto& clip = _clipData[i];
        if (clip == nullptr || clip->HasFinishedPlaying(0.0f))
            Arrive(i);
    }
    // A move without movers, or one whose movers all lack clips, passes this test on the first
    // update.
    if (MoversLeft() == 0)
    {
        FinishEvent();
        StateMachine().SetState(CombatVisualStateId::IdleState);
    }
}

void PositionSwitchState::Arrive(std::size_t index)
{
    // The entry is cleared before anything can return early, so a mover whose character or visuals
    // have gone still counts as arrived and cannot hold the state open.
    const Core::IEntity* mover = _movingEntity[index];
    _movingEntity[index] = nullptr;
    CombatCharacter* character = Runner().GetCombatCharacter(mover, 0);
    CharacterVisuals* visuals = character != nullptr ? character->Visuals() : nullptr;
    if (visuals == nullptr)
        return;
    (void)visuals->PlayIdleAnimation();
    const Core::IEntity* targetEntity = index < _targetEntity.size() ? _targetEntity[index] : nullptr;
    CombatCharacter* target = targetEntity != nullptr ? Runner().GetCombatCharacter(targetEntity, 0) : nullptr;
    CharacterVisuals* targetVisuals = target != nullptr ? target->Visuals() : nullptr;
    if (targetVisuals == nullptr)
        return;
    StateCharacters::LookAt(*character, targetVisuals->GetCurrentPosition());
    if (!IsFriendly(mover))
        return;
    // When a friendly mover arrives, the enemies' own facing is renewed too: each enemy's selected
    // character turns to the character it targets. Enemies lacking a selected character, a target
    // or visuals on either are passed over.
    if (const CombatOpponentPlayer* opponents = Runner().OpponentActorPlayer())
        for (const auto& enemy : opponents->OpponentActors())
        {
            CombatCharacter* selected = enemy != nullptr ? enemy->SelectedCharacter() : nullptr;
            CharacterVisuals* enemyVisuals = selected != nullptr ? selected->Visuals() : nullptr;
            CombatCharacter* faced = enemy != nullptr ? enemy->TargetCharacter() : nullptr;
            if (enemyVisuals != nullptr && faced != nullptr && faced->Visuals() != nullptr)
                StateCharacters::LookAt(*selected, faced->Visuals()->GetBoardPosition());
        }
}

std::size_t PositionSwitchState::MoversLeft() const
{
    return static_cast<std::size_t>(
        std::count_if(_movingEntity.begin(), _movingEntity.end(), [](const auto* e) { return e != nullptr; }));
}

void PositionSwitchState::Exit()
{
    CombatVisualState::Exit();
    // The flag drops before the input status is worked out, so that check runs with the move
    // already over.
    Runner().SetIsPositionChangeOccuring(false);
    Runner().CheckAndSetInputStatus();
    Ruvadi::Core::StaticCh<EvtUpdateBasicAttackButtons>::Send(EvtUpdateBasicAttackButtons{.Enabled = true});
    for (std::size_t i = 0; i < _copyEntities.size(); ++i)
    {
        const Core::IEntity* entity = _copyEntities[i];
        if (!IsFriendly(entity) || i >= _newPosition.size())
            continue;
        // Only the first friendly mover reports its lane change.
        Protos::Common::TriggerProto trigger;
        // The new column is compared with the entity's x: -1 against 0 reports the left switch, 1
        // against 0 the right one.
        trigger.MutableCombatTrigger().MutableOnPlayerAttackEnd().TaskType =
            _newPosition[i].col < entity->GetPosition().x
                ? Protos::Gmt::Combat::CCOTaskType::CCO_TASK_SWITCH_TARGET_LEFT
                : Protos::Gmt::Combat::CCOTaskType::CCO_TASK_SWITCH_TARGET_RIGHT;
        FireTrigger(std::move(trigger));
        break;
    }
}

} // namespace Ruvadi::Combat::Presentation
