#include "combat/core/PassiveHelper.h"

#include "combat/core/Actor.h"
#include "combat/core/Character.h"
#include "combat/core/EntityTable.h"
#include "combat/core/Result.h"
#include "combat/core/Session.h"
#include "combat/core/SessionRunner.h"
#include "combat/core/StatModifierHelpers.h"
#include "combat/core/TaskPerformer.h"
#include "state/rules/LevelNumberHelper.h"

#include <algorithm>

namespace Ruvadi::Combat::Core
{

namespace
{

using Exec = Gmt::CCOPassiveExecType;
using VersionCase = Gmt::CombatCoreCharacterVersion::OneofVersionOneofCase;

const Gmt::CombatCoreCharacterVersion* SelectedVersion(const Actor& actor, int sel)
{
    if (sel < 0 || sel >= actor.GetNumberOfCharacters())
        return nullptr;
    return actor.CharacterAt(sel).VersionData();
}

// The passive list of a version; none for a collectible (or unknown) version.
const std::vector<Gmt::PassiveAbilityWrapper>* PassivesOf(const Gmt::CombatCoreCharacterVersion& v)
{
    switch (v.OneofVersionCase())
    {
    case VersionCase::Npc:
        return &v.Npc().PassiveAbilities;
    case VersionCase::Avatar:
        return &v.Avatar().PassiveAbilities;
    default:
        return nullptr;
    }
}

// The task of a passive; none when its slot holds no inline task (the passive then fires without effect).
const Gmt::ActionTask* TaskOf(const Gmt::PassiveAbility& p)
{
    if (!p.Abilities.HasValue() ||
        p.Abilities->OneofTaskCase() != Gmt::ActionTaskWrapper::OneofTaskOneofCase::ActionTask)
        return nullptr;
    return &p.Abilities->ActionTask();
}

bool Matches(const Gmt::PassiveAbility& p, Exec exec, const PassiveExtra& extra, int level)
{
    if (p.Exec != exec)
        return false;
    switch (exec)
    {
    case Exec::CCO_PE_ENTER_STATE:
    case Exec::CCO_PE_LEAVE_STATE:
    {
        const auto* state = std::get_if<Gmt::CCOState>(&extra);
        return state != nullptr && p.OnState == *state;
    }
    case Exec::CCO_PE_BELOW_HEALTH:
    {
        const auto* change = std::get_if<NumberChange>(&extra);
        if (change == nullptr)
            return false;
        const int threshold = State::Rules::LevelNumberHelper::Get(p.ExecNumber, level, 0);
        return change->Old >= threshold && change->New < threshold;
    }
    default:
        return true;
    }
}

void Perform(Actor& holder, Actor* target, const Gmt::ActionTask* task, int level)
{
    Session* s = holder.Session().Owner();
    if (s == nullptr)
        return;
    TaskPerformer::DoPerform(*s, holder, Gmt::CCOTaskType::CCO_TASK_PASSIVE_ABILITY, target, task, level, false);
}

} // namespace

namespace
{
// The passive stats to apply for the actor's selected character; none when it names no character.
inline const std::vector<Gmt::SimpleStatModifier>* SelectedPassiveStats(const Actor& actor, int sel)
{
    return sel >= 0 && sel < actor.GetNumberOfCharacters() ? actor.CharacterAt(sel).PassiveStats() : nullptr;
}

// Every shown result refreshes every living actor, and most carry no passive stats: with nothing applied and
// nothing to apply there is nothing to take back or to do again.
inline bool NothingToRefresh(const Actor& actor, const std::vector<Gmt::SimpleStatModifier>* stats)
{
    return (stats == nullptr || stats->empty()) && (!actor.PassiveStatUndo || actor.PassiveStatUndo->empty());
}
bool AnyCharacterMayRunPassive(const Actor& actor, Exec exec)
{
    for (const auto& character : actor.GetCharacters())
        if (character->MayRunPassive(exec))
            return true;
    return false;
}
} // namespace

void PassiveHelper::OnCurrentForEach(const std::vector<Actor*>& actors, Actor* current)
{
    for (Actor* actor : actors)
    {
        if (actor->IsDead())
            continue;
        actor->ClearTempState();
        if (current != nullptr &&
            !NothingToRefresh(*actor, SelectedPassiveStats(*actor, actor->MainState().GetSelectedCharacter())))
            RefreshPassiveStats(*actor, current);
    }
}

void PassiveHelper::OnCharacterChange(const EntityTable& table, std::vector<Actor*>& buffer, Actor* current)
{
    // Dropping temp states leaves the table as it is: its size is read once.
    const std::size_t slots = table.SlotCount();
    for (std::size_t slot = 0; slot < slots; ++slot)
    {
        Actor* actor = table.EntryAt(slot);
        if (actor == nullptr)
            continue;
        // An actor that may have passive stats to refresh: the rest of the walk as OnCurrentForEach does it.
        if (current != nullptr &&
            (actor->HasPassiveStats() || (actor->PassiveStatUndo && !actor->PassiveStatUndo->empty())))
        {
            std::vector<Actor*> rest = std::move(buffer);
            table.SnapshotFromSlot(slot, rest);
            OnCurrentForEach(rest, current);
            buffer = std::move(rest);
            return;
        }
        // Nothing to refresh: a living actor drops its temp state, if it holds one.
        if (actor->HasTempState() && !actor->IsDead())
            actor->ClearTempState();
    }
}

void PassiveHelper::RefreshPassiveStats(Actor& actor, Actor* current)
{
    if (current == nullptr)
        return;
    const int sel = actor.MainState().GetSelectedCharacter();
    const std::vector<Gmt::SimpleStatModifier>* stats = SelectedPassiveStats(actor, sel);
    if (NothingToRefresh(actor, stats))
        return;
    GeneralHelper::Dispose(actor.PassiveStatUndo);
    if (stats == nullptr)
        return;
    const int level = std::max(actor.CharacterAt(sel).CharacterLevel(), 1);
    GeneralHelper::Apply(stats, actor.PassiveStatUndo, &actor, current, actor, level, 0, sel);
}

void PassiveHelper::RaiseBelowHealth(Actor& target, Actor* attacker, const NumberChange& change)
{
    (void)RunGlobalPassive(target, Exec::CCO_PE_BELOW_HEALTH, attacker, change, nullptr, false, nullptr);
}

void PassiveHelper::RaiseDeath(Actor& dying, bool runNow)
{
    (void)RunGlobalPassive(dying, Exec::CCO_PE_DEATH, nullptr, true, nullptr, runNow, nullptr);
}

bool PassiveHelper::RunPassive(Actor& actor, Exec exec, Actor* on, const PassiveExtra& extra,
                               const std::vector<Gmt::PassiveAbilityWrapper>* passiveData, bool runNow)
{
    SessionRunner& runner = actor.Session();
    // Passives are part of the engine's rules: a runner without them (or without a session to perform in) runs
    // none.
    if (runner.Rules() == nullptr || runner.Owner() == nullptr)
        return false;
    const int sel = actor.TempOrCurrent().GetSelectedCharacter();
    const Gmt::CombatCoreCharacterVersion* v = SelectedVersion(actor, sel);
    if (v == nullptr)
        return false;
    // The version's own passives, none of which runs at exec: nothing matches below.
    if (passiveData == nullptr && !actor.CharacterAt(sel).MayRunPassive(exec))
        return false;
    const std::vector<Gmt::PassiveAbilityWrapper>* passives = passiveData != nullptr ? passiveData : PassivesOf(*v);
    if (passives == nullptr || passives->empty())
        return false;
    const int level = std::max(actor.CharacterAt(sel).CharacterLevel(), 1);

    const int startRes = runner.ResultCount();
    bool matched = false;
    bool performed = false;
    for (const auto& slot : *passives)
    {
        // A slot still holding a template name counts as absent.
        if (slot.TypeCase() != Gmt::PassiveAbilityWrapper::TypeOneofCase::PassiveAbl)
            continue;
        const Gmt::PassiveAbility& p = slot.PassiveAbl();
        if (!Matches(p, exec, extra, level))
            continue;
        Actor* target = on != nullptr ? on : &actor;
        const Gmt::ActionTask* task = TaskOf(p);
        if (exec == Exec::CCO_PE_ON_START || exec == Exec::CCO_PE_ON_TURN || runNow)
        {
            Perform(actor, target, task, level);
            performed = true;
        }
        else
        {
            Actor* holder = &actor;
            runner.AddPassiveToQueue(
                [holder, target, task, level, exec]
                {
                    if (holder->IsDead() && exec != Exec::CCO_PE_DEATH)
                        return;
                    Perform(*holder, target, task, level);
                });
        }
        matched = true;
    }
    if (performed)
        runner.AddPassiveLabelEvent(startRes, nullptr);
    return matched;
}

int PassiveHelper::RunGlobalPassive(Actor& actor, Exec exec, Actor* /*primary*/, const PassiveExtra& extra,
                                    const std::vector<Actor*>* except, bool runNow, Actor* source)
{
    SessionRunner& runner = actor.Session();
    const auto excepted = [except](Actor* x)
    {
        return except != nullptr && std::find(except->begin(), except->end(), x) != except->end();
    };
    // The walk is over the living actors as they are when it begins. Up to the first actor that has a passive for
    // the trigger nothing runs, so the board is read in place; from that one on (a passive may change the board)
    // the walk goes over a snapshot of the living rest. The critical hit's cache hears of every actor: it takes the
    // snapshot from the start.
    const EntityTable& table = runner.Entities();
    std::size_t from = 0;
    if (source == nullptr)
    {
        for (; from < table.SlotCount(); ++from)
        {
            Actor* x = table.EntryAt(from);
            if (x != nullptr && AnyCharacterMayRunPassive(*x, exec) && !x->IsDead() && !excepted(x))
                break;
        }
    }
    // One of the runner's actor lists, given back at the end.
    std::vector<Actor*> living = runner.TakeActorList();
    for (std::size_t slot = from, slots = table.SlotCount(); slot < slots; ++slot)
        if (Actor* x = table.EntryAt(slot); x != nullptr && !x->IsDead())
            living.push_back(x);
    // The dying actor of a death trigger, off the living, comes last.
    if (exec == Exec::CCO_PE_DEATH && actor.IsDead() && std::find(living.begin(), living.end(), &actor) == living.end())
        living.push_back(&actor);
    int matched = 0;
    for (Actor* x : living)
    {
        if (excepted(x))
            continue;
        // An actor none of whose characters has a passive for the trigger matches nothing (RunPassive would say
        // so after its own tests); only the critical hit's cache needs to hear of it.
        if (source == nullptr && !AnyCharacterMayRunPassive(*x, exec))
            continue;
        if (RunPassive(*x, exec, &actor, extra, nullptr, runNow))
            ++matched;
        else if (source != nullptr)
            RemoveLastTargetPassive(*source, *x, exec);
    }
    runner.GiveActorList(std::move(living));
    return matched;
}

void PassiveHelper::RunGlobalPassiveForExecType(Actor& actor, const std::function<bool()>& testToAdd,
                                                const std::function<bool()>& testToRun, Actor& target, Exec type,
                                                Actor* /*primary*/, const PassiveExtra& extra)
{
    if (testToAdd && !testToAdd())
        return;
    const TargetPassiveCache entry{target.Id(), type};
    auto& cache = actor.PassiveCache;
    if (std::find(cache.begin(), cache.end(), entry) != cache.end())
        return;
    cache.push_back(entry);
    if (!testToRun || testToRun())
        (void)RunGlobalPassive(target, type, nullptr, extra, nullptr, false, &actor);
}

void PassiveHelper::RemoveLastTargetPassive(Actor& actor, const Actor& target, Exec type)
{
    auto& cache = actor.PassiveCache;
    const auto it = std::find(cache.begin(), cache.end(), TargetPassiveCache{target.Id(), type});
    if (it != cache.end())
        cache.erase(it);
}

void PassiveHelper::EndOfTurn(Actor& actor, int startRes, Actor* on)
{
    SessionRunner& runner = actor.Session();
    (void)RunPassive(actor, Exec::CCO_PE_TURN_END, on, {}, nullptr, false);
    (void)RunGlobalPassive(actor, Exec::CCO_PE_ANY_TURN_END, nullptr, {}, nullptr, false, nullptr);
    const int count = runner.ResultCount();
    for (int i = std::max(startRes, 0); i < count; ++i)
    {
        const std::shared_ptr<Result> r = runner.ParseResult(i);
        Actor* src = r != nullptr ? runner.GetActor(r->SourceID()) : nullptr;
        // The trigger's first test, asked here before its callbacks are made: most results are no critical hit.
        if (src == nullptr || !r->IsOutcome(Gmt::CCOOutcome::CCO_O_CRITICAL))
            continue;
        RunGlobalPassiveForExecType(
            actor, [&r] { return r->IsOutcome(Gmt::CCOOutcome::CCO_O_CRITICAL); }, [src] { return !src->IsDead(); },
            *src, Exec::CCO_PE_CRITICAL_HIT, nullptr, {});
    }
    actor.PassiveCache.clear();
}

} // namespace Ruvadi::Combat::Core
