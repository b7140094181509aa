/*
 * Plays a basic attack from its approach to the walk back. Init takes the attacker, the defender
 * and the result. Enter works out the movement from board and distance, derives animation state
 * and camera from it and starts the clip kept in _clipData. Update waits for that clip, finishes
 * the event and then asks CheckEndOfTurn each frame whether the attacker stays for a combo, rests
 * where it is or walks back. A walk back ends in OnRetreatFinished, through the clip's end handler
 * or directly. _attackFinished and _isRetreating make sure that the event is finished and the
 * retreat started once per Init.
 */
#include "combat/presentation/states/AttackState.h"

#include "animation/events/AnimationCriteriaStatus.h"
#include "animation/events/CharacterAnimEventContext.h"
#include "animation/events/PropCharacterInteractionContext.h"
#include "animation/playback/AnimationClipData.h"
#include "avatar/api/IAvatarInstance.h"
#include "combat/core/IEntity.h"
#include "combat/core/Result.h"
#include "combat/presentation/api/ICombatAdapter.h"
#include "combat/presentation/board/CharacterVisuals.h"
#include "combat/presentation/board/CombatActor.h"
#include "combat/presentation/board/CombatBoard.h"
#include "combat/presentation/board/CombatCharacter.h"
#include "combat/presentation/runner/CombatFriendlyPlayer.h"
#include "combat/presentation/runner/CombatRunner.h"
#include "combat/presentation/runner/CombatVisualEvents.h"
#include "combat/presentation/states/StateCharacters.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/GameObject.h"
#include "protocol/combat/CombatcoreCharacter.msg.h"
#include "protocol/heroes/PlayerAvatar.msg.h"

#include <utility>

