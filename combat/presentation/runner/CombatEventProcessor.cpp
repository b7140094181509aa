/*
 * Turns the simulation's combat events into what the player sees: visual states, bar updates,
 * broadcast messages and calls to the fight's game mode. An event enters through
 * ProcessCombatCoreEvent, Dispatch picks a branch by kind, and the branch either asks for an
 * immediate finish or hands the event to a visual state that finishes it later through
 * FinishEventFromState. Result events are remembered, so animation messages arriving afterwards
 * can apply their damage hit by hit. A later enemy wave or a victory is held in a single cached
 * slot until CheckAndRunCachedEvent releases it.
 */
#include "combat/presentation/runner/CombatEventProcessor.h"

#include "combat/core/CoreEvents.h"
#include "combat/core/ICharacterEntity.h"
#include "combat/core/IEntity.h"
#include "combat/core/IProcInstance.h"
#include "combat/core/ProcInstance.h"
#include "combat/core/Result.h"
#include "combat/presentation/api/ICombatAdapter.h"
#include "combat/presentation/api/ICombatVisualsManager.h"
#include "combat/presentation/api/IVisualsGameMode.h"
#include "combat/presentation/board/ActorVisuals.h"
#include "combat/presentation/board/CombatCharacter.h"
#include "combat/presentation/board/CombatTriggerActivation.h"
#include "combat/presentation/board/EnemyActor.h"
#include "combat/presentation/encounters/CombatVisualsSettings.h"
#include "combat/presentation/runner/CombatFriendlyPlayer.h"
#include "combat/presentation/runner/CombatOpponentPlayer.h"
#include "combat/presentation/runner/CombatRunner.h"
#include "combat/presentation/runner/CombatVisualEvents.h"
#include "combat/presentation/runner/Command.h"
#include "combat/presentation/states/ActiveAbilityState.h"
#include "combat/presentation/states/AttackState.h"
#include "combat/presentation/states/DefeatState.h"
#include "combat/presentation/states/NewWaveState.h"
#include "combat/presentation/states/PositionSwitchState.h"
#include "combat/presentation/states/SwapCharacterState.h"
#include "combat/presentation/states/TurnSwitchState.h"
#include "combat/presentation/states/VictoryState.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "platform/network/IGameRpc.h"
#include "protocol/core/Trigger.msg.h"
#include "protocol/gamerpc/CombatSystemRpc.msg.h"
#include "protocol/runtime/EnumNames.h"

#include <cmath>
#include <exception>
#include <functional>
#include <span>
#include <utility>

