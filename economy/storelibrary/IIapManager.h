#pragma once
// What the store library offers a game: the catalogue snapshot with the player's balances, purchases of catalogue
// SKUs for in-game currency, and an event for each new snapshot. Implemented by the library's manager (IapManager)
// and by its engine component facade (IapManagerComponent). Every future completes later, inside the owner's
// per-frame pump on the main thread, never inside the asking call (the facade's ready answers before Initialize
// are the one exception). Main thread.
//
//     manager.GetStoreInfo(false)
//         .OnSucceeded([](const GetStoreInfoResult& r) { if (r.Succeeded()) Show(*r.StoreInfo()); })
//         .Dispose();
//     manager.PurchaseItem("sku_small").OnSucceeded([](PurchaseResult r) { ... }).Dispose();

#include "economy/storelibrary/GetStoreInfoResult.h"
#include "economy/storelibrary/PurchaseResult.h"
#include "economy/storelibrary/StoreInfo.h"
#include "economy/storelibrary/StoreInfoCacheRefreshedEvent.h"
#include "platform/promises/Future.h"

#include <memory>
#include <string>

namespace Corvane::Platform::InAppPurchases
{

class IIapManager
{
public:
    virtual ~IIapManager() = default;

    // The catalogue event: raised in the pump, once per pump however many refreshes ended, with the newest
    // snapshot, after the futures those refreshes completed.
    [[nodiscard]] virtual StoreInfoCacheRefreshedEvent::Subscription
    SubscribeStoreInfoCacheRefreshed(StoreInfoListener listener) = 0;
    // Failures arrive as result values (Failure, BalanceTooLow, ...); the future fails only with
    // PromiseCancelledException, when the manager is disposed.
    [[nodiscard]] virtual Promises::Future<PurchaseResult> PurchaseItem(const std::string& skuId) = 0;
    // The snapshot if one exists and forceRefresh is false, else a refresh's result (Succeeded false when the
    // server call failed). Fails with IapException before start-up, with PromiseCancelledException on disposal.
    [[nodiscard]] virtual Promises::Future<GetStoreInfoResult> GetStoreInfo(bool forceRefresh) = 0;
    // The current snapshot, synchronously; null while there is none.
    [[nodiscard]] virtual std::shared_ptr<const StoreInfo> TryGetCachedStoreInfo() = 0;
};

} // namespace Corvane::Platform::InAppPurchases
