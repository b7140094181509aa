/*
 * Answers discards and vault expansions from rules read once out of the templates, while the
 * quantities and vault records stay in the shared world. Make sorts the templates into maps keyed
 * by bare names, and Install registers Handle for both codes. Handle takes the lock and passes the
 * request to Discard or Expand, which finish every check before the first change to the world.
 * Both build their replies through Answer, which also prints the line.
 */
#include "plugin/fakegame/FakeVaultHandlers.h"

#include "core/LogGroup.h"
#include "plugin/fakegame/FakeGameServer.h"
#include "protocol/gamerpc/VaultRpc.msg.h"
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
using Record = Protos::Inventory::RuvadiInventoryItemProto::TypeOneofCase;

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("fake_game.vault", Core::LogLevel::Info);
    return s_log;
}

// Only the part up to the first underscore goes, so AB_cd_ef becomes cd_ef, and an id without one
// stays whole. The maps are keyed this way because requests and references between templates are
// looked up as they come.
std::string NameOf(const std::string& templateId)
{
    const auto cut = templateId.find('_');
    return cut == std::string::npos ? templateId : templateId.substr(cut + 1);
}

// The answer of code with status and the changed records, printed as the fake's line.
MutatingAnswer Answer(std::int32_t code, std::string_view item, std::int64_t quantity, StatusCode status,
                      std::vector<std::string> changed = {})
{
    MutatingAnswer answer;
    answer.Status = status;
    if (code == FakeVaultHandlers::kDiscardVaultItem)
    {
        Rpc::DiscardVaultItemResponseProto reply;
        reply.Result = status;
        answer.TypedReply = reply.ToByteArray();
    }
    else
    {
        Rpc::PurchaseVaultExpansionResponseProto reply;
        reply.Result = status;
        answer.TypedReply = reply.ToByteArray();
    }
    // Changed records travel with a success only. A scripted SUCCESS passes none, so it reports
    // success with nothing changed.
    if (status == StatusCode::SUCCESS)
        answer.ChangedItems = std::move(changed);
    Log().Info("fake game: {0} {1} x{2} -> {3}", Protocol::EnumNameOrNumber(static_cast<Protos::Method>(code)), item,
               quantity, Protocol::EnumNameOrNumber(status));
    return answer;
}

} // namespace

std::shared_ptr<FakeVaultHandlers> FakeVaultHandlers::Install(FakeGameServer& server, const FakeGameData& data)
{
    auto handlers = Make(data, server.World());
    for (const auto code : {kDiscardVaultItem, kPurchaseVaultExpansion})
        server.SetMutatingHandler(code, [handlers](std::int32_t asked, std::string_view request)
                                  { return handlers->Handle(asked, request); });
    return handlers;
}

std::shared_ptr<FakeVaultHandlers> FakeVaultHandlers::Make(const FakeGameData& data, std::shared_ptr<FakeWorld> world)
{
    auto handlers = std::make_shared<FakeVaultHandlers>(std::move(world));
    for (const auto& entry : data.Templates)
    {
        const auto envelope = Protos::Gmt::RuvadiGMTProto::ParseFrom(entry.Data);
        if (!envelope)
            continue;
        const auto name = NameOf(entry.TemplateId);
        switch (envelope->MessageTypeCase())
        {
        case Kind::VaultItem:
            handlers->m_discardable[name] = !envelope->VaultItem().CannotBeDiscarded;
            break;
        case Kind::VaultType:
            handlers->m_schedules[name] = envelope->VaultType().RefVcipVaultIncreases;
            break;
        case Kind::VaultCapIncrease:
        {
            const auto& step = envelope->VaultCapIncrease();
            handlers->m_steps[name] = {step.NumPurchases, step.RefRbCapIncreaseBox, step.RefCbpCost};
            break;
        }
        case Kind::CostBox:
        {
            // The entry is made even for a box without items, which lets Expand tell a box that
            // costs nothing from one that the templates do not hold.
            auto& items = handlers->m_costBoxes[name];
            for (const auto& item : envelope->CostBox().Items)
                items.emplace_back(item.RefViItem, item.Count);
            break;
        }
        case Kind::RewardBox:
            // Only vault rewards count here, and they add up per vault type: two entries of 10 and
            // 15 slots for one type give 25. Other rewards in the box are ignored.
            for (const auto& item : envelope->RewardBox().Items)
                if (item.RewardTypeCase() == Protos::Gmt::RewardBoxItemProto::RewardTypeOneofCase::Item &&
                    item.Item().TypeCase() == Record::PlayerVault)
                    handlers->m_slotBoxes[name][item.Item().PlayerVault().RefVtId] +=
                        item.Item().PlayerVault().ExpandedSlots;
            break;
        default:
            break;
        }
    }
    return handlers;
}

void FakeVaultHandlers::ScriptStatus(std::int32_t code, StatusCode status)
{
    const std::lock_guard lock(m_lock);
    m_script.Set(code, status);
}

std::int32_t FakeVaultHandlers::TimesExpanded(const std::string& vaultTypeId)
{
    const auto held = m_world->Find(Record::PlayerVault, vaultTypeId);
    return held ? held->PlayerVault().TimesExpanded : 0;
}

MutatingAnswer FakeVaultHandlers::Handle(std::int32_t code, std::string_view request)
{
    // Held over the whole request, so two vault calls cannot both pass a check against the same
    // quantity before either has taken it.
    const std::lock_guard lock(m_lock);
    return code == kDiscardVaultItem ? Discard(request) : Expand(request);
}

