#include "app/ClientApp.h"

#include "app/DataFolderLock.h"
#include "app/DeviceIdentifier.h"
#include "app/LandingCause.h"
#include "app/LoginServices.h"
#include "app/PluginSession.h"
#include "app/RoadTable.h"
#include "app/Services.h"
#include "app/common/AppLog.h"
#include "app/common/AppScreenshot.h"
#include "app/common/CameraImageFile.h"
#include "app/common/InputScriptFile.h"
#include "boot/ClientConfigManager.h"
#include "boot/login/LoginScenes.h"
#include "core/ChList.h"
#include "core/EvtSystemStartupTelemetryData.h"
#include "core/Format.h"
#include "core/ISystemManager.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/UpdateManager.h"
#include "engine/FileStore.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "engine/render/Renderer.h"
#include "engine/ui/InputState.h"
#include "protocol/core/Rpc.msg.h"
#include "protocol/platform/PlatformGameAction.msg.h"
#include "roads/activities/ActivityRoadLines.h"
#include "roads/base/RoadLines.h"
#include "roads/base/RoadSteps.h"
#include "roads/base/SessionSystems.h"
#include "roads/base/ShownButtons.h"
#include "roads/combat/CombatCastRoadLines.h"
#include "roads/combat/RosterDump.h"
#include "roads/device/SoundRoad.h"
#include "roads/device/StrideLinkRoad.h"
#include "roads/login/LandingRoad.h"
#include "roads/login/MainRoad.h"
#include "roads/login/ScriptedPlayer.h"
#include "roads/map/AvatarRoadLines.h"
#include "roads/map/CameraRoadLines.h"
#include "roads/map/DriveRoad.h"
#include "roads/map/MapRoadLines.h"
#include "roads/map/MapScreenRoadLines.h"
#include "roads/map/PlaySecondsRoad.h"
#include "roads/map/RecentreRoad.h"
#include "roads/map/WalkToRoad.h"
#include "roads/social/NotificationsRoad.h"
#include "ui/controls/ViewComponentTypes.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <thread>

namespace Ruvadi::App
{
namespace
{

using PlatformAction = Corvane::Platform::Internal::Protos::PlatformGameAction::PlatformClientAction;

template <typename E> constexpr std::int32_t Code(E value)
{
    return static_cast<std::int32_t>(value);
}

// The settings download's method: the settings manager adds it to batches as a pre-action.
constexpr std::int32_t kSettingsDownloadMethod = Code(Protos::Method::DOWNLOAD_SETTINGS);
// The platform's telemetry actions, which travel in batches of their own.
constexpr std::int32_t kCollectTelemetryAction = Code(PlatformAction::COLLECT_CLIENT_TELEMETRY);
constexpr std::int32_t kTelemetrySettingsAction = Code(PlatformAction::GET_CLIENT_TELEMETRY_SETTINGS);

// Stopping takes a few frames at most; a system that never stops must not hang the process. The bound is real time,
// not frames: a system that waits for an answer from another thread (the telemetry's last uploads) needs as long on
// a loaded machine as on an idle one, while frames without work pass in microseconds. After the first frames each
// frame yields a moment, so the game clock does not race ahead of the answers.
constexpr int kShutdownFramesBackToBack = 60;
constexpr auto kShutdownFrameYield = std::chrono::milliseconds(1);
constexpr auto kMaxShutdownWait = std::chrono::seconds(10);

void ReportSystemsRegistered(const Core::ISystemManager& systems)
{
    std::string names;
    for (const auto& info : systems.AllSystemStatusesInfo())
        names += (names.empty() ? "" : ", ") + info.SystemName;
    AppLog().Info("boot done; systems registered: {0}; starting them", names);
}

// Whether every system that is not up waits for a session: without an authorised one, those never come up, and
// the rest of the client is as up as it gets.
bool OnlySessionSystemsPending(const Core::ISystemManager& systems)
{
    const auto waiting = SessionSystems::Of(systems);
    const auto all = systems.AllSystemStatusesInfo();
    return std::all_of(all.begin(), all.end(),
                       [&waiting](const Core::SystemStatusInfo& info)
                       { return info.Status == Core::SystemStatus::Up || waiting.contains(info.SystemName); });
}

// The batches the stand-in sent but those of the platform's telemetry actions alone.
std::vector<std::vector<std::int32_t>> GameBatches(std::vector<std::vector<std::int32_t>> batches)
{
    std::erase_if(batches,
                  [](const std::vector<std::int32_t>& batch)
                  {
                      return !batch.empty() && std::all_of(batch.begin(), batch.end(),
                                                           [](std::int32_t method) {
                                                               return method == kCollectTelemetryAction ||
                                                                      method == kTelemetrySettingsAction;
                                                           });
                  });
    return batches;
}

} // namespace

struct ClientApp::Prepared
{
    std::optional<Engine::InputScript> Script;
    std::string DataDir;
    std::unique_ptr<DataFolderLock> Folder; // held for the whole run
    Engine::AppInfo App;
    Engine::DeviceInfo Device;
};

struct ClientApp::Road
{
    Road(const AppOptions& options, Services& services)
        : Steps(services.Runtime().Extension<RoadSteps>()), Player(options, services.Login().KidSafeAccount()),
          LoginAsked(options.Login != "none"),
          // The logout scenario and the account deletion sign in, log out and sign in again: a landing for each.
          LandingsWanted(options.Scenario == "logout" || options.DeleteAccount ? 2 : 1), Budget(FrameBudget(options))
    {
    }

