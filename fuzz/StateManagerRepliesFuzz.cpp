// Feeds arbitrary bytes to the game state managers as the game server's answers, through the whole client stack as
// the app runs it: the game RPC client, our own plug-in library and its fake, whose control answers an RPC with the
// bytes or pushes them. The first byte picks the road: a server push (the push listener applies its delta to the
// inventory and publishes its message), the quest giver's add, remove and claim replies (inventory-changing
// replies: the envelope's delta reaches the inventory, the rest the quest giver's reader), or the player's
// get-or-create reply at the player manager's start. The server answers each call once, exactly one of the call's two
// callbacks runs, and nothing crashes. (A delta sets the inventory's time stamp to its own, older or not.)

#include "core/Singleton.h"
#include "core/tests/RecordingSystems.h"
#include "engine/EngineLog.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "fuzz/FuzzSupport.h"
#include "platform/mirrin/AsyncTaskQueue.h"
#include "platform/mirrin/IMirrinPlugin.h"
#include "platform/mirrin/KestroEntryPoints.h"
#include "platform/mirrin/LogApi.h"
#include "platform/mirrin/MirrinPluginInitializer.h"
#include "platform/mirrin/tests/KestroFakeControl.h"
#include "platform/network/GameRpc.h"
#include "platform/network/SasUpdateListener.h"
#include "protocol/core/Rpc.msg.h"
#include "protocol/gamerpc/QuestGiverRpc.msg.h"
#include "state/InventoryManager.h"
#include "state/PlayerManager.h"
#include "state/QuestGiverManager.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <dlfcn.h>
#include <memory>
#include <string>

namespace
{

namespace Mirrin = Corvane::Platform::Mirrin;
namespace Native = Corvane::Platform::Mirrin::Native;
namespace Rpc = Ruvadi::Protos::Rpc;
using Ruvadi::Core::Singleton;
using Method = Ruvadi::Protos::Method;

using Ruvadi::Fuzz::Require;

// A clock that never moves: every frame's budget covers all queued work.
class FrozenElapsed final : public Mirrin::Tasks::IElapsedTime
{
public:
    [[nodiscard]] double Seconds() const override { return 0; }
    [[nodiscard]] double Milliseconds() const override { return 0; }
};

// The server's answer to every call of the scripted methods: success and the input's bytes.
struct Answer
{
    std::string Reply;
    int Calls = 0;

    static std::int32_t Write(void* user, std::int32_t, const std::uint8_t*, std::int32_t,
                              Native::KestroFakeWriteFn write, void* writeContext)
    {
        auto& self = *static_cast<Answer*>(user);
        ++self.Calls;
        write(writeContext, reinterpret_cast<const std::uint8_t*>(self.Reply.data()),
              static_cast<std::int32_t>(self.Reply.size()));
        return 1;
    }
};

// The plug-in, the game RPC client, the push listener and the managers of one session, built once for the run.
struct Stage
{
    Stage()
    {
        // The lines are not read here: no console, and no stack captured for any of them.
        (void)Ruvadi::Engine::EngineLog::SetConsoleWriter([](Ruvadi::Engine::LogType, std::string_view) {});
        for (const auto type :
             {Ruvadi::Engine::LogType::Error, Ruvadi::Engine::LogType::Assert, Ruvadi::Engine::LogType::Warning,
              Ruvadi::Engine::LogType::Log, Ruvadi::Engine::LogType::Exception})
            Ruvadi::Engine::EngineLog::SetStackTraceLogType(type, Ruvadi::Engine::StackTraceLogType::None);
        Require(static_cast<bool>(Mirrin::KestroEntryPoints::LoadApiBindings()));
        auto* getControl = reinterpret_cast<Native::GetKestroFakeControlFn>(
            dlsym(Mirrin::KestroEntryPoints::LibraryHandle(), Native::kGetKestroFakeControlName));
        Require(getControl != nullptr && getControl(&fake) == 0);
        fake.Reset(Native::kFakeDeliveryManual);
        Mirrin::LogApi::SetLogHandler([](Mirrin::LogLevelInternal, const std::string&) {});

        Ruvadi::Engine::AppInfo app;
        app.FirstScene.clear();
        runtime = std::make_unique<Ruvadi::Engine::Runtime>(clock, app, Ruvadi::Engine::DeviceInfo{});
        runtimeSwap = Singleton<Ruvadi::Engine::Runtime>::Temp(*runtime);
        systemsSwap = Singleton<Ruvadi::Core::ISystemManager>::Temp(systems);
        initializer = std::make_unique<Mirrin::MirrinPluginInitializer>(*runtime);
        Mirrin::PluginStartInfo info;
        info.ProductName = "ruvadi-fuzz";
        info.ProductVersion = "1.0";
        auto plugin = initializer->Initialize(std::move(info), queue);
        Require(static_cast<bool>(plugin));
        Mirrin::LogApi::SetLogHandler([](Mirrin::LogLevelInternal, const std::string&) {});
        pluginSwap = Singleton<Mirrin::IMirrinPlugin>::Temp(
            std::shared_ptr<Mirrin::IMirrinPlugin>(std::shared_ptr<void>{}, *plugin));
        rpcSwap = Singleton<Ruvadi::Platform::Network::IGameRpc>::Temp(client);

        inventorySwap = Singleton<Ruvadi::State::IInventoryManager>::Temp(inventory);
        Require(inventory->Startup(0) == Ruvadi::Core::RepeatCall::Done);
        questSwap = Singleton<Ruvadi::State::IQuestGiverManager>::Temp(quests);
        (void)quests->Startup(0);
        Require(listener.Startup(0) == Ruvadi::Core::RepeatCall::Done);
        ResetFake();
    }

