#include "plugin/fakegame/FakeCraftHandlers.h"

#include "plugin/fakegame/FakeGameServer.h"
#include "protocol/gamerpc/BlueprintRpc.msg.h"
#include "protocol/gamerpc/TrainingRpc.msg.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "protocol/gmt/TemplateEnvelope.h"
#include "protocol/inventory/RuvadiInventory.msg.h"

#include <tuple>
#include <utility>

namespace Ruvadi::FakeGame
{
namespace
{

using Protos::StatusCode;
using Protos::Inventory::RuvadiInventoryItemProto;
namespace Gmt = Protos::Gmt;
namespace Rpc = Protos::Rpc;

// A template's name without its kind prefix and separator, as content refers to it.
std::string ShortName(const std::string& templateId)
{
    const auto separator = templateId.find('_');
    return separator == std::string::npos ? templateId : templateId.substr(separator + 1);
}

// The reply of code with status in the envelope and the typed reply.
MutatingAnswer Answer(std::int32_t code, StatusCode status)
{
    MutatingAnswer answer;
    answer.Status = status;
    if (code == FakeCraftHandlers::kCompleteTier)
    {
        Rpc::CompleteTrainingTierResponseProto reply;
        reply.Status = status;
        answer.TypedReply = reply.ToByteArray();
    }
    else
    {
        Rpc::CraftBlueprintResponseProto reply;
        reply.Result = status;
        answer.TypedReply = reply.ToByteArray();
    }
    return answer;
}

} // namespace

std::shared_ptr<FakeCraftHandlers> FakeCraftHandlers::Install(FakeGameServer& server, const FakeGameData& data)
{
    auto crafts = std::make_shared<FakeCraftHandlers>();
    for (const auto& entry : data.Templates)
    {
        const auto envelope = Gmt::RuvadiGMTProto::ParseFrom(entry.Data);
        const auto payload = envelope ? Gmt::OneofMessage(*envelope) : std::nullopt;
        if (!payload)
            continue;
        if (const auto* tier = payload->As<Gmt::TrainingNodeTierProto>())
        {
            if (tier->TierEffect &&
                tier->TierEffect.Get().EffectCase() == Gmt::TierEffect::EffectOneofCase::AvatarCollectable)
                crafts->m_tiers[{tier->RefCiCharacterId, tier->NodeId, tier->TierIndex}] = {
                    tier->RefCbpCostBox, tier->TierEffect.Get().AvatarCollectable().RefAvcoAvatarCollectable};
        }
        else if (const auto* collectable = payload->As<Gmt::AvatarCollectableProto>())
        {
            if (!collectable->RefCbpBlueprintCraftingCost.empty())
                crafts->m_blueprintCosts[ShortName(entry.TemplateId)] = collectable->RefCbpBlueprintCraftingCost;
        }
        else if (const auto* box = payload->As<Gmt::CostBoxProto>())
        {
            auto& lines = crafts->m_costBoxes[ShortName(entry.TemplateId)];
            for (const auto& item : box->Items)
                lines.emplace_back(item.RefViItem, item.Count);
        }
    }
    using Record = RuvadiInventoryItemProto::TypeOneofCase;
    for (const auto& bytes : data.InventoryItems)
    {
        const auto item = RuvadiInventoryItemProto::ParseFrom(bytes);
        if (!item)
            continue;
        if (item->TypeCase() == Record::PlayerVaultItem)
            crafts->m_vault[item->PlayerVaultItem().RefViId] = item->PlayerVaultItem().Quantity;
        else if (item->TypeCase() == Record::PlayerAvatarCollectable)
        {
            const auto& record = item->PlayerAvatarCollectable();
            (record.IsBlueprint ? crafts->m_blueprints : crafts->m_owned).insert(record.RefAvcoId);
        }
    }
    for (const auto code : {kCompleteTier, kCraftBlueprint})
        server.SetMutatingHandler(code, [crafts](std::int32_t asked, std::string_view request)
                                  { return crafts->Handle(asked, request); });
    return crafts;
}

void FakeCraftHandlers::ScriptStatus(std::int32_t code, StatusCode status)
{
    std::lock_guard lock(m_lock);
    m_script.Set(code, status);
}

void FakeCraftHandlers::ScriptTransportFailure(std::int32_t code)
{
    std::lock_guard lock(m_lock);
    m_transportFailures.insert(code);
}

std::int32_t FakeCraftHandlers::Held(const std::string& vaultItemId) const
{
    std::lock_guard lock(m_lock);
    const auto found = m_vault.find(vaultItemId);
    return found != m_vault.end() ? found->second : 0;
}

bool FakeCraftHandlers::Owns(const std::string& collectableId) const
{
    std::lock_guard lock(m_lock);
    return m_owned.contains(collectableId);
}

MutatingAnswer FakeCraftHandlers::Handle(std::int32_t code, std::string_view request)
{
    std::lock_guard lock(m_lock);
    if (m_transportFailures.erase(code) > 0)
    {
        MutatingAnswer failed;
        failed.FailInTransport = true;
        return failed;
    }
    if (const auto scripted = m_script.Take(code))
        return Answer(code, *scripted);
    return code == kCompleteTier ? CompleteTier(request) : CraftBlueprint(request);
}

MutatingAnswer FakeCraftHandlers::CompleteTier(std::string_view request)
{
    const auto asked = Rpc::CompleteTrainingTierRequestProto::ParseFrom(request);
    if (!asked)
        return Answer(kCompleteTier, StatusCode::ERR);
    const auto tier = m_tiers.find({asked->CharacterId, asked->NodeId, asked->TierIndex});
    if (tier == m_tiers.end())
        return Answer(kCompleteTier, StatusCode::ERR);
    if (m_owned.contains(tier->second.Collectable))
        return Answer(kCompleteTier, StatusCode::ERR_TRYING_TO_CRAFT_BLUEPRINT_WHEN_WE_ALREADY_HAVE_ITEM);
    MutatingAnswer answer = Answer(kCompleteTier, StatusCode::SUCCESS);
    if (!Pay(tier->second.CostBox, answer))
        return Answer(kCompleteTier, StatusCode::ERR_INSUFFICIENT_ITEMS_FOR_COST_BOX);
    Grant(tier->second.Collectable, answer);
    return answer;
}

MutatingAnswer FakeCraftHandlers::CraftBlueprint(std::string_view request)
{
    const auto asked = Rpc::CraftBlueprintRequestProto::ParseFrom(request);
    if (!asked)
        return Answer(kCraftBlueprint, StatusCode::ERR);
    const auto cost = m_blueprintCosts.find(asked->AvcoRef);
    if (cost == m_blueprintCosts.end() || !m_blueprints.contains(asked->AvcoRef))
        return Answer(kCraftBlueprint, m_owned.contains(asked->AvcoRef)
                                           ? StatusCode::ERR_TRYING_TO_CRAFT_BLUEPRINT_WHEN_WE_ALREADY_HAVE_ITEM
                                           : StatusCode::ERR);
    MutatingAnswer answer = Answer(kCraftBlueprint, StatusCode::SUCCESS);
    if (!Pay(cost->second, answer))
        return Answer(kCraftBlueprint, StatusCode::ERR_INSUFFICIENT_ITEMS_FOR_COST_BOX);
    m_blueprints.erase(asked->AvcoRef);
    Grant(asked->AvcoRef, answer);
    return answer;
}

bool FakeCraftHandlers::Pay(const std::string& costBoxId, MutatingAnswer& answer)
{
    const auto box = m_costBoxes.find(costBoxId);
    if (box == m_costBoxes.end())
        return costBoxId.empty(); // nothing to pay; a box it does not know cannot be paid
    for (const auto& [item, count] : box->second)
        if (m_vault[item] < count)
            return false;
    for (const auto& [item, count] : box->second)
    {
        auto& held = m_vault[item];
        held -= count;
        Protos::Inventory::PlayerVaultItem stack;
        stack.RefViId = item;
        stack.Quantity = held;
        RuvadiInventoryItemProto record;
        record.SetPlayerVaultItem(std::move(stack));
        answer.ChangedItems.push_back(record.ToByteArray());
    }
    return true;
}

void FakeCraftHandlers::Grant(const std::string& collectableId, MutatingAnswer& answer)
{
    m_owned.insert(collectableId);
    Protos::Inventory::PlayerAvatarCollectableProto owned;
    owned.RefAvcoId = collectableId;
    RuvadiInventoryItemProto record;
    record.SetPlayerAvatarCollectable(std::move(owned));
    answer.ChangedItems.push_back(record.ToByteArray());
}

} // namespace Ruvadi::FakeGame
