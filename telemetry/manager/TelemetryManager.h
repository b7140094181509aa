#pragma once
// The game's post-login telemetry system ("telemetry_manager", after "auth_manager"), installed as IRuvadiTelemetry.
// From its start-up to its shutdown it owns the client telemetry service of the game's wrapper (scope GAME, spool
// folder "client-telemetry" in the data folder) and turns scene loads, system start-ups, bundle downloads, the
// experience queue's steps and screen pushes into records. Start-up and download events that come before the
// service are queued and recorded at the start-up; scene events and direct records before it are dropped.
// A shutdown sends what is open and waits, over frames and bounded, for the answers of every upload in flight, so
// that a clean exit leaves no spool file whose records were delivered.
//
// Its scene object "[TelemetryManager]" drives the settings timer from the frame clock and pauses the service when
// the application goes to the background or quits (the open envelopes are spooled) and resumes it on return. A
// shutdown flushes and drops the service; the channel subscriptions end in BeforeShutdown and come back once the
// shutdown has run, so a restart of the systems is recorded like the first boot. It owns the network kind of the
// load-time records and offers the service's user-acquisition id to the attribution. Main thread.

#include "core/ChList.h"
#include "core/ISystem.h"
#include "engine/IClock.h"
#include "engine/WeakRef.h"
#include "protocol/core/RuvadiClientTelemetry.msg.h"
#include "telemetry/IUaIdService.h"
#include "telemetry/ManualPeriodicTimer.h"
#include "telemetry/api/IRuvadiTelemetry.h"

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace Ruvadi::Engine
{
class Runtime;
}
namespace Ruvadi::Boot
{
class NetworkManager;
struct EvtBundleDownloadTelemetry;
struct EvtLoadingSceneTelemetryData;
struct EvtSceneTelemetryData;
} // namespace Ruvadi::Boot
namespace Ruvadi::Core
{
struct EvtSystemStartupTelemetryData;
}
namespace Corvane::Platform::Analytics::Telemetry
{
class ClientTelemetrySettingsDownloader;
class TelemetryRecorderUtilities;
namespace Logging
{
class ILogHandler;
class LogService;
} // namespace Logging
namespace Utils
{
class TimeUtil;
}
} // namespace Corvane::Platform::Analytics::Telemetry

