#include "app/ClientApp.h"

#include "app/AppLog.h"
#include "app/AppScreenshot.h"
#include "app/CameraImageFile.h"
#include "app/DataFolderLock.h"
#include "app/DeleteAccountRoad.h"
#include "app/DevPanelsRoad.h"
#include "app/DeviceIdentifier.h"
#include "app/DownloadAllRoad.h"
#include "app/FightRoad.h"
#include "app/InputScriptFile.h"
#include "app/LandingRoad.h"
#include "app/LoginServices.h"
#include "app/MainRoad.h"
#include "app/PlaceholderSystems.h"
#include "app/PluginSession.h"
#include "app/PoolRoad.h"
#include "app/PreloginRoad.h"
#include "app/QrRoad.h"
#include "app/QuestRoad.h"
#include "app/RealityRoad.h"
#include "app/RoadLines.h"
#include "app/RoadSteps.h"
#include "app/RosterDump.h"
#include "app/ScriptedPlayer.h"
#include "app/Services.h"
#include "app/SharedLoginRoad.h"
#include "app/SupportDeskRoad.h"
#include "app/TelemetryFakeRoad.h"
#include "app/TestSceneRoad.h"
#include "core/ChList.h"
#include "core/EvtSystemStartupTelemetryData.h"
#include "core/ISystemManager.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "engine/render/Renderer.h"
#include "engine/ui/InputState.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>

namespace Ruvadi::App
{
namespace
{

// The settings download's method: the settings manager adds it to batches as a pre-action.
constexpr std::int32_t kSettingsDownloadMethod = 10;

// Stopping takes a few frames at most; a system that never stops must not hang the process.
constexpr int kMaxShutdownFrames = 600;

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
    const auto all = systems.AllSystemStatusesInfo();
    return std::all_of(all.begin(), all.end(),
                       [](const Core::SystemStatusInfo& info) {
                           return info.Status == Core::SystemStatus::Up ||
                                  PlaceholderSystems::IsSessionSystem(info.SystemName);
                       });
}

} // namespace

