/*
 * Resolves incidents from the fake map's spawns and from reward maps built out of the game's
 * templates. Install fills the maps and registers Resolve, which checks the spawn, incident, hero,
 * stars and consumables in turn and changes the vault only when all of them pass. The star count
 * becomes a success level, and the incident's reward table maps that level to a box. Answer logs
 * each outcome and builds the status-only reply, which Resolve replaces on success with one that
 * carries the level and rewards.
 */
#include "plugin/fakegame/FakeIncidentHandlers.h"

#include "plugin/fakegame/FakeGameServer.h"
#include "plugin/fakegame/FakeMapWorld.h"
#include "plugin/fakegame/FakeWorld.h"
#include "plugin/fakegame/RewardBoxItems.h"
#include "protocol/gamerpc/IncidentSystemRpc.msg.h"
#include "protocol/gamerpc/RewardSystemRpc.msg.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "protocol/inventory/RuvadiInventory.msg.h"
#include "protocol/runtime/EnumNames.h"

namespace Ruvadi::Plugin::FakeGame
{
namespace
{

using Protos::StatusCode;
namespace Rpc = Protos::Rpc;
using Kind = Protos::Gmt::RuvadiGMTProto::MessageTypeOneofCase;
using ItemKind = Protos::Inventory::RuvadiInventoryItemProto::TypeOneofCase;

constexpr std::string_view kMethod = "RESOLVE_INCIDENT";
// The highest accepted star count; raising it also needs a new case in LevelOf, or the extra count
// would earn the failure level.
constexpr std::int32_t kMaxStars = 3;

// A template's name: its id after the kind's prefix and "_".
std::string NameOf(const std::string& templateId)
{
    const auto cut = templateId.find('_');
    return cut == std::string::npos ? templateId : templateId.substr(cut + 1);
}

// The success level that a star count earns: none for 0 stars.
Rpc::SuccessLevel LevelOf(std::int32_t stars)
{
    switch (stars)
    {
    case 1:
        return Rpc::SuccessLevel::SUCCESSLEVEL_STANDARD;
    case 2:
        return Rpc::SuccessLevel::SUCCESSLEVEL_BONUS_1;
    case 3:
        return Rpc::SuccessLevel::SUCCESSLEVEL_BONUS_2;
    // Resolve has already limited the count to 0 to 3, so only 0 reaches this from there.
    default:
        return Rpc::SuccessLevel::SUCCESSLEVEL_FAILURE;
    }
}

} // namespace

FakeIncidentHandlers::FakeIncidentHandlers(FakeGameServer& server) : m_server(server), m_world(server.World()) {}

std::shared_ptr<FakeIncidentHandlers> FakeIncidentHandlers::Install(FakeGameServer& server, const FakeGameData& data)
{
    auto handlers = std::make_shared<FakeIncidentHandlers>(server);
    // The spawn ids are copied once, at installation; later resolves check against this set.
    for (const auto& spawn : FakeMapWorld::IncidentSpawns())
        handlers->m_spawns.insert(spawn.Id);
    for (const auto& entry : data.Templates)
    {
        const auto envelope = Protos::Gmt::RuvadiGMTProto::ParseFrom(entry.Data);
        if (!envelope)
            continue;
        const auto name = NameOf(entry.TemplateId);
        switch (envelope->MessageTypeCase())
        {
        case Kind::Incident:
            handlers->m_incidentTables[name] = envelope->Incident().RefRtRewardTable;
            break;
        case Kind::RewardTable:
            // A row without a reward is skipped, leaving its level without a box; if two rows
            // share a level, the later one wins.
            for (const auto& row : envelope->RewardTable().Rewards)
                if (row.Reward)
                    handlers->m_tables[name][static_cast<std::int32_t>(row.Level)] = row.Reward->RefRbRewardBoxId;
            break;
        case Kind::RewardBox:
            handlers->m_boxes[name] = VaultItemsOf(envelope->RewardBox());
            break;
        default:
            break;
        }
    }
    // The closure owns a share of the handlers, and the maps are not changed after this.
    server.SetMutatingHandler(kResolveIncident, [handlers](std::int32_t, std::string_view request)
                              { return handlers->Resolve(request); });
    return handlers;
}

MutatingAnswer FakeIncidentHandlers::Answer(const std::string& spawnId, StatusCode status)
{
    m_server.AddCallLine(kMethod, spawnId, Protocol::EnumNameOrNumber(status));
    MutatingAnswer answer;
    answer.Status = status;
    Rpc::ResolveIncidentResponseProto reply;
    reply.ErrorStatus = status;
    answer.TypedReply = reply.ToByteArray();
    return answer;
}

MutatingAnswer FakeIncidentHandlers::Resolve(std::string_view request)
{
    std::lock_guard lock(m_lock);
    const auto asked = Rpc::ResolveIncidentRequestProto::ParseFrom(request);
    // A readable request without a spawn is logged as "?" too, so the check further down must test
    // SpawnProto again before it is used.
    const std::string spawnId = asked && asked->SpawnProto ? asked->SpawnProto->Id : std::string("?");
    // Scripted outcomes come before validation, so they are used up even by a request that would
    // have been refused.
    if (TakeTransportFailure(kResolveIncident))
    {
        m_server.AddCallLine(kMethod, spawnId, "transport failure");
        return TransportFailure();
    }
    if (const auto scripted = TakeStatus(kResolveIncident))
        return Answer(spawnId, *scripted);
    if (!asked || !asked->SpawnProto || !m_spawns.contains(spawnId) || m_resolved.contains(spawnId))
        return Answer(spawnId, StatusCode::ERR);
    // The map's keys had their kind prefix cut off, so the request must name the incident without
    // it.
    const auto incident = m_incidentTables.find(asked->SpawnProto->RefIncIncidentDataProto);
    if (incident == m_incidentTables.end())
        return Answer(spawnId, StatusCode::ERR);
    // The hero as the world holds it now: unlocked, and not away (on an away mission since, say).
    const auto hero = m_world->Find(ItemKind::PlayerCharacter, asked->RefCiSelectedCharacter);
    // A hero with no availability status, or with one whose reason is None, counts as available;
    // any other reason refuses the call.
    if (!hero || (hero->PlayerCharacter().AvailabilityStatus &&
                  hero->PlayerCharacter().AvailabilityStatus->ReasonCase() !=
                      Protos::Inventory::AvailabilityStatus::ReasonOneofCase::None))
        return Answer(spawnId, StatusCode::ERR);
    // Zero is valid: a lost encounter still spends its consumables and uses up the spawn.
    if (asked->EncounterResult < 0 || asked->EncounterResult > kMaxStars)
        return Answer(spawnId, StatusCode::ERR);
    // All or nothing: every consumable must be held in its count, each item counted over all its entries.
    std::map<std::string, std::int64_t> spend;
    for (const auto& used : asked->ConsumablesToSpend)
    {
        // A negative amount would lower the sum and turn the debit into a gift, so the whole call
        // is refused.
        if (used.AmountToSpend <= 0)
            return Answer(spawnId, StatusCode::ERR);
        // Summing first catches split entries: 2 and 3 of one item need 5 held, though a vault of
        // 4 would cover each alone. The 64-bit sum keeps large amounts from overflowing.
        spend[used.RefViItemId] += used.AmountToSpend;
    }
    for (const auto& [item, count] : spend)
        if (m_world->Held(item) < count)
            return Answer(spawnId, StatusCode::ERR_COULD_NOT_CONSUME_ITEMS_IN_COST_BOX);

    // All checks are done; from here on the call only changes things and ends in SUCCESS.
    MutatingAnswer answer = Answer(spawnId, StatusCode::SUCCESS);
    for (const auto& [item, count] : spend)
        answer.ChangedItems.push_back(m_world->AddToVault(item, -static_cast<std::int32_t>(count)));
    Rpc::ResolveIncidentResponseProto reply;
    reply.ErrorStatus = StatusCode::SUCCESS;
    const auto level = LevelOf(asked->EncounterResult);
    reply.SuccessLevel = level;
    // If the table is missing, boxId is an iterator of no map and must not be compared, which is
    // why the condition below tests the table first.
    const auto table = m_tables.find(incident->second);
    const auto boxId = table != m_tables.end() ? table->second.find(static_cast<std::int32_t>(level))
                                               : std::map<std::int32_t, std::string>::const_iterator();
    if (table != m_tables.end() && boxId != table->second.end())
    {
        // Reached only when the table has a box for the level; otherwise Rewards stays empty and
        // the resolve still succeeds.
        auto& result = reply.Rewards.emplace_back();
        result.SuccessLevel = level;
        result.RefRbRewardBox = boxId->second;
        // A box that no template defined is named in the result without items.
        if (const auto box = m_boxes.find(boxId->second); box != m_boxes.end())
            for (const auto& [item, quantity] : box->second)
            {
                answer.ChangedItems.push_back(m_world->AddToVault(item, quantity));
                auto& awarded = result.Reward.emplace_back();
                auto& vaultItem = awarded.Item.Mutable().MutablePlayerVaultItem();
                vaultItem.RefViId = item;
                vaultItem.Quantity = quantity;
            }
    }
    // Only a successful resolve marks the spawn, so a refused one can be tried again.
    m_resolved.insert(spawnId);
    answer.TypedReply = reply.ToByteArray();
    return answer;
}

} // namespace Ruvadi::Plugin::FakeGame
