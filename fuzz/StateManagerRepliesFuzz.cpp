// Feeds arbitrary bytes to the game state managers as the game server's answers, through the whole client stack as
// the app runs it: the game RPC client, our own plug-in library and its fake, whose control answers an RPC with the
// bytes or pushes them. The first byte picks the road: a server push (the second byte picks its kind, among the
// listener's kinds and one it does not know; the rest is its message, read as that kind's message and written
// again, or a seeded message of the kind when it does not read; with a valid inventory delta of one record when the
// byte's high bit is set: the listener applies the delta to the inventory and publishes the message), the quest
// giver's add, remove and claim replies, the ability loadout's player and hero slot replies, the reality switch's
// reply and the consumption's reply (inventory-changing replies: the envelope's delta reaches the inventory, the
// rest the manager's reader; the loadout's readers then read the player's profile the delta left), or the player's
// get-or-create reply at the player manager's start. The server answers each call once, exactly one of the call's
// two callbacks runs, and nothing crashes. (A delta sets the inventory's time stamp to its own, older or not.)

#include "core/Singleton.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/PluginStage.h"
#include "platform/mirrin/tests/KestroFakeControl.h"
#include "platform/network/SasUpdateListener.h"
#include "protocol/core/EnemyPoiAttack.msg.h"
#include "protocol/core/Rpc.msg.h"
#include "protocol/gamerpc/PoiSystemRpc.msg.h"
#include "protocol/gamerpc/QuestGiverRpc.msg.h"
#include "protocol/gamerpc/TeamUpServiceRpc.msg.h"
#include "protocol/inventory/RuvadiInventory.msg.h"
#include "protocol/platform/Inventory.msg.h"
#include "protocol/runtime/RandomMessage.h"
#include "state/AbilityLoadoutManager.h"
#include "state/AltRealitiesManager.h"
#include "state/ConsumableManager.h"
#include "state/InventoryManager.h"
#include "state/PlayerManager.h"
#include "state/QuestGiverManager.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace
{

namespace Native = Corvane::Platform::Mirrin::Native;
namespace Rpc = Ruvadi::Protos::Rpc;
using Ruvadi::Core::Singleton;
using Method = Ruvadi::Protos::Method;

using Ruvadi::Fuzz::Require;

// The same bytes give the same seed on every run (FNV-1a).
std::uint64_t SeedOf(std::string_view bytes)
{
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char c : bytes)
        hash = (hash ^ static_cast<std::uint8_t>(c)) * 1099511628211ULL;
    return hash;
}

// The bytes read as a message of T and written again, or a seeded message of T when they do not read.
template <class T> std::string ValidMessage(std::string_view bytes)
{
    if (const auto parsed = T::ParseFrom(bytes))
        return parsed->ToByteArray();
    return Ruvadi::Protocol::RandomMessage<T>(SeedOf(bytes)).ToByteArray();
}

struct PushKind
{
    Method Kind;
    std::string (*Message)(std::string_view bytes);
};

namespace Websocket = Ruvadi::Protos::Websocket;
// The kinds the push listener publishes, and one it does not know (its message is read as nothing).
constexpr std::array<PushKind, 10> kPushKinds = {{
    {Method::POI_UPDATE_MESSAGE, &ValidMessage<Websocket::POIUpdateMessageProto>},
    {Method::POI_CONSTRUCTION_UPDATE_MESSAGE, &ValidMessage<Websocket::POIConstructionSiteUpdateMessageProto>},
    {Method::POI_SUBSCRIBE_POI_OBJECT_UPDATE, &ValidMessage<Rpc::SubscribedPoiObjectSASUpdateMessageProto>},
    {Method::TEAM_UP_BROADCAST_MEMBER_UPDATE, &ValidMessage<Rpc::TeamMateUpdateBroadcastProto>},
    {Method::TEAM_UP_BROADCAST_JOIN, &ValidMessage<Rpc::JoinTeamUpBroadcastProto>},
    {Method::TEAM_UP_BROADCAST_LEAVE, &ValidMessage<Rpc::LeaveTeamUpBroadcastProto>},
    {Method::TEAM_UP_BROADCAST_DISBAND, &ValidMessage<Rpc::DisbandTeamUpBroadcastProto>},
    {Method::TEAM_UP_BROADCAST_LOCATION, &ValidMessage<Rpc::TeamMateLocationBroadcastProto>},
    {Method::SAS_UPDATE_ROOM_DEFEAT, &ValidMessage<Websocket::EnemyPOIRoomDefeatUpdateMessage>},
    {Method::CONSUME_ITEMS,
     [](std::string_view bytes)
     {
         return std::string(bytes);
     }},
}};

