#pragma once
// Target selection from an ActionTarget description: relation, primary target, filter, repeat and stat order.
// Stateless; main thread only.

#include "protocol/combat/CombatcoreEnumandstats.msg.h"
#include "protocol/combat/CombatcoreTarget.msg.h"

#include <vector>

namespace Ruvadi::Combat::Core
{

namespace Gmt = ::Ruvadi::Protos::Gmt::Combat;
class Actor;
class CombatRNG;
class IActorState;
class SessionRunner;

} // namespace Ruvadi::Combat::Core

namespace Ruvadi::Combat::Core::Actions
{

struct ActionTargetHelper
{
    // Fills prevTarget (left as it is for a "previous" selector or once the fight is decided).
    static void GetTarget(const Gmt::ActionTarget& data, IActorState& owner, SessionRunner& sessionRunner,
                          std::vector<Actor*>& prevTarget, int limitIfNeeded, CombatRNG& rng);
    static void SortTargetsByStat(std::vector<Actor*>& prevTarget, Gmt::CCOStatsFilter statsFilter);
};

} // namespace Ruvadi::Combat::Core::Actions
