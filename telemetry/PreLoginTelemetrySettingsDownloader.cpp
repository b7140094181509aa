/*
 * Keeps the pre-login settings record current by fetching it through the transport and swapping in
 * each answer that parses. Initialize installs the transport and a default record, then schedules
 * the first tick; each tick runs DownloadSettings, whose answer goes to ApplyDownloaded and from
 * there to UpdateTelemetrySetting. The record and transport sit behind the lock of m_settings,
 * while the upload flag is mirrored in an atomic. Timer and answer callbacks reach the object only
 * through a weak pointer to m_alive.
 */
#include "telemetry/PreLoginTelemetrySettingsDownloader.h"

#include "core/Format.h"
#include "telemetry/GuardedStep.h"
#include "telemetry/IPreLoginRpcManager.h"

#include <exception>
#include <utility>

namespace Corvane::Platform::Analytics::Telemetry
{
// Member order matters: m_alive has to exist before MakeTimer takes a weak pointer to it, and the
// timer before m_settings is given a reference to it.
PreLoginTelemetrySettingsDownloader::PreLoginTelemetrySettingsDownloader(const Utils::TimeUtil& time,
                                                                         const Logging::LogService* logService,
                                                                         const TimerFactory& timers)
    : m_settingsLogger(Logging::LogOptions::Settings, logService),
      m_alive(std::make_shared<PreLoginTelemetrySettingsDownloader*>(this)),
      m_settingsUpdateTimer(MakeTimer(timers, m_alive)),
      m_settings(time, m_settingsLogger, *m_settingsUpdateTimer, nullptr)
{
}

std::unique_ptr<IPeriodicTimer>
PreLoginTelemetrySettingsDownloader::MakeTimer(const TimerFactory& timers,
                                               std::weak_ptr<PreLoginTelemetrySettingsDownloader*> alive)
{
    return timers(
        [alive = std::move(alive)]
        {
            // The lock holds the shared cell with the raw pointer, not the downloader itself,
            // which is why the destructor must stop the timer before its members go.
            if (const auto self = alive.lock())
                (*self)->DownloadSettings();
        });
}

PreLoginTelemetrySettingsDownloader::~PreLoginTelemetrySettingsDownloader()
{
    // The timer goes first, waiting for a firing in progress, while everything that firing reads is still here.
    m_settingsUpdateTimer->Stop();
    // From here an answer still to come fails its lock() and skips ApplyDownloaded, though it
    // still lowers the in-flight count.
    m_alive.reset();
    m_settingsUpdateTimer.reset();
}

ClientTelemetryClientSettingsProto PreLoginTelemetrySettingsDownloader::CreateDefaultSettingsProto()
{
    // The defaults are those of the post-login settings.
    return SettingsUpdateTimer::CreateDefaultSettingsProto();
}

void PreLoginTelemetrySettingsDownloader::Initialize(std::shared_ptr<IPreLoginRpcManager> rpcManager,
                                                     const std::set<std::string>& /*forceSampleEventNames*/,
                                                     const std::set<std::string>& /*forceFlushEventNames*/,
                                                     bool initialIsUploadEnabled)
{
    auto record = CreateDefaultSettingsProto();
    record.IsUploadEnabled = initialIsUploadEnabled;
    // The lambda takes the parameters by reference and moves the transport out, so it must run
    // before this call returns. It sets the atomic to the same value as the new record: with false
    // passed in, both say false until a download changes them.
    m_settings.Restart(std::move(record),
                       [&](const ClientTelemetryClientSettingsProto&)
                       {
                           m_rpcManager = std::move(rpcManager);
                           m_isUploadEnabled.store(initialIsUploadEnabled);
                       });
    m_settingsLogger.Info("Setting up timer for calling update settings");
    // Comes after Restart so that the first tick finds the transport; with none set,
    // DownloadSettings returns without a request.
    m_settings.ScheduleNow();
}

void PreLoginTelemetrySettingsDownloader::Pause()
{
    m_settings.Pause();
}

void PreLoginTelemetrySettingsDownloader::Resume()
{
    m_settings.Resume();
}

void PreLoginTelemetrySettingsDownloader::Stop()
{
    m_settings.Stop();
}

double PreLoginTelemetrySettingsDownloader::SamplingProbability() const
{
    return m_settings.Read([](const ClientTelemetryClientSettingsProto& s) { return s.SamplingProbability; });
}

ClientTelemetryClientSettingsProto PreLoginTelemetrySettingsDownloader::GetSettingsCopy() const
{
    return m_settings.GetSettingsCopy();
}

void PreLoginTelemetrySettingsDownloader::UpdateTelemetrySetting(
    ClientTelemetryClientSettingsProto newTelemetrySettings)
{
    m_settings.Update(std::move(newTelemetrySettings),
                      [this](const ClientTelemetryClientSettingsProto& record)
                      {
                          // Apart from Initialize, this is where the atomic follows the record. A
                          // new path that replaced the record without it would leave
                          // IsUploadEnabled() giving the old answer.
                          m_isUploadEnabled.store(record.IsUploadEnabled);
                          return true;
                      });
}

SettingsSubscription PreLoginTelemetrySettingsDownloader::SubscribeSettingsUpdated(SettingsUpdatedDelegate handler)
{
    return m_settings.Subscribe(std::move(handler));
}

void PreLoginTelemetrySettingsDownloader::DownloadSettings()
{
    GuardedStep(m_settingsLogger, "DownloadSettings",
                [this]
                {
                    // Stands before the checks, so a tick that then returns for being disabled,
                    // paused or without a transport is noted too.
                    m_settings.NoteDownload();
                    if (!IsEnabled() || IsPaused())
                        return;
                    // Copies the shared pointer under the settings lock, so the request itself
                    // runs on a local copy that stays valid even if Initialize swaps the transport
                    // meanwhile.
                    const auto rpc =
                        m_settings.Read([this](const ClientTelemetryClientSettingsProto&) { return m_rpcManager; });
                    if (!rpc)
                        return;
                    std::weak_ptr<PreLoginTelemetrySettingsDownloader*> alive = m_alive;
                    auto inFlight = m_downloadsInFlight;
                    // Raised before Get, since the answer may run on another thread before Get
                    // returns; counting afterwards could take the number from 0 to -1. The
                    // callback holds its own share of the counter and so can lower it after the
                    // downloader is gone.
                    inFlight->fetch_add(1);
                    rpc->Get(
                        [alive, inFlight](Ruvadi::Core::Result<std::string> body)
                        {
                            if (const auto self = alive.lock())
                                (*self)->ApplyDownloaded(body);
                            // Lowered last, so a count of 0 means that the answers counted have
                            // also been applied.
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
                    // Goes through UpdateTelemetrySetting rather than m_settings directly, so the
                    // upload flag changes with the record.
                    UpdateTelemetrySetting(std::move(*parsed));
                    m_settingsLogger.Info("Completed downloading settings.");
                });
}

} // namespace Corvane::Platform::Analytics::Telemetry
