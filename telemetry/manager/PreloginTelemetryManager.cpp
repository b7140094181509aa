/*
 * Runs the pre-login service inside the game's system life cycle. Create installs the manager
 * behind the record interface and hangs it on a scene object; Startup then gathers device data,
 * gateway, key, pool and timers into a service host and builds the service. From then on the
 * record methods hand straight over to that service, while the scene object's frame calls move its
 * timers. Shutdown stores the queues, waits a bounded time for uploads and drops the service. The
 * helper objects outlive it, so a later Startup reuses them.
 */
#include "telemetry/manager/PreloginTelemetryManager.h"

#include "core/BuildConstants.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/SystemHelper.h"
#include "engine/FileStore.h"
#include "engine/QualitySettings.h"
#include "engine/Runtime.h"
#include "platform/mirrin/IMirrinPlugin.h"
#include "platform/mirrin/SteadyClock.h"
#include "telemetry/LogService.h"
#include "telemetry/ManualTimerSet.h"
#include "telemetry/PlatformInformation.h"
#include "telemetry/PreLoginTelemetryService.h"
#include "telemetry/PreLoginTelemetrySettingsDownloader.h"
#include "telemetry/TelemetryRecorderUtilities.h"
#include "telemetry/TimeUtil.h"
#include "telemetry/manager/IPreloginTelemetryHost.h"
#include "telemetry/manager/ManagerObject.h"
#include "telemetry/manager/PreloginGateway.h"

#include <chrono>
#include <cmath>
#include <filesystem>

namespace Ruvadi::Telemetry
{

namespace Analytics = Corvane::Platform::Analytics::Telemetry;

namespace
{
// The group is made on the first call and kept by reference, so it does not depend on the order in
// which static objects are set up.
const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("manager.prelogin_manager", Core::LogLevel::Error);
    return s_log;
}

const char* LevelName(Analytics::Logging::LogLevel level)
{
    switch (level)
    {
    case Analytics::Logging::LogLevel::Verbose:
        return "Verbose";
    case Analytics::Logging::LogLevel::Info:
        return "Info";
    case Analytics::Logging::LogLevel::Warning:
        return "Warning";
    case Analytics::Logging::LogLevel::Error:
        return "Error";
    case Analytics::Logging::LogLevel::Fatal:
        return "Fatal";
    }
    // Reached only by a value outside the listed levels; the switch has no default, so a compiler
    // can warn when a new level lacks its case.
    return "Unknown";
}

// The environment of the build: its setting, or by default the integration gateway in a development build and
// the release gateway in a build for players.
Analytics::AnalyticsEnvironment BuildEnvironment(bool developmentBuild)
{
    const auto setting = Core::BuildConstants::PreLoginAnalyticsEnvironment();
    if (setting == "ANALYTICS_INT")
        return Analytics::AnalyticsEnvironment::ANALYTICS_INT;
    if (setting == "ANALYTICS_REL")
        return Analytics::AnalyticsEnvironment::ANALYTICS_REL;
    // Any setting that is neither of the two names, an empty one included, ends here instead of
    // failing.
    return developmentBuild ? Analytics::AnalyticsEnvironment::ANALYTICS_INT
                            : Analytics::AnalyticsEnvironment::ANALYTICS_REL;
}
} // namespace

void PreloginTelemetryManager::TelemetryServiceLogger::LogMessage(Analytics::Logging::LogLevel logLevel,
                                                                  std::string_view message)
{
    // The library's level survives only as text: a Fatal line is also written at debug level, as
    // "RuvadiClientTelemetry: Message (Fatal): ...".
    Log().Debug(kLogLine, LevelName(logLevel), message);
}

void PreloginTelemetryManager::Create()
{
    auto* runtime = Core::Singleton<Engine::Runtime>::Get(); // none without the engine: Startup says it stays off
    // Shared ownership is needed here: the scene object gets only a weak reference, and the
    // singleton slot set below keeps the manager alive once this function returns.
    auto manager = std::make_shared<PreloginTelemetryManager>(runtime);
    if (runtime != nullptr)
        manager->m_object = ManagerObject<PreloginTelemetryManager>::Attach(*runtime, kObjectName, manager);
    Core::Singleton<IRuvadiPreloginTelemetry>::Set(manager);
}

PreloginTelemetryManager::PreloginTelemetryManager(Engine::Runtime* runtime) : m_runtime(runtime)
{
    Core::SystemHelper::Register(*this, kSystemName);
    Core::SystemHelper::AddDependency(*this, "mirrin_manager");
}

// The service goes first, because it was given plain pointers to the time and utility objects, and
// so that lines it logs while ending can still reach the bridge. After a completed Shutdown both
// steps find nothing to do.
PreloginTelemetryManager::~PreloginTelemetryManager()
{
    m_preLoginTelemetryService.reset();
    if (m_logService && m_telemetryServiceLogger)
        m_logService->UnregisterLogHandler(m_telemetryServiceLogger);
}

