/*
 * Turns messages from the static channels and direct calls from game features into telemetry
 * events and hands them to the client telemetry service. Boot and bundle events may come before
 * that service exists, so they wait in a queue that Startup empties; scene events and direct
 * records are dropped until then. The flag m_systemReady decides between the two, and Record tests
 * it for every event. Shutdown runs over several frames: it closes recording, flushes, waits for
 * uploads, then drops the service and subscribes again for a restart. The settings downloader and
 * its timer live on through this, driven by the scene object.
 */
#include "telemetry/manager/TelemetryManager.h"

#include "boot/EvtBundleDownloadTelemetry.h"
#include "boot/EvtLoadingSceneTelemetryData.h"
#include "boot/EvtSceneTelemetryData.h"
#include "boot/IAuthManager.h"
#include "boot/NetworkManager.h"
#include "boot/content/IDownloadTracker.h"
#include "core/EvtSystemStartupTelemetryData.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/SystemHelper.h"
#include "engine/FileStore.h"
#include "engine/QualitySettings.h"
#include "engine/Runtime.h"
#include "engine/SystemClock.h"
#include "platform/mirrin/IMirrinPlugin.h"
#include "platform/mirrin/IRpcManager.h"
#include "telemetry/ClientTelemetryService.h"
#include "telemetry/ClientTelemetrySettingsDownloader.h"
#include "telemetry/LogService.h"
#include "telemetry/PlatformInformation.h"
#include "telemetry/TelemetryRecorderUtilities.h"
#include "telemetry/TelemetryUploader.h"
#include "telemetry/TimeUtil.h"
#include "telemetry/manager/ManagerObject.h"
#include "telemetry/manager/RuvadiClientTelemetrySetters.h"
#include "telemetry/manager/TelemetryManagerHost.h"

#include <cmath>
#include <filesystem>
#include <limits>
#include <random>

namespace Ruvadi::Telemetry
{

namespace Analytics = Corvane::Platform::Analytics::Telemetry;
using namespace Protos::Telemetry;

namespace
{
const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create(TelemetryManager::kLogGroupName, Core::LogLevel::Error);
    return s_log;
}
} // namespace

void TelemetryManager::Create()
{
    auto* runtime = Core::Singleton<Engine::Runtime>::Get(); // none without the engine: Startup says it stays off
    auto manager = std::make_shared<TelemetryManager>(runtime);
    if (runtime != nullptr)
        manager->m_object = ManagerObject<TelemetryManager>::Attach(*runtime, kObjectName, manager);
    Core::Singleton<IRuvadiTelemetry>::Set(manager);
    // The second slot shares ownership with the first and points at another interface of the same
    // object, so the manager lives until both slots have let go of it.
    Core::Singleton<Corvane::Platform::Analytics::Telemetry::IUaIdService>::Set(
        std::shared_ptr<Corvane::Platform::Analytics::Telemetry::IUaIdService>(manager, manager.get()));
}

// A null wait clock means the system clock. Shutdown measures its bound on this clock and not on
// the runtime's, so the two can be set apart.
TelemetryManager::TelemetryManager(Engine::Runtime* runtime, std::shared_ptr<const Engine::IClock> waitClock)
    : m_runtime(runtime), m_waitClock(waitClock ? std::move(waitClock) : std::make_shared<Engine::SystemClock>())
{
    if (m_runtime != nullptr)
        m_networkManager = std::make_unique<Boot::NetworkManager>(*m_runtime);
    Core::SystemHelper::Register(*this, kSystemName);
    Core::SystemHelper::AddDependency(*this, "auth_manager");
    // Subscribed already here and not in Startup, because other systems report their start-ups
    // before this one has had its turn.
    Subscribe();
}

TelemetryManager::~TelemetryManager()
{
    // The handlers capture this, so they must end before any member goes. The service follows, and
    // the settings last, because the service holds a plain pointer to them.
    m_chList.Dispose();
    DropService();
    m_settings.reset();
}

