#include "telemetry/PreLoginTelemetrySettingsDownloader.h"

#include "core/Format.h"
#include "telemetry/ClientTelemetrySettingsDownloader.h"
#include "telemetry/GuardedStep.h"
#include "telemetry/IPreLoginRpcManager.h"
#include "telemetry/TimeUtil.h"

#include <exception>
#include <limits>
#include <utility>

namespace Corvane::Platform::Analytics::Telemetry
{
namespace
{
constexpr std::int64_t kTimerLimitMs = PreLoginTelemetrySettingsDownloader::OUTRAGEOUS_UPDATE_INTERVAL_MS - 1;

} // namespace

PreLoginTelemetrySettingsDownloader::PreLoginTelemetrySettingsDownloader(const Utils::TimeUtil& time,
                                                                         const Logging::LogService* logService,
                                                                         const TimerFactory& timers)
    : m_time(time), m_settingsLogger(Logging::LogOptions::Settings, logService),
      m_telemetrySettings(CreateDefaultSettingsProto()),
      m_alive(std::make_shared<PreLoginTelemetrySettingsDownloader*>(this))
{
    std::weak_ptr<PreLoginTelemetrySettingsDownloader*> alive = m_alive;
    m_settingsUpdateTimer = timers(
        [alive]
        {
            if (const auto self = alive.lock())
                (*self)->DownloadSettings();
        });
    m_settingsUpdateTimer->Stop();
}

PreLoginTelemetrySettingsDownloader::~PreLoginTelemetrySettingsDownloader()
{
    m_settingsUpdateTimer->Stop();
    m_alive.reset();
    m_settingsUpdateTimer.reset();
}

ClientTelemetryClientSettingsProto PreLoginTelemetrySettingsDownloader::CreateDefaultSettingsProto()
{
    // The defaults are those of the post-login settings.
    return ClientTelemetrySettingsDownloader::CreateDefaultSettingsProto();
}

void PreLoginTelemetrySettingsDownloader::Initialize(std::shared_ptr<IPreLoginRpcManager> rpcManager,
                                                     const std::set<std::string>& /*forceSampleEventNames*/,
                                                     const std::set<std::string>& /*forceFlushEventNames*/,
                                                     bool initialIsUploadEnabled)
{
    if (m_isInitialized.load())
        m_settingsLogger.Warn("Settings already initialized. Reinitializing.");
    {
        std::lock_guard lock(m_settingsLock);
        m_rpcManager = std::move(rpcManager);
        m_telemetrySettings = CreateDefaultSettingsProto();
        m_telemetrySettings.IsUploadEnabled = initialIsUploadEnabled;
        m_isUploadEnabled.store(initialIsUploadEnabled);
    }
    m_subscribers->Clear();
    m_isPaused.store(false);
    m_lastTimeSettingsUpdate.store(kNever);
    m_isInitialized.store(true);
    m_settingsLogger.Info("Setting up timer for calling update settings");
    std::lock_guard lock(m_settingsLock);
    ResumeSettingsUpdateTimer(true);
}

bool PreLoginTelemetrySettingsDownloader::CanDownloadSettings() const
{
    return m_settingsUpdateTimer != nullptr && IsEnabled() && !m_isPaused.load();
}

void PreLoginTelemetrySettingsDownloader::Pause()
{
    if (!m_isInitialized.load())
        return;
    m_isPaused.store(true);
    std::lock_guard lock(m_settingsLock);
    StopSettingsUpdateTimer();
}

void PreLoginTelemetrySettingsDownloader::Resume()
{
    if (!m_isInitialized.load())
        return;
    m_isPaused.store(false);
    std::lock_guard lock(m_settingsLock);
    ResumeSettingsUpdateTimer(false);
}

void PreLoginTelemetrySettingsDownloader::Stop()
{
    std::lock_guard lock(m_settingsLock);
    StopSettingsUpdateTimer();
}

double PreLoginTelemetrySettingsDownloader::SamplingProbability() const
{
    std::lock_guard lock(m_settingsLock);
    return m_telemetrySettings.SamplingProbability;
}

ClientTelemetryClientSettingsProto PreLoginTelemetrySettingsDownloader::GetSettingsCopy() const
{
    std::lock_guard lock(m_settingsLock);
    return m_telemetrySettings;
}

void PreLoginTelemetrySettingsDownloader::UpdateTelemetrySetting(
    ClientTelemetryClientSettingsProto newTelemetrySettings)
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
        m_isUploadEnabled.store(m_telemetrySettings.IsUploadEnabled);
        if (!m_isPaused.load())
            ResumeSettingsUpdateTimer(false);
    }
    m_subscribers->ForEach(
        [&](const SettingsUpdatedDelegate& handler) {
            GuardedStep(m_settingsLogger, "ClientTelemetrySettingsUpdated",
                        [&] { handler(old, newTelemetrySettings); });
        });
    m_settingsLogger.Info("Completed updating settings.");
}

