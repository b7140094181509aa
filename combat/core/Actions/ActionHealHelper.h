#pragma once
// The heal action: one result for its target, negative damage up to the target's missing health. No dodge and no
// draw.

#include "combat/core/Actions/ActionContent.h"

namespace Ruvadi::Combat::Core
{
class EventResult;
class IActorState;
class Result;
} // namespace Ruvadi::Combat::Core

namespace Ruvadi::Combat::Core::Actions
{

struct ActionHealHelper
{
    static void DoAction(const Gmt::ActionHeal& d, const ActionContent& content, int actionIndex,
                         EventResult& eventResult, IActorState& t);
    // The amount is HealAmt raised by HealPct percent (rounded up), cut to what the target is missing; res gets it
    // as negative damage with the heal outcome.
    static void PerformHealCalculation(Result& res, const Gmt::ActionHeal& actionHeal, IActorState& source,
                                       IActorState& target, int abilityLevel);
};

} // namespace Ruvadi::Combat::Core::Actions