namespace Ruvadi::Combat::Presentation
{
namespace
{

using Ruvadi::Core::StaticCh;
using Kind = Core::EventKind;
using Outcome = Protos::Gmt::Combat::CCOOutcome;
using TaskType = Protos::Gmt::Combat::CCOTaskType;
using Team = Protos::Gmt::Combat::CombatTeam;
using AbilityType = Protos::Gmt::Combat::AbilityType;
using StateId = CombatVisualStateId;

ICombatAdapter* Adapter()
{
    return Ruvadi::Core::Singleton<ICombatAdapter>::Get(); // none: a presentation without a simulation (tests)
}

// Lets the simulation go on after a result. ProcessResults and its two helpers reach this once for
// each non-null result, whichever branch handles it, so a new branch for a task type has to call
// it too.
void Advance()
{
    if (auto* adapter = Adapter())
        adapter->Advance();
}

// The cast is unchecked: the caller must have matched the event's Kind first, since a wrong TEvent
// would be undefined behaviour. The returned pointer shares ownership, so the event outlives the
// dispatch for as long as someone holds it.
template <typename TEvent> std::shared_ptr<const TEvent> As(const std::shared_ptr<const Core::Event>& event)
{
    return std::static_pointer_cast<const TEvent>(event);
}

template <typename Container> std::vector<int> Ints(const Container& values)
{
    return std::vector<int>(values.begin(), values.end());
}

// The simulation's class name of an event kind, for the line of a kind without a branch.
const char* EventTypeName(Kind kind)
{
    // The switch has no default, so a kind missing from the list falls through to the plain
    // "Event" below. The name is also used when showing an event throws, not just for kinds
    // without a branch.
    switch (kind)
    {
    case Kind::AddStatusEffect:
        return "EventAddStatusEffect";
    case Kind::UpdateStatusEffect:
        return "EventUpdateStatusEffect";
    case Kind::RemoveStatusEffect:
        return "EventRemoveStatusEffect";
    case Kind::CAEnergy:
        return "EventCAEnergy";
    case Kind::OBEnergy:
        return "EventOBEnergy";
    case Kind::CombatResolution:
        return "EventCombatResolution";
    case Kind::Consumable:
        return "EventConsumable";
    case Kind::Destroy:
        return "EventDestroy";
    case Kind::Health:
        return "EventHealth";
    case Kind::Shield:
        return "EventShield";
    case Kind::HealthOverTime:
        return "EventHealthOverTime";
    case Kind::InputAbilityUpdate:
        return "EventInputAbilityUpdate";
    case Kind::NewWave:
        return "EventNewWave";
    case Kind::NextInput:
        return "EventNextInput";
    case Kind::PassiveTrigger:
        return "EventPassiveTrigger";
    case Kind::Position:
        return "EventPosition";
    case Kind::Proc:
        return "EventProc";
    case Kind::ProcUpdate:
        return "EventProcUpdate";
    case Kind::RepositionEnemies:
        return "EventRepositionEnemies";
    case Kind::Result:
        return "EventResult";
    case Kind::Spawn:
        return "EventSpawn";
    case Kind::State:
        return "EventState";
    case Kind::StatUpdate:
        return "EventStatUpdate";
    case Kind::SwapCharacter:
        return "EventSwapCharacter";
    case Kind::TurnSwitch:
        return "EventTurnSwitch";
    }
    return "Event";
}

// The kinds from the turn switch to the proc write their text a second time.
bool LogsTwice(Kind kind)
{
    switch (kind)
    {
    case Kind::TurnSwitch:
    case Kind::Position:
    case Kind::SwapCharacter:
    case Kind::CombatResolution:
    case Kind::Spawn:
    case Kind::Health:
    case Kind::Shield:
    case Kind::Consumable:
    case Kind::InputAbilityUpdate:
    case Kind::Destroy:
    case Kind::OBEnergy:
    case Kind::CAEnergy:
    case Kind::Proc:
        return true;
    default:
        return false;
    }
}

// These three task types go through ProcessBasicAttack and the attack state. A task type that is
// neither here nor in IsAbility, and is no consumable or character switch, ends in the "unexpected
// state" warning of ProcessResults.
bool IsBasicAttack(TaskType type)
{
    return type == TaskType::CCO_TASK_ATTACK || type == TaskType::CCO_TASK_SWIPE_ATTACK ||
           type == TaskType::CCO_TASK_SECONDARY_ATTACK;
}

bool IsAbility(TaskType type)
{
    return type == TaskType::CCO_TASK_ABILITY_01 || type == TaskType::CCO_TASK_ABILITY_02;
}

// The character an actor shows on the board: its selected one, else its first.
CombatCharacter* ShownCharacter(const CombatActor& actor)
{
    if (CombatCharacter* selected = actor.SelectedCharacter())
        return selected;
    const auto& characters = actor.CombatCharacters();
    return characters.empty() ? nullptr : characters.front().get();
}

// The result carries one delta per energy type, and every affected character receives the same
// one. With indexes 0 and 2 and a delta of 10, both characters are updated by 10 and character 1
// is left alone.
void UpdateEnergies(CombatActor& target, const Core::Result& result)
{
    for (const int index : result.AffectedCharacterIndexes())
    {
        target.UpdateCharacterAbilityEnergy(result.CharacterEnergyDelta(), index);
        target.UpdateOBAbilityEnergy(result.ObEnergyDelta(), index);
    }
}

// The action points in a result count only when the outcome list names the loss; without
// CCO_O_AP_LOST the field is ignored. Used for task types whose outcomes are not otherwise walked
// through.
void ApplyActionPointLoss(CombatActor* target, const Core::Result& result)
{
    if (target == nullptr)
        return;
    for (const Outcome outcome : result.Outcome)
        if (outcome == Outcome::CCO_O_AP_LOST)
            target->UpdateActionPoints(result.ActionPoints);
}

} // namespace

// Static, so the RPC reply callbacks can log without holding a pointer to a processor that may be
// gone when the reply arrives.
const Ruvadi::Core::LogGroup& CombatEventProcessor::Log()
{
    return CombatRunner::Log();
}

// Only a reference to the runner is kept, so the runner has to outlive the processor.
CombatEventProcessor::CombatEventProcessor(CombatRunner& runner) : m_runner(runner) {}

CombatEventProcessor::~CombatEventProcessor() = default;

// ---- Dispatch ---------------------------------------------------------------------------------------------------

void CombatEventProcessor::ProcessCombatCoreEvent(const std::shared_ptr<const Core::Event>& combatCoreEvent)
{
    // A null event carries nothing to show or finish; only the combo availability is refreshed, as
    // it is after every real event.
    if (!combatCoreEvent)
    {
        m_runner.UpdateDisableCombo();
        return;
    }
    // The adapter hands out one event at a time; a dispatch inside a dispatch (a listener that pumps) keeps the
    // outer event's bookkeeping apart.
    const auto outer = std::exchange(m_current, combatCoreEvent);
    const bool outerPending = std::exchange(m_finishPending, false);
    const bool outerHanded = std::exchange(m_handedToState, false);
    try
    {
        Dispatch(combatCoreEvent);
    }
    catch (const std::exception& error)
    {
        // A fault in showing one event must not stall the fight: it is logged and the event finished.
        m_runner.LogGroup().Exception(error, "Showing {0} failed", EventTypeName(combatCoreEvent->Kind()));
        m_finishPending = true;
    }
    m_runner.UpdateDisableCombo();
    // Exactly one finish per event: the immediate one only when no visual state took the event over.
    const bool finish = m_finishPending && !m_handedToState;
    // The outer bookkeeping is restored before the finish is sent. A listener may react by pumping
    // the next event straight into this method, and that call must find the outer state rather
    // than leftovers of the event just completed.
    m_current = outer;
    m_finishPending = outerPending;
    m_handedToState = outerHanded;
    if (finish)
        StaticCh<EvtFinishedProcessingCombatEvent>::Send(EvtFinishedProcessingCombatEvent{});
}

// Runs a hook on the fight's game mode at once, or does nothing when there is none. Exceptions
// derived from std::exception stop here, so the steps a caller places after the hook, such as
// marking the combat resolved, still run.
void CombatEventProcessor::TellGameMode(const std::function<void(IVisualsGameMode&)>& hook) const
{
    const auto& mode = m_runner.GameMode();
    if (!mode)
        return;
    try
    {
        hook(*mode);
    }
    catch (const std::exception& error)
    {
        // A fight variant's failure (its report, its bookkeeping) must not stop the fight it follows.
        m_runner.LogGroup().Exception(error, "The fight's game mode failed");
    }
}

// Only records the wish to finish. The message itself goes out at the end of
// ProcessCombatCoreEvent, so several calls during one event still give one finish, and a call is
// overruled when a state has taken the event.
void CombatEventProcessor::FinishNow()
{
    m_finishPending = true;
}

void CombatEventProcessor::HandedToState()
{
    // This flag belongs to the event being dispatched and suppresses its immediate finish, while
    // m_awaitingState outlives the dispatch and permits one later finish from a state.
    m_handedToState = true;
    m_awaitingState = true;
    // States are initialised with references or raw pointers into the event. Holding it here keeps
    // them valid after the dispatch returns, until the next hand-over replaces it.
    m_stateEvent = m_current; // the state may keep pointers into it
}

// Shows the current event through a visual state: prepare fills the state with its data, then the
// machine enters it. Prepare runs synchronously, which is why callers can capture locals by
// reference.
template <typename TState, typename Prepare>
void CombatEventProcessor::HandTo(CombatVisualStateId id, const Prepare& prepare)
{
    auto* machine = m_runner.ActiveStateMachine();
    auto* state = m_runner.GetState<TState>(id);
    if (machine == nullptr || state == nullptr)
    {
        // No state to show it (no scene yet, or an id not registered): the pump must not wait for one.
        m_runner.LogGroup().Warning("No visual state {0} to show the event; it is finished at once",
                                    static_cast<int>(id));
        FinishNow();
        return;
    }
    HandedToState(); // before the entry: a state may finish its event inside Enter
    // The state gets its data before SetState, because entering it may already read that data.
    prepare(*state);
    machine->SetState(id);
}

// Called when a visual state is done with its event. A second call for the same event finds the
// flag cleared and is ignored with a warning, so the pump cannot be pushed forward twice.
void CombatEventProcessor::FinishEventFromState()
{
    if (!m_awaitingState)
    {
        m_runner.LogGroup().Warning("A visual state finished an event that no state holds; ignored");
        return;
    }
    // Cleared before sending: the listener may start the next event at once, and that event may
    // set the flag for its own state. Clearing afterwards would wipe the new hand-over and its
    // finish would then be ignored.
    m_awaitingState = false;
    StaticCh<EvtFinishedProcessingCombatEvent>::Send(EvtFinishedProcessingCombatEvent{});
}

void CombatEventProcessor::Dispatch(const std::shared_ptr<const Core::Event>& event)
{
    const auto& log = m_runner.LogGroup();
    const Kind kind = event->Kind();
    // The level is tested first so that the event's text is not built when nobody will read it.
    if (log.IsEnabled(Ruvadi::Core::LogLevel::Info))
    {
        const std::string text = event->ToString();
        log.Info(text);
        if (LogsTwice(kind))
            log.Info(text);
    }
    switch (kind)
    {
    case Kind::Result:
        ProcessResults(As<Core::EventResult>(event));
        return;
    case Kind::NextInput:
        // The bot's move is requested from the adapter and the event is finished regardless, since
        // asking for input has nothing to show.
        if (auto* adapter = Adapter())
            adapter->BotNextMove(static_cast<const Core::EventNextInput&>(*event).Entity);
        FinishNow();
        return;
    case Kind::NewWave:
    case Kind::CombatResolution:
        ProcessEndOfRound(event);
        return;
    case Kind::TurnSwitch:
    {
        auto turn = As<Core::EventTurnSwitch>(event);
        // The formation update and the friendly player's retreat handling come before the turn
        // switch state is entered, so the state starts on a board where both have been done.
        if (auto* adapter = Adapter())
            adapter->UpdateEnemyFormation();
        if (auto* friendly = m_runner.FriendlyActorPlayer())
            friendly->RetreatHandler();
        HandTo<TurnSwitchState>(StateId::TurnSwitchState, [&turn](TurnSwitchState& state) { state.Init(*turn); });
        // The shared pointer keeps the event readable here even if the state finished it while
        // being entered. The attack buttons are enabled only when the turn passes to team A; this
        // branch sends nothing for the other side.
        if (turn->Current != nullptr && turn->Current->Team() == Team::CCO_T_TEAMA)
            StaticCh<EvtUpdateBasicAttackButtons>::Send({.Enabled = true});
        return;
    }
    case Kind::Position:
        if (m_runner.SwipeAttack())
        {
            // The swipe attack already showed the move.
            m_runner.SetSwipeAttack(false);
            FinishNow();
            return;
        }
        HandTo<PositionSwitchState>(StateId::PositionState, [&event](PositionSwitchState& state)
                                    { state.Init(static_cast<const Core::EventPosition&>(*event)); });
        return;
    case Kind::SwapCharacter:
        HandTo<SwapCharacterState>(StateId::SwapCharacterState, [&event](SwapCharacterState& state)
                                   { state.Init(static_cast<const Core::EventSwapCharacter&>(*event)); });
        return;
    case Kind::Spawn:
        ProcessSpawn(*event);
        FinishNow();
        return;
    case Kind::Health:
        // The second argument selects the bar: true reads the event as a health event, false as a
        // shield event. It has to agree with the kind, because the cast inside is unchecked.
        ProcessHealth(*event, true);
        FinishNow();
        return;
    case Kind::Shield:
        ProcessHealth(*event, false);
        FinishNow();
        return;
    case Kind::Consumable:
        m_runner.AddConsumableUsed(static_cast<const Core::EventConsumable&>(*event).ConsumableUsed);
        FinishNow();
        return;
    case Kind::InputAbilityUpdate:
        ProcessAbilityInputUpdate(static_cast<const Core::EventInputAbilityUpdate&>(*event));
        FinishNow();
        return;
    case Kind::Destroy:
    {
        const auto* entity = static_cast<const Core::EventDestroy&>(*event).Entity;
        CombatCharacter* character = entity != nullptr ? m_runner.GetCombatCharacter(entity->Id(), 0) : nullptr;
        if (character != nullptr && character->OwnerActor != nullptr)
        {
            // The row is read before the actor is killed, and the enemies in it are counted
            // afterwards. When the last one of a row falls, the count is 0 and the runner stops
            // listening to input.
            const int row = character->OwnerActor->Position().row;
            character->OwnerActor->KillActor();
            if (m_runner.GetEnemyActorsInRow(row) == 0)
                m_runner.SetListenToInput(false);
        }
        FinishNow();
        return;
    }
    case Kind::OBEnergy:
    case Kind::CAEnergy:
        ProcessEnergy(*event);
        FinishNow();
        return;
    case Kind::Proc:
    {
        const auto& proc = static_cast<const Core::EventProc&>(*event);
        CombatActor* actor = proc.Entity != nullptr ? m_runner.GetActor(proc.Entity->Id()) : nullptr;
        // Only the end of a proc is announced from this event; an event for a proc that is still
        // running is finished without a message. Added procs are announced from the results, in
        // SendProcEvents.
        if (actor == nullptr)
            log.Warning("Received an event proc update for an actor that does not exist");
        else if (proc.Proc && (proc.Proc->Expired() || proc.Proc->Removed()))
            StaticCh<ProcRemoveEvt>::Send({.ActorID = actor->Id(), .ProcToRemove = proc.Proc->Name()});
        FinishNow();
        return;
    }
    default:
        log.Info("Unknown Event {0}", EventTypeName(kind));
        FinishNow();
        return;
    }
}

// ---- Results ----------------------------------------------------------------------------------------------------

void CombatEventProcessor::ProcessResults(const std::shared_ptr<const Core::EventResult>& event)
{
    const auto& log = m_runner.LogGroup();
    // These three are renewed together. The hit counts and the displayed list are keyed by result
    // address, so entries left from an earlier event could be mistaken for a new result that
    // happens to reuse the same address.
    _eventResult = event;
    _resultsDisplayed.clear();
    m_timesUsed.clear();
    for (const auto& result : event->Result)
    {
        if (!result)
            continue;
        if (log.IsEnabled(Ruvadi::Core::LogLevel::Info))
            log.Info(result->ToString());
        CombatActor* source = m_runner.GetActor(result->SourceID());
        CombatActor* target = m_runner.GetActor(result->TargetID());
        // The game mode hears of every non-null result, including one whose source or target is
        // not on the board, because this comes before the check for missing actors.
        TellGameMode([&result](IVisualsGameMode& mode) { mode.OnResult(*result); });
        const auto* friendly = m_runner.FriendlyActorPlayer();
        // The player's damage is tallied as soon as the result arrives, independently of how many
        // hits the animation shows later. It counts even if the source actor is unknown.
        if (friendly != nullptr && target == friendly)
            m_runner.AddPlayerDamage(result->Damage(), result->ShieldDamage());
        // A result without both actors cannot be shown, but the simulation must still go on, so it
        // is advanced and the remaining results are processed.
        if (source == nullptr || target == nullptr)
        {
            log.Warning("Source actor {0} Target actor {1} result for actor that does not exist", result->SourceID(),
                        result->TargetID());
            FinishNow();
            Advance();
            continue;
        }
        const TaskType type = result->Ability();
        if (IsBasicAttack(type))
            ProcessBasicAttack(*source, *target, result);
        else if (IsAbility(type))
            ProcessActiveAbility(*target, *result, type);
        else if (type == TaskType::CCO_TASK_CONSUMABLE)
        {
            ApplyActionPointLoss(target, *result);
            FinishNow();
            Advance();
        }
        else if (type == TaskType::CCO_TASK_SWITCH_CHARACTER)
        {
            FinishNow();
            Advance();
        }
        else
        {
            log.Warning("Received an unexpected state {0}", Protocol::EnumNameOrNumber(type));
            FinishNow();
            ApplyActionPointLoss(target, *result);
            Advance();
        }
    }
    // An ability without any cutscene entry has nothing for the ability state to play. Asking for
    // a finish here has an effect only if no state took the event over.
    if (IsAbility(event->TaskType) && event->CutsceneToResultMap.empty())
    {
        log.Warning("We have an empty ability doing nothing so skipping {0}",
                    Protocol::EnumNameOrNumber(event->TaskType));
        FinishNow();
    }
    // A result event that no state took over (outcomes that show nothing, no results at all) is finished here, so
    // the pump never waits for a state that was not entered.
    if (!m_handedToState)
        FinishNow();
}

// Reads the outcomes in order: flags are set on the defender, energies and action points change at
// once, and a dodge, block or hit enters the attack state. The damage itself stays in
// _lastBasicAttackResult until OnApplyBasicAttackVisual asks for it.
void CombatEventProcessor::ProcessBasicAttack(CombatActor& source, CombatActor& target,
                                              const std::shared_ptr<Core::Result>& result)
{
    CombatCharacter* attacker = ShownCharacter(source);
    CombatCharacter* defender = ShownCharacter(target);
    // Clears the dodge, block and killing blow marks of an earlier attack, which would otherwise
    // show again on this one.
    if (defender != nullptr)
        defender->ResetDefenseStates();
    // The message that applies a basic attack's damage carries only a number of hits, so the
    // result it refers to has to be remembered here.
    _lastBasicAttackResult = result;
    const auto enterAttack = [&]
    {
        HandTo<AttackState>(StateId::AttackState, [&](AttackState& state) { state.Init(attacker, defender, result); });
    };
    for (const Outcome outcome : result->Outcome)
    {
        switch (outcome)
        {
        case Outcome::CCO_O_DODGED:
            // The mark is set before the attack state is entered, so the state can already see it
            // during Init and entry. The blocked case keeps the same order.
            if (defender != nullptr)
                defender->SetAttackDodged(true);
            enterAttack();
            break;
        case Outcome::CCO_O_BLOCKED:
            if (defender != nullptr)
                defender->SetAttackBlocked(true);
            enterAttack();
            break;
        case Outcome::CCO_O_HIT:
            enterAttack();
            break;
        case Outcome::CCO_O_KILLED:
            // A kill only marks the defender and enters no state by itself. A result that lists
            // nothing else is finished by the closing check in ProcessResults.
            if (defender != nullptr)
                defender->SetKillingBlow(true);
            break;
        case Outcome::CCO_O_AP_LOST:
            target.UpdateActionPoints(result->ActionPoints);
            break;
        case Outcome::CCO_O_ENERGY_GAINED:
        case Outcome::CCO_O_ENERGY_LOST:
            UpdateEnergies(target, *result);
            break;
        case Outcome::CCO_O_SPLASH:
            StaticCh<SplashDamageEvt>::Send({.ActorID = result->TargetID(), .SplashDamage = result->Damage()});
            break;
        case Outcome::CCO_O_PIERCING:
            StaticCh<ShieldPiercingDamageEvt>::Send(
                {.ActorID = result->TargetID(), .ShieldPiercingDamage = result->Damage()});
            break;
        case Outcome::CCO_O_RICOCHET:
            StaticCh<RicochetDamageEvt>::Send(
                {.TargetActorID = result->TargetID(), .SourceActorID = 0, .RicochetDamage = result->Damage()});
            break;
        default:
            break;
        }
    }
    Advance();
}

// Marks the defender and logs each outcome, then enters the ability state for those that have
// something to show. Proc, status effect and damage visuals are not sent here; they follow when
// the cutscene reports a result by its tag.
void CombatEventProcessor::ProcessActiveAbility(CombatActor& target, const Core::Result& result, TaskType type)
{
    const auto& log = m_runner.LogGroup();
    CombatCharacter* defender = ShownCharacter(target);
    const auto typeName = Protocol::EnumNameOrNumber(result.Ability());
    for (const Outcome outcome : result.Outcome)
    {
        // Outcomes that merely change action points or energies, and those that are not
        // understood, clear this so that they do not start the ability state.
        bool trigger = true;
        switch (outcome)
        {
        case Outcome::CCO_O_DODGED:
            if (defender != nullptr)
                defender->SetAttackDodged(true);
            log.Info("Dodge for {0} by {1} using {2}", result.TargetID(), result.SourceID(), typeName);
            break;
        case Outcome::CCO_O_BLOCKED:
            if (defender != nullptr)
                defender->SetAttackBlocked(true);
            log.Info("Block for {0} by {1} using {2}", result.TargetID(), result.SourceID(), typeName);
            break;
        case Outcome::CCO_O_KILLED:
            if (defender != nullptr)
                defender->SetKillingBlow(true);
            log.Info("Kill for {0} by {1} using {2}", result.TargetID(), result.SourceID(), typeName);
            break;
        case Outcome::CCO_O_HEAL:
            log.Info("Heal for {0} by {1}", result.TargetID(), result.Damage());
            break;
        case Outcome::CCO_O_PROC_ADD:
            log.Info("Proc added for {0} by {1} using {2}", result.TargetID(), result.SourceID(), typeName);
            break;
        case Outcome::CCO_O_PROC_REMOVE:
            log.Info("Proc removed for {0} by {1} using {2}", result.TargetID(), result.SourceID(), typeName);
            break;
        case Outcome::CCO_O_ADD_STATUS_EFFECT:
            log.Info("Status Effect added for {0} by {1} using {2}", result.TargetID(), result.SourceID(), typeName);
            break;
        case Outcome::CCO_O_AP_LOST:
            target.UpdateActionPoints(result.ActionPoints);
            trigger = false;
            break;
        case Outcome::CCO_O_ENERGY_GAINED:
        case Outcome::CCO_O_ENERGY_LOST:
            UpdateEnergies(target, result);
            trigger = false;
            break;
        case Outcome::CCO_O_UNDEFINED:
        case Outcome::CCO_O_CRITICAL:
        case Outcome::CCO_O_SHIELD_PIERCE:
        case Outcome::CCO_O_SHIELD_HEAL:
            log.Warning("Received a unknown outcome for Active ability for {0}", result.SourceID());
            trigger = false;
            break;
        default: // the hits: CCO_O_HIT, CCO_O_STUN and CCO_O_BOUND to CCO_O_RICOCHET
            // The comparison relies on the numeric order of the enum. An enumerator placed between
            // CCO_O_HIT and CCO_O_RICOCHET without a case of its own is treated as a hit, while
            // one outside that range is only logged.
            if (static_cast<int>(outcome) < static_cast<int>(Outcome::CCO_O_HIT) ||
                static_cast<int>(outcome) > static_cast<int>(Outcome::CCO_O_RICOCHET))
            {
                // A value the simulation does not name: nothing to show.
                log.Warning("Received a unknown outcome for Active ability for {0}", result.SourceID());
                trigger = false;
                break;
            }
            log.Info("Hit for {0} by {1} using {2}", result.TargetID(), result.SourceID(), typeName);
            break;
        }
        if (trigger)
            TriggerAbilityState(result, type);
    }
    Advance();
}

void CombatEventProcessor::TriggerAbilityState(const Core::Result& result, TaskType type)
{
    auto* machine = m_runner.ActiveStateMachine();
    // Both conditions are needed. The ability state may still be current from the previous event,
    // and only m_handedToState tells that this event started it. For a hit followed by a kill, the
    // hit sends the request and enters the state, and the kill returns here.
    if (machine != nullptr && machine->CurrentStateId() == StateId::ActiveAbilityState && m_handedToState)
        return; // one ability state plays every result of the event
    SendAbilityUsed(result, type);
    auto* friendly = m_runner.FriendlyActorPlayer();
    CombatCharacter* attacker = nullptr;
    // The friendly player's character is looked up by index with a bounds check, so an index
    // outside its list leaves the attacker null. Other sources are resolved by the runner.
    if (friendly != nullptr && result.SourceID() == friendly->Id())
    {
        const auto& characters = friendly->CombatCharacters();
        const int index = result.SourceChar();
        if (index >= 0 && static_cast<std::size_t>(index) < characters.size())
            attacker = characters[static_cast<std::size_t>(index)].get();
    }
    else
        attacker = m_runner.GetCombatCharacter(result.SourceID(), result.SourceChar());
    // The state receives the whole event rather than this one result, which is why one entry is
    // enough for all its results. _eventResult was set by ProcessResults before any outcome was
    // read.
    HandTo<ActiveAbilityState>(StateId::ActiveAbilityState,
                               [&](ActiveAbilityState& state) { state.Init(attacker, *_eventResult, type); });
}

// Reports an ability to the server without waiting for the reply: both callbacks only log, and the
// fight goes on whatever the answer is. It is skipped silently when the source is not the friendly
// player or its character index is not valid.
void CombatEventProcessor::SendAbilityUsed(const Core::Result& result, TaskType taskType) const
{
    // The server hears of the friendly player's own abilities only.
    const auto* friendly = m_runner.FriendlyActorPlayer();
    if (friendly == nullptr || result.SourceID() != friendly->Id())
        return;
    const auto& characters = friendly->CombatCharacters();
    const int index = result.SourceChar();
    if (index < 0 || static_cast<std::size_t>(index) >= characters.size() ||
        !characters[static_cast<std::size_t>(index)])
        return;
    Protos::Rpc::AbilityUsedCombatRequestProto request;
    request.CharacterId = characters[static_cast<std::size_t>(index)]->Name;
    request.AbilityType = taskType == TaskType::CCO_TASK_ABILITY_02   ? AbilityType::CCO_ABILITY_02
                          : taskType == TaskType::CCO_TASK_ABILITY_01 ? AbilityType::CCO_ABILITY_01
                                                                      : AbilityType::CCO_UNSET;
    auto* rpc =
        Ruvadi::Core::Singleton<Platform::Network::IGameRpc>::Get(); // Get: none in a boot without the game's client
    if (rpc == nullptr)
    {
        Log().Error("AbilityUsedCombatRequestProto failed no RPC client");
        return;
    }
    const auto sent = rpc->Send<Protos::Rpc::AbilityUsedCombatResponseProto>(
        request,
        [](const Protos::Rpc::AbilityUsedCombatResponseProto& reply)
        {
            if (reply.ErrorStatus == Protos::StatusCode::SUCCESS)
                Log().Trace("AbilityUsedCombatRequestProto succeeded ");
            else
                Log().Error("AbilityUsedCombatRequestProto failed {0}", Protocol::EnumNameOrNumber(reply.ErrorStatus));
        },
        [](const Platform::Network::RpcException& error)
        { Log().Error("AbilityUsedCombatRequestProto failed {0}", error.what()); });
    // This covers a request that could not be sent at all; failures after sending arrive through
    // the callbacks above.
    if (!sent)
        Log().Error("AbilityUsedCombatRequestProto failed {0}", sent.Error().Message);
}

// ---- Damage in step with the animation --------------------------------------------------------------------------

int CombatEventProcessor::HitStep(int amount, int hits, int k)
{
    if (hits < 1 || k < 1 || k > hits)
        return 0;
    // The shown total after k hits is the amount's share of k hits, rounded towards zero; a hit shows the growth.
    const auto upTo = [amount, hits](int n)
    {
        // The product is formed in long long because a large amount times the hit number could
        // overflow an int before the division.
        return static_cast<int>(static_cast<long long>(amount) * n / hits);
    };
    return upTo(k) - upTo(k - 1);
}

// Shows one hit of a result per call and remembers how many were shown. The caller passes the
// total number of hits each time, not the number of the current one. With 10 health and 5 shield
// damage over 3 hits, the calls take 3, 3, 4 from health and 1, 2, 2 from shield, and a fourth
// call does nothing.
void CombatEventProcessor::ApplyDamage(const Core::Result& result, float numberOfHits)
{
    // A count that is not a number, or under one hit, shows nothing; a fraction counts its whole hits.
    if (!std::isfinite(numberOfHits) || numberOfHits < 1.0f || numberOfHits > 1.0e6f)
        return;
    // The limits above keep this conversion in the range of int. A count of 2.7 becomes 2 hits.
    const int hits = static_cast<int>(numberOfHits);
    int& used = m_timesUsed[&result];
    const int k = used + 1;
    if (k > hits)
        return; // every hit of this result is shown
    // The hit is counted before the bars and listeners are touched, so a listener that asks for
    // the same result again gets the next hit and not this one twice. It is also counted when the
    // target is not on the board.
    used = k;
    CombatActor* actor = m_runner.GetActor(result.TargetID());
    if (actor == nullptr)
        return;
    const int shieldStep = result.ShieldDamage() > 0 ? HitStep(result.ShieldDamage(), hits, k) : 0;
    const int healthStep = result.Damage() > 0 ? HitStep(result.Damage(), hits, k) : 0;
    if (result.ShieldDamage() > 0)
        actor->SetShield(actor->Shield() - shieldStep);
    if (result.Damage() > 0)
        actor->SetHealth(actor->Health() - healthStep);
    // The visuals get the combined step of both bars, so a hit that takes 2 from the shield and 3
    // from health is reported as 5.
    if (auto* visuals = actor->VisualParentObject(); visuals != nullptr && visuals->OnTotalHealthUpdated)
        visuals->OnTotalHealthUpdated(shieldStep + healthStep, hits);
    auto* friendly = m_runner.FriendlyActorPlayer();
    if (friendly != nullptr && actor == friendly && (result.ShieldDamage() > 0 || result.Damage() > 0))
        StaticCh<FriendlyPlayerHealthUpdate>::Send(
            FriendlyPlayerHealthUpdate(*friendly, friendly->Health(), friendly->Shield()));
}

void CombatEventProcessor::OnApplyBasicAttackVisual(const EvtApplyBasicAttackVisual& evt)
{
    if (_lastBasicAttackResult)
        ApplyDamage(*_lastBasicAttackResult, evt.NumberOfHits);
}

// Sends all that one result has to show, in this order: procs, damage, special damage, status
// effects. Bars change only for a hit or one of the two heal outcomes; a result marked only with a
// splash, for example, sends its message and leaves the bars alone.
void CombatEventProcessor::ShowResultVisuals(const Core::Result& result, float numberOfHits)
{
    SendProcEvents(result);
    if (result.IsOutcome(Outcome::CCO_O_HIT) || result.IsOutcome(Outcome::CCO_O_HEAL) ||
        result.IsOutcome(Outcome::CCO_O_SHIELD_HEAL))
        ApplyDamage(result, numberOfHits);
    SendSpecialDamage(result);
    SendStatusEffects(result);
}

// The ability counterpart of the splash, piercing and ricochet cases in ProcessBasicAttack. There
// the messages leave as soon as the result is read, here only when the result is shown. A result
// with several of these outcomes sends one message for each kind.
void CombatEventProcessor::SendSpecialDamage(const Core::Result& result) const
{
    if (result.IsOutcome(Outcome::CCO_O_SPLASH))
        StaticCh<SplashDamageEvt>::Send({.ActorID = result.TargetID(), .SplashDamage = result.Damage()});
    if (result.IsOutcome(Outcome::CCO_O_PIERCING))
        StaticCh<ShieldPiercingDamageEvt>::Send(
            {.ActorID = result.TargetID(), .ShieldPiercingDamage = result.Damage()});
    if (result.IsOutcome(Outcome::CCO_O_RICOCHET))
        StaticCh<RicochetDamageEvt>::Send(
            {.TargetActorID = result.TargetID(), .SourceActorID = 0, .RicochetDamage = result.Damage()});
}

void CombatEventProcessor::SendProcEvents(const Core::Result& result) const
{
    CombatActor* target = m_runner.GetActor(result.TargetID());
    // Falls back on the raw id from the result when the actor is not on the board, so listeners
    // are still told.
    const int targetId = target != nullptr ? target->Id() : result.TargetID();
    if (const auto* added = result.ProcAdd())
        for (const auto& proc : *added)
            if (proc)
                StaticCh<ProcAddEvt>::Send(ProcAddEvt(targetId, *proc));
    // A removed proc is identified by the name in its data when it has data, and otherwise by the
    // name of the instance.
    if (const auto* removed = result.ProcRemove())
        for (const auto& proc : *removed)
            if (proc)
                StaticCh<ProcRemoveEvt>::Send(
                    {.ActorID = targetId, .ProcToRemove = proc->Data() != nullptr ? proc->Data()->Name : proc->Name()});
}

void CombatEventProcessor::SendStatusEffects(const Core::Result& result) const
{
    if (const auto& added = result.AddedStatusEffect())
        StaticCh<Core::EventAddStatusEffect>::Send(*added);
    if (const auto& updated = result.UpdatedStatusEffect())
        StaticCh<Core::EventUpdateStatusEffect>::Send(*updated);
    if (const auto& removed = result.RemovedStatusEffect())
        StaticCh<Core::EventRemoveStatusEffect>::Send(*removed);
}

// Called when an ability animation reaches a point that shows results. Every result with the
// matching tag is shown, so results sharing a tag appear together. The same tag may come again for
// a further hit; ApplyDamage then moves to the next share.
void CombatEventProcessor::OnDisplayCombatResult(const EvtDisplayCombatResult& evt)
{
    if (!_eventResult)
        return;
    // The event is kept alive here: a listener of the visuals may replace the event in play.
    const auto event = _eventResult;
    for (const auto& result : event->Result)
    {
        if (!result || result->Tag() != evt.Tag)
            continue;
        ShowResultVisuals(*result, evt.NumberOfHits);
        _resultsDisplayed.push_back(result.get());
    }
}

// Shows the results the animation never reported, so that no bar or effect is left out. It goes
// through the cutscene map and skips any result that was displayed before.
void CombatEventProcessor::AddressRemainingResultVisuals()
{
    if (!_eventResult)
        return;
    const auto event = _eventResult;
    for (const auto& [cutscene, results] : event->CutsceneToResultMap)
    {
        if (!results)
            continue;
        for (const auto& result : *results)
        {
            if (!result ||
                std::find(_resultsDisplayed.begin(), _resultsDisplayed.end(), result.get()) != _resultsDisplayed.end())
                continue;
            // One hit means the full amount at once, since HitStep with one hit returns
            // everything.
            ShowResultVisuals(*result, 1.0f);
            _resultsDisplayed.push_back(result.get());
        }
    }
}

// ---- Spawns, bars, energies and input ---------------------------------------------------------------------------

void CombatEventProcessor::ProcessSpawn(const Core::Event& event)
{
    const auto& spawn = static_cast<const Core::EventSpawn&>(event);
    if (spawn.Entity == nullptr)
        return;
    const auto& log = m_runner.LogGroup();
    const CombatSideContent& content = m_runner.SideContent();
    const auto maxCa = Ints(spawn.MaxCaEnergyPerCharacter);
    switch (spawn.Entity->Team())
    {
    case Team::CCO_T_TEAMA:
    {
        // Taken before the new player is stored. A later team A spawn replaces the player object,
        // but the game mode is told of the fight's start only for the first.
        const bool first = m_runner.FriendlyActorPlayer() == nullptr;
        const auto maxOb = Ints(spawn.MaxObEnergyPerCharacter);
        const auto startCa = Ints(spawn.StartCaEnergyPerCharacter);
        const auto startOb = Ints(spawn.StartObEnergyPerCharacter);
        m_runner.SetFriendlyActorPlayer(std::make_shared<CombatFriendlyPlayer>(
            *spawn.Entity, spawn.MaxActionPoints, maxOb, maxCa, startCa, startOb, log, m_runner, content));
        auto* friendly = m_runner.FriendlyActorPlayer();
        // Sent after the player is stored in the runner, so a listener that looks it up there
        // finds the new one.
        StaticCh<ActorOBUpdate>::Send(ActorOBUpdate(*friendly));
        StaticCh<FriendlyPlayerCharAbilityUpdate>::Send(FriendlyPlayerCharAbilityUpdate(*friendly));
        if (first)
            TellGameMode([id = friendly->Id()](IVisualsGameMode& mode) { mode.OnCombatRunnerStart(id); });
        return;
    }
    case Team::CCO_T_ENEMIES_OR_TEAMB:
    {
        // The opponent side is created empty with the first enemy, and each enemy spawn adds its
        // actor. Later waves therefore join the same opponent player.
        if (m_runner.OpponentActorPlayer() == nullptr)
            m_runner.SetOpponentActorPlayer(std::make_unique<CombatOpponentPlayer>(
                std::span<const Core::IEntity* const>{}, log, m_runner, content));
        auto* opponents = m_runner.OpponentActorPlayer();
        opponents->AddActor(std::make_shared<EnemyActor>(*spawn.Entity, log, spawn.MaxActionPoints,
                                                         maxCa.empty() ? 0 : maxCa.front(), opponents,
                                                         content.HealthSegmentData, content.ShieldSegmentData));
        return;
    }
    default:
        return;
    }
}

void CombatEventProcessor::ProcessHealth(const Core::Event& event, bool health)
{
    const Core::IEntity* entity = health ? static_cast<const Core::EventHealth&>(event).Entity
                                         : static_cast<const Core::EventShield&>(event).Entity;
    const int value = health ? static_cast<const Core::EventHealth&>(event).Health
                             : static_cast<const Core::EventShield&>(event).Shield;
    CombatActor* actor = entity != nullptr ? m_runner.GetActor(entity->Id()) : nullptr;
    if (actor == nullptr)
        return;
    const int old = health ? actor->Health() : actor->Shield();
    // Hits shown earlier may already have brought the bar to this value. If 100 health was lowered
    // to 90 in step with the animation, an event with 90 changes nothing and sends nothing.
    if (old == value)
        return;
    health ? actor->SetHealth(value) : actor->SetShield(value);
    auto* friendly = m_runner.FriendlyActorPlayer();
    // The changed bar is sent with its old value and the other with its current one; the new value
    // can be read from the player passed along.
    if (friendly != nullptr && actor == friendly)
        StaticCh<FriendlyPlayerHealthUpdate>::Send(
            health ? FriendlyPlayerHealthUpdate(*friendly, old, friendly->Shield())
                   : FriendlyPlayerHealthUpdate(*friendly, friendly->Health(), old));
}

void CombatEventProcessor::ProcessEnergy(const Core::Event& event)
{
    const bool special = event.Kind() == Kind::OBEnergy;
    const Core::IEntity* entity = special ? static_cast<const Core::EventOBEnergy&>(event).Entity
                                          : static_cast<const Core::EventCAEnergy&>(event).Entity;
    const int index = special ? static_cast<const Core::EventOBEnergy&>(event).CharacterIndex
                              : static_cast<const Core::EventCAEnergy&>(event).CharacterIndex;
    CombatActor* actor = entity != nullptr ? m_runner.GetActor(entity->Id()) : nullptr;
    if (actor == nullptr)
        return;
    const auto& characters = actor->CombatCharacters();
    // The index comes from the simulation, so it is checked against the list the board holds
    // before use, and an empty slot is refused as well.
    if (index < 0 || static_cast<std::size_t>(index) >= characters.size() ||
        !characters[static_cast<std::size_t>(index)])
        return; // a character the actor does not have
    CombatCharacter& character = *characters[static_cast<std::size_t>(index)];
    if (special)
    {
        character.ObEnergy = static_cast<const Core::EventOBEnergy&>(event).OBEnergy;
        // The trigger needs both a full bar and action points left. It fires for each such event,
        // also when the energy was already at its maximum before.
        if (character.ObEnergy == character.MaxObEnergy && actor->ActionPoints() > 0)
            ActivateAbilityChargedTrigger(AbilityType::CCO_ABILITY_02);
        StaticCh<ActorOBUpdate>::Send(ActorOBUpdate(*actor));
        return;
    }
    character.CharEnergy = static_cast<const Core::EventCAEnergy&>(event).CharacterAbilityEnergy;
    // This energy has separate messages for the friendly player and for enemies, and only the
    // friendly player's can set off the charged trigger, here for the first ability.
    if (actor == m_runner.FriendlyActorPlayer())
    {
        StaticCh<FriendlyPlayerCharAbilityUpdate>::Send(FriendlyPlayerCharAbilityUpdate(*actor));
        if (character.MaxCharEnergy == character.CharEnergy && actor->ActionPoints() > 0)
            ActivateAbilityChargedTrigger(AbilityType::CCO_ABILITY_01);
    }
    else
        StaticCh<EnemyCharAbilityUpdate>::Send(EnemyCharAbilityUpdate(*actor));
}

void CombatEventProcessor::ActivateAbilityChargedTrigger(AbilityType ability) const
{
    Protos::Common::TriggerProto trigger;
    trigger.MutableCombatTrigger().MutableOnAbilityCharged().AbilityType = ability;
    ActivateCombatTrigger(std::move(trigger));
}

// Copies what the simulation currently allows into the commands and target lists the input uses.
// It runs for input events and also for a new wave that carries an update, and does nothing before
// the friendly player has spawned.
void CombatEventProcessor::ProcessAbilityInputUpdate(const Core::EventInputAbilityUpdate& update)
{
    auto* friendly = m_runner.FriendlyActorPlayer();
    if (friendly == nullptr)
        return;
    if (friendly->OBAbility)
        friendly->OBAbility->CanCast = update.CanOB;
    // Rekeys the targets from character pointers to character indexes, so the runner keeps no
    // pointers into the event. A character with index 1 and the ids 7, 4 and 7 becomes the entry 1
    // with the set 4 and 7; null characters are dropped.
    const auto byIndex = [](const auto& perCharacter)
    {
        CombatRunner::TargetMap targets;
        for (const auto& [character, ids] : perCharacter)
            if (character != nullptr)
                targets[character->Index()] = std::set<int>(ids.begin(), ids.end());
        return targets;
    };
    m_runner.SetAbilityTargets(byIndex(update.Ability01Targets), byIndex(update.Ability02Targets));
    // Only the selected character's commands are changed; the others keep their previous
    // permissions. One flag, CanAttack, governs both the tap and the secondary attack.
    if (CombatCharacter* selected = friendly->SelectedCharacter())
    {
        const auto allow = [](const std::shared_ptr<Command>& command, bool canCast)
        {
            if (command)
                command->CanCast = canCast;
        };
        allow(selected->SwitchLeft, update.CanSwitchLeft);
        allow(selected->SwitchRight, update.CanSwitchRight);
        allow(selected->TapCommand, update.CanAttack);
        allow(selected->SecondaryAttackCommand, update.CanAttack);
        allow(selected->SwipeCommand, update.CanSwipe);
    }
    StaticCh<FriendlyPlayerAbilityUpdate>::Send(FriendlyPlayerAbilityUpdate(update, *friendly));
}

// ---- Waves and the end of the fight -----------------------------------------------------------------------------

void CombatEventProcessor::StartEndOfRoundSlowMo(float timeScale)
{
    const auto* settings = m_runner.CombatSettings();
    // The settings decide only whether time is really slowed. The message below goes out either
    // way, so listeners learn of the round's end even with slow motion switched off.
    if (settings != nullptr && settings->EnableSlowMoEndOfRound)
    {
        m_runner.SetGlobalTimeScale(timeScale);
        m_runner.ToggleSlowMo(true);
    }
    StaticCh<EvtEndOfRoundSlowMo>::Send({.Enabled = true});
}

// Decides whether the end of a round is shown now or held back. A first wave, a team A wave and a
// defeat are shown at once; a later enemy wave and a victory are cached until
// CheckAndRunCachedEvent is called. The event counts as handed over while it is held, so the pump
// waits for it.
void CombatEventProcessor::ProcessEndOfRound(const std::shared_ptr<const Core::Event>& event)
{
    const auto* settings = m_runner.CombatSettings();
    if (event->Kind() == Kind::NewWave)
    {
        auto wave = As<Core::EventNewWave>(event);
        if (wave->WhichTeam == Team::CCO_T_ENEMIES_OR_TEAMB && wave->WaveNumber != 0)
        {
            // A later enemy wave waits for the last enemy's death clip; nothing else plays meanwhile.
            HandedToState();
            _cachedEndOfRoundEvent = wave;
            // The fallback of 1.0 only fills the argument: without settings the callee does not
            // touch the time scale.
            StartEndOfRoundSlowMo(settings != nullptr ? settings->EndOfWaveTimeScale : 1.0f);
            return;
        }
        // Marked as handed over before the wave is shown, because the wave state may finish the
        // event while it is being entered.
        HandedToState();
        NewWave(wave);
        if (wave->WhichTeam == Team::CCO_T_TEAMA)
            m_runner.SetConsumablesAvailable(wave->ConsumablesAvailable);
        return;
    }
    auto resolution = As<Core::EventCombatResolution>(event);
    if (resolution->Winner == Team::CCO_T_TEAMA)
    {
        HandedToState(); // the victory state shows it once a death clip releases it
        _cachedEndOfRoundEvent = resolution;
        StartEndOfRoundSlowMo(settings != nullptr ? settings->EndOfCombatTimeScale : 1.0f);
        return;
    }
    HandTo<DefeatState>(StateId::DefeatState, [&resolution](DefeatState& state) { state.Init(resolution.get()); });
    // The defeat state is entered before the game mode is told, and only then is the combat marked
    // resolved. The victory path keeps the same order.
    TellGameMode([](IVisualsGameMode& mode) { mode.OnCombatResolution(false); });
    m_runner.SetIsCombatResolved(true);
}

// Shows a wave, either the one passed in or, for a null argument, the one held in the cache. The
// parameter is an owning copy, so the wave stays valid after the cache is cleared below.
void CombatEventProcessor::NewWave(std::shared_ptr<const Core::EventNewWave> wave)
{
    const auto* settings = m_runner.CombatSettings();
    if (!wave)
    {
        if (_cachedEndOfRoundEvent && _cachedEndOfRoundEvent->Kind() == Kind::NewWave)
            wave = std::static_pointer_cast<const Core::EventNewWave>(_cachedEndOfRoundEvent);
        // Only a held wave started the slow motion, so time is restored only on this path, and it
        // happens even if the cache turns out to hold no wave.
        if (settings != nullptr && settings->EnableSlowMoEndOfRound)
            m_runner.ResetTimeScale();
        if (!wave)
        {
            // Nothing held: a wave state without its wave would only finish some other event.
            m_runner.LogGroup().Warning("A held wave was asked for, but none is held");
            return;
        }
    }
    if (wave->WhichTeam == Team::CCO_T_ENEMIES_OR_TEAMB)
        m_runner.SetTeamBWaveCount(wave->TotalWaveCount);
    // The new input permissions and targets are in place before the wave state is entered.
    if (wave->UpdateEvent)
        ProcessAbilityInputUpdate(*wave->UpdateEvent);
    // Emptied before the state is entered, so a release request arriving during entry does not
    // play the same wave again.
    _cachedEndOfRoundEvent.reset();
    if (auto* state = m_runner.GetState<NewWaveState>(StateId::NewWaveState))
        state->Init(wave);
    if (auto* machine = m_runner.ActiveStateMachine())
        machine->SetState(StateId::NewWaveState);
    TellGameMode([&wave](IVisualsGameMode& mode) { mode.OnNewWave(*wave); });
    m_runner.ResetCombo();
}

// Ends the slow motion, enters the victory state and reports the win. It also works with nothing
// held, in which case the state is initialised with a null resolution.
void CombatEventProcessor::CallVictoryAndClearCache()
{
    const auto* settings = m_runner.CombatSettings();
    if (settings != nullptr && settings->EnableSlowMoEndOfRound)
        m_runner.ResetTimeScale();
    // Owns the resolution across the clearing of the cache, since Init receives only a raw
    // pointer. After this method returns, m_stateEvent still holds the event that was handed over.
    std::shared_ptr<const Core::EventCombatResolution> resolution;
    if (_cachedEndOfRoundEvent && _cachedEndOfRoundEvent->Kind() == Kind::CombatResolution)
        resolution = std::static_pointer_cast<const Core::EventCombatResolution>(_cachedEndOfRoundEvent);
    _cachedEndOfRoundEvent.reset();
    if (auto* victory = m_runner.GetState<VictoryState>(StateId::VictoryState))
        victory->Init(resolution.get());
    if (auto* machine = m_runner.ActiveStateMachine())
        machine->SetState(StateId::VictoryState);
    TellGameMode([](IVisualsGameMode& mode) { mode.OnCombatResolution(true); });
    m_runner.SetIsCombatResolved(true);
}

// Releases the held wave or victory. Both paths empty the cache, so calling this again, for
// instance for a second death clip, does nothing. The kind test is enough because only enemy waves
// and won resolutions are ever cached.
void CombatEventProcessor::CheckAndRunCachedEvent()
{
    if (!_cachedEndOfRoundEvent)
        return;
    if (_cachedEndOfRoundEvent->Kind() == Kind::NewWave)
        NewWave(nullptr);
    else
        CallVictoryAndClearCache();
}

} // namespace Ruvadi::Combat::Presentation
