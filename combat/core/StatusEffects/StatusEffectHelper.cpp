/*
 * Routes an action's status effect to the helper of its kind, counts stored effects down, and
 * tells whether a stun or bind costs an action point. Triggering starts from the action's
 * reference: a switch picks the helper and the data type, and the named effect is looked up in the
 * session before the helper sees the target. Counting down starts from what is stored on the actor
 * instead, tried kind by kind through StatusEffectFamily. No fight state is kept here; the helpers
 * called work on the actor, target and result they are handed.
 */
#include "combat/core/StatusEffects/StatusEffectHelper.h"

#include "combat/core/Actor.h"
#include "combat/core/SessionRunner.h"
#include "combat/core/StatusEffects/StatusEffectFamily.h"
#include "core/LogGroup.h"

#include <string>

namespace Ruvadi::Combat::Core::StatusEffects
{

namespace
{

Ruvadi::Core::LogGroup& s_log =
    Ruvadi::Core::LogGroup::Create("combat.status_effects", Ruvadi::Core::LogLevel::Warning);

using Ref = Gmt::Action::StatusTypeOneofCase;

// A reference the fight record cannot answer is skipped before anything is drawn: the action's kind has already
// run, and an effect we cannot read cannot land.
template <typename Helper, typename Effect>
void Trigger(const std::string& name, const Actions::ActionContent& content, int actionIndex, EventResult& eventResult,
             IActorState& target)
{
    // The lookup goes by type as well as by name, so Effect has to be the kind that belongs to the
    // reference name was read from.
    const Effect* data = content.session->GetStatusEffect<Effect>(name);
    if (data == nullptr)
    {
        s_log.Warning("status effect \"{0}\" of kind {1} is not in the fight record; not triggered", name,
                      static_cast<int>(content.data->StatusTypeCase()));
        return;
    }
    Helper::TriggerStatusEffect(*data, content, actionIndex, eventResult, target);
}

// The stored effect of kind Effect counts down when its update mode is the mode of the moment.
template <typename Effect> void Visit(Actor& actor, Gmt::TurnOrActionPoint mode, Result* result)
{
    // Null means the actor holds no effect of this kind. An effect whose mode is Turns is left as
    // it is by a call made for ActionPoints, and the other way round.
    Effect* stored = StatusEffectFamily<Effect>::Stored(actor);
    if (stored != nullptr && stored->StatusEffectUpdateMode == mode)
        StatusEffectFamily<Effect>::Update(*stored, actor, result);
}

// A fold over the comma operator runs left to right, so the order of the template arguments is the
// order of the visits. Each visit reads the stored effect anew.
template <typename... Effects> void VisitInOrder(Actor& actor, Gmt::TurnOrActionPoint mode, Result* result)
{
    (Visit<Effects>(actor, mode, result), ...);
}

} // namespace

void StatusEffectHelper::ProcessStatusEffects(const Actions::ActionContent& content, int actionIndex,
                                              EventResult& eventResult, IActorState& target)
{
    // The whole content is handed on to the helpers, so the owner is tested here too, although
    // this function does not read it itself.
    if (content.data == nullptr || content.session == nullptr || content.owner == nullptr)
        return;
    const Gmt::Action& d = *content.data;
    // The reference is a oneof, so one action triggers one effect at most. In each case the
    // accessor, the helper and the data type must name the same kind.
    switch (d.StatusTypeCase())
    {
    case Ref::RefSestunStun:
        Trigger<StunStatusEffectHelper, Gmt::CombatCoreStatusEffectStunned>(d.RefSestunStun(), content, actionIndex,
                                                                            eventResult, target);
        break;
    case Ref::RefSeweakenWeaken:
        Trigger<WeakenedStatusEffectHelper, Gmt::CombatCoreStatusEffectWeakened>(d.RefSeweakenWeaken(), content,
                                                                                 actionIndex, eventResult, target);
        break;
    case Ref::RefSeboundBound:
        Trigger<BoundStatusEffectHelper, Gmt::CombatCoreStatusEffectBound>(d.RefSeboundBound(), content, actionIndex,
                                                                           eventResult, target);
        break;
    case Ref::RefSeenhanceEnhance:
        Trigger<EnhancedStatusEffectHelper, Gmt::CombatCoreStatusEffectEnhanced>(d.RefSeenhanceEnhance(), content,
                                                                                 actionIndex, eventResult, target);
        break;
    case Ref::RefSemboostMegaboosted:
        Trigger<MegaBoostedStatusEffectHelper, Gmt::CombatCoreStatusEffectMegaBoosted>(
            d.RefSemboostMegaboosted(), content, actionIndex, eventResult, target);
        break;
    case Ref::RefSeprotectProtected:
        Trigger<ProtectedStatusEffectHelper, Gmt::CombatCoreStatusEffectProtected>(d.RefSeprotectProtected(), content,
                                                                                   actionIndex, eventResult, target);
        break;
    case Ref::RefSedodgingDodging:
        Trigger<DodgingStatusEffectHelper, Gmt::CombatCoreStatusEffectDodging>(d.RefSedodgingDodging(), content,
                                                                               actionIndex, eventResult, target);
        break;
    case Ref::RefSeblockingBlocking:
        Trigger<BlockingStatusEffectHelper, Gmt::CombatCoreStatusEffectBlocking>(d.RefSeblockingBlocking(), content,
                                                                                 actionIndex, eventResult, target);
        break;
    // An action without a status effect ends here, and the target is left unchanged.
    default:
        break;
    }
}

void StatusEffectHelper::UpdateStatusEffect(Actor& actor, Gmt::TurnOrActionPoint mode, Result* result)
{
    // An actor holds one effect at most, so at most one kind acts; the order is the rules' all the same.
    VisitInOrder<Gmt::CombatCoreStatusEffectWeakened, Gmt::CombatCoreStatusEffectEnhanced,
                 Gmt::CombatCoreStatusEffectMegaBoosted, Gmt::CombatCoreStatusEffectProtected,
                 Gmt::CombatCoreStatusEffectStunned, Gmt::CombatCoreStatusEffectBound,
                 Gmt::CombatCoreStatusEffectDodging, Gmt::CombatCoreStatusEffectBlocking>(actor, mode, result);
}

// A stored stun settles the answer, even when it is not active: the bind is looked at only when no
// stun is stored. That is enough because an actor holds one effect at a time.
bool StatusEffectHelper::LosesActionPoint(const Actor& actor)
{
    if (const auto* stun = StunStatusEffectHelper::Stored(actor))
        return StunStatusEffectHelper::IsStatusEffectActive(*stun, actor);
    if (const auto* bound = BoundStatusEffectHelper::Stored(actor))
        return BoundStatusEffectHelper::IsStatusEffectActive(*bound, actor);
    return false;
}

} // namespace Ruvadi::Combat::Core::StatusEffects
