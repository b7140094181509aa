#include "app/Services.h"

#include "app/BootTable.h"
#include "app/LoginServices.h"
#include "app/PluginSession.h"
#include "app/common/AppLog.h"
#include "arupload/ChaffwindLibrary.h"
#include "boot/ClientConfigEndpoint.h"
#include "boot/IClientConfigEndpoint.h"
#include "boot/IClientConfigService.h"
#include "boot/IMirrinPluginInitializer.h"
#include "boot/login/ILoginSceneSettings.h"
#include "boot/login/LoginSceneSettings.h"
#include "core/BootManager.h"
#include "core/BuildConstants.h"
#include "core/ILogUploadSettings.h"
#include "core/ISystemManager.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "device/stridelink/StrideLinkEnums.h"
#include "engine/DevicePermissionTable.h"
#include "engine/FakeStrideLinkJava.h"
#include "engine/FileSecureStore.h"
#include "engine/FileStore.h"
#include "engine/ManualClock.h"
#include "engine/PlatformFacts.h"
#include "engine/Runtime.h"
#include "engine/WebRequest.h"
#include "login/sharedlogin/FakeSharedLoginManagedApi.h"
#include "platform/ObjectPool.h"
#include "platform/debugging/LogService.h"
#include "platform/mirrin/AsyncTaskQueue.h"
#include "platform/mirrin/RpcStatus.h"
#include "platform/network/GameRpc.h"
#include "plugin/fakegame/web/FakeObjectStore.h"
#include "plugin/spatik/SpatikControl.h"
#include "protocol/core/Rpc.msg.h"
#include "protocol/platform/GameGmtActions.msg.h"
#include "protocol/platform/GamePlayerActions.msg.h"
#include "roads/base/IScenarioServer.h"
#include "roads/login/DownloadAllRoad.h"
#include "roads/login/PreloginRoad.h"
#include "roads/login/SharedLoginRoad.h"
#include "roads/social/ToastRoad.h"
// The one file of the client that knows the fake backend: everything else reaches the server through the plug-in.
#include "plugin/fakegame/FakeAccountStore.h"
#include "plugin/fakegame/FakeBackend.h"
#include "plugin/fakegame/FakeChoiceHandlers.h"
#include "plugin/fakegame/FakeCombatHandlers.h"
#include "plugin/fakegame/FakeCrmServer.h"
#include "plugin/fakegame/FakeExperienceQueueHandlers.h"
#include "plugin/fakegame/FakeGameServer.h"
#include "plugin/fakegame/FakeHeroicChoiceHandlers.h"
#include "plugin/fakegame/FakeInboxMessages.h"
#include "plugin/fakegame/FakeLocalMapHandlers.h"
#include "plugin/fakegame/FakeMapWorld.h"
#include "plugin/fakegame/FakeMessageHandlers.h"
#include "plugin/fakegame/FakeMissionHandlers.h"
#include "plugin/fakegame/FakePlayerSettingsHandlers.h"
#include "plugin/fakegame/FakeStoreSlotHandlers.h"
#include "plugin/fakegame/FakeStrideLinkServer.h"
#include "plugin/fakegame/FakeTelemetryServer.h"
#include "plugin/fakegame/web/FakeAnalyticsGateway.h"
#include "plugin/fakegame/web/FakeContentStore.h"
#include "plugin/fakegame/web/FakeKidSafeService.h"
#include "plugin/fakegame/web/FakeWebServer.h"
#include "plugin/stridelink/DevicePermissionsSource.h"
#include "plugin/stridelink/StrideLinkFakeControl.h"
#include "protocol/runtime/EnumNames.h"
#include "social/notifications/ICrashReporter.h"
#include "social/notifications/IPushMessagingClient.h"
#include "social/notifications/PushPlatformSettings.h"
#include "ui/framework/controls/IUIWebSettings.h"
#include "ui/framework/controls/UIWebSettings.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <ctime>
#include <dlfcn.h>
#include <filesystem>
#include <iterator>
#include <sstream>
#include <string_view>
#include <system_error>
#include <thread>

namespace Ruvadi::App
{
namespace
{
Core::Result<void> Ok()
{
    return Core::Result<void>::Ok();
}

// The fake web side's certificate and key, inside the data folder (made afresh at each start).
constexpr const char* kFakeWebFolder = "fake-web";
// Beside them in an editor run, the desktop token path's credentials file for the fake web side's Google token
// endpoint (written at each start, removed at the end). Its refresh token is the fake's own fixture, no secret.
constexpr const char* kDesktopRcFile = "desktop-oauth.json";
// The stand-in device's Android permission states, in the data folder.
constexpr const char* kDevicePermissionsFileName = "device-permissions.txt";
constexpr std::string_view kDesktopRcText =
    R"({"refresh_token":"fake-web-refresh-token","client_id":"fake-web-desktop","client_secret":"fake-web-desktop-secret"})";
} // namespace

// The fake backend of the run, the one door through which the roads reach the server's side of a scenario.
struct Services::Backend final : IScenarioServer
{
    // Shared by the fake session's login answers and the fake web side; saved in the data folder.
    std::shared_ptr<Plugin::FakeGame::FakeAccountStore> Accounts;
    std::unique_ptr<Plugin::FakeGame::FakeBackend> Fake;
    std::unique_ptr<Plugin::FakeGame::FakeWebServer> Web;
    // The editor run's credentials file of the desktop token path; empty: none was written.
    std::filesystem::path DesktopRcFile;
    // StrideLink probe: the tracker's Java side on a bridge of its own, and the stand-in tracker library's control.
    std::unique_ptr<Engine::AndroidBridge> TrackerBridge;
    std::unique_ptr<Engine::FakeStrideLinkJava> TrackerJava;
    // The device's Android permissions, which both the Java side and the tracker library answer from.
    std::shared_ptr<Engine::DevicePermissionTable> DevicePermissions;
    std::optional<Corvane::Platform::StrideLink::Native::StrideLinkFakeControl> Tracker;

