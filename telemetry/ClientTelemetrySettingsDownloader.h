#pragma once
// The telemetry settings of the process: the built-in defaults until the server's record arrives through the
// settings action, fetched on a periodic timer while the player is logged in and not a minor. Answers the
// recorders' sampling and force-flush questions and the uploader's flush condition, and tells subscribers when the
// record changes. One per process, owned and installed by the host. Getters and decisions from any thread;
// Initialize, the auth events and the action's reply on the main thread; the timer on its own thread.

#include "core/ChList.h"
#include "platform/mirrin/RpcStatus.h"
#include "protocol/telemetry/ClientTelemetrySettings.msg.h"
#include "telemetry/ITelemetrySampling.h"
#include "telemetry/InternalLogHandler.h"
#include "telemetry/SettingsSubscription.h"
#include "telemetry/SettingsUpdateTimer.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>

namespace Corvane::Platform::Mirrin::Rpc
{
class IRpcManager;
}
namespace Corvane::Platform::Auth
{
class IAuthService;
}

namespace Corvane::Platform::Analytics::Telemetry
{

class IPeriodicTimer;
namespace Utils
{
class TimeUtil;
}

class ClientTelemetrySettingsDownloader final : public ITelemetrySampling
{
public:
    static constexpr bool DEFAULT_IS_UPLOAD_ENABLED = SettingsUpdateTimer::DEFAULT_IS_UPLOAD_ENABLED;
    static constexpr std::string_view OPT_OUT_ID = "OPT_OUT";
    static constexpr std::int32_t PLATFORM_SETTINGS_ACTION = 5026;
    static constexpr std::int64_t MIN_UPDATE_INTERVAL_IN_SEC = SettingsUpdateTimer::MIN_UPDATE_INTERVAL_IN_SEC;
    static constexpr std::int64_t DEFAULT_UPDATE_INTERVAL_IN_SEC = SettingsUpdateTimer::DEFAULT_UPDATE_INTERVAL_IN_SEC;
    static constexpr std::int64_t OUTRAGEOUS_UPDATE_INTERVAL_MS = SettingsUpdateTimer::OUTRAGEOUS_UPDATE_INTERVAL_MS;

    // The clock, the log and the timer are borrowed and must outlive the downloader; the timer's callback must be
    // bound to DownloadSettings by the owner. The seed is the random source of the session's sampling value.
    ClientTelemetrySettingsDownloader(const Utils::TimeUtil& time, const Logging::LogService* logService,
                                      IPeriodicTimer& timer, std::uint64_t seed);
    ~ClientTelemetrySettingsDownloader() override;
    ClientTelemetrySettingsDownloader(const ClientTelemetrySettingsDownloader&) = delete;
    ClientTelemetrySettingsDownloader& operator=(const ClientTelemetrySettingsDownloader&) = delete;

    [[nodiscard]] static ClientTelemetryClientSettingsProto CreateDefaultSettingsProto();

    // Restarts with the defaults and drops every subscriber; main thread. The neighbours are borrowed.
    void Initialize(Corvane::Platform::Mirrin::Rpc::IRpcManager* rpcManager,
                    Corvane::Platform::Auth::IAuthService* authService,
                    const std::set<std::string>& forceSampleEventNames,
                    const std::set<std::string>& forceFlushEventNames, bool initialIsUploadEnabled);

    [[nodiscard]] bool IsEnabled() const;
    [[nodiscard]] bool CanDownloadSettings() const;
    [[nodiscard]] bool IsPaused() const { return m_settings.IsPaused(); }
    [[nodiscard]] bool IsInitialized() const { return m_settings.IsInitialized(); }
    void Pause();
    void Resume();
    void Stop();
    // Lets go of the neighbours of the last Initialize: the timer stops, the login listener and every subscriber
    // go, and nothing is downloaded until the next Initialize. For the end of the service that initialised it.
    void Release();