namespace Ruvadi::Combat::Presentation
{
namespace
{

using Ruvadi::Core::StaticCh;
using Direction = MovementDirection;
using TaskType = Protos::Gmt::Combat::CCOTaskType;
using Team = Protos::Gmt::Combat::CombatTeam;
using Weapon = Protos::Gmt::PlayerAvatar_WeaponDisplayPreference;

// Searches below the object that owns the visuals, inactive children included, so a context on a
// hidden part is found too. Gives null without visuals.
template <typename C> C* ContextOf(const CombatCharacter& character)
{
    auto* visuals = character.Visuals();
    return visuals != nullptr ? visuals->Owner().GetComponentInChildren<C>(Engine::IncludeInactive::Yes) : nullptr;
}

void UpdateEnemyFormation()
{
    if (auto* adapter = Ruvadi::Core::Singleton<ICombatAdapter>::Get()) // none: a presentation without simulation
        adapter->UpdateEnemyFormation();
}

} // namespace

// The retreat clip's end handler can outlive the state. It checks this flag before it calls back.
AttackState::~AttackState()
{
    *m_alive = false;
}

// Compares actor ids. A missing attacker, actor or friendly player gives false, so callers then
// treat the attack as not the player's.
bool AttackState::IsFriendlyAttacker() const
{
    const CombatCharacter* attacker = Attacker();
    const auto* friendly = Runner().FriendlyActorPlayer();
    return attacker != nullptr && friendly != nullptr && attacker->OwnerActor != nullptr &&
           attacker->OwnerActor->Id() == friendly->Id();
}

float AttackState::ComboDamagePercent() const
{
    const CombatCharacter* attacker = Attacker();
    const int combo = _result ? _result->Combo() : FIRST_COMBO_HIT;
    if (combo <= FIRST_COMBO_HIT || attacker == nullptr)
        return 100.0f;
    const auto* version = attacker->VersionProto;
    // The list starts with the second hit: combo 2 reads entry 0 and combo 3 reads entry 1. With
    // two entries, combo 4 gives index 2, which fails the size check and falls back to 100. A
    // combo below 2 would wrap to a huge unsigned index and be caught there as well.
    const auto at = static_cast<std::size_t>(combo - 2);
    if (version == nullptr || at >= version->ComboMultipler.size())
    {
        LogGroup().Error("{0} is missing a Combo Multiplier", attacker->Name);
        return 100.0f;
    }
    return static_cast<float>(version->ComboMultipler[at]);
}

void AttackState::Init(CombatCharacter* attacker, CombatCharacter* defender,
                       std::shared_ptr<const Core::Result> parsedResult)
{
    // Held weakly, so the state does not keep a character alive, and the other methods check for
    // null before using one.
    _attacker = attacker != nullptr ? attacker->weak_from_this() : std::weak_ptr<CombatCharacter>();
    _defender = defender != nullptr ? defender->weak_from_this() : std::weak_ptr<CombatCharacter>();
    if (attacker != nullptr)
        AddUniqueTag(*attacker, kAttackerTag);
    if (defender != nullptr)
        AddUniqueTag(*defender, kDefenderTag);
    _result = std::move(parsedResult);
    const TaskType ability = _result ? _result->Ability() : TaskType::CCO_TASK_UNDEFINED;
    // Normal and swipe attacks are primary. Everything else, including a missing result, counts as
    // secondary and selects the secondary style, weapon and movement.
    _isPrimaryAttack = ability == TaskType::CCO_TASK_ATTACK || ability == TaskType::CCO_TASK_SWIPE_ATTACK;
    _attackFinished = false;
    _isRetreating = false;
    // Enter can return before it starts a clip. With the old one dropped here, Update then finds
    // none and finishes the event instead of waiting on a stale clip.
    _clipData.reset();
    // Past this point the attacker cannot be null, since IsFriendlyAttacker gives false without
    // one. The use of attacker below relies on that.
    if (!IsFriendlyAttacker())
        return;
    const auto* visuals = attacker->Visuals();
    StaticCh<FriendlyBasicAttackEvt>::Send(FriendlyBasicAttackEvt{
        .ComboCount = _result ? _result->Combo() : FIRST_COMBO_HIT,
        .DamagePercent = ComboDamagePercent(),
        .Movement = visuals != nullptr ? visuals->GetMovementType(_isPrimaryAttack) : AttackMovement::MoveToAttackRange,
    });
}

// More than a query: when the columns differ it also repositions the friendly player to the
// defender's board position, so call it once per attack. An attacker that is not on team A gets
// None.
MovementDirection AttackState::GetLeftRightMovement(CombatTeam attackerTeam) const
{
    CombatCharacter* attacker = Attacker();
    CombatCharacter* defender = Defender();
    if (attackerTeam != Team::CCO_T_TEAMA || attacker == nullptr || defender == nullptr ||
        attacker->OwnerActor == nullptr || defender->OwnerActor == nullptr)
        return Direction::None;
    const BoardPosition from = attacker->OwnerActor->Position();
    const BoardPosition to = defender->OwnerActor->Position();
    if (from.col == to.col)
        return Direction::None;
    // Taken from the positions read above, before the player is repositioned.
    const Direction direction = CombatBoard::GetMovementDirection(attackerTeam, to - from);
    if (auto* friendly = Runner().FriendlyActorPlayer())
        friendly->RepositionCharacter(friendly->CoreEntity, to);
    return direction;
}

// Compares where the attacker stands with where the attack wants it. At rest with an attack that
// needs range gives Forward. Away from rest with an attack made in place gives Backward. The other
// two cases already fit and give None.
MovementDirection AttackState::GetForwardBackMovement(bool isPrimaryAttack) const
{
    const CombatCharacter* attacker = Attacker();
    const auto* visuals = attacker != nullptr ? attacker->Visuals() : nullptr;
    if (visuals == nullptr)
        return Direction::None;
    const bool resting = visuals->IsAtRestingDistance();
    const bool moves = visuals->GetMovementType(isPrimaryAttack) == AttackMovement::MoveToAttackRange;
    if (resting && moves)
        return Direction::Forward;
    if (resting != moves)
        return Direction::None;
    return Direction::Backward;
}

// After an attack the direction decides: Forward starts anew with AttackFromIdle, Backward gives
// AttackAndReturnToIdle, and None chains on with FollowupAttack. From the two idle states the
// direction does not matter. No previous state falls to the default, which warns and still gives a
// playable state.
CombatAnimationStateId AttackState::UpdateAnimationState(std::optional<CombatAnimationStateId> previousState,
                                                         MovementDirection forwardBackDirection) const
{
    using State = CombatAnimationStateId;
    switch (previousState.value_or(State::None))
    {
    case State::FollowupAttack:
    case State::AttackFromIdle:
    case State::AttackAndReturnToIdle:
        if (forwardBackDirection == Direction::Forward)
            return State::AttackFromIdle;
        if (forwardBackDirection == Direction::Backward)
            return State::AttackAndReturnToIdle;
        return State::FollowupAttack;
    case State::RestingIdle:
    case State::ReturnToIdleFromAttack:
        return State::AttackFromIdle;
    default:
        LogGroup().Warning("Update attack animation state hit an unknown state");
        return State::AttackFromIdle;
    }
}

void AttackState::SetPlayerWeapons(CombatCharacter& attacker, bool isPrimaryAttack) const
{
    auto* avatar = attacker.AvatarInstance();
    if (avatar == nullptr)
        return;
    avatar->SetManualWeaponDisplayPreference(isPrimaryAttack ? Weapon::MELEE : Weapon::RANGED);
    if (auto* context = ContextOf<Animation::Events::CharacterAnimEventContext>(attacker))
    {
        auto& tags = context->GetTagCats();
        // Replaces the whole list, so the spell tag of an earlier secondary attack does not linger
        // on a primary one.
        tags = {{"Small", "size"}, {"Flesh", "material"}, {"TypeHuman", "species"}, {"VOAvatar", "gender"}};
        if (!isPrimaryAttack)
            tags.emplace_back("SpellGeneric", "spells");
    }
}

// None means that the current camera stays. Example: a follow-up hit at attack range has no
// forward or backward movement, so a defender in another column gives ComboTargetSwapCamera and
// one in the same column FollowupAttackCamera.
CombatCameraState AttackState::AttackCamera(AttackMovement attackMovement, MovementDirection leftRightDirection,
                                            MovementDirection forwardBackDirection)
{
    if (attackMovement == AttackMovement::MoveToAttackRange)
    {
        if (forwardBackDirection == Direction::Forward)
            return CombatCameraState::ApproachAttackCamera;
        if (forwardBackDirection == Direction::None)
            return leftRightDirection != Direction::None ? CombatCameraState::ComboTargetSwapCamera
                                                         : CombatCameraState::FollowupAttackCamera;
        return CombatCameraState::None;
    }
    if (forwardBackDirection == Direction::None)
        return CombatCameraState::RangedAttackCamera;
    if (forwardBackDirection == Direction::Backward)
        return CombatCameraState::RetreatCamera;
    return CombatCameraState::None;
}

// Team A keeps the camera chosen for the movement. For other attackers the row decides first: any
// row but 0 gets the back row camera. In row 0 an attacker already at its attacking position gets
// the ranged camera, and one that still has to walk gets the melee camera.
CombatCameraState AttackState::SetupCameraForAttack(CombatTeam attackerTeam, CombatCameraState playerCameraState,
                                                    bool isPrimaryAttack) const
{
    if (attackerTeam == Team::CCO_T_TEAMA)
        return playerCameraState;
    const CombatCharacter* attacker = Attacker();
    if (attacker == nullptr || attacker->OwnerActor == nullptr)
        return playerCameraState;
    if (attacker->OwnerActor->Position().row != 0)
        return CombatCameraState::EnemyTurnBackRowCamera;
    const auto* visuals = attacker->Visuals();
    return visuals != nullptr && visuals->IsAtAttackingPosition(Defender(), isPrimaryAttack)
               ? CombatCameraState::EnemyTurnFrontRangedCamera
               : CombatCameraState::EnemyTurnFrontMeleeCamera;
}

void AttackState::SetupAttackCameras(CombatTeam attackerTeam, AttackMovement attackMovement,
                                     MovementDirection leftRightDirection, MovementDirection forwardBackDirection,
                                     bool isPrimaryAttack) const
{
    const CombatCameraState chosen = AttackCamera(attackMovement, leftRightDirection, forwardBackDirection);
    if (chosen == CombatCameraState::None)
        return;
    if (chosen == CombatCameraState::ComboTargetSwapCamera)
    {
        SwitchCamera(chosen); // the lane change is framed alike for either side
        return;
    }
    SwitchCamera(SetupCameraForAttack(attackerTeam, chosen, isPrimaryAttack));
}

void AttackState::SetupAudioComponents() const
{
    using Context = Animation::Events::PropCharacterInteractionContext;
    CombatCharacter* attacker = Attacker();
    CombatCharacter* defender = Defender();
    if (attacker == nullptr || defender == nullptr)
        return;
    Context* attackerContext = ContextOf<Context>(*attacker);
    Context* defenderContext = ContextOf<Context>(*defender);
    // Both sides are checked before returning, so the log names each missing context. The two are
    // linked to each other or not at all.
    if (attackerContext == nullptr)
        LogGroup().Error("Attacker prop interaction context could not be found for {0}", attacker->Name);
    if (defenderContext == nullptr)
        LogGroup().Error("Defender prop interaction context fould not be found for {0}", defender->Name);
    if (attackerContext == nullptr || defenderContext == nullptr)
        return;
    attackerContext->SetOpposingContext(defenderContext);
    defenderContext->SetOpposingContext(attackerContext);
}

void AttackState::Enter()
{
    CombatVisualState::Enter();
    SendStateSwitch();
    // Input stays off until CheckAndSetInputStatus runs, either when CheckEndOfTurn rests the
    // attacker in place or when the retreat has finished.
    Runner().SetListenToInput(false);
    CombatCharacter* attacker = Attacker();
    CombatCharacter* defender = Defender();
    if (attacker == nullptr)
        return; // nothing to play: Update finds no clip and finishes the event
    const CombatTeam attackerTeam = Runner().GetActorTeam(*attacker);
    const Direction leftRight = GetLeftRightMovement(attackerTeam);
    const Direction forwardBack = GetForwardBackMovement(_isPrimaryAttack);
    CharacterVisuals* visuals = StateCharacters::ReadyVisuals(attacker);
    if (visuals == nullptr)
        return;
    // Reads the state left by the previous animation, so it has to run before
    // SetCombatAnimationState below overwrites it.
    const CombatAnimationStateId animationState =
        UpdateAnimationState(visuals->CurrentCombatAnimationState(), forwardBack);
    // Style, attack type, movement and animation state all have to be set before
    // PlayMostRelevantAnimation, which picks the clip for the attack.
    visuals->SetFightingStyle(_isPrimaryAttack ? visuals->PrimaryFightingStyle : visuals->SecondaryFightingStyle);
    visuals->SetAttackType(_isPrimaryAttack ? AttackType::Primary : AttackType::Secondary);
    const AttackMovement movement = visuals->GetMovementType(_isPrimaryAttack);
    SetPlayerWeapons(*attacker, _isPrimaryAttack);
    SetupAttackCameras(attackerTeam, movement, leftRight, forwardBack, _isPrimaryAttack);
    SetupAudioComponents();
    // Walking up or back takes precedence over a change of column: Forward together with Left is
    // set as Forward, and Left is used just when there is no forward or backward movement.
    visuals->SetMovement(forwardBack != Direction::None ? forwardBack : leftRight);
    visuals->SetCombatAnimationState(animationState);
    _clipData = visuals->PlayMostRelevantAnimation(visuals->GetAttackingXform(defender, _isPrimaryAttack), nullptr);

    const bool sideways = leftRight == Direction::Left || leftRight == Direction::Right;
    if (defender != nullptr && defender->OwnerActor != nullptr)
    {
        // A player that changes columns is not turned here. Any other attacker faces the
        // defender's board position.
        if (!(attackerTeam == Team::CCO_T_TEAMA && sideways))
            if (const auto* board = Runner().Board())
                StateCharacters::LookAt(*attacker, board->GetPosition(*defender->OwnerActor));
        // The defender looks at the spot the attack is made from, not at where the attacker stands
        // now, as the attacker may still be on its way.
        StateCharacters::LookAt(*defender, visuals->GetAttackingXform(defender, _isPrimaryAttack).Position);
    }
}

void AttackState::Activate()
{
    CombatVisualState::Activate();
    _timeElapsed = 0.0f;
}

// Asks about the first ability for every character of the attacking actor, but about the second
// for character 0 alone. The player's own attacks give false.
bool AttackState::WillEnemyUseAbility() const
{
    const CombatCharacter* attacker = Attacker();
    if (attacker == nullptr || attacker->OwnerActor == nullptr || IsFriendlyAttacker())
        return false;
    const CombatActor& actor = *attacker->OwnerActor;
    const int characters = static_cast<int>(actor.CombatCharacters().size());
    for (int i = 0; i < characters; ++i)
        if (actor.CanPerformAbility(TaskType::CCO_TASK_ABILITY_01, i))
            return true;
    return actor.CanPerformAbility(TaskType::CCO_TASK_ABILITY_02, 0);
}

void AttackState::Update(float deltaTime)
{
    if (!_attackFinished)
    {
        // Without a clip the attack counts as done on the first update, so the event cannot hang.
        bool done = !_clipData;
        if (!done)
        {
            const bool enemyAbilityNext = WillEnemyUseAbility();
            // Normally the clip is asked with ATTACK_BLEND_TIME. If an enemy ability follows and
            // combos are enabled, that condition is off and the clip is asked with 0 instead. With
            // combos disabled the blend time applies in either case.
            done =
                (_clipData->HasFinishedPlaying(ATTACK_BLEND_TIME) && (Runner().DisableCombo() || !enemyAbilityNext)) ||
                (_clipData->HasFinishedPlaying(0.0f) && enemyAbilityNext);
        }
        if (!done)
            return;
        // Set before the calls below, so later updates take the waiting branch and FinishEvent is
        // not called again. The clock restarts too, which gives the combo window its full length
        // from the end of the clip.
        _attackFinished = true;
        _timeElapsed = 0.0f;
        CheckEndOfTurn();
        FinishEvent();
        return;
    }
    // Counts the time spent waiting for a combo, which CheckEndOfTurn compares with
    // TIME_UNTIL_RETREAT.
    _timeElapsed += deltaTime;
    CheckEndOfTurn();
}

void AttackState::CheckEndOfTurn()
{
    // Update calls this each frame. Without the check the retreat clip would be started again and
    // again while the attacker walks.
    if (_isRetreating)
        return;
    CombatCharacter* attacker = Attacker();
    // An attacker that is gone or has no actor counts as having no action points, so nothing waits
    // for a combo from it.
    const int actionPoints =
        attacker != nullptr && attacker->OwnerActor != nullptr ? attacker->OwnerActor->ActionPoints() : 0;
    // With 1 action point left and 0 seconds elapsed the attacker stays. Once TIME_UNTIL_RETREAT
    // is reached it goes back even with points to spare, and with combos disabled it does not wait
    // at all.
    if (actionPoints >= 1 && _timeElapsed < TIME_UNTIL_RETREAT && !Runner().DisableCombo())
        return; // the attacker stays at its target for a combo
    CombatRunner& runner = Runner();
    // Read now and handed to the end handler, because the turn may have passed on by the time the
    // walk back ends.
    const bool isPlayerTurn = runner.GetCurrentTurn() == Team::CCO_T_TEAMA;
    CharacterVisuals* visuals = StateCharacters::ReadyVisuals(attacker);
    if (visuals == nullptr || visuals->IsAtRestingDistance())
    {
        // A ranged attack from its spot (or an attacker without visuals): it rests where it is.
        UpdateEnemyFormation();
        runner.ResetTimeScale();
        runner.CheckAndSetInputStatus();
        StateMachine().SetState(CombatVisualStateId::IdleState);
        CallAttackEndTrigger();
        StaticCh<EvtUpdateBasicAttackButtons>::Send({.Enabled = true});
        return;
    }
    _isRetreating = true;
    runner.SetListenToInput(false);
    if (isPlayerTurn)
        SwitchCamera(CombatCameraState::RetreatCamera);
    else if (actionPoints < 1 && runner.CurrentTurn() != nullptr)
    {
        // The next enemy in the front row is framed while this one walks back.
        CombatActor* next = runner.GetActor(runner.CurrentTurn()->Id() + 1);
        // Follow-up attackers are found by id: if actor 2 has the turn, actor 3 is looked up. A
        // missing actor, one of another team or one outside row 0 leaves the camera as it is.
        CombatCharacter* nextCharacter = next != nullptr ? next->SelectedCharacter() : nullptr;
        if (nextCharacter != nullptr && runner.GetActorTeam(*nextCharacter) == Team::CCO_T_ENEMIES_OR_TEAMB &&
            next->Position().row == 0)
        {
            // The attacker tag is given to the next enemy before the camera switches.
            AddUniqueTag(*nextCharacter, kAttackerTag);
            const auto* nextVisuals = nextCharacter->Visuals();
            // Judged by the primary attack: an enemy that makes it in place gets the ranged
            // camera, one that walks up the melee camera.
            const bool ranged =
                nextVisuals != nullptr && nextVisuals->GetMovementType(true) == AttackMovement::StayInPlace;
            SwitchCamera(ranged ? CombatCameraState::EnemyTurnFrontRangedCamera
                                : CombatCameraState::EnemyTurnFrontMeleeCamera);
            auto* friendly = runner.FriendlyActorPlayer();
            // The player turns towards the next enemy's resting place during the walk back.
            if (CombatCharacter* player = friendly != nullptr ? friendly->SelectedCharacter() : nullptr;
                player != nullptr && nextVisuals != nullptr)
                StateCharacters::LookAt(*player, nextVisuals->GetRestingXform().Position);
        }
    }
    auto clip = visuals->PlayRetreatAnimation();
    // The handler is stored in the clip, so it holds the flag weakly and checks it before touching
    // the state.
    std::weak_ptr<bool> alive = m_alive;
    auto onEnd = [this, alive, isPlayerTurn]
    {
        if (const auto live = alive.lock(); live && *live)
            OnRetreatFinished(isPlayerTurn);
    };
    // Has to come before the case without a clip below. There onEnd runs at once and enables the
    // buttons, and the opposite order would leave them disabled.
    if (actionPoints <= 0)
        StaticCh<EvtUpdateBasicAttackButtons>::Send({.Enabled = false});
    if (!clip)
    {
        // No retreat clip to wait for: the walk back is over at once, so input is never left off.
        onEnd();
        return;
    }
    // A handler already on the clip is kept and called first, so whoever set it still hears of the
    // end.
    auto previous = std::move(clip->Events.OnAnimationEnd);
    clip->Events.OnAnimationEnd = [previous = std::move(previous), onEnd = std::move(onEnd)]
    {
        if (previous)
            previous();
        onEnd();
    };
}

void AttackState::OnRetreatFinished(bool isPlayerTurn)
{
    CombatRunner& runner = Runner();
    StaticCh<EvtUpdateBasicAttackButtons>::Send({.Enabled = true});
    // Formation, time scale, the retreat event and the return to the idle animation belong to the
    // player's turn. After an enemy's retreat just the buttons, the input and the state are dealt
    // with.
    if (isPlayerTurn)
    {
        UpdateEnemyFormation();
        runner.ResetTimeScale();
        if (auto* friendly = runner.FriendlyActorPlayer())
        {
            StaticCh<OnCharacterRetreat>::Send({.ActorID = friendly->Id()});
            if (CombatCharacter* player = friendly->SelectedCharacter())
            {
                if (auto* visuals = StateCharacters::ReadyVisuals(player))
                    visuals->PlayIdleAnimation();
                // Turns the player to the enemy board point at its own row and column, which
                // matters after an attack that changed its column. Without such a point it keeps
                // its facing.
                if (const auto* board = runner.Board())
                    if (const auto point = board->GetEnemyBoardPosition(friendly->Position()))
                        StateCharacters::LookAt(*player, *point);
            }
        }
    }
    runner.CheckAndSetInputStatus();
    // Another state may have taken over during the walk. Going to idle then would cut it off, so
    // both the switch and the trigger are left out.
    if (StateMachine().CurrentStateId() == Id)
    {
        StateMachine().SetState(CombatVisualStateId::IdleState);
        CallAttackEndTrigger();
    }
}

void AttackState::CallAttackEndTrigger() const
{
    Protos::Common::TriggerProto trigger;
    // Goes by the primary flag, so a swipe attack is reported as CCO_TASK_ATTACK and everything
    // else as CCO_TASK_SECONDARY_ATTACK.
    trigger.MutableCombatTrigger().MutableOnPlayerAttackEnd().TaskType =
        _isPrimaryAttack ? TaskType::CCO_TASK_ATTACK : TaskType::CCO_TASK_SECONDARY_ATTACK;
    FireTrigger(std::move(trigger));
}

} // namespace Ruvadi::Combat::Presentation