void TelemetryManager::Subscribe()
{
    // Ends earlier subscriptions first, so that a repeated call cannot deliver a message twice.
    m_chList.Dispose();
    m_chList = Core::StaticCh<Boot::EvtLoadingSceneTelemetryData>::Subscribe(
        [this](const Boot::EvtLoadingSceneTelemetryData& message) { OnLoadingSceneTelemetry(message); });
    m_chList.Move(Core::StaticCh<Boot::EvtSceneTelemetryData>::Subscribe(
        [this](const Boot::EvtSceneTelemetryData& message) { OnSceneTelemetry(message); }));
    m_chList.Move(Core::StaticCh<Core::EvtSystemStartupTelemetryData>::Subscribe(
        [this](const Core::EvtSystemStartupTelemetryData& message) { OnSystemStartupTelemetry(message); }));
    m_chList.Move(Core::StaticCh<Boot::EvtBundleDownloadTelemetry>::Subscribe(
        [this](const Boot::EvtBundleDownloadTelemetry& message) { OnBundleDownloadTelemetry(message); }));
}

// Needs a non-null runtime, which Startup checks first. Each piece is made once and outlives
// Shutdown, so a restart builds only the service anew.
void TelemetryManager::MakeHostPieces()
{
    if (!m_logService)
        m_logService = std::make_shared<Analytics::Logging::LogService>();
    if (!m_time)
        m_time = std::make_unique<Analytics::Utils::TimeUtil>(m_runtime->Clock());
    if (!m_utilities)
        m_utilities = std::make_unique<Analytics::TelemetryRecorderUtilities>(*m_time, m_logService.get());
    if (!m_settings)
    {
        m_settings = std::make_unique<Analytics::ClientTelemetrySettingsDownloader>(
            *m_time, m_logService.get(), m_settingsTimer, std::random_device{}());
        // Set after the downloader exists, because the callback goes through m_settings; the
        // downloader in turn needed the timer to be made.
        m_settingsTimer.SetCallback([this] { m_settings->DownloadSettings(); });
        // Taken together with the creation of m_settings, since AdvanceTimers does nothing before
        // that. Without it the first step would be the clock's whole reading.
        m_lastClockSeconds = m_runtime->Clock().MonotonicSeconds();
    }
}

Core::RepeatCall TelemetryManager::Startup(float /*deltaTime*/)
{
    // A second call while running must not build a second service over the first.
    if (m_systemReady)
        return Core::RepeatCall::Done;
    if (m_runtime == nullptr)
    {
        Log().Error("no engine runtime: client telemetry is off for this run");
        return Core::RepeatCall::Done;
    }
    MakeHostPieces();
    const auto* hostSlot = Core::Singleton<ITelemetryManagerHost>::Get(); // none: what the manager finds itself
    const auto* host = hostSlot != nullptr ? &hostSlot->Substitutes() : nullptr;
    // 1. The plug-in and the login service.
    auto* plugin = Core::Singleton<Corvane::Platform::Mirrin::IMirrinPlugin>::Get(); // none: no upload, records kept
    auto* authManager = Core::Singleton<Boot::IAuthManager>::Get(); // none: not logged in, records kept
    Corvane::Platform::Mirrin::Rpc::IRpcManager* rpc = plugin != nullptr ? &plugin->RpcManager() : nullptr;
    Corvane::Platform::Auth::IAuthService* auth = authManager != nullptr ? authManager->GetAuthService() : nullptr;
    Corvane::Platform::Mirrin::Tasks::Executor executor;
    if (rpc != nullptr)
    {
        // Only this queue type is asked for its background executor; with another type, or without
        // a plug-in, the executor stays empty.
        if (auto* pool = dynamic_cast<Corvane::Platform::Mirrin::Tasks::AsyncTaskQueueImpl*>(&rpc->TaskQueue()))
            executor = pool->BackgroundExecutor();
    }
    if (host != nullptr)
    {
        // Each substitute counts on its own: a null pointer or an empty executor leaves what was
        // found above, so a host can replace just one of them.
        rpc = host->RpcManager != nullptr ? host->RpcManager : rpc;
        auth = host->AuthService != nullptr ? host->AuthService : auth;
        executor = host->Executor ? host->Executor : executor;
    }
    // 2. The device.
    Analytics::PlatformInformation information(m_runtime->App().Identifier, m_runtime->Device().OperatingSystem,
                                               m_runtime->Device().Model,
                                               m_runtime->Extension<Engine::QualitySettings>().CurrentLevelName(),
                                               plugin != nullptr ? &plugin->DeviceManager() : nullptr);
    // 3. The spool folder; the pre-login id is read where the pre-login telemetry keeps it.
    const std::filesystem::path dataFolder(m_runtime->App().PersistentDataPath);
    const auto folder = dataFolder / kFolderName;
    // Only a warning: start-up goes on with the same path.
    if (const auto created = Engine::FileStore::CreatePrivateFolder(folder); !created.Ok())
        Log().Warning("the client telemetry folder could not be made: {0}", created.Message);
    m_utilities->SetRelativeDirectoryPath((dataFolder / kPreLoginFolderName).string());
    // 4. The service.
    Analytics::ClientTelemetryHost serviceHost;
    serviceHost.Log = m_logService;
    // Plain pointers from here to Settings: the manager owns these objects and must destroy the
    // service before them.
    serviceHost.Time = m_time.get();
    serviceHost.Utilities = m_utilities.get();
    serviceHost.Settings = m_settings.get();
    serviceHost.Executor = std::move(executor);
    m_clientTelemetryCollection =
        GameTelemetryService::Builder(rpc, auth, Analytics::ClientTelemetryServiceOptions::ScopeId::GAME,
                                      folder.string())
            .SetPlatformInformation(std::move(information))
            .SetHost(std::move(serviceHost))
            .SetEventSetters(RuvadiClientTelemetrySetters())
            .Build();
    // Listeners attach to the manager's own event, which this forwards to, so they stay attached
    // when a restart replaces the service. The handle is kept for DropService.
    m_uaIdForward = m_clientTelemetryCollection->OnPlayerExternalUaIdChanged().Add(
        [this](bool optedOut, const std::optional<std::string>& id) { m_uaIdChanged.Raise(optedOut, id); });
    // The application may have paused before there was a service to tell; OnApplicationPause left
    // the flag for this moment.
    if (m_backgrounded)
        m_clientTelemetryCollection->Pause();
    // 5.
    m_systemReady = true;
    RecordQueue();
    return Core::RepeatCall::Done;
}