SettingsSubscription PreLoginTelemetrySettingsDownloader::SubscribeSettingsUpdated(SettingsUpdatedDelegate handler)
{
    const auto id = m_subscribers->Add(std::move(handler));
    return SettingsSubscription(m_subscribers, id);
}

void PreLoginTelemetrySettingsDownloader::ResumeSettingsUpdateTimer(bool updateImmediately)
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
    if (dueTime < 0 || dueTime > kTimerLimitMs || period <= 0 ||
        static_cast<std::uint64_t>(period) > static_cast<std::uint64_t>(kTimerLimitMs))
    {
        m_settingsLogger.Warn("Timer change too crazy, pausing timer dueTime: {0} Ms, period: {1} Ms", dueTime, period);
        StopSettingsUpdateTimer();
        return;
    }
    m_settingsUpdateTimer->Change(dueTime, period);
}

void PreLoginTelemetrySettingsDownloader::StopSettingsUpdateTimer()
{
    m_settingsLogger.Info("Stopping settings update - disabling timer.");
    m_settingsUpdateTimer->Stop();
}

void PreLoginTelemetrySettingsDownloader::DownloadSettings()
{
    GuardedStep(m_settingsLogger, "DownloadSettings",
                [this]
                {
                    const std::int64_t now = m_time.MonotonicMs();
                    const std::int64_t previous = m_lastTimeSettingsUpdate.exchange(now);
                    m_settingsLogger.Info("Called getting DownloadSettings. Elapsed period: {0} Ms",
                                          previous == kNever ? now : now - previous);
                    if (!IsEnabled() || m_isPaused.load())
                        return;
                    std::shared_ptr<IPreLoginRpcManager> rpc;
                    {
                        std::lock_guard lock(m_settingsLock);
                        rpc = m_rpcManager;
                    }
                    if (!rpc)
                        return;
                    std::weak_ptr<PreLoginTelemetrySettingsDownloader*> alive = m_alive;
                    auto inFlight = m_downloadsInFlight;
                    inFlight->fetch_add(1);
                    rpc->Get(
                        [alive, inFlight](Ruvadi::Core::Result<std::string> body)
                        {
                            if (const auto self = alive.lock())
                                (*self)->ApplyDownloaded(body);
                            inFlight->fetch_sub(1);
                        });
                });
}

void PreLoginTelemetrySettingsDownloader::ApplyDownloaded(const Ruvadi::Core::Result<std::string>& body)
{
    GuardedStep(m_settingsLogger, "DownloadSettings-Future",
                [&]
                {
                    if (!body)
                    {
                        m_settingsLogger.Error("DownloadSettings-Future", body.Error().Message);
                        return;
                    }
                    auto parsed = ClientTelemetryClientSettingsProto::ParseFrom(std::string_view(*body));
                    if (!parsed)
                    {
                        m_settingsLogger.Error("DownloadSettings-Future", "the settings answer does not parse: {0}",
                                               Ruvadi::Protocol::DescribeParseError(parsed.Error()));
                        return;
                    }
                    UpdateTelemetrySetting(std::move(*parsed));
                    m_settingsLogger.Info("Completed downloading settings.");
                });
}

} // namespace Corvane::Platform::Analytics::Telemetry