Core::RepeatCall PreloginTelemetryManager::Startup(float /*deltaTime*/)
{
    if (m_preLoginTelemetryService)
        return Core::RepeatCall::Done;
    // The pointer is set only in the constructor, so asking to be called again could not help;
    // Done lets the other systems go on.
    if (m_runtime == nullptr)
    {
        Log().Error("no engine runtime: pre-login telemetry is off for this run");
        return Core::RepeatCall::Done;
    }
    const auto* host = Core::Singleton<IPreloginTelemetryHost>::Get(); // none: the build's settings
    // A copy, so both cases read the same way below: without a host every field has its default
    // and the build's values apply.
    const PreloginGateway gateway = host != nullptr ? host->Gateway() : PreloginGateway{};
    if (!m_logService)
        m_logService = std::make_shared<Analytics::Logging::LogService>();
    if (!m_time)
        m_time = std::make_unique<Analytics::Utils::TimeUtil>(m_runtime->Clock());
    if (!m_utilities)
        m_utilities = std::make_unique<Analytics::TelemetryRecorderUtilities>(*m_time, m_logService.get());
    if (!m_timers)
        m_timers = std::make_unique<Analytics::ManualTimerSet>();
    // The baseline for AdvanceTimers. Left at 0 with a clock standing at 500 s, the first frame
    // would move the timers on by 500000 ms at once.
    m_lastClockSeconds = m_runtime->Clock().MonotonicSeconds();

    // 1. The device.
    auto* plugin = Core::Singleton<Corvane::Platform::Mirrin::IMirrinPlugin>::Get(); // none: no platform device fields
    Analytics::PlatformInformation information(m_runtime->App().Identifier, m_runtime->Device().OperatingSystem,
                                               m_runtime->Device().Model,
                                               m_runtime->Extension<Engine::QualitySettings>().CurrentLevelName(),
                                               plugin != nullptr ? &plugin->DeviceManager() : nullptr);
    // 2. The bridge, with every area off.
    if (!m_telemetryServiceLogger)
    {
        m_telemetryServiceLogger = std::make_shared<TelemetryServiceLogger>();
        m_logService->RegisterLogHandler(m_telemetryServiceLogger);
        m_logService->SetEnabledLogOptions(Analytics::Logging::LogOptions::None);
    }
    // 3. The options.
    Analytics::StartupDebugOptions options;
    // A separate instance from the registered one, which this class unregisters itself by its
    // pointer.
    options.LogHandler = std::make_shared<TelemetryServiceLogger>();
    options.LogOptions = Analytics::Logging::LogOptions::None;
    // 4. The folder.
    const auto folder = std::filesystem::path(m_runtime->App().PersistentDataPath) / kFolderName;
    // A failure is only logged, and the service is still built with this path.
    if (const auto created = Engine::FileStore::CreatePrivateFolder(folder); !created.Ok())
        Log().Warning("the pre-login telemetry folder could not be made: {0}", created.Message);
    // 5. The key: the run's, else the build's.
    std::string key = !gateway.Key.empty() ? gateway.Key : std::string(Core::BuildConstants::PreLoginAPIKey());
    // 6. The service, on the run's gateway or the build's.
    const bool explicitEndpoint = !gateway.Endpoint.empty();
    auto builder = explicitEndpoint
                       ? Analytics::PreLoginTelemetryService::Builder(gateway.Endpoint, folder.string(), std::move(key))
                       : Analytics::PreLoginTelemetryService::Builder(BuildEnvironment(m_runtime->App().IsDebugBuild),
                                                                      folder.string(), std::move(key));
    Analytics::PreLoginServiceHost serviceHost;
    serviceHost.Log = m_logService;
    // Plain pointers: the manager must keep these two objects for as long as the service exists,
    // which is why Shutdown leaves them in place.
    serviceHost.Utilities = m_utilities.get();
    serviceHost.Time = m_time.get();
    if (gateway.Executor)
        serviceHost.Executor = gateway.Executor;
    else
    {
        // Made only when the run brings no executor, and kept over a restart so that the same pool
        // serves the next service.
        if (!m_ownPool)
            m_ownPool = std::make_unique<Corvane::Platform::Mirrin::Tasks::AsyncTaskQueueImpl>(
                std::make_shared<Corvane::Platform::Mirrin::Tasks::SteadyClock>());
        serviceHost.Executor = m_ownPool->BackgroundExecutor();
    }
    // These timers fire only when Advance is called, by the frame update or by the loop in
    // Shutdown.
    serviceHost.Timers = m_timers->Factory();
    serviceHost.CaFile = gateway.CaFile;
    serviceHost.ConnectTimeoutMs = gateway.ConnectTimeoutMs;
    serviceHost.TotalTimeoutMs = gateway.TotalTimeoutMs;
    serviceHost.CountedOn = m_runtime;
    m_preLoginTelemetryService = builder.SetDebugOptions(std::move(options))
                                     .SetPlatformInformation(std::move(information))
                                     .SetHost(std::move(serviceHost))
                                     .Build();
    // A null service is not fatal: the manager stays installed and the record methods do nothing.
    // With a refusal the service stays, but the reason is logged.
    if (!m_preLoginTelemetryService)
        Log().Error("the pre-login telemetry service could not be built");
    else if (const auto refusal = m_preLoginTelemetryService->Transport().Refusal(); !refusal.empty())
        Log().Warning("pre-login telemetry: {0}; batches stay in {1}", refusal, kFolderName);
    return Core::RepeatCall::Done;
}

