#pragma once
// The recorder of the approved common events: each event goes into the member of its type of a fresh
// ApprovedCommonTelemetryProto, one COMMON record per event. The wrapper's setter table is built once per process.
// Any thread, as its base.
//
//     CommonClientTelemetryRecorder common(services, InternalLogHandler(LogOptions::CommonTelemetry, log));
//     common.RecordEvent(login);   // a CommonTelemetryLogIn, sampled and flushed by its type name

#include "protocol/telemetry/CommonTelemetry.msg.h"
#include "telemetry/BaseTelemetryRecorder.h"

namespace Corvane::Platform::Analytics::Telemetry
{

// The members of the common wrapper, one entry per event type (built on first use, then only read).
[[nodiscard]] const TelemetryEventSetters<ApprovedCommonTelemetryProto>& ApprovedCommonTelemetrySetters();

namespace CommonTelemetry
{

class CommonClientTelemetryRecorder final : public BaseTelemetryRecorder<ApprovedCommonTelemetryProto>
{
public:
    CommonClientTelemetryRecorder(RecorderServices services, Logging::InternalLogHandler logger)
        : BaseTelemetryRecorder(services, ScopeId::COMMON, logger, ApprovedCommonTelemetrySetters())
    {
        Logger().Info("Initialized Common TelemetryRecorder.");
    }
};

} // namespace CommonTelemetry
} // namespace Corvane::Platform::Analytics::Telemetry
