#include "telemetry/PlexoTelemetryFileManager.h"

#include "telemetry/IPlexoTelemetryConfig.h"

#include <utility>

namespace Corvane::Platform::Analytics::Telemetry
{

PlexoTelemetryFileManager::PlexoTelemetryFileManager(const IPlexoTelemetryConfig* telemetryConfig,
                                                     const Utils::TimeUtil& time, const Logging::LogService* logService,
                                                     std::shared_ptr<ISpoolFileSystem> fileSystem)
    : m_telemetryEnabled(telemetryConfig != nullptr && telemetryConfig->TelemetryEnabled())
{
    if (!m_telemetryEnabled)
        return;
    auto directory = telemetryConfig->TelemetryDirectoryOnDisk();
    if (directory.empty())
        return;
    TelemetryFileManager::Options options;
    options.DirectoryOnDisk = std::move(directory);
    m_fileManager = std::make_unique<TelemetryFileManager>(std::move(options), time, logService, std::move(fileSystem));
}

std::vector<SpooledEnvelope> PlexoTelemetryFileManager::PopTelemetryFromDisk(std::string_view filePrefix)
{
    if (!m_telemetryEnabled || !m_fileManager)
        return {};
    return m_fileManager->PopTelemetryFromDisk(filePrefix);
}

void PlexoTelemetryFileManager::CompleteUpload(const std::string& fileName, SpoolVerdict verdict)
{
    if (m_fileManager)
        m_fileManager->CompleteUpload(fileName, verdict);
}

} // namespace Corvane::Platform::Analytics::Telemetry
