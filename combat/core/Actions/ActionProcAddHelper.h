#pragma once
// The proc-add action: one result for its target, recorded on the task's event result.

#include "combat/core/Actions/ActionContent.h"

namespace Ruvadi::Combat::Core
{
class EventResult;
class IActorState;
} // namespace Ruvadi::Combat::Core

namespace Ruvadi::Combat::Core::Actions
{

struct ActionProcAddHelper
{
    static void DoAction(const Gmt::ActionProcAdd& d, const ActionContent& content, int actionIndex,
                         EventResult& eventResult, IActorState& t);
};

} // namespace Ruvadi::Combat::Core::Actions
