/*
 * Takes one action through a row of gates and then applies it to its targets. DoAction selects
 * into the target list it shares with the caller, checks outcomes, chance and self conditions,
 * sorts that list and handles each target in turn: attacks go to ActionAttackHelper, the other
 * handled kinds to the rules object of the session's owner. Status effects follow in a second pass
 * over the same list. A gate that fails ends the action, yet the selection already made stays with
 * the caller.
 */
#include "combat/core/Actions/ActionHelper.h"

#include "combat/core/Actions/ActionAttackHelper.h"
#include "combat/core/Actions/ActionTargetHelper.h"
#include "combat/core/Actions/FilterHelper.h"
#include "combat/core/Actions/IActionRules.h"
#include "combat/core/Actor.h"
#include "combat/core/IActorState.h"
#include "combat/core/InsertionSort.h"
#include "combat/core/Result.h"
#include "combat/core/Session.h"
#include "combat/core/SessionRunner.h"
#include "state/rules/LevelNumberHelper.h"

#include <algorithm>
#include <utility>

namespace Ruvadi::Combat::Core::Actions
{

int ActionHelper::GetLimit(const ActionContent& content)
{
    // The action pointer must be set: it is read without a check, and DoAction tests it before
    // calling.
    const Gmt::Action& d = *content.data;
    if (d.Limit.HasValue() && !d.Limit->PerLevel.empty())
        return State::Rules::LevelNumberHelper::Get(&d.Limit.Get(), content.ability_level, 0);
    return 1;
}

void ActionHelper::DoAction(const ActionContent& data, int actionIndex, EventResult& eventResult,
                            std::vector<Actor*>& prevTargets, int& prevLimit, const OnActor& onChar,
                            const UndoStats& undoStats)
{
    if (data.data == nullptr || data.session == nullptr || data.owner == nullptr)
        return;
    const Gmt::Action& d = *data.data;
    SessionRunner& session = *data.session;
    CombatRNG& rng = session.Rng();
    Actor& acting = data.owner->GetActor();

    // Handed back before any gate, so the caller gets this action's limit even when the action
    // stops early.
    const int limit = GetLimit(data);
    prevLimit = limit;

    // A missing selector reads as an empty one: nobody is selected (and a "previous" selector keeps the list).
    static const Gmt::ActionTarget emptyTarget;
    const Gmt::ActionTarget* target = &emptyTarget;
    if (d.Target.HasValue() &&
        d.Target->TargetTypeCase() == Gmt::ActionTargetWrapper::TargetTypeOneofCase::ActionTarget)
        target = &d.Target->ActionTarget();
    // Selection comes before the gates, so an action stopped by one of them has still updated
    // prevTargets.
    ActionTargetHelper::GetTarget(*target, *data.owner, session, prevTargets, limit, rng);

    if (!d.HasOutcomes.empty())
    {
        const int id = acting.Id();
        const auto found = session.GetLastResult(
            [&](const Result& r) { return r.SourceID() == id && r.IsOutcome(&d.HasOutcomes); }, -1, -1);
        if (!found)
            return;
    }
    // Reached only when the outcome check passed: a failed one takes no draw here, and moving this
    // block would shift the random sequence.
    if (d.Percentage.HasValue() && !d.Percentage->PerLevel.empty())
    {
        const int p = State::Rules::LevelNumberHelper::Get(&d.Percentage.Get(), data.ability_level, 0);
        if (rng.Get(0, 10) >= p)
            return;
    }
    Actor* primary = data.primary != nullptr ? &data.primary->GetActor() : nullptr;
    // Every condition must hold for the primary target. An empty list passes even without a
    // primary; with one or more entries a missing primary stops the action.
    for (const auto& w : d.OnlyIfSelf)
        if (primary == nullptr || !FilterHelper::IsValid(w, acting, *primary, nullptr))
            return;
    // The limit does not cut the list: every target left is processed.
    if (limit < 1 || prevTargets.empty())
        return;

    // Board order: rows front first, inside a row by lane; actors on the same place keep their order. The list
    // is a few actors long: a stable insertion sort in place, without the buffers of a map or std::stable_sort.
    const auto before = [](const Actor* a, const Actor* b)
    {
        const int rowA = a->GetPosition().y;
        const int rowB = b->GetPosition().y;
        return rowA != rowB ? rowA < rowB : a->CompareTo(b) < 0;
    };
    // Sorts the caller's own list, so the board order is still there after the call.
    InsertionSort(prevTargets.begin(), prevTargets.end(), before);

    Session* owner = session.Owner();
    // Without rules, attacks still run while the kinds routed through them do nothing.
    IActionRules* rules = owner != nullptr ? owner->ActionRules() : nullptr;
    for (Actor* t : prevTargets)
    {
        if (onChar)
            onChar(*t);
        IActorState& state = t->TempState();
        using Case = Gmt::Action::TypeOneofCase;
        // An action of no listed kind falls through to default and can still apply its status
        // effect below.
        switch (d.TypeCase())
        {
        case Case::Attack:
            Actions::ActionAttackHelper::DoAction(d.Attack(), data, actionIndex, eventResult, state);
            break;
        case Case::Stun:
            // With a status-effect reference the plain stun is skipped.
            if (d.StatusTypeCase() != Gmt::Action::StatusTypeOneofCase::None)
                break;
            [[fallthrough]];
        case Case::Heal:
        case Case::ProcAdd:
        case Case::ProcRemove:
        case Case::Energy:
            if (rules != nullptr)
                rules->DoAction(d, data, actionIndex, eventResult, state);
            break;
        default:
            break;
        }
        // Runs once per target, after its handler and before the next target's, even when the
        // handler did nothing.
        if (undoStats)
            undoStats();
    }
    // A separate pass: the first status effect is applied only after the handlers and undo calls
    // of all targets are done.
    for (Actor* t : prevTargets)
        ProcessStatusEffects(data, actionIndex, eventResult, t->TempState());
}

void ActionHelper::ProcessStatusEffects(const ActionContent& data, int actionIndex, EventResult& eventResult,
                                        IActorState& tempState)
{
    if (data.data == nullptr || data.data->StatusTypeCase() == Gmt::Action::StatusTypeOneofCase::None)
        return;
    Session* owner = data.session != nullptr ? data.session->Owner() : nullptr;
    if (owner != nullptr && owner->ActionRules() != nullptr)
        owner->ActionRules()->ProcessStatusEffects(data, actionIndex, eventResult, tempState);
}

} // namespace Ruvadi::Combat::Core::Actions
