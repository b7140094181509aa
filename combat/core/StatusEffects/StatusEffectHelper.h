#pragma once
// The status effects of an actor: an action's effect triggered on its targets, the count-down at turn ends and
// action points, and the action point a stun or bind takes. Stateless; main thread only.

#include "combat/core/Actions/ActionContent.h"
#include "protocol/combat/CombatcoreStatusEffects.msg.h"

namespace Ruvadi::Combat::Core
{

class Actor;
class EventResult;
class IActorState;
class Result;

} // namespace Ruvadi::Combat::Core

namespace Ruvadi::Combat::Core::StatusEffects
{

struct StatusEffectHelper
{
    // The action's status effect on one target, after all targets had the action's kind.
    static void ProcessStatusEffects(const Actions::ActionContent& content, int actionIndex, EventResult& eventResult,
                                     IActorState& target);
    // The actor's stored effect counts down when its update mode is mode.
    static void UpdateStatusEffect(Actor& actor, Gmt::TurnOrActionPoint mode, Result* result);
    // An active stun or bind takes the actor's next action point.
    [[nodiscard]] static bool LosesActionPoint(const Actor& actor);
};

} // namespace Ruvadi::Combat::Core::StatusEffects
