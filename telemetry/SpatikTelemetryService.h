#pragma once
// The AR kit's telemetry service: records V1 event records of scope PLATFORM_CLIENT for the wrapper T and posts
// them through the pre-login transport (HTTPS to the analytics gateway), independent of the plug-in and of login.
// The game builds none. Built by its Builder with the host's pre-login pieces; recording on the caller's thread,
// uploads on the host's pool. The end of the service waits (bounded by the transport's time-outs) for uploads in
// flight, then closes the transport; stored batches stay on disk.
//
//     auto service = SpatikTelemetryService<Wrapper>::Builder(endpoint, folder, key).SetHost(host).Build();
//     service->RecordEvent(wrapper);

#include "telemetry/DebugOptions.h"
#include "telemetry/PlatformInformation.h"
#include "telemetry/PreLoginTelemetryRecorder.h"
#include "telemetry/PreLoginTelemetryService.h"

#include <memory>
#include <optional>
#include <string>

namespace Corvane::Platform::Analytics::Telemetry
{

class PreLoginRpcManager;
class PreLoginTelemetrySettingsDownloader;
class PreLoginTelemetryStorage;

// What the typed service shares with every wrapper: the transport, storage, settings and the queue's services.
class SpatikTelemetryServiceCore
{
public:
    struct Options
    {
        std::optional<std::string> Endpoint;
        std::string Directory;
        std::string Key;
        std::optional<Telemetry::PlatformInformation> PlatformInformation;
        std::optional<StartupDebugOptions> DebugOptions;
        PreLoginServiceHost Host;
    };

    explicit SpatikTelemetryServiceCore(Options options);
    ~SpatikTelemetryServiceCore();
    SpatikTelemetryServiceCore(const SpatikTelemetryServiceCore&) = delete;
    SpatikTelemetryServiceCore& operator=(const SpatikTelemetryServiceCore&) = delete;

    [[nodiscard]] PreLoginQueueServices QueueServices() const;
    [[nodiscard]] PreLoginRpcManager& Transport() { return *m_rpcManager; }
    [[nodiscard]] PreLoginTelemetrySettingsDownloader& Settings() { return *m_settings; }
    // Stops the settings and closes the transport after the given queue's uploads ended (bounded).
    void Close(PreLoginTelemetryQueue& queue);

private:
    PreLoginServiceHost m_host;
    Logging::InternalLogHandler m_basicLogger;
    std::shared_ptr<Logging::ILogHandler> m_registeredHandler;
    std::shared_ptr<PreLoginRpcManager> m_rpcManager;
    std::shared_ptr<PreLoginTelemetryStorage> m_storage;
    std::shared_ptr<PreLoginTelemetrySettingsDownloader> m_settings;
    bool m_closed = false;
};

template <typename T> class SpatikTelemetryService final
{
public:
    using ScopeId = PreLoginTelemetryQueue::ScopeId;

    class Builder
    {
    public:
        Builder(std::string rpcEndpointUrl, std::string directory, std::string key)
        {
            m_options.Endpoint = std::move(rpcEndpointUrl);
            m_options.Directory = std::move(directory);
            m_options.Key = std::move(key);
        }
        // The environment's endpoint; a value that names no environment gives none (records still queue up).
        Builder(AnalyticsEnvironment environment, std::string directory, std::string key)
        {
            if (environment == AnalyticsEnvironment::ANALYTICS_INT ||
                environment == AnalyticsEnvironment::ANALYTICS_REL)
                m_options.Endpoint = PreLoginTelemetryService::EndpointOf(environment);
            m_options.Directory = std::move(directory);
            m_options.Key = std::move(key);
        }
        Builder& SetCommonFilters(std::string applicationIdentifier, std::string operatingSystemName,
                                  std::string deviceModel, std::string localeCountryCode,
                                  std::string localeLanguageCode, std::string qualityLevel, std::string timezone,
                                  std::string graphicsDeviceVendor, std::string graphicsDeviceName,
                                  std::string graphicsDeviceType, std::string graphicsShaderLevel)
        {
            m_options.PlatformInformation = PlatformInformation(
                std::move(applicationIdentifier), std::move(operatingSystemName), std::move(deviceModel),
                std::move(localeCountryCode), std::move(localeLanguageCode), std::move(qualityLevel),
                std::move(timezone), std::move(graphicsDeviceVendor), std::move(graphicsDeviceName),
                std::move(graphicsDeviceType), std::move(graphicsShaderLevel));
            return *this;
        }
        Builder& SetDebugOptions(StartupDebugOptions debugOptions)
        {
            m_options.DebugOptions = std::move(debugOptions);
            return *this;
        }
        Builder& SetHost(PreLoginServiceHost host)
        {
            m_options.Host = std::move(host);
            return *this;
        }
        [[nodiscard]] const std::optional<std::string>& Endpoint() const { return m_options.Endpoint; }
        // None when the host lacks its log, utilities, clock, pool or timers.
        [[nodiscard]] std::unique_ptr<SpatikTelemetryService> Build()
        {
            const auto& host = m_options.Host;
            if (host.Utilities == nullptr || host.Time == nullptr || !host.Log || !host.Executor || !host.Timers)
                return nullptr;
            return std::unique_ptr<SpatikTelemetryService>(new SpatikTelemetryService(std::move(m_options)));
        }

    private:
        SpatikTelemetryServiceCore::Options m_options;
    };

    ~SpatikTelemetryService() { m_core.Close(m_recorder.Queue()); }
    SpatikTelemetryService(const SpatikTelemetryService&) = delete;
    SpatikTelemetryService& operator=(const SpatikTelemetryService&) = delete;

    // Queues the event unchanged; false when it encodes to nothing.
    template <typename U> bool RecordEvent(const U& value) { return m_recorder.RecordEvent(std::optional<U>(value)); }
    void Flush() { m_recorder.Flush(); }
    [[nodiscard]] PreLoginTelemetryQueue& Queue() { return m_recorder.Queue(); }
    [[nodiscard]] PreLoginRpcManager& Transport() { return m_core.Transport(); }

private:
    explicit SpatikTelemetryService(SpatikTelemetryServiceCore::Options options)
        : m_core(std::move(options)), m_recorder(m_core.QueueServices(), ScopeId::PLATFORM_CLIENT)
    {
    }

    SpatikTelemetryServiceCore m_core;
    PreLoginTelemetryRecorder<T> m_recorder;
};

} // namespace Corvane::Platform::Analytics::Telemetry