MutatingAnswer FakeVaultHandlers::Discard(std::string_view request)
{
    const auto asked = Rpc::DiscardVaultItemRequestProto::ParseFrom(request);
    if (!asked)
        return Answer(kDiscardVaultItem, "?", 0, StatusCode::ERR);
    const std::string& item = asked->ItemId;
    const std::int32_t quantity = asked->DiscardQuantity;
    // The script is consulted only once the request has parsed, so an unreadable body does not use
    // it up, but before the other checks, so it also overrides their refusals.
    if (const auto scripted = m_script.Take(kDiscardVaultItem))
        return Answer(kDiscardVaultItem, item, quantity, *scripted);
    if (item.empty())
        return Answer(kDiscardVaultItem, item, quantity, StatusCode::ERR_ID_FIELD_EMPTY);
    const auto known = m_discardable.find(item);
    if (known == m_discardable.end())
        return Answer(kDiscardVaultItem, item, quantity, StatusCode::ERR_GMT_NOT_FOUND);
    if (!known->second)
        return Answer(kDiscardVaultItem, item, quantity, StatusCode::FAILED_NO_ERR);
    // This must come before the comparison with the held quantity: a discard of -3 would pass that
    // one, and the negated delta would then add 3 items.
    if (quantity < 1)
        return Answer(kDiscardVaultItem, item, quantity, StatusCode::ERR_INVALID_QUANTITY);
    if (m_world->Held(item) < quantity)
        return Answer(kDiscardVaultItem, item, quantity, StatusCode::ERR_COULD_NOT_DECREMENT_INVENTORY);
    return Answer(kDiscardVaultItem, item, quantity, StatusCode::SUCCESS, {m_world->AddToVault(item, -quantity)});
}

MutatingAnswer FakeVaultHandlers::Expand(std::string_view request)
{
    const auto asked = Rpc::PurchaseVaultExpansionRequestProto::ParseFrom(request);
    if (!asked)
        return Answer(kPurchaseVaultExpansion, "?", 1, StatusCode::ERR);
    const std::string& type = asked->VaultType;
    if (const auto scripted = m_script.Take(kPurchaseVaultExpansion))
        return Answer(kPurchaseVaultExpansion, type, 1, *scripted);
    const auto schedule = m_schedules.find(type);
    if (schedule == m_schedules.end())
        return Answer(kPurchaseVaultExpansion, type, 1, StatusCode::ERR_GMT_NOT_FOUND);
    // The step the next purchase falls in, as the client's vault queries find it.
    auto record = m_world->Find(Record::PlayerVault, type).value_or(Protos::Inventory::RuvadiInventoryItemProto{});
    // This is a local copy, or an empty record for a vault not expanded yet, which is why the type
    // is filled in. The world sees nothing of it until Put, so the refusals below leave it
    // unchanged.
    auto& vault = record.MutablePlayerVault();
    vault.RefVtId = type;
    const Step* next = nullptr;
    std::int64_t covered = 0;
    // covered is the number of purchases up to the end of each step. With steps of 2 and 3
    // purchases it runs 2, 5: a vault expanded twice skips the first step (2 < 2 fails) and falls
    // in the second, and one expanded five times finds none. Step ids without a template are
    // skipped and cover nothing.
    for (const auto& id : schedule->second)
    {
        const auto step = m_steps.find(id);
        if (step == m_steps.end())
            continue;
        covered += step->second.Purchases;
        if (vault.TimesExpanded < covered)
        {
            next = &step->second;
            break;
        }
    }
    if (next == nullptr)
        return Answer(kPurchaseVaultExpansion, type, 1, StatusCode::ERR_SHOP_PURCHASE_LIMIT_REACHED);
    const auto cost = m_costBoxes.find(next->CostBox);
    if (cost == m_costBoxes.end())
        return Answer(kPurchaseVaultExpansion, type, 1, StatusCode::ERR_COST_BOX_FIELD_EMPTY);
    // The counts of one item add up across the box's entries.
    std::map<std::string, std::int64_t> owed;
    for (const auto& [item, count] : cost->second)
        owed[item] += count;
    // Every item is checked before any is taken, so a refusal never leaves a cost half paid. The
    // totals matter here: entries of 3 and 4 owe 7, although 5 held would satisfy each of them
    // alone.
    for (const auto& [item, count] : owed)
        if (m_world->Held(item) < count)
            return Answer(kPurchaseVaultExpansion, type, 1, StatusCode::ERR_INSUFFICIENT_ITEMS_FOR_COST_BOX);
    std::vector<std::string> changed;
    // The cast keeps the value, since a count that passed the check is no larger than a held
    // 32-bit quantity.
    for (const auto& [item, count] : owed)
        changed.push_back(m_world->AddToVault(item, -static_cast<std::int32_t>(count)));
    // A step whose box is unknown or holds nothing for this vault type adds no slots, yet the
    // purchase still counts and its cost is taken.
    const auto slots = m_slotBoxes.find(next->SlotsBox);
    if (slots != m_slotBoxes.end())
        if (const auto added = slots->second.find(type); added != slots->second.end())
            vault.ExpandedSlots += added->second;
    ++vault.TimesExpanded;
    changed.push_back(m_world->Put(record));
    return Answer(kPurchaseVaultExpansion, type, 1, StatusCode::SUCCESS, std::move(changed));
}

} // namespace Ruvadi::Plugin::FakeGame
