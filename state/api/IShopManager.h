#pragma once
// The slot store's service: refreshes and buys the player's store slots on the game server (the outcomes arrive on
// EvtStoreSlotsUpdated and EvtSlotPurchased) and keeps a copy of the store library's catalogue items and currency
// balances from its last successful fetch. The store library is started by the implementation at boot. Installed as
// Singleton<IShopManager>; main thread only.
//
//     shop.UpdatePlayerStoreSlots([] { PopulateTabs(); });          // runs on every end of the refresh
//     shop.PurchaseStoreSlot("Main", "Beacon", 2);                   // EvtSlotPurchased tells the outcome

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace Corvane::Platform::InAppPurchases
{
class IapBalance;
class IapStoreItem;
class StoreInfo;
} // namespace Corvane::Platform::InAppPurchases

namespace Ruvadi::State
{

class IShopManager
{
public:
    using ItemMap = std::map<std::string, Corvane::Platform::InAppPurchases::IapStoreItem, std::less<>>;
    using BalanceMap = std::map<std::string, Corvane::Platform::InAppPurchases::IapBalance, std::less<>>;
    using StoreInfoListener = std::function<void(const Corvane::Platform::InAppPurchases::StoreInfo&)>;

    virtual ~IShopManager() = default;

    // Buys nothing and answers true: catalogue purchases go through the store library itself.
    virtual bool PurchaseItem(std::string_view skuId) = 0;
    // Fetches the library's catalogue again (from its cache unless forced); the copies are empty until it answers.
    virtual void RefreshStore(bool forceStoreRefresh) = 0;
    // By SKU id and by currency name, from the last successful fetch.
    [[nodiscard]] virtual const ItemMap& GetStoreItems() const = 0;
    [[nodiscard]] virtual const BalanceMap& GetStoreBalances() const = 0;
    // onResponse (may be empty) runs after EvtStoreSlotsUpdated on every end of the refresh, failed or not.
    virtual void UpdatePlayerStoreSlots(std::function<void()> onResponse) = 0;
    virtual void PurchaseStoreSlot(const std::string& locationId, const std::string& slotId, int quantity) = 0;
    // Whether the store library's facade exists and has initialised.
    [[nodiscard]] virtual bool IAPSystemHasInitialized() const = 0;
    // Hears each catalogue the library reports refreshed, until the returned id is given to the removal.
    virtual int AddStoreInfoRefreshedListener(StoreInfoListener listener) = 0;
    virtual void RemoveStoreInfoRefreshedListener(int listenerId) = 0;
};

} // namespace Ruvadi::State
