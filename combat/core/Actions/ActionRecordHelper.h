#pragma once
// What the heal, energy, stun and proc actions share: the tag of an action's results and recording a result on the
// task (tag, session, event result, cut-scene entry), and the dodge test of the proc actions. Stateless.

#include "combat/core/Actions/ActionContent.h"

#include <memory>

namespace Ruvadi::Combat::Core
{
class EventResult;
class IActorState;
class Result;
} // namespace Ruvadi::Combat::Core

namespace Ruvadi::Combat::Core::Actions
{

struct ActionRecordHelper
{
    // The tag of action actionIndex; a task without tags (a consumable) or an index past them gives the untagged
    // value CCO_RESULT_A.
    [[nodiscard]] static Gmt::ActionResultsTag TagOf(const ActionContent& content, int actionIndex);
    // Stamps the tag, adds the result to the session (applied at once to the temp states), appends it to the task's
    // event and files it under the task's cut-scene entry (nothing when the content has no cut-scene list).
    static void Record(const ActionContent& content, int actionIndex, EventResult& eventResult,
                       const std::shared_ptr<Result>& result);
    // The target's evade trigger, through the session's action rules (none without a session or rules).
    static void RaiseEvade(const ActionContent& content, IActorState& target, Result& result);
};

} // namespace Ruvadi::Combat::Core::Actions
