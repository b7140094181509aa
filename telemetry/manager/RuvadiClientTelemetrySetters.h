#pragma once
// The members of the game's telemetry wrapper, one entry per event type, keyed by the event's type (its short name
// is the sampling name: "UIScreenTelemetry" travels in the member UiScreenTelemetry). Built once, then only read.

#include "protocol/core/RuvadiClientTelemetry.msg.h"
#include "telemetry/TelemetryEventSetters.h"

namespace Ruvadi::Telemetry
{

[[nodiscard]] const Corvane::Platform::Analytics::Telemetry::TelemetryEventSetters<
    Protos::Telemetry::RuvadiClientTelemetryPlexoProto>&
RuvadiClientTelemetrySetters();

} // namespace Ruvadi::Telemetry
