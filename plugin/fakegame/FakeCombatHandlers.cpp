/*
 * Plays the server's side of a fight: a start checks the request and opens a token, and a resolve
 * closes that token and writes rewards and damage into the world. Ability reports are only parsed
 * and acknowledged, and faction-base reports are also logged. Calls enter through one dispatcher
 * that holds the lock for the whole answer, so the private handlers use the fight state without
 * locking again. A start must come before its resolve, which accepts only an open token.
 */
#include "plugin/fakegame/FakeCombatHandlers.h"

#include "plugin/fakegame/FakeGameServer.h"
#include "plugin/fakegame/FakeWorld.h"
#include "protocol/gamerpc/CombatSystemRpc.msg.h"
#include "protocol/gamerpc/RewardSystemRpc.msg.h"
#include "protocol/inventory/RuvadiInventory.msg.h"

#include <string_view>
#include <utility>

namespace Ruvadi::Plugin::FakeGame
{
namespace
{

using Protos::StatusCode;
using Protos::Inventory::RuvadiInventoryItemProto;
namespace Rpc = Protos::Rpc;
namespace Websocket = Protos::Websocket;

// Install cuts this prefix off, so a template ENC_Alley is stored as Alley, the form in which a
// start request names its encounter.
constexpr std::string_view kEncounterPrefix = "ENC_";

// One reward row: the box, the vault item in it and its quantity. Resolve fills the reply and
// changes the vault from the same row, so the two agree.
struct BoxItem
{
    const char* Box;
    const char* Item;
    std::int32_t Quantity;
};
// The two boxes of a settled fight, in the order the reply lists them.
constexpr BoxItem kFightRewards[] = {
    {FakeCombatHandlers::kFightRewardBox, "Credits", 20},
    {FakeCombatHandlers::kBonusRewardBox, "Medkit", 1},
};

// Puts ERR both in the envelope and in the typed reply that belongs to the code. A code without a
// case here gets the envelope status alone.
MutatingAnswer Refusing(std::int32_t code)
{
    MutatingAnswer answer;
    answer.Status = StatusCode::ERR;
    switch (code)
    {
    case FakeCombatHandlers::kStartCombat:
    {
        Rpc::StartCombatResponseProto reply;
        reply.ErrorStatus = StatusCode::ERR;
        answer.TypedReply = reply.ToByteArray();
        break;
    }
    case FakeCombatHandlers::kResolveCombat:
    {
        Rpc::ResolveCombatResponseProto reply;
        reply.ErrorStatus = StatusCode::ERR;
        answer.TypedReply = reply.ToByteArray();
        break;
    }
    default:
        break;
    }
    return answer;
}

// Only the transport flag is set; there is no typed reply to fill, as the client hears none.
MutatingAnswer Down()
{
    MutatingAnswer answer;
    answer.FailInTransport = true;
    return answer;
}

} // namespace

std::shared_ptr<FakeCombatHandlers> FakeCombatHandlers::Install(FakeGameServer& server, const FakeGameData& data)
{
    auto combat = std::make_shared<FakeCombatHandlers>();
    // The world is taken once, here; rewards and damage go to this same object for as long as the
    // handlers live.
    combat->m_world = server.World();
    for (const auto& entry : data.Templates)
        if (std::string_view(entry.TemplateId).starts_with(kEncounterPrefix))
            combat->m_encounters.insert(entry.TemplateId.substr(kEncounterPrefix.size()));
    for (const auto code : {kFactionBaseAttack, kStartCombat, kResolveCombat, kAbilityUsedCombat})
        server.SetMutatingHandler(code, [combat](std::int32_t asked, std::string_view request)
                                  { return combat->Handle(asked, request); });
    return combat;
}

void FakeCombatHandlers::SetCampaignSettle(CampaignSettle settle)
{
    std::lock_guard lock(m_lock);
    m_campaignSettle = std::move(settle);
}

void FakeCombatHandlers::SetStartFault(Fault fault)
{
    std::lock_guard lock(m_lock);
    m_startFault = fault;
}

void FakeCombatHandlers::SetResolveFault(Fault fault)
{
    std::lock_guard lock(m_lock);
    m_resolveFault = fault;
}

std::int32_t FakeCombatHandlers::Answered(std::int32_t code) const
{
    std::lock_guard lock(m_lock);
    const auto found = m_answered.find(code);
    // A code that was never called has no entry and reads as 0, without adding one.
    return found != m_answered.end() ? found->second : 0;
}

std::int32_t FakeCombatHandlers::FactionBaseMessages(Websocket::POIFactionBaseAttackOperation operation) const
{
    std::lock_guard lock(m_lock);
    std::int32_t count = 0;
    // Only reports that could be parsed are in the log, so a malformed one raises
    // Answered(kFactionBaseAttack) but not this count.
    for (const auto& message : m_factionBaseLog)
        count += message.Operation == operation ? 1 : 0;
    return count;
}

std::vector<FakeCombatHandlers::FactionBaseMessage> FakeCombatHandlers::FactionBaseLog() const
{
    std::lock_guard lock(m_lock);
    // The copy is made under the lock, so the caller can walk it while later calls append to the
    // log.
    return m_factionBaseLog;
}

std::set<std::string> FakeCombatHandlers::OpenFights() const
{
    std::lock_guard lock(m_lock);
    return m_openFights;
}

MutatingAnswer FakeCombatHandlers::Handle(std::int32_t code, std::string_view request)
{
    std::lock_guard lock(m_lock);
    ++m_answered[code];
    switch (code)
    {
    case kStartCombat:
        return Start(request);
    case kResolveCombat:
        return Resolve(request);
    case kAbilityUsedCombat:
    {
        MutatingAnswer answer;
        Rpc::AbilityUsedCombatResponseProto reply;
        // Parsing is the whole check: no token is looked up, so the report succeeds even with no
        // fight open.
        reply.ErrorStatus =
            Rpc::AbilityUsedCombatRequestProto::ParseFrom(request) ? StatusCode::SUCCESS : StatusCode::ERR;
        answer.Status = reply.ErrorStatus;
        answer.TypedReply = reply.ToByteArray();
        return answer;
    }
    case kFactionBaseAttack:
        return FactionBase(request);
    default:
        return Refusing(code);
    }
}

MutatingAnswer FakeCombatHandlers::Start(std::string_view request)
{
    // Both faults return before a token is drawn, so a failed start opens no fight and leaves no
    // gap in the numbering.
    if (m_startFault == Fault::Down)
        return Down();
    const auto asked = Rpc::StartCombatRequestProto::ParseFrom(request);
    if (m_startFault == Fault::Refused || !asked)
        return Refusing(kStartCombat);
    // Only a fight of an encounter of this world, led by the player's own avatar, starts.
    if (asked->MetadataCase() != Rpc::StartCombatRequestProto::MetadataOneofCase::EncounterData ||
        !m_encounters.contains(asked->EncounterData().EncounterId))
        return Refusing(kStartCombat);
    const auto& selected = asked->CombatInstance->SelectedCharacters;
    // The empty test must come first, because front() needs at least one element.
    if (selected.empty() || selected.front() != kAvatarId)
        return Refusing(kStartCombat);
    Rpc::StartCombatResponseProto reply;
    reply.ErrorStatus = StatusCode::SUCCESS;
    auto& instance = reply.CombatInstance.Mutable();
    // The reply repeats the instance as asked, then the token is written over it, so one sent by
    // the client is replaced. The first fight gets fight-1, the next fight-2.
    instance = *asked->CombatInstance;
    instance.CombatToken = "fight-" + std::to_string(m_nextToken++);
    m_openFights.insert(instance.CombatToken);
    MutatingAnswer answer;
    answer.TypedReply = reply.ToByteArray();
    return answer;
}

MutatingAnswer FakeCombatHandlers::Resolve(std::string_view request)
{
    if (m_resolveFault == Fault::Down)
        return Down();
    const auto asked = Rpc::ResolveCombatRequestProto::ParseFrom(request);
    if (m_resolveFault == Fault::Refused || !asked)
        return Refusing(kResolveCombat);
    // A fight settles once, under the token its start handed out; the instance repeats it.
    const auto open = m_openFights.find(asked->CombatToken);
    // A token never handed out and one already settled look the same here, as neither is in the
    // set: a second resolve of fight-1 gets ERR and pays nothing.
    if (open == m_openFights.end() || asked->CombatInstance->CombatToken != asked->CombatToken)
        return Refusing(kResolveCombat);
    // No refusal follows this point, so a refused or dropped resolve leaves its fight open and can
    // be sent again.
    m_openFights.erase(open);

    Rpc::ResolveCombatResponseProto reply;
    reply.ErrorStatus = StatusCode::SUCCESS;
    reply.SuccessLevel = asked->SuccessLevel;
    MutatingAnswer answer;
    // Both rows are paid whatever success level was reported; the level is only copied into each
    // box. The box carries the gain, such as 20 Credits, and the delta carries the record that
    // AddToVault returns.
    for (const auto& reward : kFightRewards)
    {
        RuvadiInventoryItemProto item;
        auto& vault = item.MutablePlayerVaultItem();
        vault.RefViId = reward.Item;
        vault.Quantity = reward.Quantity;
        auto& box = reply.Rewards.emplace_back();
        box.SuccessLevel = asked->SuccessLevel;
        box.RefRbRewardBox = reward.Box;
        box.Reward.emplace_back().Item = std::move(item);
        answer.ChangedItems.push_back(m_world->AddToVault(reward.Item, reward.Quantity));
    }
    // The damage the fight reports stays with the player until healed.
    auto record = m_world->Profile();
    // The reported damage replaces the stored value and is not added to it: 30 stored and 10
    // reported leaves 10. The rest of the profile is kept, since the record starts from the stored
    // one.
    record.MutablePlayerProfile().HealthDamage = asked->PlayerHealthDamage;
    record.MutablePlayerProfile().ShieldsDamage = asked->PlayerShieldDamage;
    answer.ChangedItems.push_back(m_world->Put(record));
    // Runs only when a hook is set and the request carries encounter data with a source. The hook
    // is called while m_lock is held, and a std::mutex cannot be taken twice by one thread, so it
    // must not call this object's public methods.
    if (m_campaignSettle && asked->MetadataCase() == Rpc::ResolveCombatRequestProto::MetadataOneofCase::EncounterData &&
        asked->EncounterData().Source)
        for (auto& changed : m_campaignSettle(*asked->EncounterData().Source, asked->SuccessLevel))
            answer.ChangedItems.push_back(std::move(changed));
    answer.TypedReply = reply.ToByteArray();
    return answer;
}

MutatingAnswer FakeCombatHandlers::FactionBase(std::string_view request)
{
    const auto asked = Websocket::POIFactionBaseAttackMessageProto::ParseFrom(request);
    Websocket::EnemyPOIAttackResponseProto reply;
    // The typed response, its error status and the envelope status all follow from whether the
    // request parsed, so they cannot disagree.
    reply.Response = asked ? Websocket::EnemyPOIAttackResponse::POI_ATTACK_SUCCESS
                           : Websocket::EnemyPOIAttackResponse::POI_ATTACK_ERROR;
    reply.ErrorStatus = asked ? StatusCode::SUCCESS : StatusCode::ERR;
    if (asked)
        m_factionBaseLog.push_back(
            {asked->Id, asked->AttackData->RoomId, asked->Operation, asked->AttackData->Attacking, reply.Response});
    MutatingAnswer answer;
    answer.Status = reply.ErrorStatus;
    answer.TypedReply = reply.ToByteArray();
    return answer;
}

} // namespace Ruvadi::Plugin::FakeGame
