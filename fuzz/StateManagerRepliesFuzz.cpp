// Feeds arbitrary bytes to the game state managers as the game server's answers, through the whole client stack as
// the app runs it: the game RPC client, our own plug-in library and its fake, whose control answers an RPC with the
// bytes or pushes them. The first byte picks the road: a server push (the push listener applies its delta to the
// inventory and publishes its message), the quest giver's add, remove and claim replies (inventory-changing
// replies: the envelope's delta reaches the inventory, the rest the quest giver's reader), or the player's
// get-or-create reply at the player manager's start. The server answers each call once, exactly one of the call's two
// callbacks runs, and nothing crashes. (A delta sets the inventory's time stamp to its own, older or not.)

#include "core/Singleton.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/PluginStage.h"
#include "platform/mirrin/tests/KestroFakeControl.h"
#include "platform/network/SasUpdateListener.h"
#include "protocol/core/Rpc.msg.h"
#include "protocol/gamerpc/QuestGiverRpc.msg.h"
#include "state/InventoryManager.h"
#include "state/PlayerManager.h"
#include "state/QuestGiverManager.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace
{

namespace Native = Corvane::Platform::Mirrin::Native;
namespace Rpc = Ruvadi::Protos::Rpc;
using Ruvadi::Core::Singleton;
using Method = Ruvadi::Protos::Method;

using Ruvadi::Fuzz::Require;

// The plug-in, the game RPC client, the push listener and the managers of one session, built once for the run.
struct Stage
{
    Stage()
    {
        inventorySwap = Singleton<Ruvadi::State::IInventoryManager>::Temp(inventory);
        Require(inventory->Startup(0) == Ruvadi::Core::RepeatCall::Done);
        questSwap = Singleton<Ruvadi::State::IQuestGiverManager>::Temp(quests);
        (void)quests->Startup(0);
        Require(listener.Startup(0) == Ruvadi::Core::RepeatCall::Done);
    }

    // A fresh fake for each input, answering the scripted methods with success and the input's bytes.
    void Reset(std::string reply)
    {
        static constexpr std::int32_t kScripted[] = {static_cast<std::int32_t>(Method::ADD_QUEST),
                                                     static_cast<std::int32_t>(Method::REMOVE_QUEST),
                                                     static_cast<std::int32_t>(Method::CLAIM_QUEST_REWARD),
                                                     static_cast<std::int32_t>(Method::GET_OR_CREATE_PLAYER)};
        plugin.ResetFake(kScripted);
        plugin.Script.Reset({{.Bytes = std::move(reply)}});
    }

    Ruvadi::Fuzz::PluginStage plugin;
    std::shared_ptr<Ruvadi::State::InventoryManager> inventory = std::make_shared<Ruvadi::State::InventoryManager>();
    std::shared_ptr<Ruvadi::State::QuestGiverManager> quests = std::make_shared<Ruvadi::State::QuestGiverManager>();
    Ruvadi::Platform::Network::SasUpdateListener listener;
    Singleton<Ruvadi::State::IInventoryManager>::Restore inventorySwap;
    Singleton<Ruvadi::State::IQuestGiverManager>::Restore questSwap;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    static Stage stage;
    const std::uint8_t selector = data[0] % 5;
    stage.Reset(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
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
        stage.plugin.Fake.PushActions(&push, 1);
        stage.plugin.Frame();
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
            stage.plugin.Frame();
        (void)player.PlayerLevel();
        (void)player.PlayerAlias();
        (void)player.Shutdown(0);
        return 0;
    }
    }
    for (int frame = 0; frame < 4 && successes + failures == 0; ++frame)
        stage.plugin.Frame();
    Require(stage.plugin.Script.Calls() == 1);
    Require(successes + failures == 1);
    return 0;
}
