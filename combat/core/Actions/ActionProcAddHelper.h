#pragma once
// The proc-add action: one result for its target, recorded on the task's event result when it carries at least one
// proc. Draws, in order: the dodge roll (targets of the other team only), the shuffle (Random), one draw per entry
// tried.

#include "combat/core/Actions/ActionContent.h"
#include "combat/core/SmallVector.h"

#include <vector>

namespace Ruvadi::Combat::Core
{
class CombatRNG;
class EventResult;
class IActorState;
} // namespace Ruvadi::Combat::Core

namespace Ruvadi::Combat::Core::Actions
{

struct ActionProcAddHelper
{
    static void DoAction(const Gmt::ActionProcAdd& d, const ActionContent& content, int actionIndex,
                         EventResult& eventResult, IActorState& t);
    // The order the entries are tried in: list order, shuffled when Random (one draw per step, none for fewer
    // than two entries).
    [[nodiscard]] static SmallVector<int, 8> GetProcIndices(const Gmt::ActionProcAdd& d, CombatRNG& rng);
    // One draw against SelectPct: the entry's UseCount when it is taken, else 0.
    [[nodiscard]] static int GetCount(const Gmt::ActionProcAdd::Types::Entry& d, const ActionContent& c);
};

} // namespace Ruvadi::Combat::Core::Actions
