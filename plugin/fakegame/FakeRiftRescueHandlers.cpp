/*
 * Answers two calls of the fake game server, firing a shot and resolving a rift rescue, from
 * tables built once out of the game data. Install reads the templates into shot costs, known
 * rescues, the rescue behind each spawn and the reward, then registers both handlers. Each handler
 * locks, parses, lets a scripted transport failure and then a scripted status go first, and only
 * then checks the request and changes the world. Every outcome is also written to the server's
 * call lines.
 */
#include "plugin/fakegame/FakeRiftRescueHandlers.h"

#include "plugin/fakegame/FakeGameServer.h"
#include "plugin/fakegame/FakeWorld.h"
#include "protocol/gamerpc/RewardSystemRpc.msg.h"
#include "protocol/gamerpc/RiftRescueRpc.msg.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "protocol/inventory/RuvadiInventory.msg.h"
#include "protocol/runtime/EnumNames.h"

#include <algorithm>

namespace Ruvadi::Plugin::FakeGame
{
namespace
{

using Protos::StatusCode;
namespace Rpc = Protos::Rpc;
using Kind = Protos::Gmt::RuvadiGMTProto::MessageTypeOneofCase;
using SourceCase = Protos::Common::EncounterSource::SourceTypeOneofCase;

// These names only label the call lines; the handlers are registered under the numeric codes.
constexpr std::string_view kShotMethod = "PLAYER_SHOT";
constexpr std::string_view kResolveMethod = "RESOLVE_RIFTRESCUE";

// A template's name: its id after the kind's prefix and "_".
std::string NameOf(const std::string& templateId)
{
    // Only the first underscore splits, so "KIND_a_b" gives "a_b"; an id without one is its own
    // name.
    const auto cut = templateId.find('_');
    return cut == std::string::npos ? templateId : templateId.substr(cut + 1);
}

// Also the base of successful answers: both handlers pass SUCCESS through it and then add the
// typed reply.
MutatingAnswer Refusal(StatusCode status)
{
    MutatingAnswer answer;
    answer.Status = status;
    return answer;
}

} // namespace

FakeRiftRescueHandlers::FakeRiftRescueHandlers(FakeGameServer& server) : m_server(server), m_world(server.World()) {}

std::shared_ptr<FakeRiftRescueHandlers> FakeRiftRescueHandlers::Install(FakeGameServer& server,
                                                                        const FakeGameData& data)
{
    auto handlers = std::make_shared<FakeRiftRescueHandlers>(server);
    // The tier the player holds of each shot configuration (counted from 1).
    std::map<std::string, std::int32_t> held;
    // Read once here, so a tier gained after Install does not change a shot's cost. If two items
    // name the same configuration, the later one counts.
    for (const auto& item :
         server.World()->All(Protos::Inventory::RuvadiInventoryItemProto::TypeOneofCase::RiftRescueShotItem))
        held[item.RiftRescueShotItem().RefRrscShotConfig] = item.RiftRescueShotItem().Tier;

    // Set before the templates are read, so a template of the same name replaces this free cost.
    handlers->m_shotCosts[std::string(kDefaultShot)] = 0;
    for (const auto& entry : data.Templates)
    {
        const auto envelope = Protos::Gmt::RuvadiGMTProto::ParseFrom(entry.Data);
        if (!envelope)
            continue;
        const auto name = NameOf(entry.TemplateId);
        switch (envelope->MessageTypeCase())
        {
        case Kind::RiftRescueShotConfig:
        {
            // A shot without tiers gets no cost and is refused as unknown; going on would also
            // clamp to an empty range and index an empty list.
            const auto& tiers = envelope->RiftRescueShotConfig().Tiers;
            if (tiers.empty())
                break;
            const auto tier = held.contains(name) ? held[name] : 1;
            const auto count = static_cast<std::int32_t>(tiers.size());
            // Tiers count from 1 and the list from 0: with three tiers, a held tier of 5 reads
            // index 2 and a tier of 0 reads index 0.
            const auto cost = tiers[static_cast<std::size_t>(std::clamp(tier, 1, count) - 1)].ChargeCost;
            // Stored under both the short name and the full template id, so a request may use
            // either.
            handlers->m_shotCosts[name] = cost;
            handlers->m_shotCosts[entry.TemplateId] = cost;
            break;
        }
        case Kind::RiftRescue:
            handlers->m_riftRescues.insert(name);
            break;
        case Kind::Encounter:
            if (envelope->Encounter().TypeCase() == Protos::Gmt::EncounterProto::TypeOneofCase::RefRrRiftRescue)
                handlers->m_spawnRescues[name] = envelope->Encounter().RefRrRiftRescue();
            break;
        case Kind::RewardBox:
            if (name != kRewardBox)
                break;
            // Only vault items become part of the reward; other entries of the box are passed
            // over.
            for (const auto& item : envelope->RewardBox().Items)
                if (item.RewardTypeCase() == Protos::Gmt::RewardBoxItemProto::RewardTypeOneofCase::Item &&
                    item.Item().TypeCase() ==
                        Protos::Inventory::RuvadiInventoryItemProto::TypeOneofCase::PlayerVaultItem)
                    handlers->m_reward.emplace_back(item.Item().PlayerVaultItem().RefViId,
                                                    item.Item().PlayerVaultItem().Quantity);
            break;
        default:
            break;
        }
    }
    // Each lambda holds a shared pointer, so the handlers live as long as the server keeps either
    // one, even if the caller drops the returned pointer.
    server.SetMutatingHandler(kPlayerShot,
                              [handlers](std::int32_t, std::string_view request) { return handlers->Shot(request); });
    server.SetMutatingHandler(kResolveRiftRescue, [handlers](std::int32_t, std::string_view request)
                              { return handlers->Resolve(request); });
    return handlers;
}

bool FakeRiftRescueHandlers::FailsInTransport(std::int32_t code, std::string_view method, const std::string& id)
{
    // The line is added only on failure, so a caller that gets true must return without logging
    // the call again.
    if (!TakeTransportFailure(code))
        return false;
    m_server.AddCallLine(method, id, "transport failure");
    return true;
}

MutatingAnswer FakeRiftRescueHandlers::Shot(std::string_view request)
{
    // Held for the whole call, so two shots cannot both pass the charge check before either has
    // paid.
    std::lock_guard lock(m_lock);
    const auto asked = Rpc::PlayerShotRequestProto::ParseFrom(request);
    // An unreadable request is still logged, as "?", and is refused only after the scripted
    // outcomes have had their turn.
    const std::string shotId = asked ? asked->ShotId : std::string("?");
    const auto answered = [&](StatusCode status)
    {
        m_server.AddCallLine(kShotMethod, shotId, Protocol::EnumNameOrNumber(status));
        MutatingAnswer answer = Refusal(status);
        Rpc::PlayerShotResponseProto reply;
        reply.ErrorStatus = status;
        answer.TypedReply = reply.ToByteArray();
        return answer;
    };
    if (FailsInTransport(kPlayerShot, kShotMethod, shotId))
        return TransportFailure();
    // A scripted status skips every check and change: even a scripted SUCCESS takes no charges.
    if (const auto scripted = TakeStatus(kPlayerShot))
        return answered(*scripted);
    if (!asked)
        return answered(StatusCode::ERR);
    const auto cost = m_shotCosts.find(shotId);
    if (cost == m_shotCosts.end())
        return answered(StatusCode::ERR);
    // With a cost of 2, holding 1 is refused with nothing taken, while holding 2 passes and leaves
    // 0.
    if (m_world->Held(kChargeItem) < cost->second)
        return answered(StatusCode::ERR_COULD_NOT_CONSUME_ITEMS_IN_COST_BOX);
    MutatingAnswer answer = answered(StatusCode::SUCCESS);
    // A free shot leaves the vault alone and so reports no changed item.
    if (cost->second > 0)
        answer.ChangedItems.push_back(m_world->AddToVault(std::string(kChargeItem), -cost->second));
    return answer;
}

MutatingAnswer FakeRiftRescueHandlers::Resolve(std::string_view request)
{
    std::lock_guard lock(m_lock);
    const auto asked = Rpc::ResolveRiftRescueRequestProto::ParseFrom(request);
    const std::string rescue = asked ? asked->RefRrRiftRescueDataId : std::string("?");
    const auto answered = [&](StatusCode status)
    {
        m_server.AddCallLine(kResolveMethod, rescue, Protocol::EnumNameOrNumber(status));
        MutatingAnswer answer = Refusal(status);
        Rpc::ResolveRiftRescueResponseProto reply;
        reply.ErrorStatus = status;
        answer.TypedReply = reply.ToByteArray();
        return answer;
    };
    if (FailsInTransport(kResolveRiftRescue, kResolveMethod, rescue))
        return TransportFailure();
    if (const auto scripted = TakeStatus(kResolveRiftRescue))
        return answered(*scripted);
    // Results 0 to 3 are accepted; a refusal here or below does not use up the run.
    if (!asked || !m_riftRescues.contains(rescue) || asked->EncounterResult < 0 || asked->EncounterResult > 3)
        return answered(StatusCode::ERR);
    // A spawn's run must be the rift rescue the spawn's encounter reads; one without a spawn resolves once by name.
    std::string run = rescue;
    if (asked->EncounterSource && asked->EncounterSource->SourceTypeCase() == SourceCase::Spawn)
    {
        const auto& spawnId = asked->EncounterSource->Spawn().SpawnId;
        const auto spawn = m_spawnRescues.find(spawnId);
        if (spawn == m_spawnRescues.end() || spawn->second != rescue)
            return answered(StatusCode::ERR);
        // Keyed by spawn, so two spawns that read the same rescue can each be resolved once.
        run = spawnId;
    }
    if (m_resolved.contains(run))
        return answered(StatusCode::ERR);
    // Recorded before the result is looked at, so a failed run is spent too and a second try gets
    // ERR.
    m_resolved.insert(run);

    // Called for its call line and status; the typed reply it fills is replaced below by one with
    // the success level.
    MutatingAnswer answer = answered(StatusCode::SUCCESS);
    Rpc::ResolveRiftRescueResponseProto reply;
    reply.ErrorStatus = StatusCode::SUCCESS;
    if (asked->EncounterResult < 1)
    {
        reply.SuccessLevel = Rpc::SuccessLevel::SUCCESSLEVEL_FAILURE;
        answer.TypedReply = reply.ToByteArray();
        return answer;
    }
    // Results 1, 2 and 3 all end here, with the same level and the same reward.
    reply.SuccessLevel = Rpc::SuccessLevel::SUCCESSLEVEL_STANDARD;
    auto& result = reply.Rewards.emplace_back();
    result.SuccessLevel = Rpc::SuccessLevel::SUCCESSLEVEL_STANDARD;
    result.RefRbRewardBox = std::string(kRewardBox);
    for (const auto& [item, quantity] : m_reward)
    {
        // Each reward goes out twice: as the vault's change in ChangedItems, and as the quantity
        // won in the typed reply.
        answer.ChangedItems.push_back(m_world->AddToVault(item, quantity));
        auto& awarded = result.Reward.emplace_back();
        auto& vaultItem = awarded.Item.Mutable().MutablePlayerVaultItem();
        vaultItem.RefViId = item;
        vaultItem.Quantity = quantity;
    }
    // Serialized only after the loop, or the reply would lack the rewards.
    answer.TypedReply = reply.ToByteArray();
    return answer;
}

} // namespace Ruvadi::Plugin::FakeGame
