#pragma once
// The batcher that the recorders hand their records to: one envelope per scope, flushed when the settings' time
// or size condition holds or when asked. Any thread; appends are serialised by the uploader's envelope lock.

#include "protocol/telemetry/ClientTelemetryPlatform.msg.h"

namespace Corvane::Platform::Analytics::Telemetry
{

class ITelemetryUploader
{
public:
    virtual ~ITelemetryUploader() = default;
    virtual void AddEvent(ClientTelemetryRecordProto record,
                          ClientTelemetryBatchProto::Types::TelemetryScopeId scopeId) = 0;
    virtual void Flush() = 0;
    virtual void ConditionalFlush() = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
};

} // namespace Corvane::Platform::Analytics::Telemetry