    RoadSteps& Steps;
    MainRoad Main;
    LandingRoad Landing;
    ScriptedPlayer Player;
    const bool LoginAsked;
    const int LandingsWanted;
    const std::int64_t Budget;
    double StartedAt = 0;
    bool ReportedUp = false;
    bool ReportedRoad = false;
    bool ReportedSessionless = false;
    // The map's closing counts, read once the frames are through (the shutdown takes the tiles and entities).
    std::optional<std::string> MapCounts;
    std::optional<std::string> PoiCounts;
    std::optional<std::string> SoundSummary; // with --sound-log
    std::optional<std::string> CrashReports; // the crash reporter's count, while it is installed
    bool Done = false;                       // the run's verdict
    bool Stopped = false;                    // every system stopped in the shutdown
};

std::int64_t ClientApp::FrameBudget(const AppOptions& options)
{
    if (options.Frames)
        return *options.Frames;
    std::int64_t budget = kFrameBudget;
    // The steps played for a while after the landing count in game seconds: their frames come on top.
    if (options.PlaySeconds)
        budget += PlaySecondsRoad::ExtraFrames(*options.PlaySeconds, options.FrameSeconds);
    if (options.BreadcrumbSeconds > 0)
        budget += PlaySecondsRoad::ExtraFrames(options.BreadcrumbSeconds + StrideLinkRoad::kBreadcrumbDrainS,
                                               options.FrameSeconds);
    if (options.Scenario == RecentreRoad::kScenario)
        budget += RecentreRoad::ExtraFrames(options.FrameSeconds);
    if (options.Scenario == DriveRoad::kScenario)
        budget += DriveRoad::ExtraFrames(options.FrameSeconds);
    if (!options.WalkTo.empty())
        budget += WalkToRoad::ExtraFrames(options.FrameSeconds);
    if (options.Scenario != "ccs-offline")
        return budget;
    // The configuration service's OFFLINE answer holds the boot for the product's retry interval, counted in the
    // frame times the update loop passes on: the scenario's run gets those frames on top of its usual budget.
    const double frameSeconds = Core::UpdateManager::ClampFrameTime(static_cast<float>(options.FrameSeconds));
    const double retryFrames = std::ceil(static_cast<double>(Boot::ClientConfigManager::RetryInterval) / frameSeconds);
    return budget + static_cast<std::int64_t>(std::min(retryFrames, static_cast<double>(kMaxRetryFrames)));
}

RunReport ClientApp::RunWithReport()
{
    RunReport report;
    Prepared prepared;
    if (const auto failed = PrepareDataFolderAndDevice(prepared))
    {
        report.ExitCode = *failed;
        return report;
    }
    Services services(m_options, prepared.App, prepared.Device);
    std::optional<AppScreenshot> screenshot;
    if (const auto failed = PrepareScreenAndCamera(services, prepared, screenshot))
    {
        report.ExitCode = *failed;
        return report;
    }
    Core::ChList startups = Core::StaticCh<Core::EvtSystemStartupTelemetryData>::Subscribe(
        [](const Core::EvtSystemStartupTelemetryData& e) {
            AppLog().Info("system {0} up after {1} ms", e.SystemName,
                          e.FinishStartupTimestamp - e.BeginStartupTimestamp);
        });
    if (const auto failed = Install(services))
    {
        startups.Dispose();
        services.Clear();
        report.ExitCode = *failed;
        return report;
    }
    AttachRoads(services);
    Road road(m_options, services);
    RunFrames(services, road);
    road.MapCounts = MapRoadLines::SummaryNow();
    road.PoiCounts = MapRoadLines::PoiSummaryNow();
    if (m_options.SoundLog)
        road.SoundSummary = SoundRoad::SummaryNow();
    road.CrashReports = NotificationsRoad::CrashReportLine();
    report.Frames = services.Runtime().FrameCount();
    if (!screenshot->Finish())
        road.Steps.Fail("screenshot", screenshot->Error());
    road.Done = Judge(services, road, report);
    ShutDown(services, road, report);
    // A step may still fail while the systems stop (an upload the shutdown waits for): judged after it, while the
    // services its steps ask are still there. A step asked for and not done when the frames ran out failed too,
    // unless it failed already: its own reason says more. The run says so last, and exits 1.
    if (road.LoginAsked)
        for (const auto& name : road.Steps.PendingNames())
            if (!road.Steps.HasFailed(name))
                road.Steps.Fail(name, Core::Format("still pending after {0} frames", report.Frames));
    for (const auto& failure : road.Steps.Failures())
        report.FailedSteps.push_back(failure.Name);
    report.Roads = road.Steps.Results();
    if (!road.Done || !report.FailedSteps.empty())
        report.ExitCode = 1;
    startups.Dispose();
    services.Clear();
    ReportEnd(road, report);
    return report;
}

std::optional<int> ClientApp::PrepareDataFolderAndDevice(Prepared& prepared) const
{
    // A bad input script ends the run before anything starts.
    if (!m_options.InputFile.empty())
    {
        auto loaded = LoadInputScript(m_options.InputFile);
        if (!loaded)
        {
            AppLog().Fatal("{0}", loaded.Error().Message);
            return 2;
        }
        prepared.Script = std::move(*loaded);
    }
    prepared.DataDir = m_options.DataDir.empty() ? AppOptions::DefaultDataDir() : m_options.DataDir;
    // The client's files must be safe before anything reads or writes them: a folder it cannot write, or one that
    // another client holds, ends the run.
    auto folder = DataFolderLock::Acquire(prepared.DataDir);
    if (!folder)
    {
        AppLog().Fatal("{0}", folder.Error().Message);
        return 1;
    }
    prepared.Folder = std::move(*folder);
    // Held now, so no one else writes here: the temporary files of saves that a kill cut short can go.
    if (const auto swept = Engine::FileStore::SweepTemporaries(prepared.DataDir, Engine::FileStore::kDataFolderDepth);
        !swept.Removed.empty() || !swept.Result.Ok())
        AppLog().Warning("data folder: {0} temporary files of interrupted saves removed{1}", swept.Removed.size(),
                         swept.Result.Ok() ? std::string() : "; " + swept.Result.Message);
    const auto build = AppOptions::ThisBuild();
    if (const auto refusal = m_options.RefusalIn(build))
    {
        AppLog().Fatal("{0}", *refusal);
        return 1;
    }
    prepared.App.PersistentDataPath = prepared.DataDir;
    prepared.App.StreamingAssetsPath = Engine::StreamingAssetsBesideExecutable();
    prepared.App.ContentPath = Engine::ContentBesideExecutable();
    prepared.App.Culture = m_options.Culture;
    prepared.App.IsDebugBuild = build == AppOptions::BuildKind::Development;
    prepared.App.IsEditor = m_options.IsEditorRun();
    prepared.Device = Engine::DeviceInfo::FromHost();
    if (m_options.DeviceLanguage)
        prepared.Device.SystemLanguage = *m_options.DeviceLanguage;
    const auto unixMillis =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    auto deviceId = DeviceIdentifier::LoadOrCreate(prepared.DataDir, DeviceIdentifier::SystemRandom(), unixMillis);
    if (!deviceId)
    {
        AppLog().Fatal("{0}", deviceId.Error().Message);
        return 1;
    }
    prepared.Device.UniqueIdentifier = std::move(*deviceId);
    return std::nullopt;
}

std::optional<int> ClientApp::PrepareScreenAndCamera(Services& services, Prepared& prepared,
                                                     std::optional<AppScreenshot>& screenshot) const
{
    auto& runtime = services.Runtime();
    ApplyScreenOption(runtime, m_options);
    if (prepared.Script)
        runtime.Extension<Engine::InputState>().Play(std::move(*prepared.Script));
    Engine::Renderer::Attach(runtime);
    // The picture is taken of what the renderer draws: it follows the renderer.
    screenshot.emplace(runtime, m_options);
    if (!m_options.CameraImage.empty())
        if (const auto fed = FeedCameraImage(runtime, m_options.CameraImage); !fed)
        {
            AppLog().Fatal("{0}", fed.Error().Message);
            return 2;
        }
    AppLog().Info("{0} {1} on {2}, frames until the road ends (at most {3}) of {4} s, data in {5}",
                  prepared.App.ProductName, prepared.App.Version, runtime.Device().OperatingSystem,
                  FrameBudget(m_options), static_cast<float>(m_options.FrameSeconds), prepared.DataDir);
    return std::nullopt;
}

std::optional<int> ClientApp::Install(Services& services) const
{
    // Screen documents place these view components by name: known before the first document is read.
    (void)UI::Controls::AddViewComponentTypes();
    if (const auto installed = services.Install(); !installed)
    {
        // Without its services (the engine, the boot's managers, the plug-in) the client cannot do its job.
        AppLog().Fatal("start failed: {0}", installed.Error().Message);
        return 1;
    }
    ReportSystemsRegistered(Core::Singleton<Core::ISystemManager>::Require());
    return std::nullopt;
}

void ClientApp::AttachRoads(Services& services) const
{
    auto& runtime = services.Runtime();
    // The engine loads its first scene ("Boot") in the first frame, after the boot methods ran.
    auto& lines = runtime.CreateObject("[road-lines]", &runtime.PersistentScene());
    lines.AddComponent<RoadLines>();
    lines.AddComponent<MapRoadLines>();
    lines.AddComponent<MapScreenRoadLines>();
    lines.AddComponent<CameraRoadLines>();
    lines.AddComponent<CombatCastRoadLines>();
    lines.AddComponent<AvatarRoadLines>();
    ActivityRoadLines::Attach(runtime, m_options);
    for (const auto& road : RoadTable())
        road.Attach(runtime, m_options, services);
}

void ClientApp::RunFrames(Services& services, Road& road) const
{
    auto& runtime = services.Runtime();
    auto& systems = Core::Singleton<Core::ISystemManager>::Require();
    road.Main.Start();
    if (road.LoginAsked)
        services.Plugin().PrintSessionEvents();
    road.Player.Start();
    // Once the run's goal is reached it goes on this many frames, so the last steps' effects reach the road.
    std::optional<std::int64_t> stopAt;
    road.StartedAt = runtime.GameTime();
    for (std::int64_t frame = 0; frame < road.Budget && !runtime.HasQuit(); ++frame)
    {
        services.Clock().Advance(m_options.FrameSeconds);
        services.BeforeFrame();
        road.Player.BeforeFrame();
        runtime.Tick();
        road.Landing.AfterFrame(runtime);
        if (!road.ReportedUp && !systems.IsBusy())
        {
            road.ReportedUp = true;
            AppLog().Info("all systems up at frame {0}", runtime.FrameCount());
            if (m_options.Dump == "roster")
                RosterDump::Print();
        }
        if (!road.ReportedRoad && road.Main.Logins() >= road.LandingsWanted && road.Main.IsDone())
        {
            // The game calls that the managers made until the signed-in game was up, as the server answered them.
            road.ReportedRoad = true;
            AppLog().Info("main road: {0} calls answered", services.ReceivedMethods().size());
        }
        const bool goal =
            road.LoginAsked ? road.Steps.Landings() >= road.LandingsWanted : road.Player.ReachedProviderChoice();
        if (!stopAt && goal && !road.Steps.AnyPending())
            stopAt = runtime.FrameCount() + kFramesAfterLanding;
        // A step added after the goal (a popup the player reads) holds the end back until it is done.
        if (stopAt && runtime.FrameCount() >= *stopAt)
        {
            if (!road.Steps.AnyPending())
                break;
            stopAt.reset();
        }
        // Without a login, or after one that did not authorise, the systems that wait for a session never come
        // up; a login that did not authorise leaves no road, so that run ends once the others are up.
        const bool noRoad = !road.LoginAsked || road.Player.GaveUp();
        if (!road.ReportedUp && !road.ReportedSessionless && noRoad && OnlySessionSystemsPending(systems))
        {
            road.ReportedSessionless = true;
            AppLog().Info("all systems up at frame {0} but those that wait for a session", runtime.FrameCount());
        }
        if (road.LoginAsked && road.Player.GaveUp() && road.ReportedSessionless)
            break;
    }
}

bool ClientApp::Judge(Services& services, Road& road, RunReport& report) const
{
    const auto& runtime = services.Runtime();
    road.Steps.Freeze();
    if (!road.ReportedUp && (road.LoginAsked && !road.Player.GaveUp()))
        AppLog().Warning("systems still starting after {0} frames", runtime.FrameCount());
    if (road.LoginAsked)
    {
        if (road.Main.IsDone())
            AppLog().Info("road done at frame {0}", runtime.FrameCount());
        else
            AppLog().Warning("road not done after {0} frames", runtime.FrameCount());
    }
    report.RoadSteps = road.Main.StepsDone();
    report.RoadDone = road.Main.IsDone();
    report.Landings = road.Steps.Landings();
    // A run did its job when the landing ran once per login wanted (without a login, when the flow reached the
    // provider choice).
    const bool done =
        road.LoginAsked ? road.Steps.Landings() == road.LandingsWanted : road.Player.ReachedProviderChoice();
    if (done)
        return true;
    if (road.LoginAsked)
        AppLog().Error(
            "the landing ran {0} times of {1} after {2} frames: {3}", road.Steps.Landings(), road.LandingsWanted,
            runtime.FrameCount(),
            LandingCause(GatherLandingFacts(
                road.Player.GaveUp(), Shown(runtime, Boot::Login::LoginScenes::kLocationPromptButton) != nullptr)));
    else
        AppLog().Error("the login choice did not show after {0} frames", runtime.FrameCount());
    for (const auto& info : Core::Singleton<Core::ISystemManager>::Require().AllSystemStatusesInfo())
        AppLog().Info("system {0} {1}", info.SystemName, Core::ToString(info.Status));
    return false;
}

void ClientApp::ShutDown(Services& services, Road& road, RunReport& report) const
{
    auto& runtime = services.Runtime();
    services.Plugin().StopSession();
    for (int frame = 0; frame < 2; ++frame) // the session's last events reach their listeners
    {
        services.BeforeFrame();
        runtime.Tick();
    }
    Core::Singleton<Core::ISystemManager>::Require().Shutdown([&road] { road.Stopped = true; });
    const auto shutdownDeadline = std::chrono::steady_clock::now() + kMaxShutdownWait;
    int shutdownFrames = 0;
    for (; !road.Stopped && std::chrono::steady_clock::now() < shutdownDeadline; ++shutdownFrames)
    {
        if (shutdownFrames >= kShutdownFramesBackToBack)
            std::this_thread::sleep_for(kShutdownFrameYield);
        services.Clock().Advance(m_options.FrameSeconds);
        services.BeforeFrame(); // the answers of the last uploads reach the systems that wait for them
        runtime.Tick();
    }
    report.Received = services.ReceivedMethods();
    if (const auto deliveries = services.TelemetryDeliveryLine(); !deliveries.empty())
        AppLog().Info("{0}", deliveries);
    if (road.LoginAsked)
    {
        // The settings download rides along with every batch after the first settings action; the platform's
        // telemetry actions travel in batches of their own, not counted here.
        const auto batches = GameBatches(services.ReceivedBatches());
        const auto withSettings =
            std::count_if(batches.begin(), batches.end(),
                          [](const std::vector<std::int32_t>& batch)
                          { return std::find(batch.begin(), batch.end(), kSettingsDownloadMethod) != batch.end(); });
        AppLog().Info("batches: {0} sent, {1} with the settings action", batches.size(), withSettings);
    }
    // The auth service borrows the plug-in's session manager, which the quit destroys: it goes first.
    services.Login().Clear();
    runtime.Quit(); // stops the plug-in while its session object still exists
    if (road.Stopped)
        AppLog().Info("all systems down; ran {0} frames", runtime.FrameCount());
    else
        AppLog().Error("systems still stopping after {0} frames ({1} s)", shutdownFrames,
                       std::chrono::duration_cast<std::chrono::seconds>(kMaxShutdownWait).count());
}

void ClientApp::ReportEnd(const Road& road, const RunReport& report) const
{
    if (road.Done && road.LoginAsked)
    {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.1f", road.Steps.LandedAtSeconds() - road.StartedAt);
        if (road.MapCounts)
            MapRoadLines::Print(*road.MapCounts);
        if (road.PoiCounts)
            MapRoadLines::Print(*road.PoiCounts);
        if (road.SoundSummary)
            AppLog().Info("{0}", *road.SoundSummary);
        if (road.CrashReports)
            AppLog().Info("{0}", *road.CrashReports);
        AppLog().Info("map ready at frame {0} ({1} s)", road.Steps.LandedAtFrame(), seconds);
    }
    else if (road.Done)
    {
        if (road.SoundSummary)
            AppLog().Info("{0}", *road.SoundSummary);
        if (road.CrashReports)
            AppLog().Info("{0}", *road.CrashReports);
        if (road.Player.TurnedAway())
            AppLog().Info("age gate turned away at frame {0}", report.Frames);
        else
            AppLog().Info("login choice at frame {0}", report.Frames);
    }
    // A step asked for that did not do its work fails the run even when the landing ran: its lines come last.
    for (const auto& failure : road.Steps.Failures())
        AppLog().Error("step {0} failed: {1}", failure.Name, failure.Reason);
}

} // namespace Ruvadi::App
