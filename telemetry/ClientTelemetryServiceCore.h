#pragma once
// The part of the post-login telemetry service that does not depend on the host's wrapper: the settings hook, one
// uploader with its spool folder, the common, POI-submission and permission-flow recorders, the shop and boot-phase
// producers, the login event, and the external player ids of the settings. ClientTelemetryService<T> adds the
// recorder of the host's own events.
//
// Ownership ends with the service: its settings subscription, the login listener and the log handler it registered
// go when it goes, the work items still queued for the pool run before its uploader goes, and the process-wide
// settings stop downloading and listening to the login. So a connection event, a settings update or a log line
// after the service went reaches nothing of it. The neighbours in ClientTelemetryHost, the RPC manager and the login
// service are borrowed and must outlive it. Main thread, except where a member says otherwise.

#include "platform/mirrin/AsyncTaskQueue.h"
#include "protocol/telemetry/ClientTelemetryPlatform.msg.h"
#include "telemetry/DebugOptions.h"
#include "telemetry/IClientTelemetryService.h"
#include "telemetry/IInAppSurveyIdService.h"
#include "telemetry/ISpatikIdService.h"
#include "telemetry/IUaIdService.h"
#include "telemetry/InternalLogHandler.h"
#include "telemetry/PlatformInformation.h"
#include "telemetry/RecordOutcome.h"
#include "telemetry/SettingsSubscription.h"

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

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

class ClientTelemetrySettingsDownloader;
class DrainingExecutor;
class IPlexoTelemetryConfig;
class PlexoFileLoader;
class PlexoTelemetryFileManager;
class TelemetryFileManager;
class TelemetryRecorderUtilities;
class TelemetryUploader;
struct RecorderServices;
namespace CommonEvents
{
class BootPhaseImpl;
class CommonLogin;
class ShopImpl;
} // namespace CommonEvents
namespace CommonTelemetry
{
class CommonClientTelemetryRecorder;
}
namespace PlatformCoreGameFeatures
{
class PlatformCoreGameFeaturesTelemetryRecorder;
}
namespace Quorrel
{
class QuorrelTelemetryRecorder;
}
namespace Utils
{
class TimeUtil;
}

// The process-wide pieces the host owns and lends to every service it builds, and the pool of the uploads.
struct ClientTelemetryHost
{
    std::shared_ptr<Logging::LogService> Log;
    const Utils::TimeUtil* Time = nullptr;
    TelemetryRecorderUtilities* Utilities = nullptr;
    ClientTelemetrySettingsDownloader* Settings = nullptr;
    Corvane::Platform::Mirrin::Tasks::Executor Executor; // empty: uploads and file writes run on the caller
};

// The marketing library's sender, which the builder accepts and ignores.
class IPlexoSender;

// What the typed builder hands the core.
struct ClientTelemetryServiceOptions
{
    using ScopeId = ClientTelemetryBatchProto::Types::TelemetryScopeId;

    Corvane::Platform::Mirrin::Rpc::IRpcManager* RpcManager = nullptr;
    Corvane::Platform::Auth::IAuthService* AuthService = nullptr;
    ScopeId Scope = ScopeId::GAME;
    std::string DirectoryOnDisk;
    std::set<std::string> AdditionalAlwaysSampledEvents;
    std::set<std::string> AdditionalAlwaysFlushedEvents;
    const IPlexoTelemetryConfig* PlexoTelemetryConfig = nullptr;
    std::optional<InitialDebugOptions> DebugOptions;
    std::optional<Telemetry::PlatformInformation> PlatformInformation;
    std::optional<std::string> NetworkConnectivityType;
    std::optional<std::string> GameContext;
    ClientTelemetryHost Host;
};

// The typed recorder of the host's events, as the core pauses, resumes and flushes it.
class ICustomRecorderSlot
{
public:
    virtual ~ICustomRecorderSlot() = default;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual void Flush() = 0;
};

