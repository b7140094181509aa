#pragma once
// The proc-remove action: one result for its target, recorded on the task's event result.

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
