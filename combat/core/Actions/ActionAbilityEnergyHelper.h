#pragma once
// The energy action: one result for its target carrying ability and OB energy deltas scaled by the acting actor's
// maxima and generation rates. No draw.

#include "combat/core/Actions/ActionContent.h"

namespace Ruvadi::Combat::Core
{
class EventResult;
class IActorState;
} // namespace Ruvadi::Combat::Core

namespace Ruvadi::Combat::Core::Actions
{

struct ActionAbilityEnergyHelper
{
    static void DoAction(const Gmt::ActionAbilityEnergy& d, const ActionContent& content, int actionIndex,
                         EventResult& eventResult, IActorState& t);
    // amount x (max x rate / 10000), the rate in hundredths of a percent, each step in 32-bit integers.
    [[nodiscard]] static int ScaledDelta(int amount, int max, int rate);
};

} // namespace Ruvadi::Combat::Core::Actions
