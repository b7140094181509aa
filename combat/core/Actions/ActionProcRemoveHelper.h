#pragma once
// The proc-remove action: one result for its target, recorded on the task's event result when it removed at least
// one proc (a dodge is recorded untagged). Draws, in order: the dodge roll (targets of the other team only), one
// draw per removal among two or more candidates.

#include "combat/core/Actions/ActionContent.h"

namespace Ruvadi::Combat::Core
{
class EventResult;
class IActorState;
} // namespace Ruvadi::Combat::Core

namespace Ruvadi::Combat::Core::Actions
{

struct ActionProcRemoveHelper
{
    static void DoAction(const Gmt::ActionProcRemove& d, const ActionContent& content, int actionIndex,
                         EventResult& eventResult, IActorState& t);
};

} // namespace Ruvadi::Combat::Core::Actions