namespace Ruvadi::Telemetry
{

template <typename Manager> class ManagerObject;

class TelemetryManager final : public IRuvadiTelemetry,
                               public Core::ISystem,
                               public Corvane::Platform::Analytics::Telemetry::IUaIdService
{
public:
    static constexpr const char* kSystemName = "telemetry_manager";
    static constexpr const char* kLogGroupName = "manager.telemetry_manager";
    static constexpr const char* kObjectName = "[TelemetryManager]";
    static constexpr const char* kFolderName = "client-telemetry";
    // The folder whose "Guid.txt" holds the pre-login user id, shared with the pre-login telemetry.
    static constexpr const char* kPreLoginFolderName = "prelogin-telemetry";
    // How long the shutdown waits for the answers of the uploads in flight, in real time (the wait clock), before it
    // leaves their spool files for the next start. Not in frames nor on the engine's clock: a scripted run's clock
    // moves a fixed step a frame, and the answers come from another thread as fast as the machine allows.
    static constexpr int kMaxShutdownWaitMs = 5000;

    using QueuedEvent =
        std::variant<Protos::Telemetry::BootSystemTelemetry, Protos::Telemetry::BundleDownloadTelemetry>;

    // The boot method: makes the manager and its scene object, installs it and registers the system.
    static void Create();
    // waitClock: the real-time clock that bounds the shutdown's wait (the machine's steady clock unless a test
    // hands its own).
    explicit TelemetryManager(Engine::Runtime* runtime, std::shared_ptr<const Engine::IClock> waitClock = nullptr);
    ~TelemetryManager() override;
    TelemetryManager(const TelemetryManager&) = delete;
    TelemetryManager& operator=(const TelemetryManager&) = delete;

    Core::RepeatCall Startup(float deltaTime) override;
    // Flushes the service at the first call, then answers Again, frame after frame, until the uploads in flight
    // have their answers (or the wait's bound), and only then drops the service.
    Core::RepeatCall Shutdown(float deltaTime) override;
    void AfterStartup() override {}
    void BeforeShutdown() override;

    [[nodiscard]] GameTelemetryService* GetClientTelemetry() override;
    void RecordEvent(const Protos::Telemetry::SampleTelemetry& value) override;
    void RecordEvent(const Protos::Telemetry::LoadTimeTelemetry& value) override;
    void RecordEvent(const Protos::Telemetry::GameStartupLoadTelemetry& value) override;
    void RecordEvent(const Protos::Telemetry::SceneTimeTelemetry& value) override;
    void RecordEvent(const Protos::Telemetry::PlayerExperienceQueueTelemetry& value) override;
    void RecordEvent(const Protos::Telemetry::UIScreenTelemetry& value) override;
    void RecordEvent(const Protos::Telemetry::BootSystemTelemetry& value) override;
    void RecordEvent(const Protos::Telemetry::PlayerExperienceQueueStepTelemetry& value) override;
    void RecordEvent(const Protos::Telemetry::BundleDownloadTelemetry& value) override;
    void AttemptToSetStartupLoadTelemetry(std::string_view id) override;
    void RecordStartupTelemetry() override;
    void RecordPlayerExperienceQueueTelemetry(std::string_view experienceId) override;
    void RecordPlayerExperienceQueueStepTelemetry(std::string_view experienceId, std::int32_t stepIndex,
                                                  std::string_view eventString, std::string_view stepType,
                                                  std::string_view stepId, std::string_view stepExtendedId) override;
    void RecordUIScreenTelemetry(std::string_view screenId, bool isPlayerExperienceQueue, std::string_view experienceId,
                                 std::span<const std::string> sceneNames, bool showLoadingScreen) override;

    // The attribution's view of the service for the whole run: the gated user-acquisition id (none while there is
    // no service), the opt-out, and the service's changes of them, passed on.
    [[nodiscard]] std::optional<std::string> PlayerExternalUaId() const override;
    [[nodiscard]] bool PlayerOptedOut() const override;
    [[nodiscard]] UaIdChangedEvent& OnPlayerExternalUaIdChanged() override { return m_uaIdChanged; }

    // The scene object's callbacks: the frame clock moved on; the application went to the background (true) or
    // came back; the application quits.
    void AdvanceTimers();
    void OnApplicationPause(bool paused);
    void OnApplicationQuit();

    // Tests.
    [[nodiscard]] bool IsReady() const { return m_systemReady; }
    [[nodiscard]] const std::vector<QueuedEvent>& QueuedClientTelemetries() const { return m_queuedClientTelemetries; }
    [[nodiscard]] const std::optional<Protos::Telemetry::GameStartupLoadTelemetry>& StartupLoadTelemetry() const
    {
        return m_gameStartupLoadTelemetry;
    }
    [[nodiscard]] float GameStartupLogoutOffset() const { return m_gameStartupLogoutOffset; }
    [[nodiscard]] Corvane::Platform::Analytics::Telemetry::ClientTelemetrySettingsDownloader* Settings() const
    {
        return m_settings.get();
    }
    [[nodiscard]] Corvane::Platform::Analytics::Telemetry::Logging::LogService* LogService() const
    {
        return m_logService.get();
    }

    // The engine's seconds as whole milliseconds, through a 32-bit float and a 32-bit number as the wire values have
    // always been made: rounded toward zero, pinned at the ends of the 32-bit range (a value that is not finite
    // counts as 0).
    [[nodiscard]] static std::int64_t MillisecondsOf(float seconds);
    // Bytes as whole kilobytes, rounded toward zero (a negative difference stays negative), pinned at the ends of
    // the 32-bit range.
    [[nodiscard]] static std::int32_t KilobytesOf(std::int64_t bytes);

private:
    // Drops the service after ending the forwarding of its id changes.
    void DropService();
    template <typename U> void Record(const U& value);
    void Subscribe();
    void RecordQueue();
    void Enqueue(QueuedEvent event);
    void OnLoadingSceneTelemetry(const Boot::EvtLoadingSceneTelemetryData& message);
    void OnSceneTelemetry(const Boot::EvtSceneTelemetryData& message);
    void OnSystemStartupTelemetry(const Core::EvtSystemStartupTelemetryData& message);
    void OnBundleDownloadTelemetry(const Boot::EvtBundleDownloadTelemetry& message);
    [[nodiscard]] std::int64_t SessionTotalDownloadedBytes() const;
    [[nodiscard]] float GameTimeSeconds() const;
    void MakeHostPieces();

    Engine::Runtime* m_runtime;
    Engine::WeakRef<ManagerObject<TelemetryManager>> m_object;
    std::unique_ptr<Boot::NetworkManager> m_networkManager;
    // The process-wide pieces every service of this manager borrows.
    std::shared_ptr<Corvane::Platform::Analytics::Telemetry::Logging::LogService> m_logService;
    std::unique_ptr<Corvane::Platform::Analytics::Telemetry::Utils::TimeUtil> m_time;
    std::unique_ptr<Corvane::Platform::Analytics::Telemetry::TelemetryRecorderUtilities> m_utilities;
    Corvane::Platform::Analytics::Telemetry::ManualPeriodicTimer m_settingsTimer;
    std::unique_ptr<Corvane::Platform::Analytics::Telemetry::ClientTelemetrySettingsDownloader> m_settings;
    double m_lastClockSeconds = 0.0;

    std::unique_ptr<GameTelemetryService> m_clientTelemetryCollection;
    UaIdChangedEvent m_uaIdChanged;
    std::optional<UaIdChangedEvent::HandlerId> m_uaIdForward; // on the current service's event
    bool m_systemReady = false;
    bool m_backgrounded = false;
    bool m_stopping = false; // a shutdown waits for the answers of its uploads
    std::shared_ptr<const Engine::IClock> m_waitClock;
    int m_shutdownFrames = 0;
    double m_shutdownStartSeconds = 0.0; // on the wait clock
    std::optional<Protos::Telemetry::GameStartupLoadTelemetry> m_gameStartupLoadTelemetry;
    float m_gameStartupLogoutOffset = 0.0f;
    Core::ChList m_chList;
    std::vector<QueuedEvent> m_queuedClientTelemetries;
};

} // namespace Ruvadi::Telemetry
