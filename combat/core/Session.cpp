/*
 * Drives a fight from turn to turn on top of the runner. A move enters through Perform, which
 * counts it and lets the task performer add pending results; Advance takes the oldest one, applies
 * it to the main states, clears away the dead and, once none is left, moves on to the next action
 * point or turn. StartNextThing picks the next actor, switches sides and starts waves, and plays
 * the bot's side through ProcessBotInput. These methods call one another deeply, so after a nested
 * call the current actor and the winner have to be read again. CountMove bounds the whole chain,
 * so a fight that gets nowhere is ended.
 */
#include "combat/core/Session.h"

#include "combat/core/Actions/FilterHelper.h"
#include "combat/core/Actions/IActionRules.h"
#include "combat/core/Actor.h"
#include "combat/core/Character.h"
#include "combat/core/CombatRules.h"
#include "combat/core/ConsumableActionHelper.h"
#include "combat/core/CoreConstants.h"
#include "combat/core/CoreConsumableInstance.h"
#include "combat/core/CoreEvents.h"
#include "combat/core/ObjectiveHelper.h"
#include "combat/core/PassiveHelper.h"
#include "combat/core/Result.h"
#include "combat/core/SmallVector.h"
#include "combat/core/TaskPerformer.h"
#include "core/Dbg.h"
#include "core/LogGroup.h"
#include "state/rules/PlayerConsumablesData.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>