    // The process-wide library must not keep the table past it.
    ~Backend() override
    {
        if (Tracker)
            Tracker->SetDevicePermissions(nullptr);
    }

    [[nodiscard]] std::optional<std::int32_t> StrideLinkTokenLength() const override
    {
        return Tracker ? std::optional<std::int32_t>(Tracker->TokenLength()) : std::nullopt;
    }
    [[nodiscard]] Engine::DevicePermissionTable* StrideLinkPermissions() const override
    {
        return DevicePermissions.get();
    }
    bool ScriptStrideLinkInitialDialog(std::uint64_t result) override
    {
        namespace Native = Corvane::Platform::StrideLink::Native;
        if (!Tracker)
            return false;
        auto answer = Tracker->DefaultAnswer();
        answer.delivery = Native::kStrideLinkDeliverManual;
        answer.value = static_cast<std::int64_t>(result);
        Tracker->SetAnswer(Native::kStrideLinkAnswerInitialDialog, &answer);
        return true;
    }
    void ScriptUaOptOut() override
    {
        if (Fake)
            Fake->Telemetry().ScriptOptOut();
    }
    [[nodiscard]] std::size_t StrideLinkBreadcrumbsReceived(const std::string& context) const override
    {
        return Fake ? Fake->StrideLink().ReceivedBreadcrumbs(context).size() : 0;
    }

