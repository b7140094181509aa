#pragma once
// What a proc does: its effects when it is added and removed, and the actor's proc tick at a trigger (heal and
// damage over time, swap block and disable, expiry). Stateless; main thread only.

#include "protocol/combat/CombatcoreCharacter.msg.h"

namespace Ruvadi::Combat::Core
{

namespace Gmt = ::Ruvadi::Protos::Gmt::Combat;
class Actor;
class IActorState;
class ProcInstance;
class Result;

struct ProcProtoHelper
{
    static void OnAdd(const Gmt::ProcProto& data, IActorState& srcState, IActorState& targetState, ProcInstance& i);
    static void OnRemove(IActorState& state, ProcInstance& i);
    // The actor's procs of that trigger tick and expire; result: the one that raised the trigger, or none.
    static void OnTrigger(Actor& actor, Gmt::ProcProto::Types::CCOProcExpiration trigger, Result* result);
};

} // namespace Ruvadi::Combat::Core
