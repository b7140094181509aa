#pragma once
// The client's side of the plug-in as the app runs it, for the targets that feed the client the game server's
// answers: our own plug-in library, opened as the app opens it, whose fake of the servers answers the scripted RPC
// methods from a reply script; the engine's runtime on a manual clock, with a system manager that starts nothing;
// the plug-in client started on it and installed; and the game RPC client. Built once for the run (a static of the
// harness); ResetFake gives each input a fresh fake. Main thread; the fake delivers only in Frame.
//
//     static Ruvadi::Fuzz::PluginStage stage;
//     static constexpr std::int32_t kScripted[] = {static_cast<std::int32_t>(Method::ADD_QUEST)};
//     stage.ResetFake(kScripted);
//     stage.Script.Reset(Ruvadi::Fuzz::ReplyScript::Read(input));
//     ... send the call ...
//     stage.Frame();

#include "core/Singleton.h"
#include "core/tests/RecordingSystems.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/QuietEngineLog.h"
#include "fuzz/ReplyScript.h"
#include "platform/mirrin/AsyncTaskQueue.h"
#include "platform/mirrin/IMirrinPlugin.h"
#include "platform/mirrin/KestroEntryPoints.h"
#include "platform/mirrin/LogApi.h"
#include "platform/mirrin/MirrinPluginInitializer.h"
#include "platform/mirrin/tests/KestroFakeControl.h"
#include "platform/network/GameRpc.h"

#include <cstdint>
#include <dlfcn.h>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Ruvadi::Fuzz
{

class PluginStage
{
public:
    // parser: how the client reads the map entities the plug-in streams; none sets up no entity stream.
    explicit PluginStage(Corvane::Platform::Mirrin::GameEntityParser parser = {})
    {
        namespace Mirrin = Corvane::Platform::Mirrin;
        QuietEngineLog();
        Require(static_cast<bool>(Mirrin::KestroEntryPoints::LoadApiBindings()));
        auto* getControl = reinterpret_cast<Mirrin::Native::GetKestroFakeControlFn>(
            dlsym(Mirrin::KestroEntryPoints::LibraryHandle(), Mirrin::Native::kGetKestroFakeControlName));
        Require(getControl != nullptr && getControl(&Fake) == 0);
        Fake.Reset(Mirrin::Native::kFakeDeliveryManual);
        Mirrin::LogApi::SetLogHandler([](Mirrin::LogLevelInternal, const std::string&) {});

        Engine::AppInfo app;
        app.FirstScene.clear();
        m_runtime = std::make_unique<Engine::Runtime>(m_clock, app, Engine::DeviceInfo{});
        m_runtimeSwap = Core::Singleton<Engine::Runtime>::Temp(*m_runtime);
        m_systemsSwap = Core::Singleton<Core::ISystemManager>::Temp(Systems);
        m_initializer = std::make_unique<Mirrin::MirrinPluginInitializer>(*m_runtime);
        Mirrin::PluginStartInfo info;
        info.ProductName = "ruvadi-fuzz";
        info.ProductVersion = "1.0";
        info.GameEntityParser = std::move(parser);
        auto plugin = m_initializer->Initialize(std::move(info), m_queue);
        Require(static_cast<bool>(plugin));
        m_plugin = *plugin;
        // The start installs its own handler; the plug-in's lines are not read here either.
        Mirrin::LogApi::SetLogHandler([](Mirrin::LogLevelInternal, const std::string&) {});
        m_pluginSwap = Core::Singleton<Mirrin::IMirrinPlugin>::Temp(
            std::shared_ptr<Mirrin::IMirrinPlugin>(std::shared_ptr<void>{}, m_plugin));
        m_rpcSwap = Core::Singleton<Platform::Network::IGameRpc>::Temp(m_client);
    }
    PluginStage(const PluginStage&) = delete;
    PluginStage& operator=(const PluginStage&) = delete;

    // A fresh fake (it keeps a record of every call, which would grow over the run) that answers the methods from
    // the script.
    void ResetFake(std::span<const std::int32_t> methods)
    {
        Fake.Reset(Corvane::Platform::Mirrin::Native::kFakeDeliveryManual);
        for (const auto method : methods)
            Fake.SetRpcHandler(method, &ReplyScript::Answer, &Script);
    }

    // Delivers what the plug-in has pending, then runs one frame.
    void Frame()
    {
        Fake.DeliverPending();
        m_clock->Advance(1.0 / 30);
        m_runtime->Tick();
    }

    [[nodiscard]] Corvane::Platform::Mirrin::IMirrinPlugin& Plugin() { return *m_plugin; }
    [[nodiscard]] Engine::Runtime& Runtime() { return *m_runtime; }
    [[nodiscard]] Engine::ManualClock& Clock() { return *m_clock; }

    Corvane::Platform::Mirrin::Native::KestroFakeControl Fake{};
    ReplyScript Script;
    Core::Testing::RecordingSystems Systems;

private:
    // A clock that never moves: every frame's budget covers all queued work.
    class FrozenElapsed final : public Corvane::Platform::Mirrin::Tasks::IElapsedTime
    {
    public:
        [[nodiscard]] double Seconds() const override { return 0; }
        [[nodiscard]] double Milliseconds() const override { return 0; }
    };

    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>();
    Corvane::Platform::Mirrin::Tasks::AsyncTaskQueueImpl m_queue{
        std::make_shared<FrozenElapsed>(), &Corvane::Platform::Mirrin::Tasks::AsyncTaskQueueImpl::RunInline};
    std::unique_ptr<Engine::Runtime> m_runtime;
    std::unique_ptr<Corvane::Platform::Mirrin::MirrinPluginInitializer> m_initializer;
    Corvane::Platform::Mirrin::IMirrinPlugin* m_plugin = nullptr;
    Platform::Network::GameRpc m_client;
    Core::Singleton<Engine::Runtime>::Restore m_runtimeSwap;
    Core::Singleton<Core::ISystemManager>::Restore m_systemsSwap;
    Core::Singleton<Corvane::Platform::Mirrin::IMirrinPlugin>::Restore m_pluginSwap;
    Core::Singleton<Platform::Network::IGameRpc>::Restore m_rpcSwap;
};

} // namespace Ruvadi::Fuzz
