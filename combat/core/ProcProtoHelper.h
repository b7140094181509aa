#pragma once
// What a proc does: its effects when it is added and removed, its heal and damage over time, the swap-block and
// disable marks, and the actor's proc tick at a trigger (ticks on a work copy, one result for the health change,
// then expiry). Stateless; main thread only.

#include "protocol/combat/CombatcoreCharacter.msg.h"

namespace Ruvadi::Combat::Core
{

namespace Gmt = ::Ruvadi::Protos::Gmt::Combat;
class Actor;
class ActorState;
class IActorState;
class ProcInstance;
class Result;

struct ProcProtoHelper
{
    // The template's modifiers on the target state (undone on removal); heal and damage procs fix their amount.
    static void OnAdd(const Gmt::ProcProto& data, IActorState& srcState, IActorState& targetState, ProcInstance& i);
    // The amount: the target's maximum health x the template's percentage at the proc's level / 100, truncating.
    // A template without the matching module gives 0.
    static void OnAddDOT(const Gmt::ProcProto& data, ProcInstance& i, IActorState& srcState, IActorState& trgState);
    static void OnAddHOT(const Gmt::ProcProto& data, ProcInstance& i, IActorState& srcState, IActorState& trgState);
    // Health (and, without bypassShields, shield first) of the state drops by the amount; returns -amount, or 0
    // for a state without health.
    static int ApplyDOT(const Gmt::ProcProto& data, ActorState& state, ProcInstance& i, bool bypassShields);
    // Health of the state grows by the amount; returns the amount.
    static int ApplyHOT(const Gmt::ProcProto& data, ActorState& state, ProcInstance& i);
    // The swap-block or disable mark clears and the modifiers are undone.
    static void OnRemove(const Gmt::ProcProto& data, IActorState& state, ProcInstance& i);
    // As above with the proc's own template; a proc without one only drops its undo records.
    static void OnRemove(IActorState& state, ProcInstance& i);
    // Swap block and disable set the actor's mark to val and refresh the player's input; other kinds do nothing.
    static void UpdatePlayerForProc(Actor& actor, Gmt::CCOProcType procType, bool val);
    // The actor's procs of that trigger tick and expire; result: the one that raised the trigger, or none (then
    // the newest pending result aimed at the actor, if any, carries the expiries).
    static void OnTrigger(Actor& actor, Gmt::ProcProto::Types::CCOProcExpiration trigger, Result* result);
};

} // namespace Ruvadi::Combat::Core
