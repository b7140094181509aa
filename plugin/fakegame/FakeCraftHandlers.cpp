#include "plugin/fakegame/FakeCraftHandlers.h"

#include "plugin/fakegame/FakeGameServer.h"
#include "protocol/gamerpc/BlueprintRpc.msg.h"
#include "protocol/gamerpc/TrainingRpc.msg.h"
#include "protocol/gmt/Conditional.msg.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "protocol/gmt/TemplateEnvelope.h"
#include "protocol/inventory/RuvadiInventory.msg.h"
#include "protocol/runtime/EnumNames.h"

#include <algorithm>
#include <optional>
#include <tuple>
#include <utility>

namespace Ruvadi::Plugin::FakeGame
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

// The numbers a tier's availability compares: constants and hero levels (an empty hero is the tier's). Anything
// else has no value here.
std::optional<double> NumberOf(const Gmt::NumExpressionProto& expression, const std::string& heroId,
                               const std::map<std::string, std::string>& heroes)
{
    using Kind = Gmt::NumExpressionProto::TypeOneofCase;
    if (expression.TypeCase() == Kind::Value)
        return expression.Value();
    if (expression.TypeCase() != Kind::CharacterLevel)
        return std::nullopt;
    const auto& id = expression.CharacterLevel().RefCiCharacterId;
    const auto found = heroes.find(id.empty() ? heroId : id);
    if (found == heroes.end())
        return std::nullopt;
    const auto record = Protos::Inventory::PlayerCharacter::ParseFrom(found->second);
    return record ? std::optional<double>(record->Level) : std::nullopt;
}

// The subset of conditions that the fake's training tiers use: true, false, and, or, not, the hero in question, a
// hero unlocked, and comparisons of levels and constants. Anything else does not hold.
bool TierConditionHolds(const Gmt::ConditionalProto& condition, const std::string& heroId,
                        const std::map<std::string, std::string>& heroes, int depth = 0)
{
    using Kind = Gmt::ConditionalProto::ConditionOneofCase;
    if (depth > 16) // nested past any content's depth: a loop of the fake's own fixtures
        return false;
    switch (condition.ConditionCase())
    {
    case Kind::TrueValue:
        return true;
    case Kind::And:
        return std::all_of(condition.And().Conditional.begin(), condition.And().Conditional.end(),
                           [&](const auto& c) { return TierConditionHolds(c, heroId, heroes, depth + 1); });
    case Kind::Or:
        return std::any_of(condition.Or().Conditional.begin(), condition.Or().Conditional.end(),
                           [&](const auto& c) { return TierConditionHolds(c, heroId, heroes, depth + 1); });
    case Kind::Not:
        return condition.Not().Conditional &&
               !TierConditionHolds(condition.Not().Conditional.Get(), heroId, heroes, depth + 1);
    case Kind::IsCharacter:
        return condition.IsCharacter().RefCiCharacterId == heroId;
    case Kind::IsCharUnlocked:
        return heroes.contains(condition.IsCharUnlocked().RefCiCharacterId);
    case Kind::NumTest:
    {
        const auto& test = condition.NumTest();
        const auto left = test.Left ? NumberOf(test.Left.Get(), heroId, heroes) : std::nullopt;
        const auto right = test.Right ? NumberOf(test.Right.Get(), heroId, heroes) : std::nullopt;
        if (!left || !right)
            return false;
        using Op = Gmt::NumTest::Types::OpEnum;
        switch (test.Op)
        {
        case Op::OP_LESS:
            return *left < *right;
        case Op::OP_LESS_EQUAL:
            return *left <= *right;
        case Op::OP_GREATER:
            return *left > *right;
        case Op::OP_GREATER_EQUAL:
            return *left >= *right;
        case Op::OP_EQUAL:
            return *left == *right;
        case Op::OP_NOT_EQUAL:
            return *left != *right;
        default:
            return false;
        }
    }
    default:
        return false;
    }
}

} // namespace

