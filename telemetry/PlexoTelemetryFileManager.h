#pragma once
// Lets the uploader collect the envelope files that the marketing library leaves in its own folder: it pops them
// and never writes or clears. Any thread.

#include "telemetry/ITelemetryFileManager.h"
#include "telemetry/TelemetryFileManager.h"

#include <memory>

namespace Corvane::Platform::Analytics::Telemetry
{

class IPlexoTelemetryConfig;

class PlexoTelemetryFileManager final : public ITelemetryFileManager
{
public:
    // Without a config, or with its telemetry off or no folder, the manager holds no folder and pops nothing.
    PlexoTelemetryFileManager(const IPlexoTelemetryConfig* telemetryConfig, const Utils::TimeUtil& time,
                              const Logging::LogService* logService,
                              std::shared_ptr<ISpoolFileSystem> fileSystem = nullptr);

    [[nodiscard]] bool TelemetryEnabled() const { return m_telemetryEnabled; }

    void ClearAllDataFromDisk(std::string_view) override {}
    [[nodiscard]] std::vector<SpooledEnvelope> PopTelemetryFromDisk(std::string_view filePrefix) override;
    [[nodiscard]] bool WriteToDisk(const ClientTelemetryBatchProto&, std::string_view) override { return false; }
    [[nodiscard]] std::optional<std::string> WriteInFlight(const ClientTelemetryBatchProto&, std::string_view) override
    {
        return std::nullopt;
    }
    void CompleteUpload(const std::string& fileName, SpoolVerdict verdict) override;

private:
    bool m_telemetryEnabled = false;
    std::unique_ptr<TelemetryFileManager> m_fileManager;
};

} // namespace Corvane::Platform::Analytics::Telemetry
