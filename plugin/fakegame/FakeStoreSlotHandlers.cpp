/*
 * Answers the two slot-store calls from lookup maps built once out of the fixture's templates.
 * Make fills the maps, Install hands Handle to the server for both codes, and Handle takes the
 * lock and branches to the refresh or the purchase. The player's state lives in the shared world,
 * not here: a call reads the record as a copy, changes the copy and puts it back through Keep. A
 * purchase follows slot, pool, item and box ids through the maps, and needs an earlier refresh to
 * have stored the record. Every outcome goes through Answer, which encodes the reply and logs the
 * line.
 */
#include "plugin/fakegame/FakeStoreSlotHandlers.h"

#include "core/LogGroup.h"
#include "plugin/fakegame/FakeGameServer.h"
#include "plugin/fakegame/RewardBoxItems.h"
#include "protocol/gamerpc/RewardSystemRpc.msg.h"
#include "protocol/gamerpc/StoreRpc.msg.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "protocol/inventory/RuvadiInventory.msg.h"
#include "protocol/runtime/EnumNames.h"

#include <chrono>

namespace Ruvadi::Plugin::FakeGame
{
namespace
{

using Protos::StatusCode;
namespace Rpc = Protos::Rpc;
using Kind = Protos::Gmt::RuvadiGMTProto::MessageTypeOneofCase;
using Interval = Protos::Common::ResetIntervalProto::Types::Interval;

constexpr std::int64_t kDayMs = 24LL * 60 * 60 * 1000;

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("fake_game.store", Core::LogLevel::Info);
    return s_log;
}

std::int64_t WallClockMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The maps are keyed by what follows the first underscore, because the templates' references are
// looked up in that form: "A_B_C" becomes "B_C", and an id without an underscore stays whole.
std::string NameOf(const std::string& templateId)
{
    const auto cut = templateId.find('_');
    return cut == std::string::npos ? templateId : templateId.substr(cut + 1);
}

// The code picks the reply type, since the two calls answer with different messages; rewards
// matters for a purchase only, and null leaves the reply's rewards unset.
MutatingAnswer Answer(std::int32_t code, std::string_view location, std::string_view slot, std::int64_t quantity,
                      StatusCode status, std::vector<std::string> changed = {},
                      const Rpc::RewardBoxResultsProto* rewards = nullptr)
{
    MutatingAnswer answer;
    answer.Status = status;
    if (code == FakeStoreSlotHandlers::kUpdateStoreSlots)
    {
        Rpc::UpdatePlayerStoreSlotsResponseProto reply;
        reply.Result = status;
        answer.TypedReply = reply.ToByteArray();
    }
    else
    {
        Rpc::PurchaseStoreSlotResponseProto reply;
        reply.Result = status;
        if (rewards != nullptr)
            reply.Rewards = *rewards;
        answer.TypedReply = reply.ToByteArray();
    }
    // The changed items go along on success only, so a refused call cannot carry an inventory
    // change to the client.
    if (status == StatusCode::SUCCESS)
        answer.ChangedItems = std::move(changed);
    Log().Info("fake game: {0} {1}/{2} x{3} -> {4}", Protocol::EnumNameOrNumber(static_cast<Protos::Method>(code)),
               location, slot, quantity, Protocol::EnumNameOrNumber(status));
    return answer;
}

} // namespace

std::shared_ptr<FakeStoreSlotHandlers> FakeStoreSlotHandlers::Install(FakeGameServer& server, const FakeGameData& data)
{
    auto handlers = Make(data, server.World());
    // Each function holds the shared pointer, so the handlers live as long as the server keeps one
    // of them, even if the caller drops the returned pointer.
    for (const auto code : {kUpdateStoreSlots, kPurchaseStoreSlot})
        server.SetMutatingHandler(code, [handlers](std::int32_t asked, std::string_view request)
                                  { return handlers->Handle(asked, request); });
    return handlers;
}

