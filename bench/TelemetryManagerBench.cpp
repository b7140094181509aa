// The game's screen-push record on the main thread: TelemetryManager::RecordUIScreenTelemetry as the UI manager calls
// it (build the event, sample it, record it, check the flush condition) against the library's RecordEvent of the
// same event built once. Both run on the game's service with uploads on; each flushed envelope is answered at once,
// so the spool folder stays small and the figures include the uploads' share.

#include "core/ISystemManager.h"
#include "core/Singleton.h"
#include "core/SystemManager.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "platform/mirrin/RpcFuture.h"
#include "protocol/core/RuvadiClientTelemetry.msg.h"
#include "telemetry/ClientTelemetryService.h"
#include "telemetry/ClientTelemetrySettingsDownloader.h"
#include "telemetry/manager/TelemetryManager.h"
#include "telemetry/manager/TelemetryManagerHost.h"
#include "telemetry/tests/TelemetryFakes.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

namespace Telemetry = Corvane::Platform::Analytics::Telemetry;
namespace Rpc = Corvane::Platform::Mirrin::Rpc;
using Ruvadi::Telemetry::TelemetryManager;

// Answers every action at once with Success, on the calling thread.
class AnsweringRpcManager final : public Telemetry::Testing::RpcManagerStub
{
public:
    using RpcManagerStub::Send;
    [[nodiscard]] std::int32_t PendingRequestCount() const override { return 0; }
    [[nodiscard]] ActionRequestPtr CreateActionRequest(std::int32_t method, std::string payload,
                                                       Rpc::ActionCallback callback,
                                                       Corvane::Platform::Mirrin::Tasks::TokenPtr) override
    {
        m_callback = std::move(callback);
        return std::make_shared<Rpc::ActionRequest>(method, std::move(payload),
                                                    [](std::shared_ptr<const Rpc::IActionResponse>) {});
    }
    [[nodiscard]] std::shared_ptr<const Rpc::IActionResponse>
    CreateActionResponse(std::int32_t id, Rpc::RpcStatus status, Rpc::PayloadBytes payload) const override
    {
        return std::make_shared<Rpc::ActionResponse>(id, status, std::move(payload));
    }
    std::int32_t Send(ActionRequestPtr, std::int32_t, std::int32_t) override
    {
        auto callback = std::move(m_callback);
        if (callback)
            callback(Rpc::RpcFuture(CreateActionResponse(1, Rpc::RpcStatus::Success, {})));
        return ++m_sent;
    }
    std::int32_t m_sent = 0;

private:
    Rpc::ActionCallback m_callback;
};

// The manager up on fakes: a connected adult, uploads on, the uploads' work on the calling thread; a system manager
// of its own to register with, as at boot, though nothing is started through it.
class ManagerOnFakes
{
public:
    ManagerOnFakes()
        : m_folder(std::filesystem::temp_directory_path() /
                   ("ruvadi-telemetry-manager-bench-" + std::to_string(::getpid())))
    {
        std::filesystem::remove_all(m_folder);
        m_auth.Connected = true;
        Ruvadi::Telemetry::TelemetryManagerSubstitutes host;
        host.RpcManager = &m_rpc;
        host.AuthService = &m_auth;
        m_host = Ruvadi::Core::Singleton<Ruvadi::Telemetry::ITelemetryManagerHost>::Temp(
            std::make_shared<Ruvadi::Telemetry::TelemetryManagerHost>(host));
        Ruvadi::Engine::AppInfo app;
        app.PersistentDataPath = m_folder.string();
        m_runtime = std::make_unique<Ruvadi::Engine::Runtime>(m_clock, app, Ruvadi::Engine::DeviceInfo{});
        m_systems = Ruvadi::Core::Singleton<Ruvadi::Core::ISystemManager>::Temp(
            std::make_shared<Ruvadi::Core::SystemManager>(m_clock));
        Manager = std::make_shared<TelemetryManager>(m_runtime.get());
        (void)Manager->Startup(0.0f);
        auto settings = Telemetry::ClientTelemetrySettingsDownloader::CreateDefaultSettingsProto();
        settings.IsUploadEnabled = true;
        settings.UpdateIntervalInSec = 5;
        Manager->Settings()->UpdateTelemetrySetting(settings);
    }
    ~ManagerOnFakes()
    {
        (void)Manager->Shutdown(0.0f);
        Manager.reset();
        m_runtime.reset();
        std::filesystem::remove_all(m_folder);
    }

    // The telemetry clock moves on a little per record, so the interval flush happens as in a session.
    void Tick() { m_clock->Advance(0.000'1); }

    std::shared_ptr<TelemetryManager> Manager;
    AnsweringRpcManager m_rpc;

private:
    std::filesystem::path m_folder;
    std::shared_ptr<Ruvadi::Engine::ManualClock> m_clock = std::make_shared<Ruvadi::Engine::ManualClock>();
    Telemetry::Testing::FakeAuthService m_auth;
    Ruvadi::Core::Singleton<Ruvadi::Telemetry::ITelemetryManagerHost>::Restore m_host;
    Ruvadi::Core::Singleton<Ruvadi::Core::ISystemManager>::Restore m_systems;
    std::unique_ptr<Ruvadi::Engine::Runtime> m_runtime;
};

const std::vector<std::string> kScenes = {"Map", "HeroRoster"};

void RecordUIScreenTelemetry(benchmark::State& state)
{
    ManagerOnFakes fakes;
    for (auto _ : state)
    {
        fakes.Manager->RecordUIScreenTelemetry("hero_roster", false, "", kScenes, true);
        fakes.Tick();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["uploads"] = static_cast<double>(fakes.m_rpc.m_sent);
}

void RecordEventOfAPrebuiltEvent(benchmark::State& state)
{
    ManagerOnFakes fakes;
    Ruvadi::Protos::Telemetry::UIScreenTelemetry event;
    event.ScreenId = "hero_roster";
    event.SceneName = kScenes;
    event.ShowLoadingScreen = true;
    auto* service = fakes.Manager->GetClientTelemetry();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(service->RecordEvent(event));
        fakes.Tick();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["uploads"] = static_cast<double>(fakes.m_rpc.m_sent);
}

BENCHMARK(RecordUIScreenTelemetry);
BENCHMARK(RecordEventOfAPrebuiltEvent);

} // namespace