Core::RepeatCall PreloginTelemetryManager::Shutdown(float /*deltaTime*/)
{
    if (m_preLoginTelemetryService)
    {
        auto& service = *m_preLoginTelemetryService;
        // What the queues hold goes to disk first; then the uploads in flight are given their time-outs. The retry
        // waits and batching windows run on the telemetry clock, which the shutdown moves on by itself.
        service.Settings().Stop();
        service.StoreAndFlush();
        // Real time is used for the bound, because this loop holds the main thread and no frame
        // moves the timers meanwhile. The bound is tested between waits, so the last wait can run
        // slightly past it.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kMaxShutdownWaitMs);
        while (service.IsBusy() && std::chrono::steady_clock::now() < deadline)
        {
            if (service.WaitUntilIdle(std::chrono::milliseconds(20)))
                break;
            // Jumps straight to the next timer instead of waiting for it: a retry due in 8000 ms
            // fires after one wait of at most 20 ms, so the bound is spent on uploads and not on
            // pauses between them.
            if (const auto due = m_timers->NextDueInMs())
                m_timers->Advance(*due);
        }
        if (service.IsBusy())
            Log().Warning("pre-login uploads still in flight at shutdown; their batches stay on disk");
        m_preLoginTelemetryService.reset();
    }
    if (m_logService && m_telemetryServiceLogger)
        m_logService->UnregisterLogHandler(m_telemetryServiceLogger);
    // Cleared so that the next Startup makes and registers a new bridge.
    m_telemetryServiceLogger.reset();
    return Core::RepeatCall::Done;
}

void PreloginTelemetryManager::AdvanceTimers()
{
    if (!m_timers || m_runtime == nullptr)
        return;
    const double now = m_runtime->Clock().MonotonicSeconds();
    // Whole milliseconds are passed on and the rest is carried. Frames of 16.67 ms give 17, 16 and
    // 17, together 50 of the 50.01 ms passed.
    const auto ms = static_cast<std::int64_t>(std::llround((now - m_lastClockSeconds) * 1000.0));
    if (ms <= 0)
        return;
    // Moved by the rounded amount, not set to now; otherwise each frame's rounding error would be
    // lost and the timers would drift. Steps too short to round up to 1 ms add up until they do.
    m_lastClockSeconds += static_cast<double>(ms) / 1000.0;
    m_timers->Advance(ms);
}

void PreloginTelemetryManager::OnApplicationPause(bool paused)
{
    // Coming back needs no step, since storing the queues does not stop the service.
    if (paused)
        StoreQueues();
}

void PreloginTelemetryManager::OnApplicationQuit()
{
    StoreQueues();
}

void PreloginTelemetryManager::StoreQueues()
{
    if (m_preLoginTelemetryService)
        m_preLoginTelemetryService->StoreAndFlush();
}

// The pointer is borrowed: Shutdown destroys the service, so it must not be kept beyond that.
Analytics::PreLoginTelemetryService* PreloginTelemetryManager::Service() const
{
    return m_preLoginTelemetryService.get();
}

void PreloginTelemetryManager::AddAgeGateStartedRecord()
{
    // Without a service the record is dropped, not queued for a later Startup; the same holds for
    // the record methods below.
    if (m_preLoginTelemetryService)
        m_preLoginTelemetryService->RecordAgeGateStartup();
}

void PreloginTelemetryManager::AddAgeGateResultRecord(bool isMinor)
{
    if (m_preLoginTelemetryService)
        m_preLoginTelemetryService->RecordAgeGateResult(isMinor);
}

void PreloginTelemetryManager::RecordLoginStartup()
{
    if (m_preLoginTelemetryService)
        m_preLoginTelemetryService->RecordLoginStartup();
}

void PreloginTelemetryManager::RecordLoginNewPlayer()
{
    if (m_preLoginTelemetryService)
        m_preLoginTelemetryService->RecordLoginNewPlayer();
}

void PreloginTelemetryManager::RecordLoginReturningPlayer()
{
    if (m_preLoginTelemetryService)
        m_preLoginTelemetryService->RecordLoginReturningPlayer();
}

void PreloginTelemetryManager::RecordLoginCreateAccountOrTrySignIn()
{
    if (m_preLoginTelemetryService)
        m_preLoginTelemetryService->RecordLoginCreateAccountOrTrySignIn();
}

} // namespace Ruvadi::Telemetry