std::shared_ptr<FakeStoreSlotHandlers> FakeStoreSlotHandlers::Make(const FakeGameData& data,
                                                                   std::shared_ptr<FakeWorld> world, NowFn now)
{
    auto handlers = std::make_shared<FakeStoreSlotHandlers>(std::move(world), std::move(now));
    for (const auto& entry : data.Templates)
    {
        const auto envelope = Protos::Gmt::RuvadiGMTProto::ParseFrom(entry.Data);
        // A template that does not parse is left out, so a reference to it later fails like one to
        // an unknown id.
        if (!envelope)
            continue;
        const auto name = NameOf(entry.TemplateId);
        switch (envelope->MessageTypeCase())
        {
        case Kind::StoreLocation:
        {
            const auto& location = envelope->StoreLocation();
            // Only whether there is an interval is kept: anything but INTERVAL_NONE resets at the
            // next UTC midnight, whatever its length.
            handlers->m_locations[name] = {location.RefPsspSlots,
                                           location.Interval->ResetInterval != Interval::INTERVAL_NONE};
            break;
        }
        case Kind::StoreSlot:
            handlers->m_slotPools[name] = envelope->StoreSlot().RefPsippPool;
            break;
        case Kind::StoreItemPool:
            // The order of the entries matters, because a new record offers the pool's first one.
            for (const auto& item : envelope->StoreItemPool().PoolItemEntries)
                handlers->m_pools[name].emplace_back(item.RefPsipipItem, item.PurchaseLimit);
            break;
        case Kind::StoreItemPoolItems:
            handlers->m_items[name] = {envelope->StoreItemPoolItems().RefCbpCost,
                                       envelope->StoreItemPoolItems().RefRbItems};
            break;
        case Kind::CostBox:
        {
            // The entry is created even for a box without items, so such a purchase costs nothing,
            // while a box missing from the map makes the purchase fail.
            auto& items = handlers->m_costBoxes[name];
            for (const auto& item : envelope->CostBox().Items)
                items.emplace_back(item.RefViItem, item.Count);
            break;
        }
        case Kind::RewardBox:
            handlers->m_rewardBoxes[name] = VaultItemsOf(envelope->RewardBox());
            break;
        default:
            break;
        }
    }
    return handlers;
}

// An empty function is replaced by the wall clock here and in SetClock, because calling an empty
// std::function throws.
FakeStoreSlotHandlers::FakeStoreSlotHandlers(std::shared_ptr<FakeWorld> world, NowFn now)
    : m_world(std::move(world)), m_now(now ? std::move(now) : NowFn(&WallClockMs))
{
}

// Reset times already in the player's record stay as they are; the new clock decides when they
// have passed and what the next ones will be.
void FakeStoreSlotHandlers::SetClock(NowFn now)
{
    const std::lock_guard lock(m_lock);
    m_now = now ? std::move(now) : NowFn(&WallClockMs);
}

void FakeStoreSlotHandlers::ScriptStatus(std::int32_t code, StatusCode status)
{
    const std::lock_guard lock(m_lock);
    m_script.Set(code, status);
}

// Takes no lock, because Refresh and Purchase call it while Handle holds m_lock, and a std::mutex
// must not be locked twice by one thread. The result is a copy, so changing it has no effect until
// Keep.
std::optional<Protos::Inventory::PlayerStoreSlots> FakeStoreSlotHandlers::Record()
{
    for (const auto& held : m_world->All(Protos::Inventory::RuvadiInventoryItemProto::TypeOneofCase::PlayerStoreSlots))
        if (held.PlayerStoreSlots().Id == kRecordId)
            return held.PlayerStoreSlots();
    return std::nullopt;
}

MutatingAnswer FakeStoreSlotHandlers::Handle(std::int32_t code, std::string_view request)
{
    const std::lock_guard lock(m_lock);
    return code == kUpdateStoreSlots ? Refresh() : Purchase(request);
}

std::int64_t FakeStoreSlotHandlers::NextMidnight() const
{
    // The division counts whole UTC days since 1970: 100000000 ms lies in day 1, so the result is
    // 2 * 86400000 = 172800000. A time exactly on midnight gives the following midnight, so the
    // result is always later than now.
    return (m_now() / kDayMs + 1) * kDayMs;
}