void TelemetryManager::BeforeShutdown()
{
    // Stops channel messages ahead of the shutdown itself; direct record calls still pass until
    // Shutdown clears m_systemReady.
    m_chList.Dispose();
}

// Called once per frame for as long as it returns Again. The state between calls is in m_stopping,
// the start time and the frame count, so the main thread is never held while uploads finish.
Core::RepeatCall TelemetryManager::Shutdown(float /*deltaTime*/)
{
    if (!m_stopping)
    {
        // The first call: nothing more is recorded, what is open is sent.
        m_stopping = true;
        m_chList.Dispose();
        // From here on Record drops everything, while the service itself stays to receive the
        // answers to its uploads.
        m_systemReady = false;
        if (m_clientTelemetryCollection)
            m_clientTelemetryCollection->Flush();
        // The new zero point for start-up times. With a shutdown at 600 s of game time and a first
        // point of interaction at 612.5 s after the restart, the record says 12500 ms.
        m_gameStartupLogoutOffset = GameTimeSeconds();
        m_shutdownFrames = 0;
        m_shutdownStartSeconds = m_waitClock->MonotonicSeconds();
    }
    // The answers of what is in flight complete their spool files: without them the files stay and the next start
    // sends their records again. A server that does not answer within the bound leaves them for that start.
    if (m_clientTelemetryCollection)
    {
        const auto inFlight = m_clientTelemetryCollection->Uploader().UploadsInFlight();
        if (inFlight > 0)
        {
            const double waitedMs = (m_waitClock->MonotonicSeconds() - m_shutdownStartSeconds) * 1000.0;
            if (waitedMs < static_cast<double>(kMaxShutdownWaitMs))
            {
                ++m_shutdownFrames;
                return Core::RepeatCall::Again;
            }
            // An error, which the group shows: the next start sends these records again.
            Log().Error("{0} telemetry uploads unanswered after {1} ms ({2} frames); their spool files stay and the "
                        "next start sends their records again",
                        inFlight, kMaxShutdownWaitMs, m_shutdownFrames);
        }
    }
    // Puts the state back to that of a first boot: the next Shutdown flushes again, no old event
    // is replayed, and a new first point of interaction can be set.
    m_stopping = false;
    m_queuedClientTelemetries.clear();
    DropService();
    m_gameStartupLoadTelemetry.reset();
    // A restart of the systems is recorded like the first boot.
    Subscribe();
    return Core::RepeatCall::Done;
}

