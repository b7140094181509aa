/*
 * Routes the engine's rule calls to stateless helpers: filters, procs, passives, actions and
 * status effects each have their own, and the methods here add little beyond null checks and the
 * choice of helper. The plain ICombatRules versions of the two current-character walks are defined
 * here as well, for rule sets that do not override them. CombatRules does override them and hands
 * both walks to PassiveHelper.
 */
#include "combat/core/CombatRules.h"

#include "combat/core/Actions/ActionAbilityEnergyHelper.h"
#include "combat/core/Actions/ActionHealHelper.h"
#include "combat/core/Actions/ActionProcAddHelper.h"
#include "combat/core/Actions/ActionProcRemoveHelper.h"
#include "combat/core/Actions/ActionStunHelper.h"
#include "combat/core/Actions/FilterHelper.h"
#include "combat/core/Actor.h"
#include "combat/core/EntityTable.h"
#include "combat/core/PassiveHelper.h"
#include "combat/core/ProcProtoHelper.h"
#include "combat/core/StatusEffects/StatusEffectHelper.h"

namespace Ruvadi::Combat::Core
{

bool CombatRules::IsValid(const Gmt::Filter& filter, const Actor* owner, const Actor* target,
                          const Character* character)
{
    // A condition needs both ends; one asked without them does not hold.
    if (owner == nullptr || target == nullptr)
        return false;
    // Owner and target become references here, hence the test above; character may be null and is
    // passed on as it is.
    return Actions::FilterHelper::IsValid(&filter, *owner, *target, character);
}

void CombatRules::OnProcAdded(const Gmt::ProcProto& data, IActorState& source, IActorState& target, ProcInstance& proc)
{
    ProcProtoHelper::OnAdd(data, source, target, proc);
}

void CombatRules::OnProcRemoved(IActorState& holder, ProcInstance& proc)
{
    ProcProtoHelper::OnRemove(holder, proc);
}

void CombatRules::RefreshPassiveStats(Actor& actor, Actor* current)
{
    PassiveHelper::RefreshPassiveStats(actor, current);
}

void ICombatRules::OnCurrentForEach(const std::vector<Actor*>& actors, Actor* current)
{
    // Death is tested when the walk reaches an actor, so one that died through an earlier actor's
    // OnCurrent is skipped.
    for (Actor* actor : actors)
        if (!actor->IsDead())
            actor->OnCurrent(current);
}

void ICombatRules::OnCharacterChange(const EntityTable& table, std::vector<Actor*>& buffer, Actor* current)
{
    // The list is moved out for the length of the walk. Should OnCurrent lead back here with the
    // same buffer, the inner call finds it empty and fills a list of its own, instead of
    // overwriting the one being walked. Moving it back at the end keeps its capacity for the next
    // change.
    std::vector<Actor*> actors = std::move(buffer);
    table.SnapshotInto(actors);
    // This call is virtual, so a rule set that overrides OnCurrentForEach alone still has its own
    // walk run from here.
    OnCurrentForEach(actors, current);
    buffer = std::move(actors);
}

void CombatRules::OnCurrentForEach(const std::vector<Actor*>& actors, Actor* current)
{
    PassiveHelper::OnCurrentForEach(actors, current);
}

void CombatRules::OnCharacterChange(const EntityTable& table, std::vector<Actor*>& buffer, Actor* current)
{
    PassiveHelper::OnCharacterChange(table, buffer, current);
}

void CombatRules::RaiseBelowHealth(Actor& target, Actor* attacker, const NumberChange& change)
{
    PassiveHelper::RaiseBelowHealth(target, attacker, change);
}

// Picks the helper by the action's set type. The target is a state, not an actor, so the caller
// decides which of an actor's states is changed. ConsumableActionHelper calls the energy and proc
// helpers directly, so a change to this switch does not reach consumables.
void CombatRules::DoAction(const Gmt::Action& action, const Actions::ActionContent& content, int actionIndex,
                           EventResult& eventResult, IActorState& target)
{
    using Case = Gmt::Action::TypeOneofCase;
    switch (action.TypeCase())
    {
    case Case::Heal:
        Actions::ActionHealHelper::DoAction(action.Heal(), content, actionIndex, eventResult, target);
        break;
    case Case::Energy:
        Actions::ActionAbilityEnergyHelper::DoAction(action.Energy(), content, actionIndex, eventResult, target);
        break;
    case Case::Stun:
        Actions::ActionStunHelper::DoAction(action.Stun(), content, actionIndex, eventResult, target);
        break;
    case Case::ProcAdd:
        Actions::ActionProcAddHelper::DoAction(action.ProcAdd(), content, actionIndex, eventResult, target);
        break;
    case Case::ProcRemove:
        Actions::ActionProcRemoveHelper::DoAction(action.ProcRemove(), content, actionIndex, eventResult, target);
        break;
    // An action of another type, or with none set, leaves target and eventResult untouched.
    default:
        break;
    }
}

void CombatRules::ProcessStatusEffects(const Actions::ActionContent& content, int actionIndex, EventResult& eventResult,
                                       IActorState& target)
{
    StatusEffects::StatusEffectHelper::ProcessStatusEffects(content, actionIndex, eventResult, target);
}

// The mode is passed through unread: what differs between its values is settled in the helper.
void CombatRules::UpdateStatusEffect(Actor& actor, Gmt::TurnOrActionPoint mode, Result* result)
{
    StatusEffects::StatusEffectHelper::UpdateStatusEffect(actor, mode, result);
}

bool CombatRules::LosesActionPoint(const Actor& actor)
{
    return StatusEffects::StatusEffectHelper::LosesActionPoint(actor);
}

void CombatRules::OnTrigger(Actor& actor, Gmt::ProcProto::Types::CCOProcExpiration trigger, Result* result)
{
    ProcProtoHelper::OnTrigger(actor, trigger, result);
}

} // namespace Ruvadi::Combat::Core
