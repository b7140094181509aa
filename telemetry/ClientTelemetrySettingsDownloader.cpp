#include "telemetry/ClientTelemetrySettingsDownloader.h"

#include "core/Format.h"
#include "login/api/IAuthService.h"
#include "platform/mirrin/IRpcManager.h"
#include "telemetry/GuardedStep.h"
#include "telemetry/IPeriodicTimer.h"

#include <exception>
#include <limits>
#include <utility>

namespace Corvane::Platform::Analytics::Telemetry
{

using Corvane::Platform::Mirrin::Rpc::RpcStatus;

namespace
{
const std::set<std::string> kDefaultForceNames{"CommonTelemetryLogIn"};

} // namespace

ClientTelemetrySettingsDownloader::ClientTelemetrySettingsDownloader(const Utils::TimeUtil& time,
                                                                     const Logging::LogService* logService,
                                                                     IPeriodicTimer& timer, std::uint64_t seed)
    : m_settingsLogger(Logging::LogOptions::Settings, logService), m_timer(timer),
      m_settings(time, m_settingsLogger, timer, [this] { return LoggedInAdult(); }), m_randomObject(seed),
      m_alive(std::make_shared<ClientTelemetrySettingsDownloader*>(this))
{
}

ClientTelemetrySettingsDownloader::~ClientTelemetrySettingsDownloader()
{
    m_timer.Stop();
    StopListeningToAuth();
}

void ClientTelemetrySettingsDownloader::Release()
{
    StopListeningToAuth();
    m_settings.Release();
    m_rpcManager.store(nullptr);
    m_authService.store(nullptr);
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
    return SettingsUpdateTimer::CreateDefaultSettingsProto();
}

void ClientTelemetrySettingsDownloader::Initialize(Corvane::Platform::Mirrin::Rpc::IRpcManager* rpcManager,
                                                   Corvane::Platform::Auth::IAuthService* authService,
                                                   const std::set<std::string>& forceSampleEventNames,
                                                   const std::set<std::string>& forceFlushEventNames,
                                                   bool initialIsUploadEnabled)
{
    m_rpcManager.store(rpcManager);
    m_authService.store(authService);
    auto record = CreateDefaultSettingsProto();
    record.IsUploadEnabled = initialIsUploadEnabled;
    m_settings.Restart(std::move(record),
                       [&](const ClientTelemetryClientSettingsProto&)
                       {
                           m_alwaysSampledEventNames = {kDefaultForceNames.begin(), kDefaultForceNames.end()};
                           m_alwaysSampledEventNames.insert(forceSampleEventNames.begin(), forceSampleEventNames.end());
                           m_alwaysFlushedEventNames = {kDefaultForceNames.begin(), kDefaultForceNames.end()};
                           m_alwaysFlushedEventNames.insert(forceFlushEventNames.begin(), forceFlushEventNames.end());
                           m_randomSessionValue = std::uniform_real_distribution<double>(0.0, 1.0)(m_randomObject);
                           m_playerHashOrSessionValue = m_randomSessionValue;
                       });
    StopListeningToAuth();
    if (authService != nullptr)
    {
        m_authListener = authService->AddOnConnected([this](bool connected) { OnAuthConnectionChanged(connected); });
        m_listenedAuth = authService;
    }

    if (CanDownloadSettings())
    {
        m_settingsLogger.Info("Setting up timer for calling update settings");
        m_settings.ScheduleNow();
    }
    else
    {
        m_settingsLogger.Warn("Auth service not connected. Settings updates will enable when the service connects.");
    }
}

bool ClientTelemetrySettingsDownloader::LoggedInAdult() const
{
    const auto* auth = m_authService.load();
    return auth != nullptr && auth->IsConnected() && !auth->IsMinor();
}

bool ClientTelemetrySettingsDownloader::IsEnabled() const
{
    return m_settings.IsEnabled();
}

bool ClientTelemetrySettingsDownloader::CanDownloadSettings() const
{
    return m_settings.CanDownloadSettings();
}

void ClientTelemetrySettingsDownloader::Pause()
{
    m_settings.Pause();
}

void ClientTelemetrySettingsDownloader::Resume()
{
    m_settings.Resume();
}

void ClientTelemetrySettingsDownloader::Stop()
{
    m_settings.Stop();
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
    return Read(
        [&](const ClientTelemetryClientSettingsProto& s) -> std::optional<double>
        {
            if (const auto* entry = s.SpecialSamplingProbabilityMap.Find(std::string(typeName)))
                return *entry;
            return std::nullopt;
        });
}

ClientTelemetryClientSettingsProto ClientTelemetrySettingsDownloader::GetSettingsCopy() const
{
    return m_settings.GetSettingsCopy();
}

SamplingResult ClientTelemetrySettingsDownloader::ShouldEventBeSampled(std::string_view typeName) const
{
    return Read(
        [&](const ClientTelemetryClientSettingsProto& s) -> SamplingResult
        {
            const double value = m_playerHashOrSessionValue;
            double probability = s.SamplingProbability;
            const double* special =
                typeName.empty() ? nullptr : s.SpecialSamplingProbabilityMap.Find(std::string(typeName));
            if (special != nullptr)
                probability = *special;
            else if (!typeName.empty() && m_alwaysSampledEventNames.contains(typeName))
                return {true, 1.0};
            return {value <= probability, probability};
        });
}

bool ClientTelemetrySettingsDownloader::ShouldEventBeForceFlushed(std::string_view typeName) const
{
    if (typeName.empty())
        return false;
    return Read([&](const ClientTelemetryClientSettingsProto&)
                { return m_alwaysFlushedEventNames.contains(typeName); });
}

bool ClientTelemetrySettingsDownloader::IsFlushConditionsMet(std::int32_t envelopeSize,
                                                             std::int64_t timeSinceLastUpdateInMs) const
{
    return Read(
        [&](const ClientTelemetryClientSettingsProto& s)
        {
            // An interval from the wire beyond what milliseconds can count never elapses (and is not multiplied).
            const std::int64_t interval = s.UpdateIntervalInSec;
            const bool intervalElapsed = interval <= std::numeric_limits<std::int64_t>::max() / 1000 &&
                                         interval * 1000 < timeSinceLastUpdateInMs;
            return intervalElapsed || s.MaxUploadSizeInBytes < static_cast<std::int64_t>(envelopeSize);
        });
}

void ClientTelemetrySettingsDownloader::UpdateTelemetrySetting(ClientTelemetryClientSettingsProto newTelemetrySettings)
{
    m_settings.Update(std::move(newTelemetrySettings),
                      [this](const ClientTelemetryClientSettingsProto& record)
                      {
                          m_playerHashOrSessionValue =
                              record.UsePlayerBasedSampling ? record.PlayerHash : m_randomSessionValue;
                          // Without a connection the timer waits for the login, which starts it.
                          const auto* auth = m_authService.load();
                          return auth != nullptr && auth->IsConnected();
                      });
}

SettingsSubscription ClientTelemetrySettingsDownloader::SubscribeSettingsUpdated(SettingsUpdatedDelegate handler)
{
    return m_settings.Subscribe(std::move(handler));
}

void ClientTelemetrySettingsDownloader::OnAuthConnectionChanged(bool isConnected)
{
    const auto* auth = m_authService.load();
    if (!isConnected || auth == nullptr || auth->IsMinor())
        m_settings.Stop();
    else
        m_settings.Reschedule();
}

void ClientTelemetrySettingsDownloader::DownloadSettings()
{
    GuardedStep(m_settingsLogger, "DownloadSettings", [this] { SendSettingsRequest(); });
}

void ClientTelemetrySettingsDownloader::SendSettingsRequest()
{
    m_settings.NoteDownload();
    auto* rpc = m_rpcManager.load();
    if (!IsEnabled() || IsPaused() || rpc == nullptr)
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
