#pragma once
// Named boot phases of a host, measured by start and end or given with their duration; each phase name is
// recorded at most once. Callers serialise their calls.

#include <cstdint>
#include <string_view>

namespace Corvane::Platform::Analytics::Telemetry::CommonEvents
{

class IBootPhase
{
public:
    virtual ~IBootPhase() = default;
    virtual void RecordBootPhase(std::string_view bootPhase, std::int64_t durationInMs) = 0;
    virtual void StartBootPhase(std::string_view bootPhase) = 0;
    virtual void EndBootPhase(std::string_view bootPhase) = 0;
};

} // namespace Corvane::Platform::Analytics::Telemetry::CommonEvents
