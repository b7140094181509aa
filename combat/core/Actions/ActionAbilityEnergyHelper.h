#pragma once
// The energy action: one result for its target carrying ability and OB energy deltas scaled by the acting actor's
// maxima and generation rates. No draw.

#include "combat/core/Actions/ActionContent.h"

namespace Ruvadi::Combat::Core
{
class EventResult;
class IActorState;
class Result;
} // namespace Ruvadi::Combat::Core

namespace Ruvadi::Combat::Core::Actions
{

struct ActionAbilityEnergyHelper
{
    static void DoAction(const Gmt::ActionAbilityEnergy& d, const ActionContent& content, int actionIndex,
                         EventResult& eventResult, IActorState& t);
    // amount x (max x rate / 10000), the rate in hundredths of a percent, each step in 32-bit integers.
    [[nodiscard]] static int ScaledDelta(int amount, int max, int rate);
    // Names an energy change in the result's outcomes: gained above 0, lost below, nothing for 0.
    static void AddEnergyOutcome(Result& res, int delta);
};

} // namespace Ruvadi::Combat::Core::Actions
