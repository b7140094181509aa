#include "app/ClientApp.h"

#include "app/AppLog.h"
#include "app/DataFolderLock.h"
#include "app/DeviceIdentifier.h"
#include "app/InputScriptFile.h"
#include "app/LoginServices.h"
#include "app/MainRoad.h"
#include "app/PluginSession.h"
#include "app/RoadLines.h"
#include "app/Services.h"
#include "app/SessionPlaceholders.h"
#include "core/ChList.h"
#include "core/EvtSystemStartupTelemetryData.h"
#include "core/ISystemManager.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "engine/ui/InputState.h"
#include "login/api/AuthProviderIds.h"
#include "login/api/IAuthService.h"
#include "login/providers/GuestAuthProvider.h"
#include "platform/mirrin/IAuthManager.h"
#include "platform/mirrin/IMirrinPlugin.h"

#include <algorithm>
#include <chrono>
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

// Signs in as the options ask, or with the cached credentials of an earlier run when this run has their provider.
// The road line of the outcome comes from the login services' listener; the caller only learns whether the road
// can go on: the flag turns true when the login did not authorise (shared, since the login may outlive the run).
std::shared_ptr<bool> SignIn(const AppOptions& options, LoginServices& login)
{
    auto failed = std::make_shared<bool>(false);
    namespace Auth = Corvane::Platform::Auth;
    auto& auth = Core::Singleton<Auth::IAuthService>::Require();
    Corvane::Platform::Promises::Future<Auth::AuthResult> result;
    const std::string cached = auth.CachedAuthProviderId();
    if (!cached.empty() && login.HasProvider(cached))
        result = auth.LoginWithCachedCredentials();
    else
    {
        if (!cached.empty())
            AppLog().Info("the cached login {0} does not exist in this run; signing in with {1}", cached,
                          options.Login);
        result = login.KidSafe().AfterAgeGate(
            auth,
            [&options, &login, &auth]
            {
                const Auth::GuestAuthProviderOptions guest;
                if (options.Login == "guest")
                    return auth.Login(std::string(Auth::AuthProviderIds::GuestLoginToken), &guest, {});
                if (options.Login == "google" || options.Login == "facebook")
                    return auth.Login(options.Login, nullptr, {});
                if (options.Login == "kidsafe")
                    return login.KidSafe().Login(auth);
                return auth.Login(std::string(Auth::AuthProviderIds::Developer), nullptr, {});
            });
    }
    result
        .OnSucceeded(
            [failed, &options, &login, &auth](const Auth::AuthResult& outcome)
            {
                *failed = outcome.AuthStatus != Corvane::Platform::Mirrin::AuthEvent::Authorized;
                // The upgrade starts from a signed-in guest only; a cached provider login is already the upgrade.
                if (!*failed && !options.Link.empty() &&
                    auth.ActiveAuthProviderId() == Auth::AuthProviderIds::GuestLoginToken)
                    login.Link(options.Link);
            })
        .OnFailed([failed](const Corvane::Platform::Promises::ExceptionPtr&) { *failed = true; })
        .Dispose();
    return failed;
}

