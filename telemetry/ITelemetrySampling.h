#pragma once
// The recorders' view of the telemetry settings: whether a kind of event is sampled and whether recording it
// flushes at once. Kinds are named by their message type name without namespace ("CommonTelemetryLogIn"). Any
// thread.

#include "telemetry/SamplingResult.h"

#include <string_view>

namespace Corvane::Platform::Analytics::Telemetry
{

class ITelemetrySampling
{
public:
    virtual ~ITelemetrySampling() = default;
    [[nodiscard]] virtual SamplingResult ShouldEventBeSampled(std::string_view typeName) const = 0;
    [[nodiscard]] virtual bool ShouldEventBeForceFlushed(std::string_view typeName) const = 0;
};

} // namespace Corvane::Platform::Analytics::Telemetry
