#pragma once
// The game's pre-login telemetry system ("prelogin_telemetry_manager", after "mirrin_manager"): owns the pre-login
// service from its start-up to its shutdown and offers it to the login flow as IRuvadiPreloginTelemetry (each call
// does nothing while there is no service). Its scene object "[PreloginTelemetryManager]" survives scene loads and
// drives the service's timers from the frame clock; a pause or a quit stores what the queues hold. The service's
// log reaches the game's log group "manager.prelogin_manager" through TelemetryServiceLogger. Main thread.

#include "core/ISystem.h"
#include "engine/WeakRef.h"
#include "telemetry/ILogHandler.h"
#include "telemetry/api/IRuvadiPreloginTelemetry.h"

#include <memory>
#include <string_view>

namespace Ruvadi::Engine
{
class Runtime;
}
namespace Corvane::Platform::Analytics::Telemetry
{
class ManualTimerSet;
class PreLoginTelemetryService;
class TelemetryRecorderUtilities;
namespace Logging
{
class LogService;
}
namespace Utils
{
class TimeUtil;
}
} // namespace Corvane::Platform::Analytics::Telemetry
namespace Corvane::Platform::Mirrin::Tasks
{
class AsyncTaskQueueImpl;
}

namespace Ruvadi::Telemetry
{

template <typename Manager> class ManagerObject;

class PreloginTelemetryManager final : public IRuvadiPreloginTelemetry, public Core::ISystem
{
public:
    static constexpr const char* kSystemName = "prelogin_telemetry_manager";
    static constexpr const char* kObjectName = "[PreloginTelemetryManager]";
    static constexpr const char* kFolderName = "prelogin-telemetry";
    static constexpr std::string_view kLogLine = "RuvadiClientTelemetry: Message ({0}): {1}";
    // The longest real time the shutdown gives the uploads in flight (each attempt ends by its own time-out).
    static constexpr long kMaxShutdownWaitMs = 60000;

    // The bridge of the telemetry library's lines into the game's log, at debug level.
    class TelemetryServiceLogger final : public Corvane::Platform::Analytics::Telemetry::Logging::ILogHandler
    {
    public:
        void LogMessage(Corvane::Platform::Analytics::Telemetry::Logging::LogLevel logLevel,
                        std::string_view message) override;
    };

    // The boot method: makes the manager, its scene object, installs it and registers the system.
    static void Create();
    explicit PreloginTelemetryManager(Engine::Runtime* runtime);
    ~PreloginTelemetryManager() override;
    PreloginTelemetryManager(const PreloginTelemetryManager&) = delete;
    PreloginTelemetryManager& operator=(const PreloginTelemetryManager&) = delete;

    Core::RepeatCall Startup(float deltaTime) override;
    Core::RepeatCall Shutdown(float deltaTime) override;
    void AfterStartup() override {}
    void BeforeShutdown() override {}

    void AddAgeGateStartedRecord() override;
    void AddAgeGateResultRecord(bool isMinor) override;
    void RecordLoginStartup() override;
    void RecordLoginNewPlayer() override;
    void RecordLoginReturningPlayer() override;
    void RecordLoginCreateAccountOrTrySignIn() override;

    // The scene object's callbacks: the frame clock moved on; the application paused (true) or came back; the
    // application quits. The queues are kept on disk when it pauses or quits.
    void AdvanceTimers();
    void OnApplicationPause(bool paused);
    void OnApplicationQuit();
    void StoreQueues();

    // The service while it runs (tests), else null.
    [[nodiscard]] Corvane::Platform::Analytics::Telemetry::PreLoginTelemetryService* Service() const;

private:
    Engine::Runtime* m_runtime;
    Engine::WeakRef<ManagerObject<PreloginTelemetryManager>> m_object;
    std::shared_ptr<Corvane::Platform::Analytics::Telemetry::Logging::LogService> m_logService;
    std::unique_ptr<Corvane::Platform::Analytics::Telemetry::Utils::TimeUtil> m_time;
    std::unique_ptr<Corvane::Platform::Analytics::Telemetry::TelemetryRecorderUtilities> m_utilities;
    std::unique_ptr<Corvane::Platform::Analytics::Telemetry::ManualTimerSet> m_timers;
    std::unique_ptr<Corvane::Platform::Mirrin::Tasks::AsyncTaskQueueImpl> m_ownPool;
    std::unique_ptr<Corvane::Platform::Analytics::Telemetry::PreLoginTelemetryService> m_preLoginTelemetryService;
    std::shared_ptr<TelemetryServiceLogger> m_telemetryServiceLogger;
    double m_lastClockSeconds = 0.0;
};

} // namespace Ruvadi::Telemetry
