#include "telemetry/ClientTelemetrySettingsDownloader.h"

#include "core/Format.h"
#include "login/api/IAuthService.h"
#include "platform/mirrin/IRpcManager.h"
#include "telemetry/GuardedStep.h"
#include "telemetry/IPeriodicTimer.h"
#include "telemetry/TimeUtil.h"

#include <exception>
#include <limits>
#include <utility>

namespace Corvane::Platform::Analytics::Telemetry
{

using Corvane::Platform::Mirrin::Rpc::RpcStatus;

namespace
{
constexpr std::int64_t kTimerLimitMs = ClientTelemetrySettingsDownloader::OUTRAGEOUS_UPDATE_INTERVAL_MS - 1;
const std::set<std::string> kDefaultForceNames{"CommonTelemetryLogIn"};

} // namespace

ClientTelemetrySettingsDownloader::ClientTelemetrySettingsDownloader(const Utils::TimeUtil& time,
                                                                     const Logging::LogService* logService,
                                                                     IPeriodicTimer& timer, std::uint64_t seed)
    : m_time(time), m_settingsLogger(Logging::LogOptions::Settings, logService), m_timer(timer),
      m_telemetrySettings(CreateDefaultSettingsProto()), m_randomObject(seed),
      m_alive(std::make_shared<ClientTelemetrySettingsDownloader*>(this))
{
    m_timer.Stop();
}

ClientTelemetrySettingsDownloader::~ClientTelemetrySettingsDownloader()
{
    m_timer.Stop();
    StopListeningToAuth();
}

void ClientTelemetrySettingsDownloader::Release()
{
    Stop();
    StopListeningToAuth();
    m_subscribers->Clear();
    m_rpcManager.store(nullptr);
    m_authService.store(nullptr);
    m_isInitialized.store(false);
}

void ClientTelemetrySettingsDownloader::StopListeningToAuth()
{
    if (m_listenedAuth != nullptr)
        m_listenedAuth->RemoveOnConnected(m_authListener);
    m_listenedAuth = nullptr;
    m_authListener = 0;
}

ClientTelemetryClientSettingsProto ClientTelemetrySettingsDownloader::CreateDefaultSettingsProto()
{
    ClientTelemetryClientSettingsProto settings;
    settings.IsUploadEnabled = DEFAULT_IS_UPLOAD_ENABLED;
    settings.UsePlayerBasedSampling = false;
    settings.DisablePlexoSending = false;
    settings.SamplingProbability = 1.0;
    settings.MaxUploadSizeInBytes = 200000;
    settings.UpdateIntervalInSec = 500;
    settings.SettingsUpdateIntervalInSec = DEFAULT_UPDATE_INTERVAL_IN_SEC;
    settings.MaxEnvelopeQueueSize = 3;
    settings.EnableExperimentalFeatures = false;
    return settings;
}

void ClientTelemetrySettingsDownloader::Initialize(Corvane::Platform::Mirrin::Rpc::IRpcManager* rpcManager,
                                                   Corvane::Platform::Auth::IAuthService* authService,
                                                   const std::set<std::string>& forceSampleEventNames,
                                                   const std::set<std::string>& forceFlushEventNames,
                                                   bool initialIsUploadEnabled)
{
    if (m_isInitialized.load())
        m_settingsLogger.Warn("Settings already initialized. Reinitializing.");
    m_rpcManager.store(rpcManager);
    m_authService.store(authService);
    {
        std::lock_guard lock(m_settingsLock);
        m_telemetrySettings = CreateDefaultSettingsProto();
        m_telemetrySettings.IsUploadEnabled = initialIsUploadEnabled;
        m_alwaysSampledEventNames = {kDefaultForceNames.begin(), kDefaultForceNames.end()};
        m_alwaysSampledEventNames.insert(forceSampleEventNames.begin(), forceSampleEventNames.end());
        m_alwaysFlushedEventNames = {kDefaultForceNames.begin(), kDefaultForceNames.end()};
        m_alwaysFlushedEventNames.insert(forceFlushEventNames.begin(), forceFlushEventNames.end());
        m_randomSessionValue = std::uniform_real_distribution<double>(0.0, 1.0)(m_randomObject);
        m_playerHashOrSessionValue = m_randomSessionValue;
    }
    m_subscribers->Clear();
    StopListeningToAuth();
    if (authService != nullptr)
    {
        m_authListener = authService->AddOnConnected([this](bool connected) { OnAuthConnectionChanged(connected); });
        m_listenedAuth = authService;
    }
    m_isPaused.store(false);
    m_lastTimeSettingsUpdate.store(kNever);
    m_isInitialized.store(true);

    if (CanDownloadSettings())
    {
        m_settingsLogger.Info("Setting up timer for calling update settings");
        std::lock_guard lock(m_settingsLock);
        ResumeSettingsUpdateTimer(true);
    }
    else
    {
        m_settingsLogger.Warn("Auth service not connected. Settings updates will enable when the service connects.");
    }
}

bool ClientTelemetrySettingsDownloader::IsEnabled() const
{
    const auto* auth = m_authService.load();
    return auth != nullptr && auth->IsConnected() && !auth->IsMinor() && m_isInitialized.load();
}

bool ClientTelemetrySettingsDownloader::CanDownloadSettings() const
{
    return IsEnabled() && !m_isPaused.load();
}

void ClientTelemetrySettingsDownloader::Pause()
{
    if (!m_isInitialized.load())
        return;
    m_isPaused.store(true);
    std::lock_guard lock(m_settingsLock);
    StopSettingsUpdateTimer();
}

void ClientTelemetrySettingsDownloader::Resume()
{
    if (!m_isInitialized.load())
        return;
    m_isPaused.store(false);
    std::lock_guard lock(m_settingsLock);
    ResumeSettingsUpdateTimer(false);
}

void ClientTelemetrySettingsDownloader::Stop()
{
    std::lock_guard lock(m_settingsLock);
    StopSettingsUpdateTimer();
}

bool ClientTelemetrySettingsDownloader::IsUploadEnabled() const
{
    return Read([](const ClientTelemetryClientSettingsProto& s) { return s.IsUploadEnabled; });
}
double ClientTelemetrySettingsDownloader::PlayerHash() const
{
    return Read([](const ClientTelemetryClientSettingsProto& s) { return s.PlayerHash; });
}
std::string ClientTelemetrySettingsDownloader::PlayerExternalUaId() const
{
    return Read([](const ClientTelemetryClientSettingsProto& s) { return s.PlayerExternalUaId; });
}
std::string ClientTelemetrySettingsDownloader::PlayerExternalInAppSurveyId() const
{
    return Read([](const ClientTelemetryClientSettingsProto& s) { return s.PlayerExternalInAppSurveyId; });
}
std::string ClientTelemetrySettingsDownloader::PlayerExternalSpatikId() const
{
    return Read([](const ClientTelemetryClientSettingsProto& s) { return s.PlayerExternalSpatikId; });
}
bool ClientTelemetrySettingsDownloader::DisablePlexoSending() const
{
    return Read([](const ClientTelemetryClientSettingsProto& s) { return s.DisablePlexoSending; });
}
bool ClientTelemetrySettingsDownloader::EnableExperimentalFeatures() const
{
    return Read([](const ClientTelemetryClientSettingsProto& s) { return s.EnableExperimentalFeatures; });
}
bool ClientTelemetrySettingsDownloader::UsePlayerBasedSampling() const
{
    return Read([](const ClientTelemetryClientSettingsProto& s) { return s.UsePlayerBasedSampling; });
}
double ClientTelemetrySettingsDownloader::SamplingProbability() const
{
    return Read([](const ClientTelemetryClientSettingsProto& s) { return s.SamplingProbability; });
}
std::int64_t ClientTelemetrySettingsDownloader::UpdateIntervalInSec() const
{
    return Read([](const ClientTelemetryClientSettingsProto& s) { return s.UpdateIntervalInSec; });
}

std::optional<double>
ClientTelemetrySettingsDownloader::TryGetSpecialSamplingProbability(std::string_view typeName) const
{
    std::lock_guard lock(m_settingsLock);
    if (const auto* entry = m_telemetrySettings.SpecialSamplingProbabilityMap.Find(std::string(typeName)))
        return *entry;
    return std::nullopt;
}

ClientTelemetryClientSettingsProto ClientTelemetrySettingsDownloader::GetSettingsCopy() const
{
    std::lock_guard lock(m_settingsLock);
    return m_telemetrySettings;
}

SamplingResult ClientTelemetrySettingsDownloader::ShouldEventBeSampled(std::string_view typeName) const
{
    std::lock_guard lock(m_settingsLock);
    const double value = m_playerHashOrSessionValue;
    double probability = m_telemetrySettings.SamplingProbability;
    const double* special =
        typeName.empty() ? nullptr : m_telemetrySettings.SpecialSamplingProbabilityMap.Find(std::string(typeName));
    if (special != nullptr)
        probability = *special;
    else if (!typeName.empty() && m_alwaysSampledEventNames.contains(typeName))
        return {true, 1.0};
    return {value <= probability, probability};
}

bool ClientTelemetrySettingsDownloader::ShouldEventBeForceFlushed(std::string_view typeName) const
{
    if (typeName.empty())
        return false;
    std::lock_guard lock(m_settingsLock);
    return m_alwaysFlushedEventNames.contains(typeName);
}

bool ClientTelemetrySettingsDownloader::IsFlushConditionsMet(std::int32_t envelopeSize,
                                                             std::int64_t timeSinceLastUpdateInMs) const
{
    std::lock_guard lock(m_settingsLock);
    // An interval from the wire beyond what milliseconds can count never elapses (and is not multiplied).
    const std::int64_t interval = m_telemetrySettings.UpdateIntervalInSec;
    const bool intervalElapsed =
        interval <= std::numeric_limits<std::int64_t>::max() / 1000 && interval * 1000 < timeSinceLastUpdateInMs;
    return intervalElapsed || m_telemetrySettings.MaxUploadSizeInBytes < static_cast<std::int64_t>(envelopeSize);
}

void ClientTelemetrySettingsDownloader::UpdateTelemetrySetting(ClientTelemetryClientSettingsProto newTelemetrySettings)
{
    if (newTelemetrySettings.SettingsUpdateIntervalInSec < MIN_UPDATE_INTERVAL_IN_SEC)
        newTelemetrySettings.SettingsUpdateIntervalInSec = MIN_UPDATE_INTERVAL_IN_SEC;

    ClientTelemetryClientSettingsProto old;
    {
        std::lock_guard lock(m_settingsLock);
        if (newTelemetrySettings == m_telemetrySettings)
        {
            m_settingsLogger.Warn("New TelemetrySettings same as old. Ignoring.");
            return;
        }
        old = std::exchange(m_telemetrySettings, newTelemetrySettings);
        const auto* auth = m_authService.load();
        if (!m_isPaused.load() && auth != nullptr && auth->IsConnected())
            ResumeSettingsUpdateTimer(false);
        m_playerHashOrSessionValue =
            m_telemetrySettings.UsePlayerBasedSampling ? m_telemetrySettings.PlayerHash : m_randomSessionValue;
    }
    m_subscribers->ForEach(
        [&](const SettingsUpdatedDelegate& handler) {
            GuardedStep(m_settingsLogger, "ClientTelemetrySettingsUpdated",
                        [&] { handler(old, newTelemetrySettings); });
        });
    m_settingsLogger.Info("Completed updating settings.");
}

SettingsSubscription ClientTelemetrySettingsDownloader::SubscribeSettingsUpdated(SettingsUpdatedDelegate handler)
{
    const auto id = m_subscribers->Add(std::move(handler));
    return SettingsSubscription(m_subscribers, id);
}

void ClientTelemetrySettingsDownloader::OnAuthConnectionChanged(bool isConnected)
{
    const auto* auth = m_authService.load();
    std::lock_guard lock(m_settingsLock);
    if (!isConnected || auth == nullptr || auth->IsMinor())
        StopSettingsUpdateTimer();
    else
        ResumeSettingsUpdateTimer(false);
}

void ClientTelemetrySettingsDownloader::ResumeSettingsUpdateTimer(bool updateImmediately)
{
    if (!CanDownloadSettings())
    {
        m_settingsLogger.Warn("Cannot resume settings update.");
        return;
    }
    // A period from the wire may be anything: one that no timer can take is refused before it is multiplied.
    const std::int64_t seconds = m_telemetrySettings.SettingsUpdateIntervalInSec;
    const std::int64_t period =
        seconds < 0 || seconds > std::numeric_limits<std::int64_t>::max() / 1000 ? -1 : seconds * 1000;
    const std::int64_t last = m_lastTimeSettingsUpdate.load();
    const bool never = last == kNever;
    const std::int64_t elapsed = never ? 0 : m_time.MonotonicMs() - last;
    const std::int64_t dueTime = updateImmediately || never || elapsed >= period ? 0 : period - elapsed;
    m_settingsLogger.Info("Resuming settings update in {0} Ms and setting period to {1} Ms", dueTime, period);
    if (dueTime < 0 || dueTime > kTimerLimitMs ||
        static_cast<std::uint64_t>(period) > static_cast<std::uint64_t>(kTimerLimitMs))
    {
        m_settingsLogger.Warn("Timer change too crazy, pausing timer dueTime: {0} Ms, period: {1} Ms", dueTime, period);
        StopSettingsUpdateTimer();
        return;
    }
    m_timer.Change(dueTime, period);
}

void ClientTelemetrySettingsDownloader::StopSettingsUpdateTimer()
{
    m_settingsLogger.Info("Stopping settings update - disabling timer.");
    m_timer.Stop();
}

void ClientTelemetrySettingsDownloader::DownloadSettings()
{
    GuardedStep(m_settingsLogger, "DownloadSettings", [this] { SendSettingsRequest(); });
}

void ClientTelemetrySettingsDownloader::SendSettingsRequest()
{
    const std::int64_t now = m_time.MonotonicMs();
    const std::int64_t previous = m_lastTimeSettingsUpdate.exchange(now);
    m_settingsLogger.Info("Called getting DownloadSettings. Elapsed period: {0} Ms",
                          previous == kNever ? now : now - previous);
    auto* rpc = m_rpcManager.load();
    if (!IsEnabled() || m_isPaused.load() || rpc == nullptr)
    {
        m_settingsLogger.Info("Not scheduling DownloadSettings RPC");
        return;
    }
    std::weak_ptr<ClientTelemetrySettingsDownloader*> alive = m_alive;
    auto request = rpc->CreateActionRequest<ClientTelemetryClientSettingsProto>(
        PLATFORM_SETTINGS_ACTION, ClientTelemetrySettingsRequestProto{}.ToByteArray(),
        [alive](std::int32_t, RpcStatus status, std::optional<ClientTelemetryClientSettingsProto> settings)
        {
            if (const auto self = alive.lock())
                (*self)->OnSettingsReply(status, std::move(settings));
        },
        nullptr);
    rpc->Send(std::move(request), rpc->DefaultTimeoutMs(), rpc->DefaultRetryDelayMs());
    m_settingsLogger.Info("Completed scheduling for DownloadSettings RPC.");
}

void ClientTelemetrySettingsDownloader::OnSettingsReply(RpcStatus status,
                                                        std::optional<ClientTelemetryClientSettingsProto> settings)
{
    GuardedStep(m_settingsLogger, "DownloadSettings-Future", [&] { ApplyReply(status, std::move(settings)); });
}

void ClientTelemetrySettingsDownloader::ApplyReply(RpcStatus status,
                                                   std::optional<ClientTelemetryClientSettingsProto> settings)
{
    if (status == RpcStatus::ParsingError)
    {
        m_settingsLogger.Error("DownloadSettings-Future", "the settings reply does not parse");
        return;
    }
    if (status != RpcStatus::Success)
    {
        const char* name = Corvane::Platform::Mirrin::Rpc::ToStringOrNull(status);
        m_settingsLogger.Error("DownloadSettingsRpc", "RPC returned {0}",
                               name != nullptr ? std::string(name) : std::to_string(static_cast<int>(status)));
        return;
    }
    if (!settings)
    {
        m_settingsLogger.Error("DownloadSettingsRpc", "null data");
        return;
    }
    UpdateTelemetrySetting(std::move(*settings));
    m_settingsLogger.Info("Successfully completed downloading settings.");
}

} // namespace Corvane::Platform::Analytics::Telemetry