// Whether every system that is not up waits for a session: without an authorised one, those never come up, and
// the rest of the client is as up as it gets.
bool OnlySessionSystemsPending(const Core::ISystemManager& systems)
{
    const auto all = systems.AllSystemStatusesInfo();
    return std::all_of(all.begin(), all.end(),
                       [](const Core::SystemStatusInfo& info) {
                           return info.Status == Core::SystemStatus::Up ||
                                  SessionPlaceholders::IsSessionSystem(info.SystemName);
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
    const bool untilRoadEnds = !m_options.Frames.has_value();
    const std::int64_t frames = m_options.Frames.value_or(kRoadFrameBudget);
    AppLog().Info("{0} {1} on {2}, frames {3} of {4} s, data in {5}", app.ProductName, app.Version,
                  runtime.Device().OperatingSystem,
                  untilRoadEnds ? Core::Format("until the road ends (at most {0})", frames) : std::to_string(frames),
                  static_cast<float>(m_options.FrameSeconds), dataDir);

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

    MainRoad road;
    auto& plugin = services.Plugin();
    const bool roadAsked = m_options.Login != "none";
    auto loginFailed = std::make_shared<bool>(false);
    // A guest upgraded by --link is logged out and back in with the provider: the road plays on that second session,
    // so it starts once the link's logout has happened (never inside the event dispatch that reports it).
    auto linkLoggedOut = std::make_shared<bool>(false);
    std::optional<Corvane::Platform::Mirrin::ListenerId> linkListener;
    Corvane::Platform::Mirrin::IAuthManager* authManager = nullptr;
    if (auto* started = plugin.Plugin(); started != nullptr && roadAsked)
    {
        authManager = &started->AuthManager();
        if (m_options.Link.empty())
            road.Start(*authManager);
        else
            linkListener = authManager->AddAuthEvents(
                [linkLoggedOut](Corvane::Platform::Mirrin::AuthEvent event)
                {
                    if (event == Corvane::Platform::Mirrin::AuthEvent::SessionStopped)
                        *linkLoggedOut = true;
                });
        plugin.PrintSessionEvents();
        loginFailed = SignIn(m_options, services.Login());
    }

    bool reportedUp = false;
    bool reportedRoad = false;
    bool reportedSessionless = false;
    for (std::int64_t frame = 0; frame < frames && !runtime.HasQuit(); ++frame)
    {
        if (linkListener && *linkLoggedOut)
        {
            authManager->RemoveAuthEvents(*linkListener);
            linkListener.reset();
            road.Start(*authManager);
        }
        services.Clock().Advance(m_options.FrameSeconds);
        services.BeforeFrame();
        runtime.Tick();
        if (!reportedUp && !systems.IsBusy())
        {
            reportedUp = true;
            AppLog().Info("all systems up at frame {0}", runtime.FrameCount());
        }
        if (!reportedRoad && road.IsDone())
        {
            // The game calls that the managers made until the signed-in game was up, as the server answered them.
            reportedRoad = true;
            AppLog().Info("main road: {0} calls answered", services.ReceivedMethods().size());
        }
        const bool noRoad = !roadAsked || *loginFailed;
        if (!reportedUp && !reportedSessionless && noRoad && OnlySessionSystemsPending(systems))
        {
            reportedSessionless = true;
            AppLog().Info("all systems up at frame {0} but those that wait for a session", runtime.FrameCount());
        }
        // A run without a frame count stops once the road ended, or when there is no road to play (no session asked
        // for, or a failed login) once every system that does not wait for a session is up.
        if (untilRoadEnds &&
            ((reportedUp && road.IsDone()) || (noRoad && (reportedUp || OnlySessionSystemsPending(systems)))))
            break;
    }
    if (linkListener)
        authManager->RemoveAuthEvents(*linkListener);
    report.Frames = runtime.FrameCount();
    if (!reportedUp && ((roadAsked && !*loginFailed) || !OnlySessionSystemsPending(systems)))
        AppLog().Warning("systems still starting after {0} frames", runtime.FrameCount());
    if (untilRoadEnds && m_options.Login != "none")
    {
        if (road.IsDone())
            AppLog().Info("road done at frame {0}", runtime.FrameCount());
        else
            AppLog().Warning("road not done after {0} frames", runtime.FrameCount());
    }
    report.RoadSteps = road.StepsDone();
    report.RoadDone = road.IsDone();
    // A run that asked for the road did its job only when the road ended.
    if (m_options.Login != "none" && !report.RoadDone)
    {
        if (!untilRoadEnds)
            AppLog().Error("road not done after {0} frames", runtime.FrameCount());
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
    if (services.IsEmbedded() && roadAsked)
    {
        // The settings download rides along with every batch after the first settings action.
        const auto batches = services.ReceivedBatches();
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
    return report;
}

} // namespace Ruvadi::App
