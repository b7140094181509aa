/*
 * Assembles the telemetry pipeline after login and takes it down again. Events go from the
 * producers and recorders into one shared uploader, which works with the spool folders and runs
 * its work through a draining gate. Settings updates come in through a subscription and go out as
 * player id events, with the ids withheld unless a connected adult is logged in. The clock,
 * utilities and settings belong to the host and outlive the service, so what is written to them is
 * seen beyond it. Construction order matters, since later pieces hold pointers or references to
 * earlier ones.
 */
#include "telemetry/ClientTelemetryServiceCore.h"

#include "core/TypeName.h"
#include "login/api/IAuthService.h"
#include "telemetry/BootPhaseImpl.h"
#include "telemetry/ClientTelemetrySettingsDownloader.h"
#include "telemetry/CommonClientTelemetryRecorder.h"
#include "telemetry/CommonLogin.h"
#include "telemetry/DrainingExecutor.h"
#include "telemetry/PlatformCoreGameFeaturesTelemetryRecorder.h"
#include "telemetry/PlexoFileLoader.h"
#include "telemetry/PlexoTelemetryFileManager.h"
#include "telemetry/QuorrelTelemetryRecorder.h"
#include "telemetry/ShopImpl.h"
#include "telemetry/TelemetryFileManager.h"
#include "telemetry/TelemetryRecorderUtilities.h"
#include "telemetry/TelemetryUploader.h"

#include <stdexcept>

