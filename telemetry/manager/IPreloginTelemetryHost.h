#pragma once
// What the app tells the pre-login telemetry manager about the run it starts: the gateway to use. Installed in the
// service locator by the app before the systems start; without it the manager takes everything from the build
// settings and runs its own pool. Read once, at the manager's start-up; main thread.

namespace Ruvadi::Telemetry
{

struct PreloginGateway;

class IPreloginTelemetryHost
{
public:
    virtual ~IPreloginTelemetryHost() = default;
    [[nodiscard]] virtual const PreloginGateway& Gateway() const = 0;
};

} // namespace Ruvadi::Telemetry
