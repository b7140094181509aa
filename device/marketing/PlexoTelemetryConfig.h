#pragma once
// The marketing library's telemetry switch and envelope folder, read once at construction from its Android side
// (com.corvaneproject.platform.plexo.TelemetryManager, given the current activity); false and empty where that
// class is missing. The client telemetry can be built with one to pick up the library's telemetry files; the game
// builds none, so those files stay off. Main thread.

#include "telemetry/IPlexoTelemetryConfig.h"

#include <string>

namespace Ruvadi::Engine
{
class IAndroidBridge;
}

namespace Corvane::Platform::Marketing::Notifications
{

class PlexoTelemetryConfig final : public Analytics::Telemetry::IPlexoTelemetryConfig
{
public:
    static constexpr const char* kTelemetryManagerClass = "com.corvaneproject.platform.plexo.TelemetryManager";

    // Reads through the engine's Android bridge in the service locator.
    PlexoTelemetryConfig();
    explicit PlexoTelemetryConfig(const Ruvadi::Engine::IAndroidBridge* bridge);

    [[nodiscard]] bool TelemetryEnabled() const override { return m_telemetryEnabled; }
    [[nodiscard]] std::string TelemetryDirectoryOnDisk() const override { return m_telemetryDirectoryOnDisk; }

private:
    bool m_telemetryEnabled = false;
    std::string m_telemetryDirectoryOnDisk;
};

} // namespace Corvane::Platform::Marketing::Notifications
