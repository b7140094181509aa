#pragma once
// Sent (never set) when a run of the interruption queue begins, before its first interruption starts.

#include "protocol/core/Trigger.msg.h"

#include <optional>

namespace Ruvadi::State::Rules
{

struct EvtOnInterruptionBegin
{
    // The trigger being processed; none for a run outside trigger delivery.
    std::optional<Protos::Common::TriggerProto> Trigger;
};

} // namespace Ruvadi::State::Rules
