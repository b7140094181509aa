#pragma once
// The store library's manager: the catalogue snapshot with the player's balances (through its cache and refresh),
// purchases of catalogue SKUs for in-game currency, and the new-snapshot event. Its one rule: every result reaches
// the owner from the owner's per-frame Update on the main thread, never inside the asking call or a network
// callback; results wait in a callback queue for that pump. A plain object; its owners are the engine component
// facade and the store screens' manager component. Main thread: the constructor fixes it.
//
//     IapManager manager(std::make_unique<ServerStoreInfoProvider>(rpc), std::make_unique<GameSkuPurchaser>(rpc),
//                        std::make_unique<Internal::MirrinCountryCodeProvider>(device));
//     manager.Start();
//     auto future = manager.GetStoreInfo(false);   // pending
//     ...                                          // each frame: manager.Update();
//     manager.Dispose();                           // fails what is still pending with PromiseCancelledException

#include "economy/storelibrary/ICountryCodeProvider.h"
#include "economy/storelibrary/IGameSkuPurchaser.h"
#include "economy/storelibrary/IIapManager.h"
#include "economy/storelibrary/IServerStoreInfoProvider.h"
#include "platform/promises/Exceptions.h"
#include "platform/promises/Future.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>

namespace Corvane::Platform::InAppPurchases
{

class StoreInfoCacheManager;

class IapManager final : public IIapManager
{
public:
    // Sends nothing. The providers are the manager's from here on: it disposes them.
    IapManager(std::unique_ptr<IServerStoreInfoProvider> serverStoreInfoProvider,
               std::unique_ptr<IGameSkuPurchaser> gameSkuPurchaser,
               std::unique_ptr<Internal::ICountryCodeProvider> countryCodeProvider);
    // Disposes the manager if its owner has not.
    ~IapManager() override;
    IapManager(const IapManager&) = delete;
    IapManager& operator=(const IapManager&) = delete;

    // Arms the manager, once, before GetStoreInfo and PurchaseItem; starts no refresh.
    void Start();
    // The pump: the owner calls it once per frame for as long as it waits on any future of this manager.
    void Update();
    // The app came back from the background.
    void OnResume();
    // Cancels the providers' calls and fails every future handed out and not yet completed with
    // PromiseCancelledException before it returns (a caller that waits on one is never left waiting).
    void Dispose();

    [[nodiscard]] StoreInfoCacheRefreshedEvent::Subscription
    SubscribeStoreInfoCacheRefreshed(StoreInfoListener listener) override;
    [[nodiscard]] Promises::Future<PurchaseResult> PurchaseItem(const std::string& skuId) override;
    [[nodiscard]] Promises::Future<GetStoreInfoResult> GetStoreInfo(bool forceRefresh) override;
    [[nodiscard]] std::shared_ptr<const StoreInfo> TryGetCachedStoreInfo() override;

    [[nodiscard]] bool HasStarted() const { return m_hasStarted; }
    [[nodiscard]] bool HasDisposed() const { return m_hasDisposed; }
    // Results waiting for the next pump.
    [[nodiscard]] std::size_t QueuedCallbackCount() const { return m_gameCallbacks.size(); }

private:
    // Hands out a future of P that completes in a later pump with F's outcome, and disposes F.
    template <typename T> [[nodiscard]] Promises::Future<T> ConvertToGameFutureThenDisposeParam(Promises::Future<T> f);
    void EnqueueGameCallback(std::function<void()> callback);
    void ExecuteUserCallbacks();
    void OnCacheUpdated();
    void CheckDisposed() const;
    void CheckMainThread() const;

    // Declared first: the cache manager's refresh handler borrows them.
    std::unique_ptr<IServerStoreInfoProvider> m_serverStoreInfoProvider;
    std::unique_ptr<IGameSkuPurchaser> m_gameSkuPurchaser;
    std::unique_ptr<Internal::ICountryCodeProvider> m_countryCodeProvider;
    std::unique_ptr<StoreInfoCacheManager> m_cacheManager;
    StoreInfoCacheRefreshedEvent m_storeInfoCacheRefreshed;
    StoreInfoCacheRefreshedEvent::Subscription m_cacheUpdated; // OnCacheUpdated, from Start to Dispose
    std::deque<std::function<void()>> m_gameCallbacks;
    // Every future handed out and not completed yet, by ticket: how to fail it when the manager is disposed.
    std::map<std::uint64_t, std::function<void(const Promises::ExceptionPtr&)>> m_outstanding;
    std::uint64_t m_nextTicket = 1;
    bool m_refreshEventQueued = false; // set only after the cache stored a snapshot
    bool m_hasStarted = false;
    bool m_hasDisposed = false;
    std::thread::id m_mainThread;
};

} // namespace Corvane::Platform::InAppPurchases