MutatingAnswer FakeStoreSlotHandlers::Refresh()
{
    // Taken before the record is looked up, so a scripted failure on the first refresh leaves the
    // player without a record.
    if (const auto scripted = m_script.Take(kUpdateStoreSlots))
        return Answer(kUpdateStoreSlots, "-", "-", 0, *scripted);
    const std::int64_t now = m_now();
    auto current = Record();
    if (!current)
    {
        Protos::Inventory::PlayerStoreSlots record;
        record.Id = kRecordId;
        for (const auto& [id, location] : m_locations)
        {
            Protos::Inventory::PlayerSlotLocation held;
            held.RefPslpLocation = id;
            for (const auto& slotId : location.Slots)
            {
                Protos::Inventory::PlayerStoreSlot slot;
                slot.RefPsspSlot = slotId;
                const auto pool = m_slotPools.find(slotId);
                // The end of m_pools stands for both an unknown slot and an unknown pool. In
                // either case, or with an empty pool, the slot is still listed but gets no item.
                const auto items = pool != m_slotPools.end() ? m_pools.find(pool->second) : m_pools.end();
                if (items != m_pools.end() && !items->second.empty())
                    slot.RefPsipipItem = items->second.front().first;
                held.Slots.push_back(std::move(slot));
            }
            // The tracker is set only for locations that reset; its presence is what later
            // refreshes go by.
            if (location.Resets)
                held.IntervalTracker.Mutable().ResetTime = NextMidnight();
            record.SlotLocations.push_back(std::move(held));
        }
        current = std::move(record);
    }
    else
        for (auto& location : current->SlotLocations)
            if (location.IntervalTracker.HasValue() && location.IntervalTracker->ResetTime <= now)
            {
                // A reset time equal to now counts as passed. Only the counts start again; the
                // item on offer stays the same.
                for (auto& slot : location.Slots)
                    slot.PurchaseCount = 0;
                // Counted from now rather than from the old reset time, so several missed days
                // make one reset.
                location.IntervalTracker.Mutable().ResetTime = NextMidnight();
            }
    // The record is stored and sent even when nothing in it changed, so each successful refresh
    // gives the client the whole record.
    return Answer(kUpdateStoreSlots, "-", "-", 0, StatusCode::SUCCESS, {Keep(std::move(*current))});
}

