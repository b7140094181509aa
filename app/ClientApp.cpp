#include "app/ClientApp.h"

#include "app/BootTable.h"
#include "app/MainRoad.h"
#include "app/PluginSession.h"
#include "core/BootManager.h"
#include "core/ChList.h"
#include "core/EvtSystemStartupTelemetryData.h"
#include "core/ISystemManager.h"
#include "core/ITimerTriggerManager.h"
#include "core/IUpdateManager.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "platform/debugging/LogService.h"

#include <filesystem>
#include <memory>
#include <system_error>

namespace Ruvadi::App
{
namespace
{

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("app", Core::LogLevel::Info);
    return s_log;
}

// Stopping takes a few frames at most; a system that never stops must not hang the process.
constexpr int kMaxShutdownFrames = 600;

} // namespace

int ClientApp::Run()
{
    const std::string dataDir = m_options.DataDir.empty() ? AppOptions::DefaultDataDir() : m_options.DataDir;
    std::error_code error;
    std::filesystem::create_directories(dataDir, error);
    if (error)
        Log().Warning("data folder {0} not usable ({1}); preferences stay in memory", dataDir, error.message());

    auto clock = std::make_shared<Engine::ManualClock>();
    Engine::AppInfo app;
    app.PersistentDataPath = error ? std::string() : dataDir;
    auto runtime = std::make_shared<Engine::Runtime>(clock, app, Engine::DeviceInfo::FromHost());
    Core::Singleton<Engine::Runtime>::Set(runtime);
    Core::LogGroup::SetMainThreadPoster(
        [weak = std::weak_ptr<Engine::Runtime>(runtime)](std::function<void()> task)
        {
            if (const auto target = weak.lock())
                target->Post(std::move(task));
        });

    Log().Info("{0} {1} on {2}, frames {3} of {4} s, data in {5}", app.ProductName, app.Version,
               runtime->Device().OperatingSystem, m_options.Frames, static_cast<float>(m_options.FrameSeconds),
               dataDir);

    Core::ChList subscriptions = Core::StaticCh<Core::EvtSystemStartupTelemetryData>::Subscribe(
        [](const Core::EvtSystemStartupTelemetryData& e) {
            Log().Info("system {0} up after {1} ms", e.SystemName, e.FinishStartupTimestamp - e.BeginStartupTimestamp);
        });

    const auto table = BootTable();
    for (const auto& pair : Core::BootManager::Order(table))
        Log().Info("boot method {0} (priority {1})", pair.SortKey, pair.Priority);
    const auto boot = Core::BootManager::BeforeSceneLoad(table);
    int exitCode = 0;
    if (!boot)
    {
        Log().Fatal("boot failed: {0}", boot.Error().Message);
        exitCode = 1;
    }
    else
    {
        auto* systems = Core::Singleton<Core::ISystemManager>::Get();
        std::string names;
        for (const auto& info : systems->AllSystemStatusesInfo())
            names += (names.empty() ? "" : ", ") + info.SystemName;
        Log().Info("boot ran {0} methods; systems registered: {1}; starting them", table.size(), names);
        (void)runtime->LoadScene("Boot");
        PluginSession plugin(*runtime, m_options);
        if (const auto started = plugin.Start(); !started)
            Log().Error("plug-in not started: {0}", started.Error().Message);
        MainRoad road;
        if (auto* started = plugin.Plugin(); started != nullptr && m_options.Login != "none")
            road.Start(*started);

        bool reportedUp = false;
        for (std::int64_t frame = 0; frame < m_options.Frames && !runtime->HasQuit(); ++frame)
        {
            clock->Advance(m_options.FrameSeconds);
            plugin.BeforeFrame();
            runtime->Tick();
            if (!reportedUp && !systems->IsBusy())
            {
                reportedUp = true;
                Log().Info("all systems up at frame {0}", runtime->FrameCount());
            }
        }
        if (!reportedUp)
            Log().Warning("systems still starting after {0} frames", runtime->FrameCount());

        plugin.StopSession();
        for (int frame = 0; frame < 2; ++frame) // the session's last events reach their listeners
        {
            plugin.BeforeFrame();
            runtime->Tick();
        }
        bool stopped = false;
        systems->Shutdown([&stopped] { stopped = true; });
        for (int frame = 0; frame < kMaxShutdownFrames && !stopped; ++frame)
        {
            clock->Advance(m_options.FrameSeconds);
            runtime->Tick();
        }
        runtime->Quit(); // stops the plug-in while its session object still exists
        if (stopped)
            Log().Info("all systems down; ran {0} frames", runtime->FrameCount());
        else
            Log().Error("systems still stopping after {0} frames", kMaxShutdownFrames);
    }

    subscriptions.Dispose();
    runtime->Quit();
    // The system manager disposes the systems; the other slots only let go of their managers.
    Core::Singleton<Core::ISystemManager>::Clear();
    Core::Singleton<Core::ITimerTriggerManager>::Set(nullptr);
    Core::Singleton<Core::IUpdateManager>::Set(nullptr);
    Corvane::Platform::Debugging::LogService::ClearLogStreams();
    Core::LogGroup::SetMainThreadPoster(nullptr);
    Core::LogGroup::UnregisterLogHandler();
    Core::Singleton<Engine::Runtime>::Set(nullptr);
    return exitCode;
}

} // namespace Ruvadi::App