// One push of the kind the input picks, whose message (and delta, when asked) is valid.
Ruvadi::Protos::MutatingSasUpdate PushOf(std::uint8_t pick, std::string_view bytes)
{
    const auto& kind = kPushKinds[pick % kPushKinds.size()];
    Ruvadi::Protos::MutatingSasUpdate update;
    update.Status = Ruvadi::Protos::StatusCode::SUCCESS;
    update.RpcMethod = kind.Kind;
    update.Message = kind.Message(bytes);
    if ((pick & 0x80U) != 0)
    {
        const auto seed = SeedOf(bytes);
        Corvane::Platform::Internal::Protos::InventoryItemProto entry;
        entry.SetItem(
            Ruvadi::Protocol::RandomMessage<Ruvadi::Protos::Inventory::RuvadiInventoryItemProto>(seed).ToByteArray());
        Corvane::Platform::Internal::Protos::InventoryDeltaProto delta;
        // Now and then a whole inventory, which first empties what is held.
        delta.OriginalTimestamp = static_cast<std::int64_t>(seed % 4);
        delta.NewTimestamp = static_cast<std::int64_t>(seed % 1000) + 1;
        delta.InventoryItem.push_back(std::move(entry));
        update.InventoryDelta = delta.ToByteArray();
    }
    return update;
}

// The loadout's readers over the player's profile that the replies' deltas left (the player's levels come from the
// second-version map, the available abilities from the first, so the two need not agree).
void ReadPlayerLoadout(const Ruvadi::State::AbilityLoadoutManager& loadouts)
{
    for (const auto& [ability, level] : loadouts.GetAvailableAbilitiesForPlayer())
        (void)loadouts.GetLevelForPlayerAbility(ability);
    (void)loadouts.GetAbilityLoadoutForPlayer();
}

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
                                                     static_cast<std::int32_t>(Method::GET_OR_CREATE_PLAYER),
                                                     static_cast<std::int32_t>(Method::UPDATE_LOADOUT_ABILITY),
                                                     static_cast<std::int32_t>(Method::SWITCH_REALITY),
                                                     static_cast<std::int32_t>(Method::CONSUME_ITEMS)};
        plugin.ResetFake(kScripted);
        plugin.Script.Reset({{.Bytes = std::move(reply)}});
    }

    Ruvadi::Fuzz::PluginStage plugin;
    std::shared_ptr<Ruvadi::State::InventoryManager> inventory = std::make_shared<Ruvadi::State::InventoryManager>();
    std::shared_ptr<Ruvadi::State::QuestGiverManager> quests = std::make_shared<Ruvadi::State::QuestGiverManager>();
    Ruvadi::State::AbilityLoadoutManager loadouts;
    Ruvadi::State::AltRealitiesManager realities{[]
                                                 {
                                                     return 1500.0;
                                                 }};
    Ruvadi::State::ConsumableManager consumables;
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
    const std::uint8_t selector = data[0] % 9;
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
        if (size < 2)
            return 0;
        const auto bytes =
            PushOf(data[1], std::string_view(reinterpret_cast<const char*>(data + 2), size - 2)).ToByteArray();
        const Native::KestroFakeAction push{static_cast<std::int32_t>(Method::SAS_UPDATE), 1,
                                            reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                            static_cast<std::int32_t>(bytes.size())};
        stage.plugin.Fake.PushActions(&push, 1);
        stage.plugin.Frame();
        ReadPlayerLoadout(stage.loadouts);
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
    case 4:
        stage.loadouts.UpdateAbilityLoadoutForPlayer(
            "CCOA_Strike", 1, [&] { ++successes; }, [&](const std::string&) { ++failures; });
        break;
    case 5:
        stage.loadouts.UpdateAbilityLoadoutForCharacter(
            "CHAR_Ace", "CCOA_Strike", 0, [&] { ++successes; }, [&](const std::string&) { ++failures; });
        break;
    case 6:
        stage.realities.SwitchReality(
            "ARP_Second", [&] { ++successes; }, failed);
        break;
    case 7:
    {
        const Ruvadi::State::ContextMap context;
        stage.consumables.ConsumeItem(
            "VI_Potion", 1, &context, [&](const Rpc::ConsumeItemsResponseProto&) { ++successes; }, failed);
        break;
    }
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
    ReadPlayerLoadout(stage.loadouts);
    return 0;
}
