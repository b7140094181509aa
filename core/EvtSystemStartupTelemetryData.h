#pragma once
// Sent on StaticCh each time a system comes up, for the start-up telemetry.

#include <cstdint>
#include <string>

namespace Ruvadi::Core
{

struct EvtSystemStartupTelemetryData
{
    std::string SystemName;
    std::int64_t BeginStartupTimestamp = 0;  // Unix ms of the system's first Startup call
    std::int64_t FinishStartupTimestamp = 0; // Unix ms when it came up
};

} // namespace Ruvadi::Core