// Null without a service. While Shutdown waits it is still non-null, although Record already drops
// events. The pointer is borrowed and ends with the service.
GameTelemetryService* TelemetryManager::GetClientTelemetry()
{
    return m_clientTelemetryCollection.get();
}

// The single gate that the typed overloads, the composed records and the queue go through. An
// event that comes too early or too late is dropped without a log line.
template <typename U> void TelemetryManager::Record(const U& value)
{
    if (m_systemReady && m_clientTelemetryCollection)
        m_clientTelemetryCollection->RecordEvent(value);
}

void TelemetryManager::RecordEvent(const SampleTelemetry& value)
{
    Record(value);
}
void TelemetryManager::RecordEvent(const LoadTimeTelemetry& value)
{
    Record(value);
}
void TelemetryManager::RecordEvent(const GameStartupLoadTelemetry& value)
{
    Record(value);
}
void TelemetryManager::RecordEvent(const SceneTimeTelemetry& value)
{
    Record(value);
}
void TelemetryManager::RecordEvent(const PlayerExperienceQueueTelemetry& value)
{
    Record(value);
}
void TelemetryManager::RecordEvent(const UIScreenTelemetry& value)
{
    Record(value);
}
void TelemetryManager::RecordEvent(const BootSystemTelemetry& value)
{
    Record(value);
}
void TelemetryManager::RecordEvent(const PlayerExperienceQueueStepTelemetry& value)
{
    Record(value);
}
void TelemetryManager::RecordEvent(const BundleDownloadTelemetry& value)
{
    Record(value);
}

// Cuts toward zero: 0.0127 s becomes 12.7 and then 12.
std::int64_t TelemetryManager::MillisecondsOf(float seconds)
{
    const float ms = seconds * 1000.0f;
    // Tested first, because a NaN would pass both range checks and its conversion to an integer is
    // undefined. A huge finite input whose product overflows to infinity also gives 0, not the
    // pinned limit.
    if (!std::isfinite(ms))
        return 0;
    // Made as a 32-bit number, as the wire values have always been: beyond its range the value is pinned at its end
    // (some 24.8 days), though the field is 64 bits wide.
    constexpr float kLimit = 2147483648.0f; // 2^31
    // The limit is 2^31 because a float cannot hold 2^31 - 1. The next float below it is
    // 2147483520, which fits, so whatever passes both checks converts without overflow.
    if (ms >= kLimit)
        return std::numeric_limits<std::int32_t>::max();
    if (ms <= -kLimit)
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(ms);
}