    // A fresh fake for each input (it keeps a record of every call, which would grow over the run), answering the
    // scripted methods.
    void ResetFake()
    {
        fake.Reset(Native::kFakeDeliveryManual);
        for (const auto method :
             {Method::ADD_QUEST, Method::REMOVE_QUEST, Method::CLAIM_QUEST_REWARD, Method::GET_OR_CREATE_PLAYER})
            fake.SetRpcHandler(static_cast<std::int32_t>(method), &Answer::Write, &answer);
    }

    // Delivers what the plug-in has pending, then runs one frame.
    void Frame()
    {
        fake.DeliverPending();
        clock->Advance(1.0 / 30);
        runtime->Tick();
    }

    Native::KestroFakeControl fake{};
    std::shared_ptr<Ruvadi::Engine::ManualClock> clock = std::make_shared<Ruvadi::Engine::ManualClock>();
    Mirrin::Tasks::AsyncTaskQueueImpl queue{std::make_shared<FrozenElapsed>(),
                                            &Mirrin::Tasks::AsyncTaskQueueImpl::RunInline};
    std::unique_ptr<Ruvadi::Engine::Runtime> runtime;
    Ruvadi::Core::Testing::RecordingSystems systems;
    std::unique_ptr<Mirrin::MirrinPluginInitializer> initializer;
    Ruvadi::Platform::Network::GameRpc client;
    std::shared_ptr<Ruvadi::State::InventoryManager> inventory = std::make_shared<Ruvadi::State::InventoryManager>();
    std::shared_ptr<Ruvadi::State::QuestGiverManager> quests = std::make_shared<Ruvadi::State::QuestGiverManager>();
    Ruvadi::Platform::Network::SasUpdateListener listener;
    Answer answer;
    Singleton<Ruvadi::Engine::Runtime>::Restore runtimeSwap;
    Singleton<Ruvadi::Core::ISystemManager>::Restore systemsSwap;
    Singleton<Mirrin::IMirrinPlugin>::Restore pluginSwap;
    Singleton<Ruvadi::Platform::Network::IGameRpc>::Restore rpcSwap;
    Singleton<Ruvadi::State::IInventoryManager>::Restore inventorySwap;
    Singleton<Ruvadi::State::IQuestGiverManager>::Restore questSwap;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    static Stage stage;
    stage.ResetFake();
    const std::uint8_t selector = data[0] % 5;
    stage.answer.Reply.assign(reinterpret_cast<const char*>(data + 1), size - 1);
    stage.answer.Calls = 0;
    int successes = 0;
    int failures = 0;
    const auto failed = [&]
    {
        ++failures;
    };
    switch (selector)
    {
    case 0:
    {
        const Native::KestroFakeAction push{static_cast<std::int32_t>(Method::SAS_UPDATE), 1, data + 1,
                                            static_cast<std::int32_t>(size - 1)};
        stage.fake.PushActions(&push, 1);
        stage.Frame();
        return 0;
    }
    case 1:
        stage.quests->AddQuestGiverToPlayer(
            "AceQuest", {}, [&](const Rpc::AddQuestGiverTaskResponseProto&) { ++successes; }, failed);
        break;
    case 2:
        stage.quests->RemoveQuestGiverFromPlayer(
            "AceQuest", [&](const Rpc::RemoveQuestGiverTaskResponseProto&, const std::string&) { ++successes; },
            failed);
        break;
    case 3:
        stage.quests->ClaimQuestReward(
            "AceQuest", [&](const Rpc::ClaimQuestGiverRewardResponseProto&, const std::string&) { ++successes; },
            failed);
        break;
    default:
    {
        // A fresh player manager asks for the player at its start; the answer is read within a few frames.
        Ruvadi::State::PlayerManager player(Ruvadi::State::PlayerManager::DeviceFacts{14, "Linux", "headless"},
                                            [] { return 4; });
        for (int frame = 0; frame < 4 && player.Startup(1.0F / 30) != Ruvadi::Core::RepeatCall::Done; ++frame)
            stage.Frame();
        (void)player.PlayerLevel();
        (void)player.PlayerAlias();
        (void)player.Shutdown(0);
        return 0;
    }
    }
    for (int frame = 0; frame < 4 && successes + failures == 0; ++frame)
        stage.Frame();
    Require(stage.answer.Calls == 1);
    Require(successes + failures == 1);
    return 0;
}
