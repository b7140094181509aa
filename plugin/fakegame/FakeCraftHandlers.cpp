/*
 * Completes training tiers and crafts blueprints against the server's world. Install reads the
 * templates once into lookup tables for tiers, conditions, blueprint costs and cost boxes, and the
 * two calls then work from those. Both take the same path: check that the purchase is allowed, pay
 * the cost box from the vault, then write the new state, gathering the changed records in the
 * answer. Payment comes after the other checks because nothing here refunds it. Handle holds the
 * lock throughout and lets scripted failures go first.
 */
#include "plugin/fakegame/FakeCraftHandlers.h"

#include "plugin/fakegame/FakeGameServer.h"
#include "plugin/fakegame/FakeWorld.h"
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
using Kind = RuvadiInventoryItemProto::TypeOneofCase;
namespace Gmt = Protos::Gmt;
namespace Rpc = Protos::Rpc;

// A template's name without its kind prefix and separator, as content refers to it.
std::string ShortName(const std::string& templateId)
{
    // Only the first underscore separates, so later ones stay in the name: AB_Coat_Red gives
    // Coat_Red. An id without one comes back whole.
    const auto separator = templateId.find('_');
    return separator == std::string::npos ? templateId : templateId.substr(separator + 1);
}

// The reply of code with status in the envelope and the typed reply.
MutatingAnswer Answer(std::int32_t code, StatusCode status)
{
    MutatingAnswer answer;
    answer.Status = status;
    // The typed reply repeats the envelope's status. Any code other than kCompleteTier gets the
    // craft reply, which suffices because Install registers just these two codes.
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
    // A hero the player does not hold has no level at all, which is different from level 0: the
    // comparison that asked for it then fails.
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
    // The depth starts at 0 and grows by one per nesting, so 17 levels are evaluated and anything
    // deeper reads as false.
    if (depth > 16) // nested past any content's depth: a loop of the fake's own fixtures
        return false;
    switch (condition.ConditionCase())
    {
    case Kind::TrueValue:
        return true;
    // all_of is true and any_of is false over an empty list, so an And without parts holds and an
    // Or without parts does not.
    case Kind::And:
        return std::all_of(condition.And().Conditional.begin(), condition.And().Conditional.end(),
                           [&](const auto& c) { return TierConditionHolds(c, heroId, heroes, depth + 1); });
    case Kind::Or:
        return std::any_of(condition.Or().Conditional.begin(), condition.Or().Conditional.end(),
                           [&](const auto& c) { return TierConditionHolds(c, heroId, heroes, depth + 1); });
    // A Not with nothing inside does not hold. Otherwise it flips the result, so a condition of an
    // unsupported kind, which reads as false, makes the Not around it true.
    case Kind::Not:
        return condition.Not().Conditional &&
               !TierConditionHolds(condition.Not().Conditional.Get(), heroId, heroes, depth + 1);
    case Kind::IsCharacter:
        return condition.IsCharacter().RefCiCharacterId == heroId;
    case Kind::IsCharUnlocked:
        // Having a character record is what counts as unlocked; the hero's level plays no part.
        return heroes.contains(condition.IsCharUnlocked().RefCiCharacterId);
    case Kind::NumTest:
    {
        const auto& test = condition.NumTest();
        const auto left = test.Left ? NumberOf(test.Left.Get(), heroId, heroes) : std::nullopt;
        const auto right = test.Right ? NumberOf(test.Right.Get(), heroId, heroes) : std::nullopt;
        // Without a number on both sides the test fails whatever the operator is: "level less than
        // 5" does not hold for a hero the player lacks.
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

// The player's heroes by id (serialized PlayerCharacter), as the conditions read them.
std::map<std::string, std::string> HeroesOf(const FakeWorld& world)
{
    // Built from the world's current records each time a condition is checked, so a hero gained or
    // levelled since the last call is seen.
    std::map<std::string, std::string> heroes;
    for (const auto& record : world.All(Kind::PlayerCharacter))
        heroes[record.PlayerCharacter().RefCiCharacterInfo] = record.PlayerCharacter().ToByteArray();
    return heroes;
}

} // namespace

std::shared_ptr<FakeCraftHandlers> FakeCraftHandlers::Install(FakeGameServer& server, const FakeGameData& data)
{
    auto crafts = std::make_shared<FakeCraftHandlers>();
    // A plain pointer back, since the callbacks registered below hold the handlers; the server
    // must be alive whenever they are used.
    crafts->m_server = &server;
    for (const auto& entry : data.Templates)
    {
        const auto envelope = Gmt::RuvadiGMTProto::ParseFrom(entry.Data);
        const auto payload = envelope ? Gmt::OneofMessage(*envelope) : std::nullopt;
        if (!payload)
            continue;
        if (const auto* tier = payload->As<Gmt::TrainingNodeTierProto>())
        {
            // The effect is optional and may be of another kind. In both cases the tier is stored
            // with an empty collectable, which CompleteTier takes as nothing to grant.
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
            // Only collectables with a crafting cost get an entry, so CraftBlueprint treats a
            // missing one as not craftable.
            if (!collectable->RefCbpBlueprintCraftingCost.empty())
                crafts->m_blueprintCosts[ShortName(entry.TemplateId)] = collectable->RefCbpBlueprintCraftingCost;
        }
        else if (const auto* box = payload->As<Gmt::CostBoxProto>())
        {
            // Indexing creates the entry even for a box without items. Pay then finds it and
            // charges nothing, whereas a box missing from the table cannot be paid.
            auto& lines = crafts->m_costBoxes[ShortName(entry.TemplateId)];
            for (const auto& item : box->Items)
                lines.emplace_back(item.RefViItem, item.Count);
        }
    }
    for (const auto code : {kCompleteTier, kCraftBlueprint})
        server.SetMutatingHandler(code, [crafts](std::int32_t asked, std::string_view request)
                                  { return crafts->Handle(asked, request); });
    return crafts;
}

std::int32_t FakeCraftHandlers::Held(const std::string& vaultItemId) const
{
    return m_server->World()->Held(vaultItemId);
}

// Takes no lock itself: CompleteTier calls it while Handle already holds m_lock.
bool FakeCraftHandlers::Owns(const std::string& collectableId) const
{
    return HoldsCollectable(collectableId, false);
}

// One record stands for either the blueprint or the finished item, told apart by its flag. So
// false can mean that there is no record, or that there is one of the other kind.
bool FakeCraftHandlers::HoldsCollectable(const std::string& collectableId, bool blueprint) const
{
    const auto held = m_server->World()->Find(Kind::PlayerAvatarCollectable, collectableId);
    return held && held->PlayerAvatarCollectable().IsBlueprint == blueprint;
}

MutatingAnswer FakeCraftHandlers::Handle(std::int32_t code, std::string_view request)
{
    std::lock_guard lock(m_lock);
    std::string tierId;
    // Parsed here only to label the call line, as in Nova/N1/2. A malformed request leaves the
    // label empty and is refused later by CompleteTier.
    if (code == kCompleteTier)
        if (const auto asked = Rpc::CompleteTrainingTierRequestProto::ParseFrom(request))
            tierId = asked->CharacterId + "/" + asked->NodeId + "/" + std::to_string(asked->TierIndex);
    // Writes the call line of a tier completion with its outcome; a blueprint craft leaves none
    // here.
    const auto called = [&](std::string_view status)
    {
        if (code == kCompleteTier && m_server != nullptr)
            m_server->AddCallLine("COMPLETE_TRAINING_NODE_TIER", tierId, status);
    };
    // Comes before the scripted status, so when both are set this call fails in transport and does
    // not take the status.
    if (TakeTransportFailure(code))
    {
        called("transport failure");
        return TransportFailure();
    }
    // The lambda runs at once and gives scripted and worked-out answers a single way out, so the
    // call line below is written for both.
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
    // A tier without a condition is open. One that names a condition missing from the templates,
    // or one that does not parse, stays closed.
    if (conditionId.empty())
        return true;
    const auto found = m_conditions.find(conditionId);
    if (found == m_conditions.end())
        return false;
    const auto condition = Gmt::ConditionalProto::ParseFrom(found->second);
    return condition && TierConditionHolds(*condition, heroId, HeroesOf(*m_server->World()));
}

MutatingAnswer FakeCraftHandlers::CompleteTier(std::string_view request)
{
    const auto asked = Rpc::CompleteTrainingTierRequestProto::ParseFrom(request);
    // A negative index has to be refused before the cast to size_t below, where -1 would turn into
    // a huge position.
    if (!asked || asked->TierIndex < 0)
        return Answer(kCompleteTier, StatusCode::ERR);
    const auto tier = m_tiers.find({asked->CharacterId, asked->NodeId, asked->TierIndex});
    auto record = m_server->World()->Find(Kind::PlayerCharacter, asked->CharacterId);
    if (tier == m_tiers.end() || !record)
        return Answer(kCompleteTier, StatusCode::ERR);
    auto* hero = &record->MutablePlayerCharacter();
    // Indexing adds an empty entry for a node the hero has not started. It lands in the local
    // record, which reaches the world only through Put, so a refused call leaves the stored hero
    // unchanged.
    auto& progress = hero->TrainingStatus.Mutable().NodeStatus[asked->NodeId].TierProgress;
    const auto index = static_cast<std::size_t>(asked->TierIndex);
    // The list may be shorter than the index, so the size is tested first: with progress {1}, tier
    // index 2 has no element to read and is not done.
    const bool tierDone = index < progress.size() && progress[index] > 0;
    // Owning the tier's collectable also blocks the tier, even when its progress is still 0, so
    // the player is not charged for an item already held.
    if (tierDone || (!tier->second.Collectable.empty() && Owns(tier->second.Collectable)))
        return Answer(kCompleteTier, StatusCode::ERR_TRYING_TO_CRAFT_BLUEPRINT_WHEN_WE_ALREADY_HAVE_ITEM);
    if (!Available(tier->second.Availability, asked->CharacterId))
        return Answer(kCompleteTier, StatusCode::ERR);
    // The success answer is made before paying because Pay appends the changed vault records to
    // it. When payment fails, a fresh answer without changes is returned in its place.
    MutatingAnswer answer = Answer(kCompleteTier, StatusCode::SUCCESS);
    if (!Pay(tier->second.CostBox, answer))
        return Answer(kCompleteTier, StatusCode::ERR_INSUFFICIENT_ITEMS_FOR_COST_BOX);
    // Tiers before this one that were never reached stay locked (0).
    if (progress.size() <= index)
        progress.resize(index + 1, 0);
    // With progress {1} and index 3 the list has grown to {1, 0, 0, 1}.
    progress[index] = 1;
    answer.ChangedItems.push_back(m_server->World()->Put(*record));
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
    // Crafting needs both a known cost and the blueprint itself. When either is missing, the
    // status tells a finished item already owned from a plain error.
    if (cost == m_blueprintCosts.end() || !HoldsCollectable(asked->AvcoRef, true))
        return Answer(kCraftBlueprint, Owns(asked->AvcoRef)
                                           ? StatusCode::ERR_TRYING_TO_CRAFT_BLUEPRINT_WHEN_WE_ALREADY_HAVE_ITEM
                                           : StatusCode::ERR);
    MutatingAnswer answer = Answer(kCraftBlueprint, StatusCode::SUCCESS);
    if (!Pay(cost->second, answer))
        return Answer(kCraftBlueprint, StatusCode::ERR_INSUFFICIENT_ITEMS_FOR_COST_BOX);
    Grant(asked->AvcoRef, answer); // the blueprint record becomes the collectable
    return answer;
}

// Takes the whole price or nothing: on false, neither the vault nor the answer has been changed.
bool FakeCraftHandlers::Pay(const std::string& costBoxId, MutatingAnswer& answer)
{
    const auto box = m_costBoxes.find(costBoxId);
    if (box == m_costBoxes.end())
        return costBoxId.empty(); // nothing to pay; a box it does not know cannot be paid
    auto& world = *m_server->World();
    // Every line is checked before any is taken. With a box of 100 Credits and 2 Parts and only 1
    // Part held, the Credits stay in the vault.
    for (const auto& [item, count] : box->second)
        if (world.Held(item) < count)
            return false;
    // Paying is a vault change by the negative count, and each record it returns joins the delta.
    for (const auto& [item, count] : box->second)
        answer.ChangedItems.push_back(world.AddToVault(item, -count));
    return true;
}

void FakeCraftHandlers::Grant(const std::string& collectableId, MutatingAnswer& answer)
{
    // IsBlueprint is left at its default of false, so the stored record satisfies Owns and no
    // longer counts as a blueprint to craft.
    Protos::Inventory::PlayerAvatarCollectableProto owned;
    owned.RefAvcoId = collectableId;
    RuvadiInventoryItemProto record;
    record.SetPlayerAvatarCollectable(std::move(owned));
    answer.ChangedItems.push_back(m_server->World()->Put(record));
}

} // namespace Ruvadi::Plugin::FakeGame
