#pragma once
// The app's IPreloginTelemetryHost: the gateway of one run, fixed when it is made. The app installs it before the
// systems start and clears it when the run's backend goes; main thread.

#include "telemetry/manager/IPreloginTelemetryHost.h"
#include "telemetry/manager/PreloginGateway.h"

#include <utility>

namespace Ruvadi::Telemetry
{

class PreloginTelemetryHost final : public IPreloginTelemetryHost
{
public:
    explicit PreloginTelemetryHost(PreloginGateway gateway) : m_gateway(std::move(gateway)) {}
    PreloginTelemetryHost(const PreloginTelemetryHost&) = delete;
    PreloginTelemetryHost& operator=(const PreloginTelemetryHost&) = delete;

    [[nodiscard]] const PreloginGateway& Gateway() const override { return m_gateway; }

private:
    PreloginGateway m_gateway;
};

} // namespace Ruvadi::Telemetry