    [[nodiscard]] bool IsUploadEnabled() const;
    [[nodiscard]] double PlayerHash() const;
    [[nodiscard]] std::string PlayerExternalUaId() const;
    [[nodiscard]] std::string PlayerExternalInAppSurveyId() const;
    [[nodiscard]] std::string PlayerExternalSpatikId() const;
    [[nodiscard]] bool DisablePlexoSending() const;
    [[nodiscard]] bool EnableExperimentalFeatures() const;
    [[nodiscard]] bool UsePlayerBasedSampling() const;
    [[nodiscard]] double SamplingProbability() const;
    [[nodiscard]] std::int64_t UpdateIntervalInSec() const;
    // The map entry of the type, else none (the caller falls back to SamplingProbability).
    [[nodiscard]] std::optional<double> TryGetSpecialSamplingProbability(std::string_view typeName) const;
    [[nodiscard]] ClientTelemetryClientSettingsProto GetSettingsCopy() const;

    [[nodiscard]] SamplingResult ShouldEventBeSampled(std::string_view typeName) const override;
    [[nodiscard]] bool ShouldEventBeForceFlushed(std::string_view typeName) const override;
    [[nodiscard]] bool IsFlushConditionsMet(std::int32_t envelopeSize, std::int64_t timeSinceLastUpdateInMs) const;

    // Applies a downloaded record, with the lower bound of the download period.
    void UpdateTelemetrySetting(ClientTelemetryClientSettingsProto newTelemetrySettings);

    // Subscribes to record changes; the subscription ends with the handle.
    [[nodiscard]] SettingsSubscription SubscribeSettingsUpdated(SettingsUpdatedDelegate handler);

    // The timer's tick: asks the server for the record when enabled and not paused.
    void DownloadSettings();
    // The reply of the settings action (the typed request parses the payload; a payload that does not parse comes
    // as ParsingError without a message).
    void OnSettingsReply(Corvane::Platform::Mirrin::Rpc::RpcStatus status,
                         std::optional<ClientTelemetryClientSettingsProto> settings);

private:
    void StopListeningToAuth();
    // Logged in and not a minor: the login's part of whether the record may be downloaded.
    [[nodiscard]] bool LoggedInAdult() const;
    void OnAuthConnectionChanged(bool isConnected);
    void SendSettingsRequest();
    void ApplyReply(Corvane::Platform::Mirrin::Rpc::RpcStatus status,
                    std::optional<ClientTelemetryClientSettingsProto> settings);
    // One field of the current record, read under the settings lock.
    template <typename F> [[nodiscard]] auto Read(F field) const { return m_settings.Read(field); }

    Logging::InternalLogHandler m_settingsLogger;
    IPeriodicTimer& m_timer;
    // The record, its timer and subscribers; its lock also guards the sampling value and the name sets below.
    SettingsUpdateTimer m_settings;

    double m_randomSessionValue = 0.0;
    double m_playerHashOrSessionValue = 0.0;
    std::mt19937_64 m_randomObject;
    std::set<std::string, std::less<>> m_alwaysSampledEventNames{"CommonTelemetryLogIn"};
    std::set<std::string, std::less<>> m_alwaysFlushedEventNames{"CommonTelemetryLogIn"};

    std::atomic<Corvane::Platform::Mirrin::Rpc::IRpcManager*> m_rpcManager{nullptr};
    std::atomic<Corvane::Platform::Auth::IAuthService*> m_authService{nullptr};

    // The connection listener on the auth service of the last Initialize; removed at the next one and at the end.
    Corvane::Platform::Auth::IAuthService* m_listenedAuth = nullptr;
    std::int64_t m_authListener = 0;
    // Replies that arrive after the downloader went find this empty and do nothing.
    std::shared_ptr<ClientTelemetrySettingsDownloader*> m_alive;
};

} // namespace Corvane::Platform::Analytics::Telemetry
