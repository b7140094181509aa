#pragma once
// The telemetry settings of the pre-login path: the built-in defaults until the gateway's record arrives through
// the settings GET, refreshed on a periodic timer; no login or minor condition. The pre-login queues read its
// upload flag (an atomic, read without the lock) and subscribe to its changes. One per pre-login host, owned by it
// (the pre-login service); Initialize again drops the subscribers of before. Any thread; the timer fires on its
// own.

#include "core/Result.h"
#include "protocol/telemetry/ClientTelemetrySettings.msg.h"
#include "telemetry/InternalLogHandler.h"
#include "telemetry/SettingsSubscription.h"
#include "telemetry/SettingsUpdateTimer.h"
#include "telemetry/TimerFactory.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <set>
#include <string>

namespace Corvane::Platform::Analytics::Telemetry
{

class IPreLoginRpcManager;
namespace Utils
{
class TimeUtil;
}

class PreLoginTelemetrySettingsDownloader final
{
public:
    static constexpr bool DEFAULT_IS_UPLOAD_ENABLED = SettingsUpdateTimer::DEFAULT_IS_UPLOAD_ENABLED;
    static constexpr std::int64_t MIN_UPDATE_INTERVAL_IN_SEC = SettingsUpdateTimer::MIN_UPDATE_INTERVAL_IN_SEC;
    static constexpr std::int64_t DEFAULT_UPDATE_INTERVAL_IN_SEC = SettingsUpdateTimer::DEFAULT_UPDATE_INTERVAL_IN_SEC;
    static constexpr std::int64_t OUTRAGEOUS_UPDATE_INTERVAL_MS = SettingsUpdateTimer::OUTRAGEOUS_UPDATE_INTERVAL_MS;

    // The clock and the log are borrowed; the timer is made from the factory, bound to DownloadSettings.
    PreLoginTelemetrySettingsDownloader(const Utils::TimeUtil& time, const Logging::LogService* logService,
                                        const TimerFactory& timers);
    ~PreLoginTelemetrySettingsDownloader();
    PreLoginTelemetrySettingsDownloader(const PreLoginTelemetrySettingsDownloader&) = delete;
    PreLoginTelemetrySettingsDownloader& operator=(const PreLoginTelemetrySettingsDownloader&) = delete;

    [[nodiscard]] static ClientTelemetryClientSettingsProto CreateDefaultSettingsProto();

    // Restarts with the defaults (upload as given), drops every subscriber and downloads at once. The transport
    // is shared; the name sets are not used on this path.
    void Initialize(std::shared_ptr<IPreLoginRpcManager> rpcManager, const std::set<std::string>& forceSampleEventNames,
                    const std::set<std::string>& forceFlushEventNames, bool initialIsUploadEnabled);

    [[nodiscard]] bool IsEnabled() const { return m_settings.IsEnabled(); }
    [[nodiscard]] bool CanDownloadSettings() const { return m_settings.CanDownloadSettings(); }
    [[nodiscard]] bool IsPaused() const { return m_settings.IsPaused(); }
    [[nodiscard]] bool IsInitialized() const { return m_settings.IsInitialized(); }
    void Pause();
    void Resume();
    void Stop();

    [[nodiscard]] bool IsUploadEnabled() const { return m_isUploadEnabled.load(); }
    [[nodiscard]] double SamplingProbability() const;
    [[nodiscard]] ClientTelemetryClientSettingsProto GetSettingsCopy() const;
    void UpdateTelemetrySetting(ClientTelemetryClientSettingsProto newTelemetrySettings);

    [[nodiscard]] SettingsSubscription SubscribeSettingsUpdated(SettingsUpdatedDelegate handler);

    // The timer's tick: GETs the record when enabled and not paused; completes on the transport's worker.
    void DownloadSettings();
    // Applies the outcome of a settings GET: a body that parses replaces the record (as UpdateTelemetrySetting);
    // a failure or a body that does not parse is logged ("DownloadSettings-Future") and changes nothing.
    void ApplyDownloaded(const Ruvadi::Core::Result<std::string>& body);
    // Settings downloads in flight (the host waits for them at shutdown).
    [[nodiscard]] std::int32_t DownloadsInFlight() const { return m_downloadsInFlight->load(); }

private:
    [[nodiscard]] static std::unique_ptr<IPeriodicTimer>
    MakeTimer(const TimerFactory& timers, std::weak_ptr<PreLoginTelemetrySettingsDownloader*> alive);

    Logging::InternalLogHandler m_settingsLogger;
    // Answers that arrive after the downloader went find this empty and do nothing.
    std::shared_ptr<PreLoginTelemetrySettingsDownloader*> m_alive;
    std::unique_ptr<IPeriodicTimer> m_settingsUpdateTimer;
    // The record, its timer and subscribers; its lock also guards the transport below.
    SettingsUpdateTimer m_settings;

    std::shared_ptr<IPreLoginRpcManager> m_rpcManager; // under the settings lock
    std::atomic<bool> m_isUploadEnabled{DEFAULT_IS_UPLOAD_ENABLED};
    std::shared_ptr<std::atomic<std::int32_t>> m_downloadsInFlight = std::make_shared<std::atomic<std::int32_t>>(0);
};

} // namespace Corvane::Platform::Analytics::Telemetry