std::int32_t TelemetryManager::KilobytesOf(std::int64_t bytes)
{
    // Rounded toward zero, so a negative difference stays negative.
    const std::int64_t kb = bytes / 1024;
    // Compared in 64 bits before narrowing; the upper limit is reached at 2 TiB. Below it, 1023
    // bytes give 0 and -1536 bytes give -1, where a right shift would give -2.
    if (kb > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (kb < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(kb);
}

float TelemetryManager::GameTimeSeconds() const
{
    // Without a runtime there is no game clock, and times computed from this start at 0.
    return m_runtime != nullptr ? static_cast<float>(m_runtime->GameTime()) : 0.0f;
}

std::int64_t TelemetryManager::SessionTotalDownloadedBytes() const
{
    const auto* tracker = Core::Singleton<Boot::Content::IDownloadTracker>::Get(); // none: nothing was downloaded
    return tracker != nullptr ? tracker->GetSessionTotalDownloadedBytes() : 0;
}

void TelemetryManager::AttemptToSetStartupLoadTelemetry(std::string_view id)
{
    // The first call wins: later ids are ignored until Shutdown clears the record. It is kept in
    // the manager and not sent here, so this also works before the service is ready.
    if (m_gameStartupLoadTelemetry)
        return;
    GameStartupLoadTelemetry record;
    record.IdFirstPointOfInteraction = std::string(id);
    record.TimeFromLaunchToFirstPointMs = MillisecondsOf(GameTimeSeconds() - m_gameStartupLogoutOffset);
    record.SizeAssetsDownloadedKb = KilobytesOf(SessionTotalDownloadedBytes());
    m_gameStartupLoadTelemetry = std::move(record);
}

void TelemetryManager::RecordStartupTelemetry()
{
    // Nothing is sent unless a first point of interaction was set before. The record stays set
    // after sending, so a later attempt to set another still finds it.
    if (!m_gameStartupLoadTelemetry)
        return;
    Log().Info("Recording startup client telemetry: {0}", m_gameStartupLoadTelemetry->ToString());
    Record(*m_gameStartupLoadTelemetry);
}

void TelemetryManager::RecordPlayerExperienceQueueTelemetry(std::string_view experienceId)
{
    Log().Info("Recording player experience queue telemetry: {0}", experienceId);
    PlayerExperienceQueueTelemetry event;
    event.ExperienceId = std::string(experienceId);
    Record(event);
}

void TelemetryManager::RecordPlayerExperienceQueueStepTelemetry(std::string_view experienceId, std::int32_t stepIndex,
                                                                std::string_view eventString, std::string_view stepType,
                                                                std::string_view stepId,
                                                                std::string_view stepExtendedId)
{
    // Callers count steps from 0 and the record counts from 1, so 0 is sent as 1. The largest
    // value is left as it is, because adding 1 would overflow a signed integer, which is
    // undefined.
    const std::int32_t index = stepIndex == std::numeric_limits<std::int32_t>::max() ? stepIndex : stepIndex + 1;
    Log().Info("Recording player experience queue step telemetry: {0}, {1}, {2}", experienceId, index, eventString);
    PlayerExperienceQueueStepTelemetry event;
    event.ExperienceId = std::string(experienceId);
    event.Event = std::string(eventString);
    auto& step = event.Step.Mutable();
    step.Type = std::string(stepType);
    step.Index = index;
    step.StepId = std::string(stepId);
    step.ExtendedStepId = std::string(stepExtendedId);
    Record(event);
}

void TelemetryManager::RecordUIScreenTelemetry(std::string_view screenId, bool isPlayerExperienceQueue,
                                               std::string_view experienceId, std::span<const std::string> sceneNames,
                                               bool showLoadingScreen)
{
    Log().Info("Recording UI screen telemetry: {0}", screenId);
    UIScreenTelemetry event;
    event.ScreenId = std::string(screenId);
    // Copies the names, since the span only borrows the caller's strings.
    event.SceneName.assign(sceneNames.begin(), sceneNames.end());
    event.IsPlayerExperienceQueue = isPlayerExperienceQueue;
    event.ExperienceId = std::string(experienceId);
    event.ShowLoadingScreen = showLoadingScreen;
    Record(event);
}

void TelemetryManager::OnLoadingSceneTelemetry(const Boot::EvtLoadingSceneTelemetryData& message)
{
    // Unlike boot and bundle events, a scene load reported before the service is ready is not
    // queued. Leaving here also spares the download and network queries.
    if (!m_systemReady)
        return;
    LoadTimeTelemetry event;
    event.IdSceneToLoad = message.SceneToLoad;
    event.LoadtimeMs = MillisecondsOf(message.TimeSpentWithSceneActive);
    // The session total now, less the total before the scene: 5242880 - 3145728 bytes gives 2048
    // KB.
    event.SizeAssetsDownloadedKb = KilobytesOf(SessionTotalDownloadedBytes() - message.BytesDownloadedBeforeScene);
    // The network manager exists only with a runtime; without it the type is reported as unknown.
    event.NetworkType =
        m_networkManager ? m_networkManager->GetNetworkType() : std::string(Boot::NetworkManager::NETWORK_TYPE_UNKNOWN);
    Record(event);
}

void TelemetryManager::OnSceneTelemetry(const Boot::EvtSceneTelemetryData& message)
{
    if (!m_systemReady)
        return;
    SceneTimeTelemetry event;
    event.IdScene = message.SceneName;
    event.TimeSpentWithSceneActiveMs = MillisecondsOf(message.TimeSpentWithSceneActive);
    Record(event);
}

void TelemetryManager::OnSystemStartupTelemetry(const Core::EvtSystemStartupTelemetryData& message)
{
    BootSystemTelemetry event;
    event.IdSystemName = message.SystemName;
    // Both timestamps are copied unchanged in 64 bits; MillisecondsOf is for durations in seconds
    // and would pin them.
    event.SystemBeginStartupUnixMs = message.BeginStartupTimestamp;
    event.SystemFinishStartupUnixMs = message.FinishStartupTimestamp;
    Enqueue(std::move(event));
}

void TelemetryManager::OnBundleDownloadTelemetry(const Boot::EvtBundleDownloadTelemetry& message)
{
    BundleDownloadTelemetry event;
    event.BundleName = message.BundleName;
    event.TimestampDownloadStartUnixMs = message.BeginBundleDownloadTimestamp;
    event.TimestampDownloadFinishUnixMs = message.FinishBundleDownloadTimestamp;
    // Taken when the message arrives and not when the queue is emptied, so waiting for Startup
    // does not lengthen it.
    event.TimeFromSessionStartMs = MillisecondsOf(GameTimeSeconds() - m_gameStartupLogoutOffset);
    event.SizeBundleDownloadedKb = KilobytesOf(message.BytesDownloaded);
    Enqueue(std::move(event));
}

// Each event goes through the queue, even when the service is ready; it is then emptied at once,
// so events keep their order of arrival.
void TelemetryManager::Enqueue(QueuedEvent event)
{
    m_queuedClientTelemetries.push_back(std::move(event));
    if (m_systemReady)
        RecordQueue();
    else
        Log().Warning("Attempting to record telemetry before telemetry manager is ready");
}

// Call only with m_systemReady set, since the queue is cleared whether or not Record passed the
// events on. A new alternative in QueuedEvent needs its own branch, or it would be discarded
// unrecorded.
void TelemetryManager::RecordQueue()
{
    for (const auto& queued : m_queuedClientTelemetries)
    {
        if (const auto* boot = std::get_if<BootSystemTelemetry>(&queued))
        {
            Record(*boot);
            Log().Info("Logged boot telemetry: {0}", boot->IdSystemName);
        }
        else if (const auto* bundle = std::get_if<BundleDownloadTelemetry>(&queued))
        {
            Record(*bundle);
            Log().Info("Logged bundle download telemetry: {0}", bundle->BundleName);
        }
    }
    m_queuedClientTelemetries.clear();
}

// An empty result can also mean that there is no service yet, not just that the player has no id.
std::optional<std::string> TelemetryManager::PlayerExternalUaId() const
{
    if (!m_clientTelemetryCollection)
        return std::nullopt;
    return m_clientTelemetryCollection->PlayerExternalUaId();
}

bool TelemetryManager::PlayerOptedOut() const
{
    // Without a service the answer is false, so false does not prove that the player's choice is
    // known.
    return m_clientTelemetryCollection && m_clientTelemetryCollection->PlayerOptedOut();
}

// Removes the forwarder while the service still exists, then clears both members, so the
// destructor can call this again after Shutdown without effect.
void TelemetryManager::DropService()
{
    if (m_clientTelemetryCollection && m_uaIdForward)
        m_clientTelemetryCollection->OnPlayerExternalUaIdChanged().Remove(*m_uaIdForward);
    m_uaIdForward.reset();
    m_clientTelemetryCollection.reset();
}

void TelemetryManager::AdvanceTimers()
{
    if (m_runtime == nullptr || !m_settings)
        return;
    const double now = m_runtime->Clock().MonotonicSeconds();
    // The remainder is carried by moving the baseline only by what was passed on: steps of 8.4 ms
    // give 8, 9 and 8, so 25 of 25.2 ms.
    const auto ms = static_cast<std::int64_t>(std::llround((now - m_lastClockSeconds) * 1000.0));
    // A clock that went back leaves the baseline alone, and the timer waits until the clock has
    // caught up.
    if (ms < 0)
        return;
    m_lastClockSeconds += static_cast<double>(ms) / 1000.0;
    m_settingsTimer.Advance(ms);
}

void TelemetryManager::OnApplicationPause(bool paused)
{
    // Kept before the null check, so that a pause without a service is not forgotten: Startup
    // reads the flag.
    m_backgrounded = paused;
    if (!m_clientTelemetryCollection)
        return;
    // The state is asked first so that repeated notices do not pause or resume twice, for instance
    // after Startup has already paused a new service.
    if (paused && !m_clientTelemetryCollection->IsPaused())
        m_clientTelemetryCollection->Pause();
    else if (!paused && m_clientTelemetryCollection->IsPaused())
        m_clientTelemetryCollection->Resume();
}

void TelemetryManager::OnApplicationQuit()
{
    // Quitting uses the same path as going to the background and is skipped when a pause came just
    // before. The background flag stays as it was.
    if (m_clientTelemetryCollection && !m_clientTelemetryCollection->IsPaused())
        m_clientTelemetryCollection->Pause();
}

} // namespace Ruvadi::Telemetry