    [[nodiscard]] std::vector<Protos::IncidentSpawnProto> IncidentSpawns() const override
    {
        if (!Fake)
            return {};
        return Plugin::FakeGame::FakeMapWorld::IncidentSpawns();
    }
    [[nodiscard]] bool CompleteQuestTask(std::string_view questGiver) override
    {
        return Fake && Fake->Game().Choices().CompleteQuestTask(questGiver);
    }
    void SetAddressOnFile(std::string_view address) override
    {
        if (Fake && Fake->Crm() != nullptr)
            Fake->Crm()->SetAddressOnFile(std::string(address));
    }
    [[nodiscard]] std::vector<TelemetryBatch> TelemetryBatches() const override
    {
        return Fake ? Fake->Telemetry().Batches() : std::vector<TelemetryBatch>{};
    }
    [[nodiscard]] std::optional<WebSide> WebEndpoint() const override
    {
        return Web ? std::optional<WebSide>(WebSide{Web->Host(), Web->CaFile()}) : std::nullopt;
    }
    [[nodiscard]] std::string_view DeleteTicketPath(bool development) const override
    {
        return development ? Plugin::FakeGame::FakeWebServer::kDeleteTicketDevPath
                           : Plugin::FakeGame::FakeWebServer::kDeleteTicketPath;
    }
    [[nodiscard]] std::string ContentCatalogJson(std::string_view remote) const override
    {
        return Web ? Web->Content().CatalogJson(remote) : std::string();
    }
    void FailContent(std::string_view bundle, ContentFault fault, int attempts) override
    {
        if (!Web || attempts <= 0)
            return;
        const auto faked = fault == ContentFault::Stall   ? Plugin::FakeGame::ContentFault::Stall
                           : fault == ContentFault::Error ? Plugin::FakeGame::ContentFault::Error
                                                          : Plugin::FakeGame::ContentFault::Damaged;
        Web->Content().Script(bundle,
                              std::vector<Plugin::FakeGame::ContentFault>(static_cast<std::size_t>(attempts), faked));
    }
    [[nodiscard]] SharedLoginToken AcceptSharedLogin(std::string_view deviceId, bool newPlayer) override
    {
        if (Accounts)
            Accounts->InstallSharedLoginFixture(deviceId, !newPlayer);
        return {std::string(Plugin::FakeGame::FakeAccountStore::kSharedLoginFixtureEmail),
                std::string(Plugin::FakeGame::FakeAccountStore::kSharedLoginFixtureToken),
                Plugin::FakeGame::FakeAccountStore::kSharedLoginFixtureExpiryMillis};
    }
    void StartLocationWalk(double northMetres, double stepMetres, double stepEverySeconds) override
    {
        if (Fake)
            Fake->Map().StartWalk(northMetres, stepMetres, stepEverySeconds);
    }
    bool StartLocationWalkTo(double latitudeDeg, double longitudeDeg, double metresPerSecond,
                             double stepEverySeconds) override
    {
        return Fake && Fake->Map().StartWalkTo(latitudeDeg, longitudeDeg, metresPerSecond, stepEverySeconds);
    }
    [[nodiscard]] bool LocationWalkDone() const override { return !Fake || Fake->Map().WalkDone(); }
    bool HoldLocationFixes(double seconds) override
    {
        if (!Fake)
            return false;
        Fake->Map().HoldFixes(seconds);
        return true;
    }
    void SetCompassHeading(double headingDeg, double timestampS) override
    {
        if (!Fake || Fake->Control().SetCurrentHeading == nullptr)
            return;
        const Corvane::Platform::Mirrin::Native::CompassHeadingData heading{.HeadingDeg = headingDeg,
                                                                            .TimestampS = timestampS};
        Fake->Control().SetCurrentHeading(&heading);
    }
    void PushRoomDefeated(std::string_view poiId, bool defendingFloor, std::int32_t room) override
    {
        if (Fake)
            Fake->PoiInteractions().PushRoomDefeated(std::string(poiId), defendingFloor, room);
    }
    void PushHealth(std::string_view poiId, std::int32_t health, std::uint64_t healthUpdateTimeMs) override
    {
        if (Fake)
            Fake->PoiInteractions().PushHealth(std::string(poiId), health, healthUpdateTimeMs);
    }
    void PushPoiObjectUpdate(std::string_view poiId) override
    {
        if (Fake)
            Fake->PoiInteractions().PushObjectUpdate(std::string(poiId));
    }
    std::vector<FactionBaseReport> FactionBaseReports() const override
    {
        std::vector<FactionBaseReport> reports;
        if (!Fake)
            return reports;
        for (const auto& message : Fake->Game().Combat().FactionBaseLog())
            reports.push_back({message.PoiId, message.Room, Protocol::EnumNameOrNumber(message.Operation),
                               Protocol::EnumNameOrNumber(message.Response)});
        return reports;
    }
};

namespace
{

// The headless clock, at --hour's local hour of its day when one is given (the host's time zone decides the hour).
std::shared_ptr<Engine::ManualClock> StartClock(const AppOptions& options)
{
    auto clock = std::make_shared<Engine::ManualClock>();
    if (!options.Hour)
        return clock;
    constexpr std::int64_t kMsPerHour = 3'600'000;
    constexpr std::int64_t kMsPerDay = 24 * kMsPerHour;
    const std::int64_t unixMs = clock->UnixMillis();
    const auto seconds = static_cast<std::time_t>(unixMs / 1000);
    std::tm local{};
    const std::int64_t offsetMs =
        localtime_r(&seconds, &local) != nullptr ? static_cast<std::int64_t>(local.tm_gmtoff) * 1000 : 0;
    const std::int64_t localDay = (unixMs + offsetMs) / kMsPerDay * kMsPerDay;
    clock->SetUnixMillis(localDay + *options.Hour * kMsPerHour - offsetMs);
    return clock;
}

} // namespace

Services::Services(const AppOptions& options, Engine::AppInfo app, Engine::DeviceInfo device)
    : m_options(options), m_clock(StartClock(options)),
      m_runtime(std::make_shared<Engine::Runtime>(m_clock, std::move(app), std::move(device))),
      m_plugin(std::make_shared<PluginSession>(*m_runtime, m_options)), m_backend(std::make_unique<Backend>()),
      m_boot(BootTable()), m_bootJournals(m_boot.size()), m_table(Rows()),
      m_outage(options.Scenario == "outage" ? Outage::Pending : Outage::None)
{
}

// The social envelopes of the friends system's start-up in every run that signs in: its list, then the details.
constexpr std::uint32_t kFriendsStartUpEnvelopes = 2;

Services::~Services()
{
    Clear();
}

std::vector<ServiceTable::Row> Services::Rows()
{
    // Each row fills its slots while it installs; the table empties them again (core/SlotJournal.h). The hooks
    // below stop or release only what is not a slot.
    std::vector<ServiceTable::Row> rows;
    rows.push_back({.Name = std::string(kOrder[0]),
                    .Install =
                        [this]
                    {
                        Core::Singleton<Engine::Runtime>::Set(m_runtime);
                        Core::LogGroup::SetMainThreadPoster(
                            [weak = std::weak_ptr<Engine::Runtime>(m_runtime)](std::function<void()> task)
                            {
                                if (const auto target = weak.lock())
                                    target->Post(std::move(task));
                            });
                        return Ok();
                    },
                    .Clear =
                        []
                    {
                        Core::LogGroup::SetMainThreadPoster(nullptr);
                    }});
    rows.push_back({.Name = std::string(kOrder[1]),
                    .Install =
                        [this]
                    {
                        const auto& folder = m_runtime->App().PersistentDataPath;
                        if (folder.empty())
                            return Core::Result<void>::Fail(Core::ErrorCode::Io, "no data folder for the secure store");
                        // The store is made before the engine's lines reach the log, so it says what it found
                        // at the app's warning level.
                        m_secureStore = std::make_shared<Engine::FileSecureStore>(
                            std::filesystem::path(folder) / kSecureStoreFile, nullptr,
                            [](const std::string& line) { AppLog().Warning("{0}", line); });
                        Core::Singleton<Engine::ISecureStore>::Set(m_secureStore);
                        return Ok();
                    },
                    .Release =
                        [this]
                    {
                        m_secureStore.reset();
                    }});
    rows.push_back({.Name = std::string(kOrder[2]),
                    .Install =
                        [this]
                    {
                        for (const auto& pair : Core::BootManager::Order(m_boot))
                            AppLog().Info("boot method {0} (priority {1})", pair.SortKey, pair.Priority);
                        return Core::BootManager::BeforeSceneLoad(m_boot, m_bootJournals);
                    },
                    // The systems go before any slot empties: disposing them may still reach the services they
                    // were built on (the timer manager among them).
                    .Clear =
                        []
                    {
                        // Get: a boot that failed before the system manager was made has no systems to dispose.
                        if (auto* systems = Core::Singleton<Core::ISystemManager>::Get())
                            systems->Dispose();
                    },
                    // What the boot methods filled goes after what the systems filled as they started (the row's
                    // own journal), the last method's first. The log handler and the platform's log stream last:
                    // the managers log as they go. The plug-in has stopped by now, so no thread returns an object
                    // to the pools after they drop the run's idle objects.
                    .Release =
                        [this]
                    {
                        for (auto journal = m_bootJournals.rbegin(); journal != m_bootJournals.rend(); ++journal)
                            journal->Clear();
                        Corvane::Platform::ObjectPool::Clear();
                        Corvane::Platform::Debugging::LogService::ClearLogStreams();
                        Core::LogGroup::UnregisterLogHandler();
                    }});
    rows.push_back({.Name = std::string(kOrder[3]),
                    .Install = [this] { return InstallPlugin(); },
                    .Clear =
                        [this]
                    {
                        m_plugin->Shutdown();
                        ClearStrideLinkStandIn();
                        m_backend->Fake.reset();
                        m_backend->Accounts.reset();
                    }});
    rows.push_back({.Name = std::string(kOrder[4]),
                    .Install = []
                    {
                        Core::Singleton<Platform::Network::IGameRpc>::Set(
                            std::make_shared<Platform::Network::GameRpc>());
                        return Ok();
                    }});
    rows.push_back({.Name = std::string(kOrder[5]),
                    .Install = [this] { return InstallLogin(); },
                    .Clear =
                        [this]
                    {
                        if (m_login)
                            m_login->Clear();
                    },
                    .Release =
                        [this]
                    {
                        m_login.reset();
                        m_backend->Web.reset();
                        Engine::WebRequest::SetResolveList({});
                        if (!m_backend->DesktopRcFile.empty())
                        {
                            std::error_code ignored; // a file already gone, or damaged into a folder, stays so
                            std::filesystem::remove(m_backend->DesktopRcFile, ignored);
                            m_backend->DesktopRcFile.clear();
                        }
                    }});
    return rows;
}

Core::Result<void> Services::Install()
{
    // What the rows fill goes into their own journals; what is filled after them, while the client runs (the
    // channels' stored values, services made on the way), into the run's.
    if (!m_runRecording)
        m_runRecording.emplace(m_runJournal.Record());
    return m_table.InstallAll();
}

void Services::Clear()
{
    // Filled last, emptied first.
    m_runRecording.reset();
    m_runJournal.Clear();
    m_table.ClearAll();
}

IScenarioServer& Services::Scenario()
{
    return *m_backend;
}

std::shared_ptr<Corvane::Platform::PhoneAuth::FakePhoneAuthApi> Services::PhoneAuthFake() const
{
    return m_login->PhoneAuthApi();
}

std::shared_ptr<Corvane::Platform::SharedLogin::FakeSharedLoginManagedApi> Services::SharedLoginFake() const
{
    return m_login->SharedLoginApi();
}

Core::Result<void> Services::InstallPlugin()
{
    auto library = m_plugin->Load();
    if (!library)
        return library.Error();
    // Before the plug-in starts: the backend takes the stand-in over from a fresh state.
    m_backend->Accounts = Plugin::FakeGame::FakeAccountStore::Open(
        std::filesystem::path(m_runtime->App().PersistentDataPath) / Plugin::FakeGame::FakeAccountStore::kFileName,
        *m_clock);
    std::vector<std::string> scenarioRecords;
    if (m_options.Scenario == ToastRoad::kScenario)
        scenarioRecords.push_back(Plugin::FakeGame::FakeMessageHandlers::QuestToastRecord());
    if (m_options.Onboarding)
        scenarioRecords.push_back(Plugin::FakeGame::FakeExperienceQueueHandlers::OnboardingOfferRecord());
    if (!m_options.Inbox.empty()) // the inbox's three vault-overflow messages, timed from the client's clock
        for (auto& record : Plugin::FakeGame::FakeInboxMessages::Records(m_clock->UnixMillis()))
            scenarioRecords.push_back(std::move(record));
    // The player's world stays in the data folder, its times counted in the client's clock as the handlers count.
    auto fake = Plugin::FakeGame::FakeBackend::Start(
        *library, Plugin::FakeGame::FakeGameData::DefaultFolder(), m_backend->Accounts, std::move(scenarioRecords),
        {std::filesystem::path(m_runtime->App().PersistentDataPath) / Plugin::FakeGame::FakeWorld::kFileName,
         [clock = m_clock]
         {
             return clock->UnixMillis();
         }});
    if (!fake)
        return fake.Error();
    m_backend->Fake = std::move(*fake);
    // The device-side upgrades box expires a minute into the run as the client's clock counts it.
    m_backend->Fake->Game().LocalMap().SetClock([clock = m_clock] { return clock->UnixMillis(); });
    // The live POIs' health, start times and supply-drop cooldowns count in the client's time as well.
    const auto clientNowMs = [clock = m_clock]
    {
        return static_cast<std::uint64_t>(clock->UnixMillis());
    };
    m_backend->Fake->PoiSubscriptions().MoveClockTo(clientNowMs());
    m_backend->Fake->PoiInteractions().SetClock(clientNowMs);
    // The daily missions' resets and away missions' ends too.
    m_backend->Fake->Game().Missions().SetClock([clock = m_clock] { return clock->UnixMillis(); });
    // The store locations' resets too.
    m_backend->Fake->Game().StoreSlots().SetClock([clock = m_clock] { return clock->UnixMillis(); });
    // The store catalogue's rule times count from the client's start.
    m_backend->Fake->Store().SetStartMillis(m_clock->UnixMillis());
    if (m_options.Inbox == "collect") // "collect-full": the vault is still full, the consume awards nothing
        Plugin::FakeGame::FakeInboxMessages::AwardOpenClaim(m_backend->Fake->Game().Messages());
    if (m_options.Scenario == "level-up")
        m_backend->Fake->Game().Messages().AwardOnConsume(Plugin::FakeGame::FakeMessageHandlers::kLevelUpMessageId,
                                                          Plugin::FakeGame::FakeMessageHandlers::LevelUpRewards());
    if (m_options.Scenario == "settings-fail")
        m_backend->Fake->Game().PlayerSettings().ScriptStatus(Protos::StatusCode::ERR);
    if (m_options.Scenario == "store-fail")
        m_backend->Fake->Store().SetStandingFault(Plugin::FakeGame::FakeStoreServer::CatalogueFault::Unparsable);
    using CombatFault = Plugin::FakeGame::FakeCombatHandlers::Fault;
    if (m_options.Scenario == "start-combat-refused")
        m_backend->Fake->Game().Combat().SetStartFault(CombatFault::Refused);
    if (m_options.Scenario == "start-combat-down")
        m_backend->Fake->Game().Combat().SetStartFault(CombatFault::Down);
    if (m_options.Scenario == "resolve-down")
        m_backend->Fake->Game().Combat().SetResolveFault(CombatFault::Down);
    if (m_options.Scenario == "heroic-choice-refused")
        m_backend->Fake->Game().HeroicChoices().ScriptStatus(Protos::StatusCode::ERR);
    if (m_options.Scenario == "heroic-choice-down")
        m_backend->Fake->Game().HeroicChoices().ScriptTransportFailure();
    // A player the social service bans at the road's third call: that call is refused, the later ones are answered.
    // The friends system's start-up (the friends list, then its details), the add-friend screen's friend-code request
    // and the push token's registration after the login send the first envelopes of every run, before the landing
    // that starts the road.
    if (m_options.Scenario == "social-banned" && m_backend->Fake->Social() != nullptr)
        m_backend->Fake->Social()->DenyAccessFrom(kFriendsStartUpEnvelopes + 5, 1);
    // A player new to the social features: every introduction is due, so the first onboarding lists them all under
    // its first-introduction title.
    if (m_options.Scenario == "first-onboarding" && m_backend->Fake->Social() != nullptr)
        m_backend->Fake->Social()->ScriptCompletedTutorials({});
    m_backend->Fake->Telemetry().KeepRecordIds(std::filesystem::path(m_runtime->App().PersistentDataPath) /
                                               Plugin::FakeGame::FakeTelemetryServer::kRecordIdsFileName);
    // The step tracker's game system starts in every run, so its device side is always there.
    if (auto tracker = InstallStrideLinkStandIn(*library); !tracker)
        return tracker.Error();
    // The fake newsfeed's read marks, so that a later run on the data folder sees what this one marked read.
    m_backend->Fake->Newsfeed().KeepReadMarks(std::filesystem::path(m_runtime->App().PersistentDataPath) /
                                              Plugin::FakeGame::FakeNewsfeedServer::kReadMarksFileName);
    // The newsfeed's first fetch (the facade's at the news start) fails in the RPC, or brings a post on a channel
    // no client knows; the poll's later fetches are answered as usual.
    if (m_options.Scenario == "newsfeed-status-9")
        m_backend->Fake->Newsfeed().ScriptFetch(Plugin::FakeGame::FakeNewsfeedServer::FetchFault::AuthenticationError);
    if (m_options.Scenario == "newsfeed-channel-3")
        m_backend->Fake->Newsfeed().ScriptFetch(Plugin::FakeGame::FakeNewsfeedServer::FetchFault::UndefinedChannel);
    AppLog().Info("fake backend answering on the plug-in stand-in; callbacks are delivered at the start of each frame");
    // The plug-in start ("mirrin_manager") starts it once the location prompt is settled.
    Core::Singleton<Boot::IMirrinPluginInitializer>::Set(m_plugin);
    return Ok();
}

Core::Result<void> Services::InstallStrideLinkStandIn(void* pluginLibrary)
{
    namespace Native = Corvane::Platform::StrideLink::Native;
    // The tracker library stands beside the plug-in stand-in, as on a device both come with the app.
    Dl_info info{};
    void* anchor = dlsym(pluginLibrary, "GetKestroApi");
    if (anchor == nullptr || dladdr(anchor, &info) == 0 || info.dli_fname == nullptr)
        return Core::Result<void>::Fail(Core::ErrorCode::NotFound, "the plug-in stand-in's folder is unknown");
    const auto folder = std::filesystem::path(info.dli_fname).parent_path();
    void* tracker = dlopen((folder / "libstridelink.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    const auto get = tracker != nullptr ? reinterpret_cast<Native::GetStrideLinkFakeControlFn>(
                                              dlsym(tracker, Native::kGetStrideLinkFakeControlName))
                                        : nullptr;
    if (get == nullptr)
        return Core::Result<void>::Fail(Core::ErrorCode::NotFound, "the stand-in tracker library is not there");
    Native::StrideLinkFakeControl control{};
    get(&control);
    control.Reset();
    // The tracker keeps its configuration in the data folder, so a second run finds what the first configured.
    control.SetDataFolder(m_runtime->App().PersistentDataPath.c_str());
    if (const std::int32_t length = control.DataFolderNote(nullptr, 0); length > 0)
    {
        std::string note(static_cast<std::size_t>(length), '\0');
        (void)control.DataFolderNote(note.data(), length + 1); // the terminator goes where std::string keeps one
        AppLog().Warning("stridelink: {0}", note);
    }
    for (std::int32_t kind = 0; kind < Native::kStrideLinkAnswerKinds; ++kind)
    {
        auto answer = control.DefaultAnswer();
        answer.delivery = Native::kStrideLinkDeliverManual;
        // The player answers the tracker's dialogs as the logging dialogs do: Ok, and Canceled to the switch-off
        // question (which switches the tracker off).
        if (kind == Native::kStrideLinkAnswerDisableDialog)
            answer.value = static_cast<std::int64_t>(Corvane::Platform::StrideLink::DialogResult::Canceled);
        control.SetAnswer(kind, &answer);
    }
    m_backend->Tracker = control;
    m_backend->Fake->StrideLink().KeepSettings(std::filesystem::path(m_runtime->App().PersistentDataPath) /
                                               Plugin::FakeGame::FakeStrideLinkServer::kSettingsFileName);
    // One device permission table for the Java side and the library: the app's device is API level 30 with target
    // SDK 30, and its grants are kept in the data folder, as a device keeps them from one run of the app to the next.
    m_backend->DevicePermissions = std::make_shared<Engine::DevicePermissionTable>(
        Engine::DevicePermissionTable::Device{.ApiLevel = 30, .TargetSdkVersion = 30});
    m_backend->DevicePermissions->KeepIn(std::filesystem::path(m_runtime->App().PersistentDataPath) /
                                         kDevicePermissionsFileName);
    // The background location permission is granted on the settings page only (API 30, target 30): the player
    // switches it on there when the tracker sends them.
    m_backend->DevicePermissions->SetSettingsPageChange(Engine::DevicePermissionTable::kBackgroundLocation, true);
    Native::InstallDevicePermissions(control, *m_backend->DevicePermissions);
    m_backend->TrackerBridge = std::make_unique<Engine::AndroidBridge>();
    m_backend->TrackerJava = std::make_unique<Engine::FakeStrideLinkJava>(
        *m_backend->TrackerBridge, Engine::FakeStrideLinkJava::Options{.LibraryFolder = folder.string(),
                                                                       .ApiLevel = 30,
                                                                       .TargetSdkVersion = 30,
                                                                       .Permissions = m_backend->DevicePermissions});
    Engine::PlatformFacts::Of(*m_runtime).SetBridge(m_backend->TrackerBridge.get());
    return Ok();
}

void Services::ClearStrideLinkStandIn()
{
    if (!m_backend->TrackerBridge)
        return;
    Engine::PlatformFacts::Of(*m_runtime).SetBridge(nullptr);
    m_backend->TrackerJava.reset();
    m_backend->TrackerBridge.reset();
    // Reset also lets go of the device permission table, which may go after it.
    if (m_backend->Tracker)
        m_backend->Tracker->Reset();
    m_backend->Tracker.reset();
    m_backend->DevicePermissions.reset();
}

Core::Result<void> Services::InstallLogin()
{
    m_login = std::make_unique<LoginServices>(*m_runtime, *m_plugin, m_secureStore);
    LoginServices::Setup setup;
    setup.Editor = m_runtime->App().IsEditor;
    // The login front end and the configuration service are the fake servers' web side, with a certificate of its
    // own made for this run.
    auto web = Plugin::FakeGame::FakeWebServer::Start(
        (std::filesystem::path(m_runtime->App().PersistentDataPath) / kFakeWebFolder).string(), m_backend->Accounts);
    if (!web)
        return web.Error();
    m_backend->Web = std::move(*web);
    AppLog().Info("fake web side answering on 127.0.0.1 with a certificate made for this run");
    // The configuration answer names the game server by the fake's own host name, which is not a developer's local
    // server to the client, so the features that stay off against one (the friends system) run on the fakes: the
    // client's web requests reach that name on 127.0.0.1, and the certificate names it.
    if (!Engine::WebRequest::SetResolveList(
            {{.Host = Plugin::FakeGame::FakeWebServer::kServerHostName, .Address = "127.0.0.1"}}))
        return Core::Result<void>::Fail(Core::ErrorCode::InvalidInput, "the fake servers' host name is not resolvable");
    // The players' portraits and the social service's photos come from the fake web side as well.
    if (m_backend->Fake)
        m_backend->Fake->UseWebSide(std::string("https://") + m_backend->Web->Host() + "/", m_backend->Web->Photos());
    // The configuration query asks the fake, whose answer names the fake itself as the game server.
    Core::Singleton<Boot::IClientConfigEndpoint>::Set(std::make_shared<Boot::ClientConfigEndpoint>(
        "https://" + m_backend->Web->Host() + Plugin::FakeGame::FakeWebServer::kClientConfigPath));
    ScriptClientConfig();
    // The pre-login telemetry posts to the fake's analytics gateway on the plug-in client's pool, unless the build
    // names a gateway; the gateway accepts the run's key.
    auto* pool = dynamic_cast<Corvane::Platform::Mirrin::Tasks::AsyncTaskQueueImpl*>(&m_plugin->Queue());
    if (const auto key = PreloginRoad::InstallHost(m_backend->Web->Host(), m_backend->Web->CaFile(),
                                                   pool != nullptr ? pool->BackgroundExecutor()
                                                                   : Corvane::Platform::Mirrin::Tasks::Executor{});
        !key.empty())
        m_backend->Web->Analytics().SetKey(key);
    if (!DownloadAllRoad::UseContentStore(*m_runtime, m_options, *m_backend))
        return Core::Result<void>::Fail(Core::ErrorCode::Io, "the content store's catalog cannot be written");
    setup.TrustedCaFile = m_backend->Web->CaFile();
    // The UI's picture downloads trust the fake's certificate as the login calls do.
    Core::Singleton<UI::Framework::IUIWebSettings>::Set(
        std::make_shared<UI::Framework::UIWebSettings>(m_backend->Web->CaFile()));
    // The log upload posts to the game server, which is the fake web side.
    Core::Singleton<Core::ILogUploadSettings>::Set(std::make_shared<Core::LogUploadSettings>(m_backend->Web->CaFile()));
    setup.FallbackDeveloperToken = std::string(Plugin::FakeGame::FakeAccountStore::kFixtureDeveloperToken);
    // The kid-safe service and the Apple hosts are the fake web side too.
    const std::string host = m_backend->Web->Host();
    setup.KidSafeHosts = {"https://" + host, host, "https://" + host, host};
    // The login scenes' pages: the maker's web site and the kid-safe pages are the fake web side as well.
    Boot::Login::LoginSceneSettings::Values scenes;
    scenes.MakerWebSite = "https://" + host;
    scenes.RegistrationUrl = "https://" + host + "/register";
    scenes.ForgotPasswordUrl = "https://" + host + "/forgot-password";
    scenes.SuperAwesomeClientId = std::string(Core::BuildConstants::CorvaneKidsClientId);
    // "--login none" signs in to nothing, not even with the folder's cached credentials.
    scenes.TriesCachedLogin = m_options.Login != "none";
    Core::Singleton<Boot::Login::ILoginSceneSettings>::Set(
        std::make_shared<Boot::Login::LoginSceneSettings>(std::move(scenes)));
    setup.KidSafeAccount = {std::string(Plugin::FakeGame::FakeKidSafeService::kChildUser),
                            std::string(Plugin::FakeGame::FakeKidSafeService::kChildPassword)};
    // The shared login's token store keeps to the data folder; its settings file comes from the fake web side.
    setup.SharedLoginStoreFile = (std::filesystem::path(m_runtime->App().PersistentDataPath) /
                                  Corvane::Platform::SharedLogin::FakeSharedLoginManagedApi::kFileName)
                                     .string();
    setup.SharedLoginSettingsHost = host;
    // The editor run's Google login takes its id token from Google's token endpoint with the desktop's credentials
    // file, as a developer's desk does: here the fake web side's endpoint, issuing its fixture account's tokens.
    if (setup.Editor)
    {
        const auto file = std::filesystem::path(m_runtime->App().PersistentDataPath) / kFakeWebFolder / kDesktopRcFile;
        if (const auto written = Engine::FileStore::Write(file, kDesktopRcText); written.Ok())
        {
            m_backend->DesktopRcFile = file;
            setup.DesktopToken.DefaultRcPath = file.string();
        }
        else
            AppLog().Warning("{0}/{1} not written, so the editor run's Google login has no credentials: {2}",
                             kFakeWebFolder, kDesktopRcFile, written.Message);
        setup.DesktopToken.GoogleOAuthHost = "https://" + host;
    }
    if (auto installed = m_login->Install(setup); !installed)
        return installed;
    // The push messaging and crash-reporting library: its fakes on this machine, the token made per data folder.
    {
        namespace Notifications = Social::Notifications;
        Notifications::PushPlatformSettings push;
        push.DataFolder = m_runtime->App().PersistentDataPath;
        auto platform = Notifications::MakePushPlatform(
            push,
            [weak = std::weak_ptr<Engine::Runtime>(m_runtime)](std::function<void()> task)
            {
                if (const auto target = weak.lock())
                    target->Post(std::move(task));
            });
        if (platform.Messaging)
            Core::Singleton<Notifications::IPushMessagingClient>::Set(std::move(platform.Messaging));
        if (platform.Reporter)
            Core::Singleton<Notifications::ICrashReporter>::Set(std::move(platform.Reporter));
    }
    SharedLoginRoad::InstallFixture(*m_login->SharedLoginApi(), *m_backend, m_clock->UnixMillis(),
                                    m_options.SharedLoginNewPlayer);
    return Ok();
}

void Services::ScriptClientConfig()
{
    using Answer = Plugin::FakeGame::FakeWebAnswer;
    using Status = Boot::IClientConfigService::ServerStatus;
    std::vector<Answer> answers;
    if (m_options.Scenario == "ccs-offline")
        answers.push_back(Answer::WithStatus(static_cast<std::int32_t>(Status::OFFLINE)));
    else if (m_options.Scenario == "ccs-upgrade")
        answers.push_back(Answer::WithStatus(static_cast<std::int32_t>(Status::UPGRADE_CLIENT)));
    else if (m_options.Scenario == "ccs-garbage")
        answers.push_back(Answer::WithFault(Answer::Fault::Unparsable));
    if (!answers.empty())
        m_backend->Web->Script(Plugin::FakeGame::FakeWebServer::kClientConfigPath, std::move(answers));
}

bool Services::WebRequestsInFlight() const
{
    return m_runtime->WebRequestsInFlight() > 0 || (m_backend->Web && m_backend->Web->RequestsInFlight() > 0);
}

void Services::WaitForWebRequests()
{
    m_webWait.BeforeFrame(
        *m_runtime, [this] { return WebRequestsInFlight(); }, AppLog());
}

namespace
{
template <typename E> constexpr std::int32_t Code(E value)
{
    return static_cast<std::int32_t>(value);
}

// The game calls of the outage: player, code name, settings, location, templates and inventory; the generic
// inventory-changing answers come through these too.
constexpr std::array<std::int32_t, 6> kOutageMethods = {
    Code(Protos::Method::GET_OR_CREATE_PLAYER),
    Code(Protos::Method::SET_CODENAME),
    Code(Protos::Method::DOWNLOAD_SETTINGS),
    Code(Protos::Method::UPDATE_PLAYER_LOCATION),
    Code(Corvane::Platform::Internal::Protos::GameGmTemplatesAction::DOWNLOAD_GAME_MASTER_TEMPLATES),
    Code(Corvane::Platform::Internal::Protos::GamePlayerAction::GET_INVENTORY),
};
constexpr std::int32_t kOutageStatus = Code(Corvane::Platform::Mirrin::Rpc::RpcStatus::ServerError);
constexpr std::int32_t kNoFault = Code(Corvane::Platform::Mirrin::Rpc::RpcStatus::Undefined);
} // namespace

void Services::StepOutage()
{
    if (m_outage == Outage::None || m_outage == Outage::Over || !m_backend->Fake)
        return;
    const auto& control = m_backend->Fake->Control();
    if (m_outage == Outage::Pending)
    {
        for (const auto method : kOutageMethods)
            control.SetRpcFault(method, kOutageStatus, 0, 0);
        m_outage = Outage::Running;
        AppLog().Info("outage: every game call fails for the first {0} s", kOutageSeconds);
        return;
    }
    if (m_clock->MonotonicSeconds() < kOutageSeconds)
        return;
    for (const auto method : kOutageMethods)
        control.SetRpcFault(method, kNoFault, 0, 0);
    m_outage = Outage::Over;
    AppLog().Info("outage over at frame {0}: the game calls are answered again", m_runtime->FrameCount());
}

void Services::BeforeFrame()
{
    WaitForWebRequests();
    StepOutage();
    if (m_backend->Web)
    {
        for (const auto& line : m_backend->Web->TakeRequestLines())
            AppLog().Info("{0}", line);
        for (const auto& line : m_backend->Web->Analytics().TakeLines())
            AppLog().Info("{0}", line);
    }
    if (m_login)
        m_login->BeforeFrame();
    if (m_backend->Fake)
    {
        // The device's fix and the entities around it go out before the delivery, so they reach the client in
        // this frame's plug-in step like any other callback.
        m_backend->Fake->Map().Step(static_cast<double>(m_clock->UnixMillis()) / 1000.0);
        // The game server's lines of the calls it answered come before the client hears the answers.
        for (const auto& line : m_backend->Fake->Game().TakeCallLines())
            AppLog().Info("{0}", line);
        for (const auto& line : m_backend->Fake->Store().TakeCallLines())
            AppLog().Info("{0}", line);
        // The stand-in tracker's answers wait for the frame too, so the frame a completion lands in is the same
        // in every run.
        if (m_backend->Tracker)
            m_backend->Tracker->DeliverPending();
        m_backend->Fake->DeliverPending();
    }
}

std::string Services::TelemetryDeliveryLine() const
{
    return m_backend->Fake ? m_backend->Fake->Telemetry().DeliveryLine() : std::string();
}

std::vector<std::vector<std::int32_t>> Services::ReceivedBatches() const
{
    std::vector<std::vector<std::int32_t>> batches;
    if (!m_backend->Fake)
        return batches;
    const auto& control = m_backend->Fake->Control();
    const auto count = control.SentRpcCount();
    for (std::int32_t i = 0; i < count; ++i)
    {
        Corvane::Platform::Mirrin::Native::KestroFakeSentRpc sent{};
        if (control.GetSentRpc(i, &sent) == 0)
            continue;
        auto& batch = batches.emplace_back();
        const auto held = static_cast<std::int32_t>(std::size(sent.methods));
        for (std::int32_t action = 0; action < sent.count && action < held; ++action)
            batch.push_back(sent.methods[action]);
    }
    return batches;
}

std::vector<std::int32_t> Services::ReceivedMethods() const
{
    std::vector<std::int32_t> methods;
    for (const auto& batch : ReceivedBatches())
        methods.insert(methods.end(), batch.begin(), batch.end());
    return methods;
}

namespace
{

class FakeSampleWebSide final : public SampleWebSide
{
public:
    explicit FakeSampleWebSide(std::unique_ptr<Plugin::FakeGame::FakeWebServer> web) : m_web(std::move(web)) {}
    [[nodiscard]] std::string Host() const override { return m_web->Host(); }
    [[nodiscard]] std::string CaFile() const override { return m_web->CaFile(); }
    [[nodiscard]] std::size_t RequestsInFlight() const override { return m_web->RequestsInFlight(); }
    [[nodiscard]] std::vector<std::string> TakeRequestLines() override { return m_web->TakeRequestLines(); }

private:
    std::unique_ptr<Plugin::FakeGame::FakeWebServer> m_web;
};

} // namespace

Core::Result<std::unique_ptr<SampleWebSide>> Services::StartSampleWebSide(const std::string& folder,
                                                                          Engine::ManualClock& clock)
{
    auto started = Plugin::FakeGame::FakeWebServer::Start(folder, Plugin::FakeGame::FakeAccountStore::Open({}, clock));
    if (!started)
        return Core::Result<std::unique_ptr<SampleWebSide>>::Fail(started.Error().Code, started.Error().Message);
    return std::unique_ptr<SampleWebSide>(std::make_unique<FakeSampleWebSide>(std::move(*started)));
}

namespace
{

class FakeArUploadStandIns final : public ArUploadStandIns
{
public:
    FakeArUploadStandIns(std::unique_ptr<Plugin::FakeGame::FakeWebServer> web, SpatikControl control)
        : m_web(std::move(web)), m_control(control)
    {
    }
    [[nodiscard]] std::string BaseUrl() const override { return "https://" + m_web->Host(); }
    [[nodiscard]] std::string CaFile() const override { return m_web->CaFile(); }
    [[nodiscard]] std::vector<std::string> TakeRequestLines() override { return m_web->TakeRequestLines(); }
    void RejectChunkOnce(std::int64_t chunkIndex) override
    {
        m_web->Storage().ScriptChunk(chunkIndex, Plugin::FakeGame::StorageFault::Reject);
    }
    [[nodiscard]] std::int64_t OutstandingHolds() const override { return m_control.OutstandingHolds(); }

private:
    std::unique_ptr<Plugin::FakeGame::FakeWebServer> m_web;
    SpatikControl m_control;
};

} // namespace

Core::Result<std::unique_ptr<ArUploadStandIns>> Services::StartArUploadStandIns(const std::string& folder,
                                                                                Engine::ManualClock& clock)
{
    using Failure = Core::Result<std::unique_ptr<ArUploadStandIns>>;
    auto started = Plugin::FakeGame::FakeWebServer::Start(folder, Plugin::FakeGame::FakeAccountStore::Open({}, clock));
    if (!started)
        return Failure::Fail(started.Error().Code, started.Error().Message);
    if (const auto loaded = Chaffwind::ChaffwindLibrary::Load(); !loaded)
        return Failure::Fail(loaded.Error().Code, loaded.Error().Message);
    const auto getControl = reinterpret_cast<SpatikGetControlFn>(
        dlsym(Chaffwind::ChaffwindLibrary::LibraryHandle(), kSpatikGetControlName));
    if (getControl == nullptr)
        return Failure::Fail(Core::ErrorCode::InvalidInput, "the native upload library has no control export");
    SpatikControl control{};
    getControl(&control);
    const std::string storage = "https://" + (*started)->Host() + "/storage";
    control.SetStorage(storage.c_str(), (*started)->CaFile().c_str(), 5000);
    return std::unique_ptr<ArUploadStandIns>(std::make_unique<FakeArUploadStandIns>(std::move(*started), control));
}

SampleServers Services::ForSamples()
{
    return {&Services::StartArUploadStandIns, &Services::StartSampleWebSide, &Services::SampleTemplates};
}

Core::Result<std::vector<std::string>> Services::SampleTemplates()
{
    auto data = Plugin::FakeGame::FakeGameData::Load(Plugin::FakeGame::FakeGameData::DefaultFolder());
    if (!data)
        return Core::Result<std::vector<std::string>>::Fail(data.Error().Code, data.Error().Message);
    std::vector<std::string> templates;
    templates.reserve(data->Templates.size());
    for (auto& entry : data->Templates)
        templates.push_back(std::move(entry.Data));
    return templates;
}

} // namespace Ruvadi::App
