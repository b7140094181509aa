/*
 * Carries out tasks for an actor: checks that a task is allowed, takes its cost, runs its actions
 * and records the results and events with the session's runner. Perform finds the task's data for
 * the selected character and hands it to DoPerform, which gives out roles, deducts the cost and
 * then calls ActionHelper once per action. Turn start, turn end and a new action point have their
 * own entries, which reach status effects through the session's optional action rules. State lives
 * in the actors and the runner, so the order of reads, writes and added results matters
 * throughout.
 */
#include "combat/core/TaskPerformer.h"

#include "combat/core/Actions/ActionContent.h"
#include "combat/core/Actions/ActionHelper.h"
#include "combat/core/Actions/IActionRules.h"
#include "combat/core/Actor.h"
#include "combat/core/Character.h"
#include "combat/core/CoreConstants.h"
#include "combat/core/CoreEvents.h"
#include "combat/core/PassiveHelper.h"
#include "combat/core/Result.h"
#include "combat/core/Session.h"
#include "combat/core/SessionRunner.h"
#include "combat/core/SmallVector.h"
#include "combat/core/StatModifierHelpers.h"
#include "combat/core/WaveHandler.h"
#include "state/rules/CombatMath.h"

#include <algorithm>
#include <string>

namespace Ruvadi::Combat::Core
{

namespace
{

using Task = Gmt::CCOTaskType;
using VersionCase = Gmt::CombatCoreCharacterVersion::OneofVersionOneofCase;

// The pointer leads into w and is good only as long as w is. A wrapper holding anything but an
// inline task gives null, which DoPerform takes as nothing to do.
const Gmt::ActionTask* Inline(const Gmt::ActionTaskWrapper& w)
{
    return w.OneofTaskCase() == Gmt::ActionTaskWrapper::OneofTaskOneofCase::ActionTask ? &w.ActionTask() : nullptr;
}

bool IsIn(Task t, auto const& list)
{
    return std::find(list.begin(), list.end(), t) != list.end();
}

// Null has three sources: no version data, a kind without energy stats, or stats left unset in the
// record. Callers must test for it; the result is a pointer into v.
const Gmt::EnergyStats* EnergyOf(const Gmt::CombatCoreCharacterVersion* v)
{
    if (v == nullptr)
        return nullptr;
    switch (v->OneofVersionCase())
    {
    case VersionCase::Npc:
        return v->Npc().EnergyRelatedStats.HasValue() ? &v->Npc().EnergyRelatedStats.Get() : nullptr;
    case VersionCase::Avatar:
        return v->Avatar().EnergyRelatedStats.HasValue() ? &v->Avatar().EnergyRelatedStats.Get() : nullptr;
    case VersionCase::Collectible:
        return v->Collectible().EnergyStats.HasValue() ? &v->Collectible().EnergyStats.Get() : nullptr;
    default:
        return nullptr;
    }
}

CharacterIndexList AllCharacters(const Actor& actor)
{
    return actor.GetCharacterIndexes();
}

// The actors given a role during one perform, each cleared when it ends. A task gives a few roles: inline.
struct Roles
{
    // Holds just the actors whose role was set through this object, so a nested perform does not
    // clear the roles of the one around it.
    SmallVector<Actor*, 4> given;
    void Set(Actor& actor, const std::vector<Gmt::StatLock>& locks, Actor& owner, Gmt::CCOOnActor role, int level,
             int combo)
    {
        // The first role wins. DoPerform gives the attacker first, then the primary target, then
        // each target reached as secondary, so a primary target that is also hit stays primary,
        // and an actor acting on itself stays the attacker. The early return also keeps the stat
        // locks from being applied to the same actor twice.
        if (actor.Role() != Gmt::CCOOnActor::CCO_OC_UNDEFINED)
            return;
        actor.SetRole(role);
        given.push_back(&actor);
        if (!locks.empty())
            StatLockHelper::Apply(&locks, owner, actor.Session().StatLockUndo, actor, level, combo, true);
    }
    ~Roles()
    {
        for (Actor* a : given)
            a->ClearRole();
    }
};

} // namespace

// Tasks other than the abilities and the target switches are always allowed here. Perform passes
// its switchStateImmediately as useMainState, so the main state is asked exactly when the task
// will also run on it.
bool TaskPerformer::GetActionStatus(Session& s, Actor& actor, Task of, bool useMainState, int charIndex)
{
    IActorState& state = useMainState ? static_cast<IActorState&>(actor) : actor.TempOrCurrent();
    switch (of)
    {
    case Task::CCO_TASK_ABILITY_01:
        return !actor.AreAbilitiesDisabled && state.IsCAAvailable(charIndex);
    case Task::CCO_TASK_ABILITY_02:
        return !actor.AreAbilitiesDisabled && state.IsOBAvailable(charIndex);
    case Task::CCO_TASK_SWITCH_TARGET_LEFT:
    case Task::CCO_TASK_SWITCH_TARGET_RIGHT:
        return CanSwitchTarget(s, actor, of);
    default:
        return true;
    }
}

// Null means the character has no such task, and Perform then spends nothing for it. The pointer
// leads into the character's data and is not owned by the caller.
const Gmt::ActionTask* TaskPerformer::GetActionTask(const Actor& actor, const Character& character, Task type)
{
    const Gmt::CombatCoreCharacterVersion* v = character.VersionData();
    if (v == nullptr)
        return nullptr;
    // Any attacker that is not an NPC uses the tap attack of character 0, whoever is selected.
    // With an avatar at 0 and a collectible selected at 2, the collectible's attack is the
    // avatar's; if character 0 is not an avatar there is no attack.
    const auto avatarTap = [&]() -> const Gmt::ActionTask*
    {
        if (actor.GetNumberOfCharacters() < 1)
            return nullptr;
        const auto* first = actor.CharacterAt(0).VersionData();
        if (first == nullptr || first->OneofVersionCase() != VersionCase::Avatar)
            return nullptr;
        return Inline(first->Avatar().TapAttack.Get());
    };
    switch (type)
    {
    case Task::CCO_TASK_ATTACK:
    case Task::CCO_TASK_SECONDARY_ATTACK:
        return v->OneofVersionCase() == VersionCase::Npc ? Inline(v->Npc().TapAttack.Get()) : avatarTap();
    case Task::CCO_TASK_SWIPE_ATTACK:
        return v->OneofVersionCase() == VersionCase::Avatar ? Inline(v->Avatar().SwipeAttack.Get()) : nullptr;
    case Task::CCO_TASK_ABILITY_01:
        return character.Ability_01_Ref();
    case Task::CCO_TASK_ABILITY_02:
        // An NPC has no second ability here, though its first one is served like any other
        // character's.
        return v->OneofVersionCase() == VersionCase::Npc ? nullptr : character.Ability_02_Ref();
    default:
        return nullptr;
    }
}

// The level is that of the character selected in the main state, even when the task runs on the
// temp state. Other tasks, and a selection out of range, give 0.
int TaskPerformer::GetAbilityLevel(const Actor& actor, Task type)
{
    if (type != Task::CCO_TASK_ABILITY_01 && type != Task::CCO_TASK_ABILITY_02 &&
        type != Task::CCO_TASK_PASSIVE_ABILITY)
        return 0;
    const int sel = actor.MainState().GetSelectedCharacter();
    return sel >= 0 && sel < actor.GetNumberOfCharacters() ? actor.CharacterAt(sel).CharacterLevel() : 0;
}

void TaskPerformer::Perform(Session& s, Actor& actor, Task taskType, Actor* on, int combo, bool switchStateImmediately)
{
    // Asked before anything is written, so a refused task leaves the actor, the runner and the
    // input display as they were.
    if (!GetActionStatus(s, actor, taskType, switchStateImmediately, -1))
        return;
    // Tasks that are not attacks leave the flag as the last attack set it.
    if (taskType == Task::CCO_TASK_ATTACK || taskType == Task::CCO_TASK_SWIPE_ATTACK)
        actor.MainState().SetPrimaryAttack(true);
    else if (taskType == Task::CCO_TASK_SECONDARY_ATTACK)
        actor.MainState().SetPrimaryAttack(false);
    // Taken before the task adds results, so that EndOfTurn can tell where the results of this
    // task begin.
    const int startRes = s.Runner().ResultCount();
    const int sel = switchStateImmediately ? actor.MainState().GetSelectedCharacter()
                                           : actor.TempOrCurrent().GetSelectedCharacter();
    if (sel >= 0 && sel < actor.GetNumberOfCharacters())
        DoPerform(s, actor, taskType, on, GetActionTask(actor, actor.CharacterAt(sel), taskType), combo,
                  switchStateImmediately);
    // GetActionTask gives null for the switch tasks, so DoPerform has returned without effect and
    // the move to another target happens here instead.
    if (IsIn(taskType, CoreConstants::SwitchTargetTasks))
        SwitchTarget(s, actor, taskType);
    s.UpdatePlayerInputAbility();
    // Read after DoPerform, since the task may just have spent the last action point.
    if (actor.TempOrCurrent().ActionPoints() < 1)
        EndOfTurn(s, actor, startRes, on);
}

void TaskPerformer::DoPerform(Session& s, Actor& actor, Task taskType, Actor* on, const Gmt::ActionTask* a, int combo,
                              bool switchStateImmediately)
{
    // Returns before roles are given and before the cost is taken, so a task without actions costs
    // neither an action point nor energy.
    if (a == nullptr || a->Actions.empty())
        return;
    SessionRunner& runner = s.Runner();
    const int level = GetAbilityLevel(actor, taskType);
    Roles roles;
    roles.Set(actor, a->StatLock, actor, Gmt::CCOOnActor::CCO_OC_ATTACKER, level, combo);
    if (on != nullptr)
        roles.Set(*on, a->StatLock, actor, Gmt::CCOOnActor::CCO_OC_PRIMARY, level, combo);

    IActorState& performing = switchStateImmediately ? static_cast<IActorState&>(actor) : actor.TempState();
    UndoList performUndo;
    // One list and one limit are handed to every DoAction call of the task, so both have to live
    // outside the action loop.
    std::vector<Actor*> prevTargets = runner.TakeActorList();
    int prevLimit = 9999;

    // The runner's scratch lists, given back at the end (a nested task finds them taken and starts new ones).
    std::vector<Gmt::ActionResultsTag> tags = std::move(runner.TaskTagScratch);
    tags.clear();
    for (const auto& action : a->Actions)
        tags.push_back(action.ResultsTag);
    std::vector<std::string> cutscenes = std::move(runner.TaskCutsceneScratch);
    cutscenes.clear();
    if (a->CutsceneType == Gmt::CutsceneType::CUTSCENE_EACH_ACTION)
    {
        // The last cutscene named is repeated for an action that aims at the previous targets and
        // names none. With "A" on the first action, a second one on previous targets adds "A"
        // again, and a third one with its own target and no cutscene adds nothing, so the list can
        // be shorter than the actions.
        std::string kept;
        for (const auto& action : a->Actions)
        {
            if (!action.U3DCutSceneEach.empty())
            {
                kept = action.U3DCutSceneEach;
                cutscenes.push_back(kept);
            }
            else if (action.Target.HasValue() &&
                     action.Target->TargetTypeCase() == Gmt::ActionTargetWrapper::TargetTypeOneofCase::ActionTarget &&
                     action.Target->ActionTarget().Type == Gmt::ActionTarget::Types::CCOSelectionType::CCO_ST_PREVIOUS)
                cutscenes.push_back(kept);
        }
    }
    else
    {
        // A task with one cutscene for all its actions gets a single entry, whatever the number of
        // actions.
        cutscenes.push_back(a->U3DCutSceneForAll);
    }
    // One event gathers the results of the whole task. The cost is deducted before the action
    // loop, so its results come first in it.
    auto eventResult = s.Runner().Make<EventResult>(taskType);
    if (!IsIn(taskType, CoreConstants::DontDeductActionPoints))
        DeductAPAndEnergy(s, actor, taskType, *eventResult, level, combo);
    // Read once and kept by value, so the list stays the same for all actions of this task, even
    // if one of them changes the actor's modifiers.
    const std::vector<Gmt::StatModifier> taskMods = actor.GetStatModifierForTask(taskType);

    // Most of its pointers lead to locals of this function. The content is filled once, and only
    // data changes per action; nothing it is handed to may keep it beyond this call.
    Actions::ActionContent content;
    content.owner = &performing;
    // The action's self conditions are asked of the performer against the main target.
    content.primary = on;
    content.session = &runner;
    content.char_level = level;
    content.combo = combo;
    content.ability_level = level;
    content.didMod = &performUndo;
    content.taskType = taskType;
    content.cutsceneData = &cutscenes;
    content.cutsceneType = a->CutsceneType;
    content.resultsTags = &tags;

    for (std::size_t i = 0; i < a->Actions.size(); ++i)
    {
        const Gmt::Action& action = a->Actions[i];
        content.data = &action;
        // Holds the modifiers put on this action's targets, apart from the performer's own in
        // performUndo. DoAction gets the callback that disposes of it, so the moment they come off
        // is decided there.
        UndoList actionUndo;
        bool ran = false;
        const auto onTarget = [&](Actor& t)
        {
            roles.Set(t, a->StatLock, actor, Gmt::CCOOnActor::CCO_OC_SECONDARY, level, combo);
            StatModHelper::Apply(&action.StatMod, actionUndo, performing, t.TempState(), level, false);
            ran = true;
        };
        // Handed on through a one-reference wrapper, which the std::function keeps without a heap block.
        Actions::ActionHelper::DoAction(
            content, static_cast<int>(i), *eventResult, prevTargets, prevLimit, [&onTarget](Actor& t) { onTarget(t); },
            [&]() { GeneralHelper::Dispose(actionUndo); });
        StatModHelper::Apply(&taskMods, performUndo, performing, performing, a->Level, true);
        StatModHelper::Apply(&action.StatMod, performUndo, performing, performing, a->Level, true);
        // DoAction shares this list through content.didMod, so it is emptied once per action and
        // what one action recorded does not reach the next.
        GeneralHelper::Dispose(performUndo);
        (void)ran;
    }
    // Added only after the loop, when the actions have put in their results; the pointer is empty
    // after the move.
    runner.AddEvent(std::move(eventResult));
    runner.GiveActorList(std::move(prevTargets));
    runner.TaskTagScratch = std::move(tags);
    runner.TaskCutsceneScratch = std::move(cutscenes);
    // The performer's state and each target's were asked for their temp states before it was known whether the
    // task yields a result. A task that yielded none (a passive whose steps have no kind, an action that found
    // nothing to act on) leaves no result pending, and a temp state then only repeats its main state: dropped
    // here, so none outlives the results it stands for.
    if (runner.ResultCount() == 0)
        runner.ClearTempStates();
}

void TaskPerformer::DeductAPAndEnergy(Session& s, Actor& actor, Task taskType, EventResult& eventResult, int level,
                                      int combo)
{
    SessionRunner& runner = s.Runner();
    const int sel = actor.MainState().GetSelectedCharacter();
    if (sel < 0 || sel >= actor.GetNumberOfCharacters())
        return;
    Character& character = actor.CharacterAt(sel);
    const Gmt::EnergyStats* e = EnergyOf(character.VersionData());
    // The runner and the event share one Result rather than holding copies. UpdateStatusEffect can
    // therefore still write to it after it was added, and both see the change.
    const auto add = [&](const std::shared_ptr<Result>& r)
    {
        runner.AddResult(r, false);
        eventResult.Result.push_back(r);
    };
    const auto make = [&](CharacterIndexList affected)
    {
        return s.Runner().Make<Result>(actor.Id(), actor.Id(), taskType, level, combo, sel, std::move(affected));
    };
    using Stat = Gmt::CCOCharacterStats;
    switch (taskType)
    {
    case Task::CCO_TASK_ATTACK:
    case Task::CCO_TASK_SWIPE_ATTACK:
    case Task::CCO_TASK_SECONDARY_ATTACK:
    {
        // A basic attack names all the actor's characters as affected, while an ability below
        // names just the selected one.
        auto r = make(AllCharacters(actor));
        r->ActionPoints = -1;
        const int onBasic = e != nullptr ? e->Ab01EnergyOnBasicAttack : 0;
        // The rate is a percentage, and the product is formed before the division so that the
        // fraction is not lost early: 20 energy at a rate of 150 gives 3000 / 100 = 30. Without
        // energy stats the base is 0, and so is the gain.
        r->AddCharacterAbilityEnergy(State::Rules::CombatMath::Div(
            State::Rules::CombatMath::WrapMul(onBasic,
                                              actor.MainState().Get(Stat::CCO_CS_PCT_AB01_ENERGY_GEN_RATE, false, sel)),
            100));
        const auto* v = character.VersionData();
        if (actor.GetNumberOfCharacters() > 1 && v != nullptr && v->OneofVersionCase() == VersionCase::Avatar)
        {
            // A combo past the table adds no energy.
            const auto& table = v->Avatar().Ab02EnergyMultipler;
            // Combos count from 1 and the table from 0, so combo 1 reads the first entry. A combo
            // of 0 gives index -1, which the test below turns away.
            const int index = State::Rules::CombatMath::WrapSub(combo, 1);
            if (index >= 0 && index < static_cast<int>(table.size()))
                r->AddOBAbilityEnergy(State::Rules::CombatMath::Div(
                    State::Rules::CombatMath::WrapMul(
                        table[static_cast<std::size_t>(index)],
                        actor.MainState().Get(Stat::CCO_CS_PCT_AB02_ENERGY_GEN_RATE, false, sel)),
                    100));
        }
        r->Outcome = {Gmt::CCOOutcome::CCO_O_AP_LOST, Gmt::CCOOutcome::CCO_O_ENERGY_GAINED};
        add(r);
        UpdateStatusEffect(s, actor, Gmt::TurnOrActionPoint::ActionPoints, r.get());
        break;
    }
    case Task::CCO_TASK_ABILITY_01:
    case Task::CCO_TASK_ABILITY_02:
    {
        // The use is marked on the character at once, not by way of the result added below.
        const bool first = taskType == Task::CCO_TASK_ABILITY_01;
        (first ? character.HasUsedAB01 : character.HasUsedAB02) = true;
        auto r = make({sel});
        r->ActionPoints = -1;
        if (first)
            r->AddCharacterAbilityEnergy(-9999);
        else
            r->AddOBAbilityEnergy(-9999);
        r->Outcome = {Gmt::CCOOutcome::CCO_O_AP_LOST, Gmt::CCOOutcome::CCO_O_ENERGY_LOST};
        add(r);
        UpdateStatusEffect(s, actor, Gmt::TurnOrActionPoint::ActionPoints, r.get());
        // The allies need a Result of their own, because their affected characters and outcome
        // differ from the user's. With three characters and 1 selected, it names 0 and 2. It
        // carries no action point, so the ability's cost is counted once.
        if (first && e != nullptr && e->Ab01EnergyAlliesOnAb01Attack >= 1)
        {
            CharacterIndexList others;
            for (int i : AllCharacters(actor))
                if (i != sel)
                    others.push_back(i);
            auto allies = make(std::move(others));
            allies->Outcome = {Gmt::CCOOutcome::CCO_O_ENERGY_GAINED};
            allies->AddCharacterAbilityEnergy(e->Ab01EnergyAlliesOnAb01Attack);
            add(allies);
        }
        break;
    }
    default:
        break;
    }
}

// Just the player's side can switch, since the search runs over the enemy team's wave.
// GetActionStatus asks this first, so a switch with nobody on that side is refused before it
// starts.
bool TaskPerformer::CanSwitchTarget(Session& s, const Actor& actor, Task type)
{
    if (!IsIn(type, CoreConstants::SwitchTargetTasks) || actor.Team() == Gmt::CombatTeam::CCO_T_ENEMIES_OR_TEAMB)
        return false;
    const int dir = type == Task::CCO_TASK_SWITCH_TARGET_RIGHT ? 1 : 0;
    return s.GetWaveHandler(Gmt::CombatTeam::CCO_T_ENEMIES_OR_TEAMB)
        .AnyToEitherSide(actor.MainState().GetPosition(), dir);
}

void TaskPerformer::SwitchTarget(Session& s, Actor& actor, Task taskType)
{
    if (actor.Team() == Gmt::CombatTeam::CCO_T_ENEMIES_OR_TEAMB)
        return;
    const int dir = taskType == Task::CCO_TASK_SWITCH_TARGET_RIGHT ? 1 : 0;
    const auto side = s.GetWaveHandler(Gmt::CombatTeam::CCO_T_ENEMIES_OR_TEAMB)
                          .GetActorsToEitherSide(actor.MainState().GetPosition(), dir);
    if (side.empty())
        return;
    const Position pos = side.front()->GetPosition();
    // Set before GetDefaultTarget is asked below, so the event carries the target that belongs to
    // the new position.
    actor.MainState().SetPosition(pos);
    s.Runner().AddEvent(s.Runner().Make<EventPosition>(EventPosition::Entities{&actor}, EventPosition::Positions{pos},
                                                       EventPosition::Entities{s.GetDefaultTarget(&actor)}));
}

// The old index is read before it is overwritten. Choosing the character already selected adds no
// result and no event; going from 0 to 2 adds one result that names both 0 and 2.
void TaskPerformer::SwapCharacter(Session& s, Actor& actor, int charIndex)
{
    const int old = actor.GetSelectedCharacter();
    actor.SetSelectedCharacter(charIndex);
    if (old == charIndex)
        return;
    auto r = s.Runner().Make<Result>(actor.Id(), actor.Id(), Task::CCO_TASK_SWITCH_CHARACTER, 0, 0, charIndex,
                                     CharacterIndexList{old, charIndex});
    s.Runner().AddResult(r, false);
    auto e = s.Runner().Make<EventResult>(Task::CCO_TASK_SWITCH_CHARACTER);
    e->Result.push_back(r);
    s.Runner().AddEvent(std::move(e));
}

// The energy events are made before the triggers and passives run, so they carry the values the
// turn began with. The first loop finishes before the second starts: three characters give three
// ability events, then three OB events.
void TaskPerformer::OnTurnStart(Session& s, Actor& actor)
{
    SessionRunner& runner = s.Runner();
    for (int i = 0; i < actor.GetNumberOfCharacters(); ++i)
    {
        auto e = s.Runner().Make<EventCAEnergy>();
        e->Entity = &actor;
        e->CharacterIndex = i;
        e->CharacterAbilityEnergy = actor.MainState().GetCharAbilityEnergy(i);
        runner.AddEvent(std::move(e));
    }
    for (int i = 0; i < actor.GetNumberOfCharacters(); ++i)
    {
        auto e = s.Runner().Make<EventOBEnergy>();
        e->Entity = &actor;
        e->CharacterIndex = i;
        e->OBEnergy = actor.MainState().GetOBEnergy(i);
        runner.AddEvent(std::move(e));
    }
    // A session may have no action rules; the trigger is then left out and the passives still run.
    if (Actions::IActionRules* rules = s.ActionRules())
        rules->OnTrigger(actor, Gmt::ProcProto::Types::CCOProcExpiration::CCO_PE_START_OF_TURN, nullptr);
    (void)PassiveHelper::RunGlobalPassive(actor, Gmt::CCOPassiveExecType::CCO_PE_ON_TURN, &actor, {}, nullptr, false,
                                          nullptr);
}

// The end-of-turn triggers run first, then the action points are refilled, and the effects that
// count in turns go last, so that their changes can be written into the refill's result.
void TaskPerformer::OnTurnEnd(Session& s, Actor& actor)
{
    if (Actions::IActionRules* rules = s.ActionRules())
        rules->OnTrigger(actor, Gmt::ProcProto::Types::CCOProcExpiration::CCO_PE_END_OF_TURN, nullptr);
    auto r = CreateAPGenResult(s, actor);
    UpdateStatusEffect(s, actor, Gmt::TurnOrActionPoint::Turns, r.get());
}

std::shared_ptr<Result> TaskPerformer::CreateAPGenResult(Session& s, Actor& actor)
{
    const int sel = actor.MainState().GetSelectedCharacter();
    auto r =
        s.Runner().Make<Result>(actor.Id(), actor.Id(), Task::CCO_TASK_UNDEFINED, 0, 0, sel, CharacterIndexList{sel});
    // Must be worked out before the main state is refilled on the next line, or the difference
    // would be 0. With a maximum of 3 and 1 point left, the result carries 2.
    r->ActionPoints = State::Rules::CombatMath::WrapSub(actor.GetMaxActionPoints(), actor.MainState().ActionPoints());
    actor.MainState().SetActionPoints(actor.GetMaxActionPoints());
    r->Outcome = {Gmt::CCOOutcome::CCO_O_AP_LOST};
    s.Runner().AddResult(r, false);
    auto e = s.Runner().Make<EventResult>(Task::CCO_TASK_UNDEFINED);
    e->Result.push_back(r);
    s.Runner().AddEvent(std::move(e));
    return r;
}

// True means the point was taken and moveOn, if given, has been called. On false nothing was
// changed here and moveOn was not called, so going on is up to the caller.
bool TaskPerformer::OnNewActionPoint(Session& s, Actor& actor, const std::function<void()>& moveOn)
{
    Actions::IActionRules* rules = s.ActionRules();
    if (rules == nullptr || !rules->LosesActionPoint(actor))
        return false;
    auto r = s.Runner().Make<Result>(actor.Id(), actor.Id(), Task::CCO_TASK_UNDEFINED, 1, 1,
                                     actor.MainState().GetSelectedCharacter(), AllCharacters(actor));
    r->ActionPoints = -1;
    r->Outcome = {Gmt::CCOOutcome::CCO_O_AP_LOST};
    s.Runner().AddResult(r, false);
    // The count-down comes after the question whether the point is lost, so an effect that runs
    // out here has still taken this point.
    UpdateStatusEffect(s, actor, Gmt::TurnOrActionPoint::ActionPoints, r.get());
    // Calling an empty std::function throws, so a caller may pass none.
    if (moveOn)
        moveOn();
    return true;
}

void TaskPerformer::EndOfTurn(Session& /*s*/, Actor& actor, int startRes, Actor* on)
{
    // Only the passives are raised here; the runner itself ends the turn when the last pending result is advanced.
    PassiveHelper::EndOfTurn(actor, startRes, on);
}

// Without action rules no effect counts down. The result is lent as a plain pointer while the
// caller's shared_ptr keeps it alive.
void TaskPerformer::UpdateStatusEffect(Session& s, Actor& actor, Gmt::TurnOrActionPoint mode, Result* result)
{
    if (Actions::IActionRules* rules = s.ActionRules())
        rules->UpdateStatusEffect(actor, mode, result);
}

} // namespace Ruvadi::Combat::Core
