/*
 * Builds and shuts down what the typed service shares with its wrappers: log set-up, transport,
 * settings and storage, all made from the host's pieces. The constructor wires them in order of
 * need, QueueServices hands them to the recorder's queue, and Close must be called with that queue
 * while it still exists.
 */
#include "core/TypeName.h"
#include "telemetry/LogService.h"
#include "telemetry/PreLoginRpcManager.h"
#include "telemetry/PreLoginTelemetrySettingsDownloader.h"
#include "telemetry/PreLoginTelemetryStorage.h"
#include "telemetry/SpatikTelemetryService.h"
#include "telemetry/TelemetryRecorderUtilities.h"

#include <chrono>

namespace Corvane::Platform::Analytics::Telemetry
{

// The host's log, clock and utilities are dereferenced unchecked, so they must be set; Build
// returns null otherwise. The logger reads m_host, which therefore has to stay declared before it.
SpatikTelemetryServiceCore::SpatikTelemetryServiceCore(Options options)
    : m_host(std::move(options.Host)), m_basicLogger(Logging::LogOptions::Basic, m_host.Log.get())
{
    auto& log = *m_host.Log;
    // Done before the first message here, so that the chosen options and handler are in place for
    // the start-up lines.
    if (options.DebugOptions)
    {
        log.SetEnabledLogOptions(options.DebugOptions->LogOptions);
        if (options.DebugOptions->LogHandler)
        {
            m_registeredHandler = options.DebugOptions->LogHandler;
            log.RegisterLogHandler(m_registeredHandler);
            m_basicLogger.Info("Registered Logging Handler: {0}", Ruvadi::Core::TypeNameOf(*m_registeredHandler));
        }
    }
    m_basicLogger.Info("Initializing Spatik Telemetry Service");

    PreLoginTransportOptions transport;
    transport.EndpointUrl = options.Endpoint.value_or(std::string());
    transport.Key = std::move(options.Key);
    transport.RetryCount = 0;
    transport.RetryDelayMs = 1000;
    transport.CaFile = m_host.CaFile;
    transport.ConnectTimeoutMs = m_host.ConnectTimeoutMs;
    transport.TotalTimeoutMs = m_host.TotalTimeoutMs;
    transport.CountedOn = m_host.CountedOn;
    // Made before the settings, whose Initialize takes it. Executor and timers are copied, not
    // moved, as QueueServices gives them out again.
    m_rpcManager = std::make_shared<PreLoginRpcManager>(std::move(transport), m_host.Executor, m_host.Timers, &log);

    m_settings = std::make_shared<PreLoginTelemetrySettingsDownloader>(*m_host.Time, &log, m_host.Timers);
    m_settings->Initialize(m_rpcManager, {}, {}, false);

    if (!options.PlatformInformation)
        m_basicLogger.Warn("Platform Information not set.");
    m_host.Utilities->SetPlatformInformation(options.PlatformInformation.value_or(PlatformInformation{}));
    m_storage = std::make_shared<PreLoginTelemetryStorage>(options.Directory, *m_host.Time, &log);
}

SpatikTelemetryServiceCore::~SpatikTelemetryServiceCore()
{
    // The handler was registered on the host's log, which may outlive this object.
    if (m_registeredHandler && m_host.Log)
        m_host.Log->UnregisterLogHandler(m_registeredHandler);
}

PreLoginQueueServices SpatikTelemetryServiceCore::QueueServices() const
{
    return PreLoginQueueServices{m_rpcManager, m_storage,       m_settings,    m_host.Utilities,
                                 m_host.Log,   m_host.Executor, m_host.Timers, m_host.CountedOn};
}

void SpatikTelemetryServiceCore::Close(PreLoginTelemetryQueue& queue)
{
    if (m_closed)
        return;
    m_closed = true;
    // Settings stop first, then the queue gets its time, then the transport closes and the queue
    // is waited for again. The results are ignored, so closing goes on even if uploads remain.
    // With time-outs of 5000 and 20000 ms each wait lasts up to 25 s, both together up to 50 s.
    m_settings->Stop();
    // An attempt in flight ends by its own time-out; a wait between attempts is stopped once that bound passed.
    const auto bound = std::chrono::milliseconds(m_host.ConnectTimeoutMs + m_host.TotalTimeoutMs);
    (void)queue.WaitUntilIdle(bound);
    m_rpcManager->Close();
    (void)queue.WaitUntilIdle(bound);
}

} // namespace Corvane::Platform::Analytics::Telemetry
