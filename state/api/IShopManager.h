#pragma once
// The slot store's service: refreshes and buys the player's store slots on the game server (the outcomes arrive on
// EvtStoreSlotsUpdated and EvtSlotPurchased) and keeps a copy of the store library's catalogue items and currency
// balances from its last successful fetch. The implementation starts the store library at boot. Installed as
// Singleton<IShopManager>; main thread only.
//
//     shop.UpdatePlayerStoreSlots([] { PopulateTabs(); });   // runs on every end of the refresh, failed or not
//     shop.PurchaseStoreSlot("Main", "Beacon", 2);            // EvtSlotPurchased tells the outcome

#include "economy/storelibrary/StoreInfo.h"
#include "economy/storelibrary/StoreInfoCacheRefreshedEvent.h"

#include <functional>
#include <string>
#include <string_view>

namespace Ruvadi::State
{

class IShopManager
{
public:
    using ItemMap = Corvane::Platform::InAppPurchases::StoreItemMap;  // SKU id to item, catalogue order
    using BalanceMap = Corvane::Platform::InAppPurchases::BalanceMap; // currency name to balance
    using RefreshedEvent = Corvane::Platform::InAppPurchases::StoreInfoCacheRefreshedEvent;

    virtual ~IShopManager() = default;

    // Buys nothing and answers true: catalogue purchases go through the store library itself.
    virtual bool PurchaseItem(std::string_view skuId) = 0;
    // Fetches the library's catalogue again (from its cache unless forced); the copies are empty until it answers.
    virtual void RefreshStore(bool forceStoreRefresh) = 0;
    [[nodiscard]] virtual const ItemMap& GetStoreItems() const = 0;
    [[nodiscard]] virtual const BalanceMap& GetStoreBalances() const = 0;
    // onResponse (may be empty) runs after EvtStoreSlotsUpdated on every end of the refresh, failed or not.
    virtual void UpdatePlayerStoreSlots(std::function<void()> onResponse) = 0;
    virtual void PurchaseStoreSlot(const std::string& locationId, const std::string& slotId, int quantity) = 0;
    // Whether the store library's facade exists and has initialised.
    [[nodiscard]] virtual bool IAPSystemHasInitialized() const = 0;
    // Hears each catalogue the library reports refreshed, for as long as the handle is kept.
    [[nodiscard]] virtual RefreshedEvent::Subscription
    SubscribeStoreInfoRefreshed(Corvane::Platform::InAppPurchases::StoreInfoListener listener) = 0;
};

} // namespace Ruvadi::State