RunReport ClientApp::RunWithReport()
{
    RunReport report;
    // A bad input script ends the run before anything starts.
    std::optional<Engine::InputScript> script;
    if (!m_options.InputFile.empty())
    {
        auto loaded = LoadInputScript(m_options.InputFile);
        if (!loaded)
        {
            AppLog().Fatal("{0}", loaded.Error().Message);
            report.ExitCode = 2;
            return report;
        }
        script = std::move(*loaded);
    }
    const std::string dataDir = m_options.DataDir.empty() ? AppOptions::DefaultDataDir() : m_options.DataDir;
    // The client's files must be safe before anything reads or writes them: a folder it cannot write, or one that
    // another client holds, ends the run.
    const auto folder = DataFolderLock::Acquire(dataDir);
    if (!folder)
    {
        AppLog().Fatal("{0}", folder.Error().Message);
        report.ExitCode = 1;
        return report;
    }
    const auto build = AppOptions::ThisBuild();
    if (const auto refusal = m_options.RefusalIn(build))
    {
        AppLog().Fatal("{0}", *refusal);
        report.ExitCode = 1;
        return report;
    }
    Engine::AppInfo app;
    app.PersistentDataPath = dataDir;
    app.StreamingAssetsPath = Engine::StreamingAssetsBesideExecutable();
    app.IsDebugBuild = build == AppOptions::BuildKind::Development;
    app.IsEditor = m_options.IsEditorRun();
    Engine::DeviceInfo device = Engine::DeviceInfo::FromHost();
    const auto unixMillis =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    auto deviceId = DeviceIdentifier::LoadOrCreate(dataDir, DeviceIdentifier::SystemRandom(), unixMillis);
    if (!deviceId)
    {
        AppLog().Fatal("{0}", deviceId.Error().Message);
        report.ExitCode = 1;
        return report;
    }
    device.UniqueIdentifier = std::move(*deviceId);

    Services services(m_options, app, device);
    auto& runtime = services.Runtime();
    if (m_options.ScreenWidth && m_options.ScreenHeight)
        (void)runtime.SetScreen({*m_options.ScreenWidth, *m_options.ScreenHeight, runtime.Screen().Dpi});
    if (script)
        runtime.Extension<Engine::InputState>().Play(std::move(*script));
    Engine::Renderer::Attach(runtime);
    AppScreenshot screenshot(runtime, m_options);
    if (!m_options.CameraImage.empty())
        if (const auto fed = FeedCameraImage(runtime, m_options.CameraImage); !fed)
        {
            AppLog().Fatal("{0}", fed.Error().Message);
            report.ExitCode = 2;
            return report;
        }
    const std::int64_t budget = m_options.Frames.value_or(kFrameBudget);
    AppLog().Info("{0} {1} on {2}, frames until the road ends (at most {3}) of {4} s, data in {5}", app.ProductName,
                  app.Version, runtime.Device().OperatingSystem, budget, static_cast<float>(m_options.FrameSeconds),
                  dataDir);

    Core::ChList subscriptions = Core::StaticCh<Core::EvtSystemStartupTelemetryData>::Subscribe(
        [](const Core::EvtSystemStartupTelemetryData& e) {
            AppLog().Info("system {0} up after {1} ms", e.SystemName,
                          e.FinishStartupTimestamp - e.BeginStartupTimestamp);
        });

    if (const auto installed = services.Install(); !installed)
    {
        // Without its services (the engine, the boot's managers, the plug-in) the client cannot do its job.
        AppLog().Fatal("start failed: {0}", installed.Error().Message);
        subscriptions.Dispose();
        services.Clear();
        report.ExitCode = 1;
        return report;
    }
    auto& systems = Core::Singleton<Core::ISystemManager>::Require();
    ReportSystemsRegistered(systems);
    // The engine loads its first scene ("Boot") in the first frame, after the boot methods ran.
    runtime.CreateObject("[road-lines]", &runtime.PersistentScene()).AddComponent<RoadLines>();
    const auto [deskWebHost, deskWebCa] = services.FakeWebHost();
    SupportDeskRoad::Attach(runtime, m_options, {deskWebHost, deskWebCa});
    PoolRoad::Attach(runtime, m_options);
    QuestRoad::Attach(runtime, m_options, services.FakeServer());
    RealityRoad::Attach(runtime, m_options);
    FightRoad::Attach(runtime, m_options);
    QrRoad::Attach(runtime, m_options);
    PreloginRoad::Attach(runtime);
    TelemetryFakeRoad::Attach(runtime, services.FakeTelemetry());
    DownloadAllRoad::Attach(runtime, m_options);
    DevPanelsRoad::Attach(runtime, m_options);
    TestSceneRoad::Attach(runtime, m_options);
    DeleteAccountRoad::Attach(runtime, m_options, {services.FakeCrm(), services.Login().PhoneAuthApi()});
    SharedLoginRoad::Attach(runtime, m_options, services.Login().SharedLoginApi());

    auto& steps = runtime.Extension<RoadSteps>();
    MainRoad road;
    road.Start();
    LandingRoad landing;
    auto& plugin = services.Plugin();
    const bool loginAsked = m_options.Login != "none";
    if (loginAsked)
        plugin.PrintSessionEvents();
    ScriptedPlayer player(m_options, services.Login().KidSafeAccount());
    player.Start();
    // The logout scenario and the account deletion sign in, log out and sign in again: a landing for each login.
    const int landingsWanted = m_options.Scenario == "logout" || m_options.DeleteAccount ? 2 : 1;
    bool reportedUp = false;
    bool reportedRoad = false;
    bool reportedSessionless = false;
    // Once the run's goal is reached it goes on this many frames, so the last steps' effects reach the road.
    std::optional<std::int64_t> stopAt;
    const double startedAt = runtime.GameTime();
    for (std::int64_t frame = 0; frame < budget && !runtime.HasQuit(); ++frame)
    {
        services.Clock().Advance(m_options.FrameSeconds);
        services.BeforeFrame();
        player.BeforeFrame();
        runtime.Tick();
        landing.AfterFrame(runtime);
        if (!reportedUp && !systems.IsBusy())
        {
            reportedUp = true;
            AppLog().Info("all systems up at frame {0}", runtime.FrameCount());
            if (m_options.Dump == "roster")
                RosterDump::Print();
        }
        if (!reportedRoad && road.Logins() >= landingsWanted && road.IsDone())
        {
            // The game calls that the managers made until the signed-in game was up, as the server answered them.
            reportedRoad = true;
            AppLog().Info("main road: {0} calls answered", services.ReceivedMethods().size());
        }
        const bool goal = loginAsked ? steps.Landings() >= landingsWanted : player.ReachedProviderChoice();
        if (!stopAt && goal && !steps.AnyPending())
            stopAt = runtime.FrameCount() + kFramesAfterLanding;
        if (stopAt && runtime.FrameCount() >= *stopAt)
            break;
        // Without a login, or after one that did not authorise, the systems that wait for a session never come
        // up; a login that did not authorise leaves no road, so that run ends once the others are up.
        const bool noRoad = !loginAsked || player.GaveUp();
        if (!reportedUp && !reportedSessionless && noRoad && OnlySessionSystemsPending(systems))
        {
            reportedSessionless = true;
            AppLog().Info("all systems up at frame {0} but those that wait for a session", runtime.FrameCount());
        }
        if (loginAsked && player.GaveUp() && reportedSessionless)
            break;
    }
    report.Frames = runtime.FrameCount();
    if (!screenshot.Finish())
        report.ExitCode = 1;
    if (!reportedUp && (loginAsked && !player.GaveUp()))
        AppLog().Warning("systems still starting after {0} frames", runtime.FrameCount());
    if (loginAsked)
    {
        if (road.IsDone())
            AppLog().Info("road done at frame {0}", runtime.FrameCount());
        else
            AppLog().Warning("road not done after {0} frames", runtime.FrameCount());
        if (const auto pending = steps.PendingNames(); !pending.empty())
        {
            std::string names;
            for (const auto& name : pending)
                names += (names.empty() ? "" : ", ") + name;
            AppLog().Warning("steps still pending after {0} frames: {1}", runtime.FrameCount(), names);
        }
    }
    report.RoadSteps = road.StepsDone();
    report.RoadDone = road.IsDone();
    report.Landings = steps.Landings();
    // A run did its job when the landing ran once per login wanted (without a login, when the flow reached the
    // provider choice).
    const bool done = loginAsked ? steps.Landings() == landingsWanted : player.ReachedProviderChoice();
    if (!done)
    {
        if (loginAsked)
            AppLog().Error("the landing ran {0} times of {1} after {2} frames", steps.Landings(), landingsWanted,
                           runtime.FrameCount());
        else
            AppLog().Error("the login choice did not show after {0} frames", runtime.FrameCount());
        for (const auto& info : systems.AllSystemStatusesInfo())
            AppLog().Info("system {0} {1}", info.SystemName, Core::ToString(info.Status));
        report.ExitCode = 1;
    }

    plugin.StopSession();
    for (int frame = 0; frame < 2; ++frame) // the session's last events reach their listeners
    {
        services.BeforeFrame();
        runtime.Tick();
    }
    bool stopped = false;
    systems.Shutdown([&stopped] { stopped = true; });
    for (int frame = 0; frame < kMaxShutdownFrames && !stopped; ++frame)
    {
        services.Clock().Advance(m_options.FrameSeconds);
        runtime.Tick();
    }
    report.Received = services.ReceivedMethods();
    if (loginAsked)
    {
        // The settings download rides along with every batch after the first settings action.
        // The platform's telemetry actions (5026, 5018) travel in batches of their own, not counted here.
        auto batches = services.ReceivedBatches();
        std::erase_if(batches,
                      [](const std::vector<std::int32_t>& batch)
                      {
                          return !batch.empty() &&
                                 std::all_of(batch.begin(), batch.end(),
                                             [](std::int32_t method) { return method == 5018 || method == 5026; });
                      });
        const auto withSettings =
            std::count_if(batches.begin(), batches.end(),
                          [](const std::vector<std::int32_t>& batch)
                          { return std::find(batch.begin(), batch.end(), kSettingsDownloadMethod) != batch.end(); });
        AppLog().Info("batches: {0} sent, {1} with the settings action", batches.size(), withSettings);
    }
    // The auth service borrows the plug-in's session manager, which the quit destroys: it goes first.
    services.Login().Clear();
    runtime.Quit(); // stops the plug-in while its session object still exists
    if (stopped)
        AppLog().Info("all systems down; ran {0} frames", runtime.FrameCount());
    else
        AppLog().Error("systems still stopping after {0} frames", kMaxShutdownFrames);

    subscriptions.Dispose();
    services.Clear();
    if (done && loginAsked)
    {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.1f", steps.LandedAtSeconds() - startedAt);
        AppLog().Info("map ready at frame {0} ({1} s)", steps.LandedAtFrame(), seconds);
    }
    else if (done)
        AppLog().Info("login choice at frame {0}", report.Frames);
    return report;
}

} // namespace Ruvadi::App