std::shared_ptr<FakeCraftHandlers> FakeCraftHandlers::Install(FakeGameServer& server, const FakeGameData& data)
{
    auto crafts = std::make_shared<FakeCraftHandlers>();
    crafts->m_server = &server;
    for (const auto& entry : data.Templates)
    {
        const auto envelope = Gmt::RuvadiGMTProto::ParseFrom(entry.Data);
        const auto payload = envelope ? Gmt::OneofMessage(*envelope) : std::nullopt;
        if (!payload)
            continue;
        if (const auto* tier = payload->As<Gmt::TrainingNodeTierProto>())
        {
            const bool awards = tier->TierEffect && tier->TierEffect.Get().EffectCase() ==
                                                        Gmt::TierEffect::EffectOneofCase::AvatarCollectable;
            // The first template of a tier holds, as the client's lookup reads it.
            crafts->m_tiers.try_emplace(
                {tier->RefCiCharacterId, tier->NodeId, tier->TierIndex},
                Tier{tier->RefCbpCostBox,
                     awards ? tier->TierEffect.Get().AvatarCollectable().RefAvcoAvatarCollectable : std::string(),
                     tier->RefCondAvailabilityCond});
        }
        else if (const auto* condition = payload->As<Gmt::ConditionalProto>())
            crafts->m_conditions[ShortName(entry.TemplateId)] = condition->ToByteArray();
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
        else if (item->TypeCase() == Record::PlayerCharacter)
            crafts->m_heroes[item->PlayerCharacter().RefCiCharacterInfo] = item->PlayerCharacter().ToByteArray();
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
    std::string tierId;
    if (code == kCompleteTier)
        if (const auto asked = Rpc::CompleteTrainingTierRequestProto::ParseFrom(request))
            tierId = asked->CharacterId + "/" + asked->NodeId + "/" + std::to_string(asked->TierIndex);
    const auto called = [&](std::string_view status)
    {
        if (code == kCompleteTier && m_server != nullptr)
            m_server->AddCallLine("COMPLETE_TRAINING_NODE_TIER", tierId, status);
    };
    if (TakeTransportFailure(code))
    {
        called("transport failure");
        return TransportFailure();
    }
    auto answer = [&]
    {
        if (const auto scripted = TakeStatus(code))
            return Answer(code, *scripted);
        return code == kCompleteTier ? CompleteTier(request) : CraftBlueprint(request);
    }();
    called(Protocol::EnumNameOrNumber(answer.Status));
    return answer;
}

bool FakeCraftHandlers::Available(const std::string& conditionId, const std::string& heroId) const
{
    if (conditionId.empty())
        return true;
    const auto found = m_conditions.find(conditionId);
    if (found == m_conditions.end())
        return false;
    const auto condition = Gmt::ConditionalProto::ParseFrom(found->second);
    return condition && TierConditionHolds(*condition, heroId, m_heroes);
}

MutatingAnswer FakeCraftHandlers::CompleteTier(std::string_view request)
{
    const auto asked = Rpc::CompleteTrainingTierRequestProto::ParseFrom(request);
    if (!asked || asked->TierIndex < 0)
        return Answer(kCompleteTier, StatusCode::ERR);
    const auto tier = m_tiers.find({asked->CharacterId, asked->NodeId, asked->TierIndex});
    const auto heroRecord = m_heroes.find(asked->CharacterId);
    if (tier == m_tiers.end() || heroRecord == m_heroes.end())
        return Answer(kCompleteTier, StatusCode::ERR);
    auto hero = Protos::Inventory::PlayerCharacter::ParseFrom(heroRecord->second);
    if (!hero)
        return Answer(kCompleteTier, StatusCode::ERR);
    auto& progress = hero->TrainingStatus.Mutable().NodeStatus[asked->NodeId].TierProgress;
    const auto index = static_cast<std::size_t>(asked->TierIndex);
    const bool tierDone = index < progress.size() && progress[index] > 0;
    if (tierDone || (!tier->second.Collectable.empty() && m_owned.contains(tier->second.Collectable)))
        return Answer(kCompleteTier, StatusCode::ERR_TRYING_TO_CRAFT_BLUEPRINT_WHEN_WE_ALREADY_HAVE_ITEM);
    if (!Available(tier->second.Availability, asked->CharacterId))
        return Answer(kCompleteTier, StatusCode::ERR);
    MutatingAnswer answer = Answer(kCompleteTier, StatusCode::SUCCESS);
    if (!Pay(tier->second.CostBox, answer))
        return Answer(kCompleteTier, StatusCode::ERR_INSUFFICIENT_ITEMS_FOR_COST_BOX);
    // Tiers before this one that were never reached stay locked (0).
    if (progress.size() <= index)
        progress.resize(index + 1, 0);
    progress[index] = 1;
    heroRecord->second = hero->ToByteArray();
    RuvadiInventoryItemProto record;
    record.SetPlayerCharacter(std::move(*hero));
    answer.ChangedItems.push_back(record.ToByteArray());
    if (!tier->second.Collectable.empty())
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

} // namespace Ruvadi::Plugin::FakeGame
