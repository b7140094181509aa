#pragma once
// The one IShopManager and the system "shop_manager": sends UPDATE_STORE_SLOTS (250) and PURCHASE_STORE_SLOT (251)
// through the game RPC client and announces each end on EvtStoreSlotsUpdated or EvtSlotPurchased (a failed purchase
// also refreshes the slots); starts the store library's facade on a persistent engine object "[ShopManager]" and is
// up once the facade has initialised; keeps a copy of the catalogue items and balances of the last successful
// RefreshStore. A slot refresh's callback runs on every end of the refresh, a failed call included, so that a screen
// waiting for it is never left behind. Log group "manager.shop_manager". Main thread only.

#include "core/ISystem.h"
#include "protocol/inventory/StoreSlots.h"
#include "state/api/IShopManager.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Corvane::Platform::InAppPurchases
{
class IapManagerComponent;
}
namespace Corvane::Platform::Mirrin
{
class IMirrinPlugin;
}
namespace Ruvadi::Engine
{
class Runtime;
}

namespace Ruvadi::Economy::Store
{

class ShopManager final : public State::IShopManager, public Core::ISystem
{
public:
    static constexpr const char* kObjectName = "[ShopManager]";
    static constexpr std::string_view kSlotsRecordId = Protos::Inventory::kPlayerStoreSlotsId;

    ShopManager();
    ~ShopManager() override;
    ShopManager(const ShopManager&) = delete;
    ShopManager& operator=(const ShopManager&) = delete;

    // Installs a manager as Singleton<IShopManager> (the boot scan's row).
    static void Create();

    bool PurchaseItem(std::string_view skuId) override;
    void RefreshStore(bool forceStoreRefresh) override;
    [[nodiscard]] const ItemMap& GetStoreItems() const override { return _items; }
    [[nodiscard]] const BalanceMap& GetStoreBalances() const override { return _balances; }
    void UpdatePlayerStoreSlots(std::function<void()> onResponse) override;
    void PurchaseStoreSlot(const std::string& locationId, const std::string& slotId, int quantity) override;
    [[nodiscard]] bool IAPSystemHasInitialized() const override;
    [[nodiscard]] RefreshedEvent::Subscription
    SubscribeStoreInfoRefreshed(Corvane::Platform::InAppPurchases::StoreInfoListener listener) override;

    Core::RepeatCall Startup(float deltaTime) override;
    Core::RepeatCall Shutdown(float deltaTime) override;
    void AfterStartup() override {}
    void BeforeShutdown() override;

    // The facade while it exists (for the road's catalogue purchases); null before start-up and after shutdown.
    [[nodiscard]] Corvane::Platform::InAppPurchases::IapManagerComponent* Facade() const { return _iapManager.get(); }

private:
    void CreateFacade();
    void OnSlotsRefreshEnded(const std::function<void()>& onResponse, std::optional<std::string> error) const;

    std::shared_ptr<Corvane::Platform::InAppPurchases::IapManagerComponent> _iapManager;
    ItemMap _items;
    BalanceMap _balances;
    RefreshedEvent StoreInfoRefreshed;
    RefreshedEvent::Subscription m_facadeSubscription;   // the facade's event raised again as StoreInfoRefreshed
    RefreshedEvent::Subscription m_callbackSubscription; // StoreInfoRefreshedCallback
    bool _systemReady = false;
    bool m_facadeTried = false;
    std::shared_ptr<ShopManager*> m_self; // the replies' and futures' weak way back
};

} // namespace Ruvadi::Economy::Store