namespace Ruvadi::Combat::Core
{

namespace
{

Ruvadi::Core::LogGroup& s_log = Ruvadi::Core::LogGroup::Create("combat.session", Ruvadi::Core::LogLevel::Warning);

using Team = Gmt::CombatTeam;
using Task = Gmt::CCOTaskType;

// Index 0 is team A and 1 the enemies, the same order as the slots of m_waves and m_objectives.
Team TeamOf(int index)
{
    return index == 1 ? Team::CCO_T_ENEMIES_OR_TEAMB : Team::CCO_T_TEAMA;
}

bool IsSwitch(Task t)
{
    return std::find(CoreConstants::SwitchTargetTasks.begin(), CoreConstants::SwitchTargetTasks.end(), t) !=
           CoreConstants::SwitchTargetTasks.end();
}

// One instance per owned unit, with living ids 0, 1, 2, ... across all items in their order.
std::vector<std::shared_ptr<CoreConsumableInstance>>
ConsumableInstances(const State::Rules::PlayerConsumablesData* data)
{
    std::vector<std::shared_ptr<CoreConsumableInstance>> instances;
    if (data == nullptr)
        return instances;
    // The ids depend on nothing but the order of the data, so two calls on the same data give
    // matching ids. ApplyConsumable relies on this to find the owned unit for an instance that
    // NewConsumableInstances handed out.
    int livingId = 0;
    for (const auto& entry : data->ConsumablesOwned)
        for (const auto& item : entry.Value)
            instances.push_back(std::make_shared<CoreConsumableInstance>(entry.Key, livingId++, item));
    return instances;
}

} // namespace

Session::Session(Gmt::CombatCoreDataProto combatData, Gmt::CombatConstantsProto constantsProto,
                 SessionRunner::OnLog onLog, bool isUnitTest, SessionSettings settings)
    : Session(std::make_unique<SessionRunner>(std::move(constantsProto), std::move(combatData), std::move(onLog)),
              nullptr, isUnitTest, settings)
{
}

Session::Session(Gmt::CombatCoreDataProto combatData, Gmt::CombatConstantsProto constantsProto,
                 SessionRunner::OnLog onLog, const State::Rules::PlayerConsumablesData* playerConsumablesData,
                 bool isUnitTest, SessionSettings settings)
    : Session(std::make_unique<SessionRunner>(std::move(constantsProto), std::move(combatData), std::move(onLog)),
              playerConsumablesData, isUnitTest, settings)
{
}

Session::Session(BorrowedFightData data, SessionRunner::OnLog onLog, bool isUnitTest, SessionSettings settings)
    : Session(std::make_unique<SessionRunner>(data, std::move(onLog)), nullptr, isUnitTest, settings)
{
}

Session::Session(std::unique_ptr<SessionRunner> runner,
                 const State::Rules::PlayerConsumablesData* playerConsumablesData, bool isUnitTest,
                 SessionSettings settings)
    : m_rules(std::make_unique<CombatRules>()), m_runner(std::move(runner)), m_isUnitTest(isUnitTest),
      m_settings(settings)
{
    // Runs in the body, when the members are built, because it passes this session to the runner
    // and the wave handlers. Outside test mode the first turn already starts in here.
    Start(playerConsumablesData);
}

void Session::Reset(BorrowedFightData data, SessionRunner::OnLog onLog, bool isUnitTest, SessionSettings settings)
{
    // Calls further up the stack still hold references to the runner's actors and results, which a
    // reset would pull from under them.
    if (!Ruvadi::Core::Dbg::Check(s_log, m_nesting == 0, "session reset from inside its own call (depth {0})",
                                  m_nesting))
        return;
    // The runner comes first: Start reads the new record and lays out the waves from it.
    m_runner->Reset(data, std::move(onLog));
    // Every member of the session as a new one has it.
    OnEventAdded = nullptr;
    OnCombatResolution = nullptr;
    OnAdvanced = nullptr;
    RicochetTargetsLeft = 0;
    m_playerConsumables.reset();
    m_playerOwnedConsumables.clear();
    m_isUnitTest = isUnitTest;
    m_settings = settings;
    m_moves = 0;
    m_movesWithoutProgress = 0;
    m_lastProgress.clear();
    m_progress.clear();
    m_deepest = 0;
    // The old entries point at objective data of the previous fight's waves, so they are dropped
    // before the new waves set their own.
    m_objectives = {};
    // A reset session starts without player consumables.
    Start(nullptr);
}

void Session::Start(const State::Rules::PlayerConsumablesData* playerConsumablesData)
{
    // Takes a copy, so the caller's data may change or go away during the fight.
    if (playerConsumablesData != nullptr)
        m_playerConsumables = std::make_unique<const State::Rules::PlayerConsumablesData>(*playerConsumablesData);
    m_playerOwnedConsumables = ConsumableInstances(m_playerConsumables.get());
    // The waves are read in place from the runner's record.
    const auto& teamA = m_runner->CombatData().TeamA;
    const auto& teamB = m_runner->CombatData().TeamB;
    const int waveB = m_runner->CombatData().CurrentWaveTeamB;
    // Owner, mode and rules are in place before any wave or turn starts, since code reached from
    // there finds the session and the rules through the runner.
    m_runner->SetOwner(this);
    m_runner->IsUnitTest = m_isUnitTest;
    m_runner->SetRules(m_rules.get());
    m_actionRules = m_rules.get();
    // Both handlers are made together, so the first one speaks for both; a later start reuses
    // them.
    if (m_waves[0])
    {
        m_waves[0]->Reset(teamA, 0);
        m_waves[1]->Reset(teamB, waveB);
    }
    else
    {
        // Team A begins at wave 0, while the other side begins at the wave the record names.
        m_waves[0] = std::make_unique<WaveHandler>(*this, Team::CCO_T_TEAMA, teamA, 0);
        m_waves[1] = std::make_unique<WaveHandler>(*this, Team::CCO_T_ENEMIES_OR_TEAMB, teamB, waveB);
    }
    m_objectives[0].Team = Team::CCO_T_TEAMA;
    m_objectives[1].Team = Team::CCO_T_ENEMIES_OR_TEAMB;
    if (!m_isUnitTest)
        StartNextThing(true);
}

Session::~Session() = default;

Session& Session::Of(const SessionRunner& runner)
{
    // Needs a runner whose owner is set, which Start does before the waves are built.
    return *runner.Owner();
}

bool Session::CountMove()
{
    ++m_moves;
    // Test mode caps the total: with MaxMoves 3, three moves pass and the fourth ends the fight.
    if (m_isUnitTest)
    {
        if (m_moves <= m_settings.MaxMoves)
            return true;
        EndFight("move cap of " + std::to_string(m_settings.MaxMoves) + " reached");
        return false;
    }
    // Every move outside test mode compares the board: both lists keep their storage.
    Progress(m_progress);
    // Outside test mode the cap is on moves in a row that leave the board as it was. The move that
    // finds a change sets the count to 0 and then counts itself, so with MaxMoves 3 two more
    // unchanged moves pass and the next one ends the fight.
    if (m_progress != m_lastProgress)
    {
        m_lastProgress.swap(m_progress);
        m_movesWithoutProgress = 0;
    }
    if (++m_movesWithoutProgress > m_settings.MaxMoves)
    {
        EndFight("move cap of " + std::to_string(m_settings.MaxMoves) + " reached");
        return false;
    }
    // Catches a fight whose board keeps changing without coming to an end, such as damage and
    // healing in turn, which resets the other counter each time. The product is taken in long
    // long, since two ints may overflow: 1000 moves with a factor of 50 give 50000.
    const long long ceiling =
        static_cast<long long>(m_settings.MaxMoves) * static_cast<long long>(m_settings.DriverMoveCeilingFactor);
    if (m_moves > ceiling)
    {
        EndFight("move ceiling of " + std::to_string(ceiling) + " reached");
        return false;
    }
    return true;
}

bool Session::AcceptsCombo(int combo) const
{
    // A combo counts from 1 (0 and -1 mean none); any other negative number is no combo count at all, and the
    // combo tables would be read at an index that does not exist.
    if (combo >= -1)
        return true;
    m_runner->Log("W: input refused: combo " + std::to_string(combo) + " is not a combo count");
    return false;
}

void Session::Progress(std::vector<int>& progress) const
{
    // Taken after every move outside test mode: the list keeps its storage, is sized once and written in place.
    std::size_t count = m_waves.size();
    // Two wave numbers, then 4 values for an actor and 2 for each of its characters: actors with 3
    // and 1 characters need 2 + 10 + 6 = 18. The walk below writes through a bare pointer, so a
    // value added there must be added to this count too, or it writes past the end.
    m_runner->Entities().ForEach(
        [&](const Actor& actor)
        { count += 4 + 2 * static_cast<std::size_t>(std::max(actor.GetNumberOfCharacters(), 0)); });
    progress.resize(count);
    int* out = progress.data();
    for (const auto& waves : m_waves)
        *out++ = waves->CurrentWave();
    m_runner->Entities().ForEach(
        [&](const Actor& actor)
        {
            *out++ = actor.Id();
            *out++ = actor.Health();
            *out++ = actor.Shield();
            *out++ = static_cast<int>(actor.StatusEffects.StatusEffectTypeCase());
            for (int i = 0; i < actor.GetNumberOfCharacters(); ++i)
            {
                *out++ = actor.GetCharAbilityEnergy(i);
                *out++ = actor.GetOBEnergy(i);
            }
        });
}

void Session::ToggleFullAbilityMeter(bool enable)
{
    m_runner->IsAbilityMeterAlwaysFull = enable;
    if (!enable)
        return;
    // A change of 0 with the flag set fills each meter to its maximum and emits the energy events.
    std::vector<Actor*> living;
    // The living are gathered first and changed afterwards, so whatever the setters set off does
    // not run inside the walk over the table.
    m_runner->Entities().ForEach(
        [&](Actor& actor)
        {
            if (!actor.IsDead())
                living.push_back(&actor);
        });
    for (Actor* actor : living)
    {
        actor->SetCharAbilityEnergy(0, -1);
        actor->SetOBEnergy(0, -1);
    }
}

void Session::EndFight(const std::string& reason)
{
    // A winner that is already decided stands; ending the fight again changes nothing.
    if (m_runner->IsWinnerDecided())
        return;
    m_runner->Log("I: fight ended undecided: " + reason);
    // Counts as team A quitting, so an undecided fight goes to the other side.
    Quit(Team::CCO_T_TEAMA);
}

void Session::StartNextThing(bool isFirstWave)
{
    Nesting nesting(*this);
    SessionRunner& r = *m_runner;
    // Waves come before the choice of actor, so that actors laid out now can be chosen. Starting a
    // wave can also end the fight, hence the test that follows.
    CheckAndStartNewWave(0, isFirstWave, 1);
    CheckAndStartNewWave(1, isFirstWave, 0);
    if (r.IsWinnerDecided())
        return;
    Actor* old = r.Current();
    // Asks for the actor after the one that just played; none means this side is through and the
    // other one takes over.
    Actor* next = GetWaveHandler(r.CurrentTeam()).GetNext(old);
    if (next != nullptr)
    {
        r.SetCurrent(next);
    }
    else
    {
        r.SetCurrent(nullptr);
        r.SetCurrentTeam(r.CurrentTeam() == Team::CCO_T_TEAMA ? Team::CCO_T_ENEMIES_OR_TEAMB : Team::CCO_T_TEAMA);
        // The new side starts from its first actor, as no previous one is passed.
        r.SetCurrent(GetWaveHandler(r.CurrentTeam()).GetNext(nullptr));
        if (m_actionRules != nullptr)
        {
            using E = Gmt::ProcProto::Types::CCOProcExpiration;
            // A side switch walks the board, which holds a few actors: the list stays inline (the heap past 24).
            SmallVector<Actor*, 24> all;
            // The triggers may change the board, so they run over a list taken beforehand and not
            // inside the walk.
            r.Entities().ForEach([&](Actor& a) { all.push_back(&a); });
            for (Actor* a : all)
            {
                const bool playing = a->Team() == r.CurrentTeam();
                // Each actor gets two triggers, seen from its own side. When team A takes over,
                // its actors get the start of the friendly side and the end of the enemy side, and
                // the enemies get the start of the enemy side and the end of the friendly side.
                m_actionRules->OnTrigger(*a, playing ? E::CCO_PE_START_OF_FRIENDLY_SIDE : E::CCO_PE_START_OF_ENEMY_SIDE,
                                         nullptr);
                m_actionRules->OnTrigger(*a, playing ? E::CCO_PE_END_OF_ENEMY_SIDE : E::CCO_PE_END_OF_FRIENDLY_SIDE,
                                         nullptr);
            }
        }
        // Neither an actor left on the old side nor one on the new: without this end the sides
        // would be switched with nobody to play.
        if (r.Current() == nullptr)
        {
            EndFight("no actor of team " + std::to_string(static_cast<int>(r.CurrentTeam())) + " may act");
            return;
        }
    }
    Actor& current = *r.Current();
    // The turn is counted before the action points are looked at, so a turn that is passed counts
    // as well.
    current.SetTurnNumber(current.TurnNumber() + 1);
    if (current.MainState().ActionPoints() < 1)
    {
        // A turn without an action point passes at once. Counted as a move, so sides none of whose actors has a
        // point end at the cap instead of passing turns to one another without end.
        if (CountMove())
            TryMoveToNextThing();
        return;
    }
    auto turn = m_runner->Make<EventTurnSwitch>();
    turn->Current = &current;
    turn->Old = old;
    r.AddEvent(std::move(turn));
    TaskPerformer::OnTurnStart(*this, current);
    // In test mode the bot plays both sides. Results from the start of the turn are shown first,
    // because the bot decides on the main states, and its combo begins again at 1.
    if (r.CurrentTeam() == Team::CCO_T_ENEMIES_OR_TEAMB || m_isUnitTest)
    {
        r.CurrentBotCombo = 1;
        ConsumeAllResults();
        ProcessBotInput(current);
    }
    // The bot's move may already have carried the fight into a later turn, so the current actor is
    // read from the runner again here and below, not taken from the reference above.
    if (isFirstWave && r.Current() != nullptr)
        (void)PassiveHelper::RunGlobalPassive(*r.Current(), Gmt::CCOPassiveExecType::CCO_PE_ON_START, r.Current(), {},
                                              nullptr, false, nullptr);
    if (r.CurrentTeam() == Team::CCO_T_TEAMA && r.Current() != nullptr && !r.IsWinnerDecided())
        TaskPerformer::OnNewActionPoint(*this, *r.Current(), [this] { ConsumeLostPoint(); });
    r.OnCharacterChange();
    // Test mode shows no input (the display is none there).
    if (!m_isUnitTest)
        r.AddEvent(ConstructUpdateEvent());
}

void Session::TryMoveToNextThing()
{
    SessionRunner& r = *m_runner;
    // Reached when no result is left to show, so the predictions are dropped and the next action
    // starts from the main states.
    r.ClearTempStates();
    if (r.IsWinnerDecided() || r.Current() == nullptr)
        return;
    // A current actor that died in its own turn (a burn at its turn start) has no move left either.
    if (r.Current()->MainState().ActionPoints() < 1 || r.Current()->IsDead())
    {
        OnEndingTurn();
        return;
    }
    // Points are left, so the same turn goes on. Just team A's action point is announced here; a
    // bot's is handled in ProcessBotInput.
    if (r.Current()->Team() == Team::CCO_T_TEAMA)
        TaskPerformer::OnNewActionPoint(*this, *r.Current(), [this] { ConsumeLostPoint(); });
}

void Session::OnEndingTurn()
{
    SessionRunner& r = *m_runner;
    Actor& current = *r.Current();
    // Every turn ends here: the line is formatted only for a log callback.
    if (r.HasLogCallback())
        r.Log("I: " + std::to_string(current.Id()) + "_" + current.Name() + " ending turn");
    TaskPerformer::OnTurnEnd(*this, current);
    // The dead leave before the next actor is picked, so none of them is handed a turn.
    RemoveDeadCharacters(true, true);
    StartNextThing(false);
}

void Session::Perform(Task taskType, int combo, bool switchStateImmediately)
{
    SessionRunner& r = *m_runner;
    // The move is counted before the checks below, so a driver that keeps asking for moves that
    // cannot be made still reaches the cap.
    if (r.IsWinnerDecided() || !CountMove())
        return;
    Actor* current = r.Current();
    if (current == nullptr || current->MainState().ActionPoints() < 1 || current->IsDead())
        return;
    Actor* on = GetDefaultTarget(current);
    const bool isSwitch = IsSwitch(taskType);
    // An attack or ability needs somebody to hit, whereas a switch of target can go ahead without
    // a default target.
    if (on == nullptr && !isSwitch)
        return;
    TaskPerformer::Perform(*this, *current, taskType, on, combo, switchStateImmediately);
    // A switch clears the dead quietly: no position update and no destroy events. The events
    // follow with a later call that asks for them.
    if (isSwitch)
        RemoveDeadCharacters(false, false);
}

void Session::PerformActionRequest(Task taskType, int combo)
{
    if (!AcceptsCombo(combo))
        return;
    // Both -1 and 0 mean no combo; from here on it is 0.
    Perform(taskType, combo == -1 ? 0 : combo, false);
}

void Session::SwipeAttack(Task switchTargetDir, int combo)
{
    Actor* current = m_runner->Current();
    // The whole swipe is refused when the switch is not possible, otherwise the attack half would
    // land on the old target.
    if (!AcceptsCombo(combo) || !IsSwitch(switchTargetDir) || current == nullptr ||
        !TaskPerformer::GetActionStatus(*this, *current, switchTargetDir, false, -1))
        return;
    // The switch and the attack are two moves for the cap. The second one checks the fight again,
    // so it is dropped if the first ended it.
    Perform(switchTargetDir, combo, false);
    Perform(Task::CCO_TASK_SWIPE_ATTACK, combo, true);
}

void Session::SwapCharacter(int charIndex, Task taskType)
{
    Actor* current = m_runner->Current();
    if (current == nullptr || charIndex < 0 || charIndex >= current->GetNumberOfCharacters())
        return;
    // The chosen character is brought forward for one action with combo 1. The swap back to
    // character 0 follows even when Perform refused the move.
    TaskPerformer::SwapCharacter(*this, *current, charIndex);
    Perform(taskType, 1, true);
    TaskPerformer::SwapCharacter(*this, *current, 0);
}

void Session::ApplyConsumable(std::shared_ptr<IConsumableInstance> consumableInstance, int charIndex)
{
    if (!consumableInstance)
        return;
    const int livingId = consumableInstance->LivingID();
    // Matched by living id and not by pointer, since the caller may hold a separate instance of
    // the same unit.
    const auto owned = std::find_if(m_playerOwnedConsumables.begin(), m_playerOwnedConsumables.end(),
                                    [livingId](const std::shared_ptr<CoreConsumableInstance>& c)
                                    { return c->LivingID() == livingId; });
    if (owned == m_playerOwnedConsumables.end())
        return;
    const auto& players = PlayerActors();
    if (players.empty())
    {
        // Nobody to use it on (before the first wave or after the player's actor is gone): kept for later.
        m_runner->Log("W: consumable " + consumableInstance->ToString() + " used without a player actor: ignored");
        return;
    }
    // The effect comes from the session's own unit; the caller's instance serves for the id and
    // the event.
    ConsumableActionHelper::DoAction((*owned)->DataProto, charIndex, *players.front(), *m_runner);
    // Test mode keeps the unit, so it can be used again. The erase comes after the action, which
    // still reads the unit's data.
    if (!m_isUnitTest)
        m_playerOwnedConsumables.erase(owned);
    auto e = m_runner->Make<EventConsumable>();
    e->ConsumableUsed = std::move(consumableInstance);
    m_runner->AddEvent(e);
}

std::vector<std::shared_ptr<IConsumableInstance>> Session::NewConsumableInstances() const
{
    // Built anew from the data the session started with, so units already used up are listed
    // again.
    auto instances = ConsumableInstances(m_playerConsumables.get());
    return {instances.begin(), instances.end()};
}

void Session::Advance()
{
    Nesting nesting(*this);
    SessionRunner& r = *m_runner;
    auto result = r.TakeOldestResult();
    if (!result)
    {
        r.Log("Advance called, but results are empty. Too many Advances called");
        return;
    }
    // The target's prediction is out of date once this result reaches its main state. It is
    // cleared here and built again when the remaining results are simulated.
    if (Actor* target = r.GetActor(result->TargetID()))
        target->ClearTempState();
    result->Apply(r, ResultStates::Main);
    result->ExecResultEvents(r);
    const Task a = result->Ability();
    const bool ability = a == Task::CCO_TASK_ABILITY_01 || a == Task::CCO_TASK_ABILITY_02 ||
                         a == Task::CCO_TASK_PASSIVE_ABILITY || a == Task::CCO_TASK_CONSUMABLE;
    // Positions are updated after the last result of an ability, passive or consumable, not in the
    // middle: with three results, on the third. Plain attacks leave them alone, and test mode
    // updates them every time.
    RemoveDeadCharacters((ability && r.ResultCount() == 0) || m_isUnitTest, true);
    // Results still waiting are simulated again on top of the new main states; with none left the
    // turn moves on.
    if (r.ResultCount() > 0)
        r.ResimulateResults();
    else
        TryMoveToNextThing();
    // The death trigger names no primary actor, so none is looked up for it. With nothing queued the passives
    // add no result, so no death among them is left to raise.
    if (r.PassiveQueueSize() > 0)
        PerformPassives(nullptr);
    if (OnAdvanced)
        OnAdvanced();
}

void Session::PerformPassives(Actor* /*primary*/)
{
    SessionRunner& r = *m_runner;
    // Results from this index on are the ones the passives add below. With an empty queue the
    // range is empty and the loop does nothing.
    const int startRes = r.ResultCount();
    // Every shown result passes here; the queue is mostly empty.
    if (r.PassiveQueueSize() > 0)
    {
        // The queue is taken whole before it runs, so a passive queued by one of these waits for
        // the next call.
        auto queued = r.TakePassiveQueue();
        for (auto& passive : queued)
            passive();
        r.AddPassiveLabelEvent(startRes, nullptr);
    }
    // The end is fixed before the loop, so results that the death triggers add are not looked
    // through in the same pass.
    const int count = r.ResultCount();
    for (int i = startRes; i < count; ++i)
    {
        const auto result = r.ParseResult(i);
        if (result == nullptr || !result->IsOutcome(Gmt::CCOOutcome::CCO_O_KILLED))
            continue;
        Actor* dead = r.GetActor(result->TargetID());
        // A result marked as a kill is not enough: the actor must still be on the board and dead,
        // or no death is raised.
        if (dead != nullptr && dead->IsDead())
            PassiveHelper::RaiseDeath(*dead, true);
    }
}

bool Session::ConsumeLostPoint()
{
    // A point lost to a stun or bind plays on without any input; counted as a move, sides that stun one another
    // for long end at the cap instead of nesting without end.
    if (!CountMove())
        return false;
    ConsumeAllResults();
    return true;
}

void Session::ConsumeAllResults()
{
    // The count is read again each round, because an advance can start turns and add new results.
    while (m_runner->ResultCount() > 0)
        Advance();
}

void Session::ResolveFinalResult()
{
    SessionRunner& r = *m_runner;
    const auto resolve = [&](Team winner)
    {
        r.SetWinner(winner);
        auto e = m_runner->Make<EventCombatResolution>();
        e->Winner = winner;
        r.AddEvent(std::move(e));
    };
    // A side wins when its own objective is completed while its opponent is on the last wave.
    // Index 1 stands for the enemies here and index 0 for team A below.
    if (m_waves[0]->IsLastWave() && IsObjectiveCompleted(1))
        resolve(Team::CCO_T_ENEMIES_OR_TEAMB);
    if (m_waves[1]->IsLastWave() && IsObjectiveCompleted(0))
        resolve(Team::CCO_T_TEAMA);
}

bool Session::IsOtherObjectiveCompleted(int teamIndex)
{
    // The one index selects both the handler whose objective is read and the team it is judged
    // for.
    const WaveHandler& side = *m_waves[static_cast<std::size_t>(teamIndex)];
    return ObjectiveHelper::IsCompleted(side.CurrentObjectiveKind(), side.GetCurrentObjectiveData(), *m_runner,
                                        m_objectives[static_cast<std::size_t>(teamIndex)].Team);
}

void Session::Quit(Team whichTeamQuit)
{
    // The side that did not quit wins.
    const Team winner =
        whichTeamQuit == Team::CCO_T_ENEMIES_OR_TEAMB ? Team::CCO_T_TEAMA : Team::CCO_T_ENEMIES_OR_TEAMB;
    m_runner->SetWinner(winner);
    auto e = m_runner->Make<EventCombatResolution>();
    e->Winner = winner;
    m_runner->AddEvent(e);
}

void Session::ProcessBotInput(Actor& entity)
{
    Nesting nesting(*this);
    SessionRunner& r = *m_runner;
    if (r.IsWinnerDecided())
        return;
    // A bot killed at its turn start is off the board and out of the table: its cost results would be skipped and
    // it would attack for ever. It makes no move; its turn ends, unless that already happened.
    if (entity.IsDead())
    {
        // If another actor is current, the turn has already passed on, and ending it again would
        // cost that actor its turn.
        if (r.Current() == &entity)
            TryMoveToNextThing();
        return;
    }
    if (entity.MainState().ActionPoints() < 1)
    {
        TryMoveToNextThing();
        return;
    }
    // True means the point was lost, for example to a stun. No callback is given because the lost
    // point is played out right here, after which the bot tries again if it is still its turn.
    if (TaskPerformer::OnNewActionPoint(*this, entity, nullptr))
    {
        if (ConsumeLostPoint())
            BotNextMove(&entity);
        return;
    }
    bool acted = false;
    // The first character with a ready ability acts, and its ability 1 goes before its ability 2.
    // If character 0 has just ability 2 ready and character 1 has ability 1, character 0 uses
    // ability 2.
    for (int i = 0; i < entity.GetNumberOfCharacters() && !acted; ++i)
    {
        Task task = Task::CCO_TASK_UNDEFINED;
        if (TaskPerformer::GetActionStatus(*this, entity, Task::CCO_TASK_ABILITY_01, false, i))
            task = Task::CCO_TASK_ABILITY_01;
        else if (TaskPerformer::GetActionStatus(*this, entity, Task::CCO_TASK_ABILITY_02, false, i))
            task = Task::CCO_TASK_ABILITY_02;
        if (task == Task::CCO_TASK_UNDEFINED)
            continue;
        // An ability breaks the chain of attacks: attacks run with combo 1, 2, 3, and the first
        // one after an ability is back at 1.
        r.CurrentBotCombo = 1;
        // Character 0 is already in front and needs no swap.
        if (i == 0)
            PerformActionRequest(task, 1);
        else
            SwapCharacter(i, task);
        acted = true;
    }
    if (!acted)
    {
        // The attack uses the count as it stands, and the next attack of this turn gets one more.
        Perform(Task::CCO_TASK_ATTACK, r.CurrentBotCombo, false);
        ++r.CurrentBotCombo;
    }
    // This event keeps the bot going: in test mode CheckForBotActions answers it by showing the
    // results and asking for the next move.
    r.AddEvent(m_runner->Make<EventNextInput>(&entity));
}

void Session::BotNextMove(const IEntity* entity)
{
    Actor* current = m_runner->Current();
    // An event may arrive after its actor's turn is over. The comparison drops it, so the bot does
    // not move out of turn.
    if (current != nullptr && entity == current)
        ProcessBotInput(*current);
}

void Session::CheckForBotActions(const Event& e)
{
    // The kind is tested first because the cast below is unchecked.
    if (!m_isUnitTest || m_runner->IsWinnerDecided() || e.Kind() != EventKind::NextInput)
        return;
    IEntity* entity = static_cast<const EventNextInput&>(e).Entity;
    if (entity == nullptr)
        return;
    // The results of the last move are shown before the next is chosen. That can end the turn,
    // which BotNextMove then notices.
    ConsumeAllResults();
    BotNextMove(entity);
}

Actor* Session::GetDefaultTarget(const Actor* forActor)
{
    const Actor* a = forActor != nullptr ? forActor : m_runner->Current();
    if (a == nullptr)
        return nullptr;
    // Enemies aim at the first player actor, or at nobody when there is none; team A aims at the
    // front liner of the enemy wave.
    if (a->Team() != Team::CCO_T_TEAMA)
    {
        const auto& players = PlayerActors();
        return players.empty() ? nullptr : players.front();
    }
    return m_waves[1]->GetFrontLiner(*a);
}

void Session::StartNewWave(int currentIndex, bool isFirstWave)
{
    WaveHandler& handler = *m_waves[static_cast<std::size_t>(currentIndex)];
    if (!isFirstWave)
    {
        handler.WaveEnded();
        const auto& players = PlayerActors();
        // Between enemy waves the player is made ready: back to character 0 and to the origin,
        // with a result for action points and fresh input. A new wave of team A skips this.
        if (currentIndex == 1 && !players.empty())
        {
            Actor& player = *players.front();
            TaskPerformer::SwapCharacter(*this, player, 0);
            RepositionPlayerActor(Position{0, 0});
            (void)TaskPerformer::CreateAPGenResult(*this, player);
            m_runner->AddEvent(ConstructUpdateEvent());
        }
    }
    if (!handler.HasCurrentWave())
    {
        // The side's last wave is over and the fight is still open: no wave to lay out.
        EndFight("team " + std::to_string(static_cast<int>(TeamOf(currentIndex))) + " has no next wave");
        return;
    }
    handler.StartNextWave();
    // Set after the wave has started, because the pointer has to refer to the objective of the new
    // wave and not of the one that ended.
    m_objectives[static_cast<std::size_t>(currentIndex)].Objective = &handler.GetCurrentObjectiveData();
}

void Session::RemoveDeadCharacters(bool updatePosition, bool sendDeathEvent)
{
    SessionRunner& r = *m_runner;
    const auto removable = [&](const Actor& a)
    {
        // A dead actor that a pending result still names stays on the board until that result has
        // been shown.
        return a.IsDead() && !r.IsInPendingResult(a.Id());
    };
    // Called after every shown result, which mostly kills nobody: then only the end of the fight and the next
    // waves are checked, as the walk below would with no dead.
    bool anyDead = false;
    r.Entities().ForEach([&](const Actor& a) { anyDead = anyDead || removable(a); });
    if (!anyDead)
    {
        CheckForFinalResult();
        if (!r.IsWinnerDecided())
        {
            CheckAndStartNewWave(0, false, 1);
            CheckAndStartNewWave(1, false, 0);
        }
        return;
    }
    // The lists are the session's, given back at the end (a nested call finds them taken and starts new ones).
    std::vector<int> dead = std::move(m_deadScratch);
    std::vector<Actor*> deadActors = std::move(m_deadActorScratch);
    // The lists come back filled from the last call; clearing them keeps their storage but drops
    // the old ids and pointers.
    dead.clear();
    deadActors.clear();
    r.Entities().ForEach(
        [&](Actor& a)
        {
            if (!removable(a))
                return;
            dead.push_back(a.Id());
            deadActors.push_back(&a);
        });
    // A formation update with no dead changes nothing.
    if (!dead.empty())
    {
        m_waves[1]->UpdateFormation(&dead, false, m_isUnitTest);
        m_waves[0]->UpdateFormation(&dead, false, m_isUnitTest);
        r.AddEvent(m_runner->Make<EventRepositionEnemies>());
    }
    // The end of the fight is settled before new waves are considered, so a kill that wins does
    // not also bring in the next wave.
    CheckForFinalResult();
    // The flag makes each death known once, although this method runs after every shown result. A
    // call that sends no events leaves it unset, so a later one can still announce the death.
    for (Actor* a : deadActors)
        if (sendDeathEvent && !a->DestroyedOnClient())
        {
            auto e = m_runner->Make<EventDestroy>();
            e->Entity = a;
            r.AddEvent(std::move(e));
            a->SetDestroyedOnClient(true);
        }
    if (!dead.empty())
    {
        m_waves[1]->UpdateFormation(&dead, true, updatePosition);
        m_waves[0]->UpdateFormation(&dead, true, updatePosition);
    }
    if (!r.IsWinnerDecided())
    {
        CheckAndStartNewWave(0, false, 1);
        CheckAndStartNewWave(1, false, 0);
    }
    // Handed back so that the next call can reuse the storage.
    m_deadScratch = std::move(dead);
    m_deadActorScratch = std::move(deadActors);
}

void Session::RemoveEntities(const std::vector<int>& remove)
{
    for (int id : remove)
        (void)m_runner->RemoveEntity(id);
}

void Session::RepositionPlayerActor(Position pos)
{
    const auto& players = PlayerActors();
    // Already in place: no position event is sent for a move of no distance.
    if (players.empty() || players.front()->GetPosition() == pos)
        return;
    Actor& player = *players.front();
    player.SetPosition(pos);
    m_runner->AddEvent(m_runner->Make<EventPosition>(EventPosition::Entities{&player}, EventPosition::Positions{pos},
                                                     EventPosition::Entities{GetDefaultTarget(&player)}));
}

void Session::UpdateEnemyFormation()
{
    m_waves[1]->UpdateFormation(nullptr, true, true);
    m_runner->AddEvent(ConstructUpdateEvent());
    CheckForFinalResult();
    if (!m_runner->IsWinnerDecided())
        CheckAndStartNewWave(1, false, 0);
}

void Session::DefeatCurrentEnemyWave()
{
    std::vector<int> ids;
    // Walks a copy, so that changes to the handler's own list during the loop do not disturb it.
    for (Actor* a : std::vector<Actor*>(m_waves[1]->ActorsInPlay()))
    {
        ids.push_back(a->Id());
        auto e = m_runner->Make<EventDestroy>();
        e->Entity = a;
        m_runner->AddEvent(e);
    }
    m_waves[1]->UpdateFormation(&ids, false, false);
    // The handler gives up the actors first and the runner's table after it; then the end of the
    // fight is checked, and the next wave may start.
    RemoveEntities(ids);
    CheckForFinalResult();
    if (!m_runner->IsWinnerDecided())
        CheckAndStartNewWave(1, false, 0);
}

void Session::KillAllEnemyMinions()
{
    std::vector<int> ids;
    std::vector<Actor*> minions;
    // A minion is an enemy whose first character has no ability 1. An actor without characters is
    // left out, as there is nothing to read at index 0.
    for (Actor* a : m_waves[1]->ActorsInPlay())
        if (a->GetNumberOfCharacters() > 0 && a->CharacterAt(0).Ability_01_Ref() == nullptr)
        {
            ids.push_back(a->Id());
            minions.push_back(a);
        }
    m_waves[1]->UpdateFormation(&ids, false, false);
    for (Actor* a : minions)
    {
        auto e = m_runner->Make<EventDestroy>();
        e->Entity = a;
        m_runner->AddEvent(e);
    }
    m_waves[1]->UpdateFormation(&ids, true, true);
    RemoveEntities(ids);
    CheckForFinalResult();
    if (!m_runner->IsWinnerDecided())
        CheckAndStartNewWave(1, false, 0);
}

std::shared_ptr<Event> Session::ConstructUpdateEvent()
{
    Actor* current = m_runner->Current();
    // No event in test mode or between turns, so a caller has to reckon with null.
    if (m_isUnitTest || current == nullptr)
        return nullptr;
    auto e = m_runner->Make<EventInputAbilityUpdate>();
    const bool player = current->Team() == Team::CCO_T_TEAMA;
    // A bot gets the event too, but with its attack, ability and swap flags off.
    const bool abilities = player && !current->AreAbilitiesDisabled;
    e->CanAttack = player;
    e->CanSwipe = player;
    e->CanOB = abilities && TaskPerformer::GetActionStatus(*this, *current, Task::CCO_TASK_ABILITY_02, false, -1);
    // The target picks draw from the fight's generator, for a bot as well: character by character, ability 1 first.
    // One of the runner's actor lists holds the picks of them all.
    std::vector<Actor*> picks = m_runner->TakeActorList();
    TargetWalks walks(*m_runner);
    // The order and number of picks belong to the course of the fight: leaving them out for a bot,
    // or taking ability 2 first, would shift the random numbers that every later roll gets.
    for (int i = 0; i < current->GetNumberOfCharacters(); ++i)
    {
        const Character& c = current->CharacterAt(i);
        // Each entry's set is filled in place.
        c.FillTargetData(Task::CCO_TASK_ABILITY_01,
                         e->Ability01Targets
                             .emplace_back(std::piecewise_construct, std::forward_as_tuple(&c), std::forward_as_tuple())
                             .second,
                         picks, &walks);
        c.FillTargetData(Task::CCO_TASK_ABILITY_02,
                         e->Ability02Targets
                             .emplace_back(std::piecewise_construct, std::forward_as_tuple(&c), std::forward_as_tuple())
                             .second,
                         picks, &walks);
        e->CanCharAbility.emplace_back(
            &c, abilities && TaskPerformer::GetActionStatus(*this, *current, Task::CCO_TASK_ABILITY_01, false, i));
        e->CanSwapCharacter.emplace_back(&c, player && !current->IsSwapBlocked);
    }
    // Given back before the early returns below, so the runner gets its list on every path.
    m_runner->GiveActorList(std::move(picks));
    if (!player)
        return e;
    e->CanSwitchLeft = TaskPerformer::CanSwitchTarget(*this, *current, Task::CCO_TASK_SWITCH_TARGET_LEFT);
    e->CanSwitchRight = TaskPerformer::CanSwitchTarget(*this, *current, Task::CCO_TASK_SWITCH_TARGET_RIGHT);
    // The bench is everyone but character 0: four characters give three slots, and slot 0 is
    // character 1. The max guards an actor without characters, where -1 would turn into a huge
    // size.
    const std::size_t bench = static_cast<std::size_t>(std::max(current->GetNumberOfCharacters() - 1, 0));
    e->Ability01Bonus.assign(bench, false);
    e->Ability02Bonus.assign(bench, false);
    Actor* target = GetDefaultTarget(current);
    // Without a target the bonus flags stay false, one per bench slot.
    if (target == nullptr)
        return e;
    const Gmt::CombatCoreCharacterVersion* targetVersion = nullptr;
    const int selected = target->GetSelectedCharacter();
    // If the selected index is out of range, the version stays null. The trait bonus is then
    // skipped, while the ability conditions are still tried.
    if (selected >= 0 && selected < target->GetNumberOfCharacters())
        targetVersion = target->CharacterAt(selected).VersionData();
    // True when a stat modifier of one of the ability's actions has an inline condition that holds on the target.
    const auto filterBonus = [&](const Gmt::ActionTask* ability)
    {
        if (ability == nullptr)
            return false;
        // One holding condition is enough. The kind of the condition is tested before its value is
        // read, and conditions of another kind do not count.
        for (const Gmt::Action& action : ability->Actions)
            for (const Gmt::StatModifier& mod : action.StatMod)
                if (mod.ApplyIf.HasValue() &&
                    mod.ApplyIf->FilterTypeCase() == Gmt::FilterWrapper::FilterTypeOneofCase::FilterValue &&
                    Actions::FilterHelper::IsValid(&mod.ApplyIf->FilterValue(), *current, *target, nullptr))
                    return true;
        return false;
    };
    for (std::size_t slot = 0; slot < bench; ++slot)
    {
        const Character& c = current->CharacterAt(static_cast<int>(slot) + 1);
        const Gmt::CombatCoreCharacterVersion* own = c.VersionData();
        if (own != nullptr && targetVersion != nullptr)
        {
            const auto& bonus = own->FactionBonus;
            // One trait of the target found in the character's bonus list marks both abilities.
            for (const Gmt::CombatTraits trait : targetVersion->CharacterTraits)
                if (std::find(bonus.begin(), bonus.end(), trait) != bonus.end())
                {
                    e->Ability01Bonus[slot] = true;
                    e->Ability02Bonus[slot] = true;
                }
        }
        // Sets the flag but does not clear it, so a bonus found through the traits stays.
        if (filterBonus(c.Ability_01_Ref()))
            e->Ability01Bonus[slot] = true;
        if (filterBonus(c.Ability_02_Ref()))
            e->Ability02Bonus[slot] = true;
    }
    return e;
}

void Session::UpdatePlayerInputAbility()
{
    // Test mode shows no input (the display is none there).
    if (!m_isUnitTest)
        m_runner->AddEvent(ConstructUpdateEvent());
}

} // namespace Ruvadi::Combat::Core