namespace Corvane::Platform::Analytics::Telemetry
{

// The host is moved out of the options first, and the logger is built from m_host, which works
// because m_host is declared before m_basicLogger. The body must therefore read m_host and not
// options.Host.
ClientTelemetryServiceCore::ClientTelemetryServiceCore(ClientTelemetryServiceOptions options,
                                                       const CustomRecorderFactory& makeCustom)
    : m_host(std::move(options.Host)), m_basicLogger(Logging::LogOptions::Basic, m_host.Log.get())
{
    // Checked before anything is registered or subscribed, because the destructor that undoes
    // those steps does not run when the constructor throws.
    if (m_host.Time == nullptr || m_host.Utilities == nullptr || m_host.Settings == nullptr)
        throw std::invalid_argument("the telemetry service needs its host's clock, utilities and settings");
    auto* log = m_host.Log.get();
    auto& settings = *m_host.Settings;

    // 2. Debug options.
    bool initialIsUploadEnabled = false;
    if (options.DebugOptions)
    {
        if (log != nullptr)
            log->SetEnabledLogOptions(options.DebugOptions->LogOptions);
        initialIsUploadEnabled = options.DebugOptions->UploadOnInitialize;
        if (options.DebugOptions->LogHandler && log != nullptr)
        {
            // Kept only when it is really registered, so the destructor unregisters nothing that
            // was never added.
            m_registeredHandler = options.DebugOptions->LogHandler;
            log->RegisterLogHandler(m_registeredHandler);
            m_basicLogger.Info("Registered Logging Handler: {0}", Ruvadi::Core::TypeNameOf(*m_registeredHandler));
        }
    }
    // 3.
    m_basicLogger.Info("Initializing Client Telemetry Library");
    m_authService = options.AuthService;
    // 4. and 5. The shared values of every record.
    if (!options.PlatformInformation)
        m_basicLogger.Warn("Platform Information not set.");
    // Missing values are written as defaults instead of being skipped: the utilities are lent to
    // each service of the host and could still hold what an earlier one set.
    m_host.Utilities->SetPlatformInformation(options.PlatformInformation.value_or(Telemetry::PlatformInformation{}));
    if (!options.NetworkConnectivityType)
        m_basicLogger.Warn("Network Connectivity Type not set.");
    m_host.Utilities->SetNetworkConnectivityType(options.NetworkConnectivityType.value_or(std::string{}));
    if (!options.GameContext)
        m_basicLogger.Warn("Game Context not set.");
    m_host.Utilities->SetGameContext(options.GameContext.value_or(std::string{}));
    // 6. The settings.
    settings.Initialize(options.RpcManager, options.AuthService, options.AdditionalAlwaysSampledEvents,
                        options.AdditionalAlwaysFlushedEvents, initialIsUploadEnabled);
    // An update may arrive before the uploader and recorders exist. That works because the
    // callback uses just the login pointer, the host's settings, the logger and the event members,
    // all of which are ready here.
    m_settingsSubscription = settings.SubscribeSettingsUpdated(
        [this](const ClientTelemetryClientSettingsProto& oldSettings,
               const ClientTelemetryClientSettingsProto& newSettings) { OnSettingsUpdated(oldSettings, newSettings); });
    // 7. The spool folders.
    m_fileManager = std::make_unique<TelemetryFileManager>(TelemetryFileManager::Options{options.DirectoryOnDisk, {}},
                                                           *m_host.Time, log);
    m_plexoFileManager = std::make_unique<PlexoTelemetryFileManager>(options.PlexoTelemetryConfig, *m_host.Time, log);
    // 8. The uploader, its work behind a gate that the end of the service drains.
    m_work = std::make_unique<DrainingExecutor>(m_host.Executor);
    // The uploader gets the settings, both file managers and the gate's executor, so all of these
    // must be built before it and destroyed after it.
    m_uploader = std::make_unique<TelemetryUploader>(options.RpcManager, options.AuthService, settings, *m_fileManager,
                                                     std::vector<ITelemetryFileManager*>{m_plexoFileManager.get()},
                                                     *m_host.Time, log, m_work->AsExecutor());
    // All recorders get this same set, with the settings acting as the sampling source. Pausing
    // one recorder thus pauses the uploader for the others too.
    const RecorderServices services{options.RpcManager, options.AuthService, m_uploader.get(), &settings,
                                    m_host.Utilities};
    // 9. The loader and the host's recorder.
    m_fileLoader = std::make_unique<PlexoFileLoader>(log);
    // An empty factory leaves the slot null, which is why Pause, Resume and Flush test it.
    if (makeCustom)
        m_customTelemetryRecorder = makeCustom(services, options.Scope, log);
    // 10. The common recorders.
    const Logging::InternalLogHandler commonLogger(Logging::LogOptions::CommonTelemetry, log);
    m_commonTelemetryRecorder =
        std::make_unique<CommonTelemetry::CommonClientTelemetryRecorder>(services, commonLogger);
    m_quorrelTelemetryRecorder = std::make_unique<Quorrel::QuorrelTelemetryRecorder>(services, log);
    m_platformCoreGameFeaturesTelemetryRecorder =
        std::make_unique<PlatformCoreGameFeatures::PlatformCoreGameFeaturesTelemetryRecorder>(services, log);
    // 11. The producers of the common events.
    m_shop = std::make_unique<CommonEvents::ShopImpl>(*m_commonTelemetryRecorder, commonLogger, *m_host.Time);
    m_bootPhase = std::make_unique<CommonEvents::BootPhaseImpl>(*m_commonTelemetryRecorder, commonLogger, *m_host.Time);
    m_commonLogin = std::make_unique<CommonEvents::CommonLogin>(*m_host.Utilities, *m_host.Time);
    // Comes last because a login event may be recorded from here on, and that needs the common
    // recorder and the uploader behind it.
    m_commonLogin->Initialize(options.AuthService, m_commonTelemetryRecorder.get());
    // 12.
    m_basicLogger.Info("Completed Initialization");
}

// After the body, members go in reverse order of declaration: the events, the producers, the
// recorders, the uploader, then the gate and the file managers. Each borrower thus goes before
// what it borrows, so keep this order when adding members. The hooks must be cut in the body,
// since the events they raise are among the first members to go.
ClientTelemetryServiceCore::~ClientTelemetryServiceCore()
{
    // Nothing outside may reach this service any more: the login listener, the settings hook and the log handler
    // go first, and the process-wide settings let go of the login and the RPC manager.
    m_commonLogin.reset();
    m_settingsSubscription.Dispose();
    if (m_host.Settings != nullptr)
        m_host.Settings->Release();
    // The uploader's queued work runs now, while the uploader still exists.
    if (m_work)
        m_work->Close();
    // Done after the gate is closed, so that lines logged by the drained work can still reach the
    // handler.
    if (m_registeredHandler && m_host.Log)
        m_host.Log->UnregisterLogHandler(m_registeredHandler);
}

// The reference points to an object this service owns and must not be kept beyond it; the same
// holds for the next three accessors.
CommonEvents::IShop& ClientTelemetryServiceCore::Shop()
{
    return *m_shop;
}

CommonEvents::IBootPhase& ClientTelemetryServiceCore::BootPhase()
{
    return *m_bootPhase;
}

Quorrel::IQuorrel& ClientTelemetryServiceCore::Quorrel()
{
    return *m_quorrelTelemetryRecorder;
}

PlatformCoreGameFeatures::IPlatformCoreGameFeaturesTelemetry&
ClientTelemetryServiceCore::PlatformCoreGameFeaturesTelemetry()
{
    return *m_platformCoreGameFeaturesTelemetryRecorder;
}

// Answers from the host's settings, which other services of the host share, and not from this
// service's uploader.
bool ClientTelemetryServiceCore::IsUploadEnabled() const
{
    return m_host.Settings->IsUploadEnabled();
}

// Recording goes on while paused, as the recorders' RecordEvent does not test the pause flag. The
// flush comes last, when the recorders have already paused the uploader, so that open envelopes
// are spooled and not sent.
void ClientTelemetryServiceCore::Pause()
{
    m_basicLogger.Info("Pausing ClientTelemetryService.");
    m_isPaused.store(true);
    m_host.Settings->Pause();
    m_commonTelemetryRecorder->Pause();
    if (m_customTelemetryRecorder)
        m_customTelemetryRecorder->Pause();
    m_quorrelTelemetryRecorder->Pause();
    m_platformCoreGameFeaturesTelemetryRecorder->Pause();
    Flush();
}

// Mirrors Pause but does not flush. The shared uploader is resumed by the first recorder, and the
// later calls repeat that while clearing each recorder's own flag.
void ClientTelemetryServiceCore::Resume()
{
    m_basicLogger.Info("Resuming ClientTelemetryService.");
    m_isPaused.store(false);
    m_host.Settings->Resume();
    m_commonTelemetryRecorder->Resume();
    if (m_customTelemetryRecorder)
        m_customTelemetryRecorder->Resume();
    m_quorrelTelemetryRecorder->Resume();
    m_platformCoreGameFeaturesTelemetryRecorder->Resume();
}

// Each recorder forwards the call to the same uploader, so one Flush reaches it four times, or
// three without a host recorder.
void ClientTelemetryServiceCore::Flush()
{
    if (m_customTelemetryRecorder)
        m_customTelemetryRecorder->Flush();
    m_commonTelemetryRecorder->Flush();
    m_quorrelTelemetryRecorder->Flush();
    m_platformCoreGameFeaturesTelemetryRecorder->Flush();
}

// Goes to the host's utilities, so it also applies to other services that use them.
void ClientTelemetryServiceCore::UpdateNetworkConnectivityType(std::string networkConnectivityType)
{
    m_host.Utilities->SetNetworkConnectivityType(std::move(networkConnectivityType));
}

void ClientTelemetryServiceCore::UpdateGameContext(std::string gameContext)
{
    m_host.Utilities->SetGameContext(std::move(gameContext));
}

// A missing login service counts as not connected, and the age is asked only once a connection is
// confirmed.
bool ClientTelemetryServiceCore::IsConnectedAdult() const
{
    return m_authService != nullptr && m_authService->IsConnected() && !m_authService->IsMinor();
}

// An empty result can mean that the id is withheld or that the settings hold none. For a connected
// minor it is empty even when the settings have an id.
std::optional<std::string> ClientTelemetryServiceCore::PlayerExternalUaId() const
{
    if (!IsConnectedAdult())
    {
        m_basicLogger.Warn("PlayerExternalUaId is null since the account is not connected / is a minor");
        return std::nullopt;
    }
    return m_host.Settings->PlayerExternalUaId();
}

std::optional<std::string> ClientTelemetryServiceCore::PlayerExternalInAppSurveyId() const
{
    if (!IsConnectedAdult())
    {
        m_basicLogger.Warn("PlayerExternalInAppSurveyId is null since the account is not connected / is a minor");
        return std::nullopt;
    }
    m_basicLogger.Info("PlayerExternalInAppSurveyId is set");
    return m_host.Settings->PlayerExternalInAppSurveyId();
}

std::optional<std::string> ClientTelemetryServiceCore::PlayerExternalSpatikId() const
{
    if (!IsConnectedAdult())
    {
        m_basicLogger.Warn("PlayerExternalSpatikId is null since the account is not connected / is a minor");
        return std::nullopt;
    }
    return m_host.Settings->PlayerExternalSpatikId();
}

// The old settings are not compared, so a subscriber can receive the same id again. Ids are read
// through the getters and not from newSettings, which applies the connected-adult rule to events
// as well.
void ClientTelemetryServiceCore::OnSettingsUpdated(const ClientTelemetryClientSettingsProto& /*oldSettings*/,
                                                   const ClientTelemetryClientSettingsProto& newSettings)
{
    if (m_onUaIdChanged.HasSubscribers())
    {
        // Stored before the event is raised, so a handler that calls PlayerOptedOut sees the new
        // value.
        m_playerOptedOut.store(newSettings.PlayerExternalUaId == ClientTelemetrySettingsDownloader::OPT_OUT_ID);
        m_basicLogger.Info("Player opted out: {0}", m_playerOptedOut.load());
        m_onUaIdChanged.Raise(m_playerOptedOut.load(), PlayerExternalUaId());
    }
    if (m_onSurveyIdChanged.HasSubscribers())
    {
        m_onSurveyIdChanged.Raise(PlayerExternalInAppSurveyId());
        m_basicLogger.Info("Survey settings changed");
    }
    if (m_onSpatikIdChanged.HasSubscribers())
    {
        m_onSpatikIdChanged.Raise(PlayerExternalSpatikId());
        m_basicLogger.Info("Spatik external Id changed");
    }
    m_basicLogger.Info("Settings changed in client telemetry");
}

} // namespace Corvane::Platform::Analytics::Telemetry
