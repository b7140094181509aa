#pragma once
// The seam to the heal, energy, stun and proc actions, the status effects and the proc tick, which build on the
// turn loop. The session holds one (borrowed, may be none); without it those actions do nothing, no status effect
// is triggered or counted down, no action point is lost to a stun or bind and no proc ticks. Main thread only.

#include "combat/core/Actions/ActionContent.h"
#include "protocol/combat/CombatcoreCharacter.msg.h"
#include "protocol/combat/CombatcoreStatusEffects.msg.h"

namespace Ruvadi::Combat::Core
{

class Actor;
class EventResult;
class IActorState;
class Result;

} // namespace Ruvadi::Combat::Core

namespace Ruvadi::Combat::Core::Actions
{

class IActionRules
{
public:
    virtual ~IActionRules() = default;
    // The non-attack handlers of the action dispatch, one call per target.
    virtual void DoAction(const Gmt::Action& action, const ActionContent& content, int actionIndex,
                          EventResult& eventResult, IActorState& target) = 0;
    // The action's status effect on one target, after all targets had their handler.
    virtual void ProcessStatusEffects(const ActionContent& content, int actionIndex, EventResult& eventResult,
                                      IActorState& target) = 0;
    // The actor's attached status effect counts down (per turn or per action point).
    virtual void UpdateStatusEffect(Actor& actor, Gmt::TurnOrActionPoint mode, Result* result) = 0;
    // A stun or bind that is active takes the actor's next action point.
    [[nodiscard]] virtual bool LosesActionPoint(const Actor& actor) = 0;
    // The actor's procs of that expiration tick; result: the one that triggered it, or none.
    virtual void OnTrigger(Actor& actor, Gmt::ProcProto::Types::CCOProcExpiration trigger, Result* result) = 0;
};

} // namespace Ruvadi::Combat::Core::Actions