class ClientTelemetryServiceCore : public IClientTelemetryService,
                                   public IUaIdService,
                                   public Survey::IInAppSurveyIdService,
                                   public ISpatikIdService
{
public:
    using CustomRecorderFactory = std::function<std::unique_ptr<ICustomRecorderSlot>(
        const RecorderServices& services, ClientTelemetryServiceOptions::ScopeId scope,
        const Logging::LogService* logService)>;

    // Builds the service in its documented order; the factory makes the host's recorder at its place in it.
    ClientTelemetryServiceCore(ClientTelemetryServiceOptions options, const CustomRecorderFactory& makeCustom);
    ~ClientTelemetryServiceCore() override;
    ClientTelemetryServiceCore(const ClientTelemetryServiceCore&) = delete;
    ClientTelemetryServiceCore& operator=(const ClientTelemetryServiceCore&) = delete;

    // IClientTelemetryService
    [[nodiscard]] CommonEvents::IShop& Shop() override;
    [[nodiscard]] CommonEvents::IBootPhase& BootPhase() override;
    [[nodiscard]] Quorrel::IQuorrel& Quorrel() override;
    [[nodiscard]] PlatformCoreGameFeatures::IPlatformCoreGameFeaturesTelemetry&
    PlatformCoreGameFeaturesTelemetry() override;
    [[nodiscard]] bool IsUploadEnabled() const override;
    void Pause() override;
    void Resume() override;
    void UpdateNetworkConnectivityType(std::string networkConnectivityType) override;
    void UpdateGameContext(std::string gameContext) override;
    // The four recorders in the order custom, common, POI submission, platform core; they share one uploader.
    void Flush() override;

    // IUaIdService, IInAppSurveyIdService, ISpatikIdService: any thread.
    [[nodiscard]] std::optional<std::string> PlayerExternalUaId() const override;
    [[nodiscard]] bool PlayerOptedOut() const override { return m_playerOptedOut.load(); }
    [[nodiscard]] UaIdChangedEvent& OnPlayerExternalUaIdChanged() override { return m_onUaIdChanged; }
    [[nodiscard]] std::optional<std::string> PlayerExternalInAppSurveyId() const override;
    [[nodiscard]] SurveyIdChangedEvent& OnPlayerExternalInAppSurveyIdChanged() override { return m_onSurveyIdChanged; }
    [[nodiscard]] std::optional<std::string> PlayerExternalSpatikId() const override;
    [[nodiscard]] SpatikIdChangedEvent& OnPlayerExternalSpatikIdChanged() override { return m_onSpatikIdChanged; }

    [[nodiscard]] bool IsPaused() const { return m_isPaused.load(); }
    [[nodiscard]] CommonTelemetry::CommonClientTelemetryRecorder& CommonRecorder()
    {
        return *m_commonTelemetryRecorder;
    }
    [[nodiscard]] TelemetryUploader& Uploader() { return *m_uploader; }
    [[nodiscard]] TelemetryFileManager& FileManager() { return *m_fileManager; }
    [[nodiscard]] const PlexoFileLoader& FileLoader() const { return *m_fileLoader; }

protected:
    [[nodiscard]] ICustomRecorderSlot& CustomSlot() { return *m_customTelemetryRecorder; }

private:
    void OnSettingsUpdated(const ClientTelemetryClientSettingsProto& oldSettings,
                           const ClientTelemetryClientSettingsProto& newSettings);
    [[nodiscard]] bool IsConnectedAdult() const;

    ClientTelemetryHost m_host;
    Logging::InternalLogHandler m_basicLogger;
    Corvane::Platform::Auth::IAuthService* m_authService = nullptr;
    std::shared_ptr<Logging::ILogHandler> m_registeredHandler;
    SettingsSubscription m_settingsSubscription;
    std::unique_ptr<TelemetryFileManager> m_fileManager;
    std::unique_ptr<PlexoTelemetryFileManager> m_plexoFileManager;
    std::unique_ptr<DrainingExecutor> m_work;
    std::unique_ptr<TelemetryUploader> m_uploader;
    std::unique_ptr<PlexoFileLoader> m_fileLoader;
    std::unique_ptr<ICustomRecorderSlot> m_customTelemetryRecorder;
    std::unique_ptr<CommonTelemetry::CommonClientTelemetryRecorder> m_commonTelemetryRecorder;
    std::unique_ptr<Quorrel::QuorrelTelemetryRecorder> m_quorrelTelemetryRecorder;
    std::unique_ptr<PlatformCoreGameFeatures::PlatformCoreGameFeaturesTelemetryRecorder>
        m_platformCoreGameFeaturesTelemetryRecorder;
    std::unique_ptr<CommonEvents::ShopImpl> m_shop;
    std::unique_ptr<CommonEvents::BootPhaseImpl> m_bootPhase;
    std::unique_ptr<CommonEvents::CommonLogin> m_commonLogin;

    std::atomic<bool> m_isPaused{false};
    std::atomic<bool> m_playerOptedOut{false};
    UaIdChangedEvent m_onUaIdChanged;
    SurveyIdChangedEvent m_onSurveyIdChanged;
    SpatikIdChangedEvent m_onSpatikIdChanged;
};

} // namespace Corvane::Platform::Analytics::Telemetry
