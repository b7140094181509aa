#pragma once
// The stun action: one result for its target taking action points (ApToRemove, at least one). No dodge and no
// draw.

#include "combat/core/Actions/ActionContent.h"

namespace Ruvadi::Combat::Core
{
class EventResult;
class IActorState;
} // namespace Ruvadi::Combat::Core

namespace Ruvadi::Combat::Core::Actions
{

struct ActionStunHelper
{
    static void DoAction(const Gmt::ActionStun& d, const ActionContent& content, int actionIndex,
                         EventResult& eventResult, IActorState& t);
};

} // namespace Ruvadi::Combat::Core::Actions
