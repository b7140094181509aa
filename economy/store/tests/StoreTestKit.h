/*
 * Builds the two halves of a store's data, templates and player records, and stands in for the
 * shop that the code under test calls. The halves meet through plain ids: the slot and item ids
 * given to SlotChain must be given again to Slot, and the id of a location template again to
 * Location. Slots are wrapped by Location, and locations by SlotsRecord, which yields the
 * inventory item. The type prefixes belong to the template ids alone; references between templates
 * carry the bare id.
 */
#pragma once
// What the slot store's tests share: a shop manager that records the calls and lets the test end them, and the
// templates and records of a small store (the main store "Main" with a beacon slot of 50 Credits and limit 3, a free
// slot of limit 1 and a developer's slot; a faction base's store "Base"), put into the real template and inventory
// managers.

#include "core/Singleton.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "protocol/inventory/PlayerStoreSlots.msg.h"
#include "protocol/inventory/RuvadiInventory.msg.h"
#include "state/api/IShopManager.h"
#include "state/tests/ManagerTestKit.h"

#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace Ruvadi::Economy::Store::Testing
{

// Only slot refreshes and slot purchases are recorded. The other calls give fixed answers or do
// nothing, so a test cannot tell from this class whether they were made.
class RecordingShop final : public State::IShopManager
{
public:
    // Test an entry before running it: calling an empty std::function throws
    // std::bad_function_call.
    std::vector<std::function<void()>> Refreshes; // each UpdatePlayerStoreSlots's callback (may be empty)
    // Each entry holds the location id, the slot id and the quantity, in that order and in the
    // order of the calls.
    std::vector<std::tuple<std::string, std::string, int>> Purchases;

    bool PurchaseItem(std::string_view) override { return true; }
    void RefreshStore(bool) override {}
    [[nodiscard]] const ItemMap& GetStoreItems() const override { return m_items; }
    [[nodiscard]] const BalanceMap& GetStoreBalances() const override { return m_balances; }
    // The callback is stored and not run, so the caller stays in its waiting state until the test
    // invokes the entry. This lets a test look at what happens between request and response.
    void UpdatePlayerStoreSlots(std::function<void()> onResponse) override
    {
        Refreshes.push_back(std::move(onResponse));
    }
    void PurchaseStoreSlot(const std::string& locationId, const std::string& slotId, int quantity) override
    {
        Purchases.emplace_back(locationId, slotId, quantity);
    }
    [[nodiscard]] bool IAPSystemHasInitialized() const override { return true; }
    [[nodiscard]] RefreshedEvent::Subscription
    SubscribeStoreInfoRefreshed(Corvane::Platform::InAppPurchases::StoreInfoListener listener) override
    {
        return m_refreshed.Subscribe(std::move(listener));
    }

private:
    ItemMap m_items;
    BalanceMap m_balances;
    RefreshedEvent m_refreshed;
};

using Protos::Gmt::RuvadiGMTProto;
using Protos::Inventory::PlayerSlotLocation;
using Protos::Inventory::PlayerStoreSlot;

// With resets false the interval is left unset instead of being given some other value, which
// makes a location without a reset.
inline RuvadiGMTProto MainLocation(const std::string& id, bool resets = true)
{
    return State::Testing::Envelope("PSLP_" + id,
                                    [resets](RuvadiGMTProto& e)
                                    {
                                        auto& location = e.MutableStoreLocation();
                                        location.LocationFeatureFilter.Mutable().SetMainStore(true);
                                        if (resets)
                                            location.Interval.Mutable().ResetInterval =
                                                Protos::Common::ResetIntervalProto::Types::Interval::INTERVAL_DAILY;
                                    });
}

inline RuvadiGMTProto FactionLocation(const std::string& id, const std::string& faction)
{
    return State::Testing::Envelope(
        "PSLP_" + id,
        [&](RuvadiGMTProto& e) {
            e.MutableStoreLocation().LocationFeatureFilter.Mutable().MutableFactionBaseStore().RefFacFactionId =
                faction;
        });
}

// A slot template, its pool holding item with limit, the store item with its cost box (none: no template) and a
// reward box granting quantity of vault item.
inline std::vector<RuvadiGMTProto> SlotChain(const std::string& slot, const std::string& item, std::uint32_t limit,
                                             std::vector<std::pair<std::string, int>> cost, bool costExists,
                                             const std::string& reward, const std::string& sku = "sku")
{
    using State::Testing::Envelope;
    std::vector<RuvadiGMTProto> chain;
    chain.push_back(Envelope("PSSP_" + slot, [&](RuvadiGMTProto& e) { e.MutableStoreSlot().RefPsippPool = slot; }));
    chain.push_back(Envelope("PSIPP_" + slot,
                             [&](RuvadiGMTProto& e)
                             {
                                 auto& entry = e.MutableStoreItemPool().PoolItemEntries.emplace_back();
                                 entry.RefPsipipItem = item;
                                 // The limit is copied as given, with 0 passed through like any
                                 // other number.
                                 entry.PurchaseLimit = limit;
                             }));
    chain.push_back(Envelope("PSIPIP_" + item,
                             [&](RuvadiGMTProto& e)
                             {
                                 auto& storeItem = e.MutableStoreItemPoolItems();
                                 storeItem.SkuId = sku;
                                 // The reference is set even when costExists is false; it then
                                 // names a cost box that this chain does not contain.
                                 storeItem.RefCbpCost = item;
                                 storeItem.RefRbItems = item;
                             }));
    // A free item and a missing cost are different cases. An empty cost with costExists true adds
    // a box without items, five templates in all; costExists false adds no box, leaves four, and
    // ignores cost.
    if (costExists)
        chain.push_back(Envelope("CBP_" + item,
                                 [&](RuvadiGMTProto& e)
                                 {
                                     auto& box = e.MutableCostBox();
                                     for (const auto& [currency, count] : cost)
                                     {
                                         auto& costItem = box.Items.emplace_back();
                                         costItem.RefViItem = currency;
                                         costItem.Count = count;
                                     }
                                 }));
    chain.push_back(Envelope("RB_" + item,
                             [&](RuvadiGMTProto& e)
                             {
                                 auto& granted = e.MutableRewardBox().Items.emplace_back();
                                 granted.MutableItem().MutablePlayerVaultItem().RefViId = reward;
                                 // The granted quantity is fixed at 1; no parameter changes it.
                                 granted.MutableItem().MutablePlayerVaultItem().Quantity = 1;
                             }));
    return chain;
}

// Both ids are bare, without the PSSP_ or PSIPIP_ prefix, just as SlotChain takes them. By default
// nothing has been bought from the slot yet.
inline PlayerStoreSlot Slot(const std::string& slot, const std::string& item, std::uint32_t bought = 0)
{
    PlayerStoreSlot held;
    held.RefPsspSlot = slot;
    held.RefPsipipItem = item;
    held.PurchaseCount = bought;
    return held;
}

inline PlayerSlotLocation Location(const std::string& id, std::vector<PlayerStoreSlot> slots,
                                   std::optional<std::int64_t> resetTimeMs = std::nullopt)
{
    PlayerSlotLocation location;
    location.RefPslpLocation = id;
    location.Slots = std::move(slots);
    // Without a value the tracker is not touched at all. A passed 0 counts as a value and is
    // written, so it is not the same as leaving the argument out.
    if (resetTimeMs)
        location.IntervalTracker.Mutable().ResetTime = *resetTimeMs;
    return location;
}

// The record's id is fixed, so two records built here share it. Pass all the locations of a player
// in one call.
inline Protos::Inventory::RuvadiInventoryItemProto SlotsRecord(std::vector<PlayerSlotLocation> locations)
{
    Protos::Inventory::RuvadiInventoryItemProto item;
    auto& record = item.MutablePlayerStoreSlots();
    record.Id = "PLAYER_STORE_SLOTS";
    record.SlotLocations = std::move(locations);
    return item;
}

// This gives the bare inventory item for one vault item; a test still has to wrap it with
// State::Testing::Entry before handing it to the managers.
inline Protos::Inventory::RuvadiInventoryItemProto Held(const std::string& id, int quantity)
{
    Protos::Inventory::RuvadiInventoryItemProto item;
    item.MutablePlayerVaultItem().RefViId = id;
    item.MutablePlayerVaultItem().Quantity = quantity;
    return item;
}

} // namespace Ruvadi::Economy::Store::Testing
