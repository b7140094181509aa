#pragma once
// Sent (never set) when the last interruption of a run has ended.

#include "protocol/core/Trigger.msg.h"

#include <optional>

namespace Ruvadi::State::Rules
{

struct EvtOnAllInterruptionsResolved
{
    // The trigger of the finished run; none for a run outside trigger delivery.
    std::optional<Protos::Common::TriggerProto> Trigger;
};

} // namespace Ruvadi::State::Rules