// All checks work on the local copy of the record and only read the world, so every early return
// leaves the vault and the counts untouched.
MutatingAnswer FakeStoreSlotHandlers::Purchase(std::string_view request)
{
    const auto asked = Rpc::PurchaseStoreSlotRequestProto::ParseFrom(request);
    // Answered before the script is read, so a scripted status waits for the next request that
    // parses.
    if (!asked)
        return Answer(kPurchaseStoreSlot, "?", "?", 0, StatusCode::ERR);
    const std::string& locationId = asked->LocationId;
    const std::string& slotId = asked->SlotId;
    const std::int32_t quantity = asked->Quantity;
    if (const auto scripted = m_script.Take(kPurchaseStoreSlot))
        return Answer(kPurchaseStoreSlot, locationId, slotId, quantity, *scripted);

    // Points into record below, as slot does, so both are good only until record is moved into
    // Keep.
    Protos::Inventory::PlayerSlotLocation* location = nullptr;
    auto record = Record();
    if (record)
        for (auto& held : record->SlotLocations)
            if (held.RefPslpLocation == locationId)
                location = &held;
    // This also covers a player who has no record yet because no refresh came first.
    if (location == nullptr)
        return Answer(kPurchaseStoreSlot, locationId, slotId, quantity, StatusCode::ERR_SHOP_INVALID_LOCATION);
    Protos::Inventory::PlayerStoreSlot* slot = nullptr;
    for (auto& held : location->Slots)
        if (held.RefPsspSlot == slotId)
            slot = &held;
    // The end iterator stands in for a missing slot, so one test refuses both an unknown slot and
    // a slot whose item has no template.
    const auto item = slot != nullptr ? m_items.find(slot->RefPsipipItem) : m_items.end();
    if (item == m_items.end())
        return Answer(kPurchaseStoreSlot, locationId, slotId, quantity, StatusCode::ERR_SHOP_INVALID_SLOT);
    // Must come before the limit and cost sums: a negative quantity would turn into a huge
    // unsigned number in the one and into a credit in the other.
    if (quantity < 1)
        return Answer(kPurchaseStoreSlot, locationId, slotId, quantity, StatusCode::ERR_INVALID_QUANTITY);

    // 0 means no limit, which is also the result when the pool or the item's entry is not found.
    std::uint32_t limit = 0;
    if (const auto pool = m_slotPools.find(slotId); pool != m_slotPools.end())
        if (const auto entries = m_pools.find(pool->second); entries != m_pools.end())
            for (const auto& [itemId, itemLimit] : entries->second)
                if (itemId == slot->RefPsipipItem)
                {
                    limit = itemLimit;
                    break;
                }
    // With a limit of 3 and 2 already bought, 1 more makes 3 and passes, while 2 more make 4 and
    // are refused. The sum is taken in 64 bits so that it cannot wrap.
    if (limit != 0 && static_cast<std::uint64_t>(slot->PurchaseCount) + static_cast<std::uint64_t>(quantity) > limit)
        return Answer(kPurchaseStoreSlot, locationId, slotId, quantity, StatusCode::ERR_SHOP_PURCHASE_LIMIT_REACHED);

    const auto cost = m_costBoxes.find(item->second.CostBox);
    if (cost == m_costBoxes.end())
        return Answer(kPurchaseStoreSlot, locationId, slotId, quantity, StatusCode::ERR_SHOP_ERROR_PURCHASING_ITEM);
    // The counts of one item add up across the box's entries; 64 bits, so a large count times the quantity holds.
    std::map<std::string, std::int64_t> owed;
    // A box that lists one item with 10 and again with 5 owes 45 of it at quantity 3, which is
    // checked as one sum.
    for (const auto& [costItem, count] : cost->second)
        owed[costItem] += static_cast<std::int64_t>(count) * quantity;
    // Every item is checked before the first is debited, so a shortage in the last one cannot
    // leave the others already paid.
    for (const auto& [costItem, count] : owed)
        if (m_world->Held(costItem) < count)
            return Answer(kPurchaseStoreSlot, locationId, slotId, quantity,
                          StatusCode::ERR_INSUFFICIENT_ITEMS_FOR_COST_BOX);

    std::vector<std::string> changed;
    // An item owed 0 times is skipped, so the reply does not report it as changed.
    for (const auto& [costItem, count] : owed)
        if (count != 0)
            changed.push_back(m_world->AddToVault(costItem, -static_cast<std::int32_t>(count)));
    Rpc::RewardBoxResultsProto rewards;
    rewards.SuccessLevel = Rpc::SuccessLevel::SUCCESSLEVEL_STANDARD;
    rewards.RefRbRewardBox = item->second.RewardBox;
    // An unknown reward box does not refuse the purchase: it is paid and counted, and the reply
    // lists no rewards.
    if (const auto granted = m_rewardBoxes.find(item->second.RewardBox); granted != m_rewardBoxes.end())
        for (const auto& [vaultItem, each] : granted->second)
        {
            const std::int64_t amount = static_cast<std::int64_t>(each) * quantity;
            changed.push_back(m_world->AddToVault(vaultItem, static_cast<std::int32_t>(amount)));
            Rpc::AwardedItemProto awarded;
            auto& record = awarded.Item.Mutable().MutablePlayerVaultItem();
            record.RefViId = vaultItem;
            // The reply tells what this purchase granted, so this is the amount added, not what
            // the player now holds.
            record.Quantity = static_cast<std::int32_t>(amount);
            rewards.Reward.push_back(std::move(awarded));
        }
    // slot points into record, so the count has to be raised before the next line moves the record
    // away.
    slot->PurchaseCount += static_cast<std::uint32_t>(quantity);
    changed.push_back(Keep(std::move(*record)));
    return Answer(kPurchaseStoreSlot, locationId, slotId, quantity, StatusCode::SUCCESS, std::move(changed), &rewards);
}

std::string FakeStoreSlotHandlers::Keep(Protos::Inventory::PlayerStoreSlots record)
{
    Protos::Inventory::RuvadiInventoryItemProto item;
    item.SetPlayerStoreSlots(std::move(record));
    return m_world->Put(item);
}

} // namespace Ruvadi::Plugin::FakeGame
