#pragma once
// What the maker's marketing library says of its own envelope folder: whether its telemetry is on and where.

#include <string>

namespace Corvane::Platform::Analytics::Telemetry
{

class IPlexoTelemetryConfig
{
public:
    virtual ~IPlexoTelemetryConfig() = default;
    [[nodiscard]] virtual bool TelemetryEnabled() const = 0;
    [[nodiscard]] virtual std::string TelemetryDirectoryOnDisk() const = 0;
};

} // namespace Corvane::Platform::Analytics::Telemetry
