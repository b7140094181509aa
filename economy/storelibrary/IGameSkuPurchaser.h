#pragma once
// Buys one catalogue item for in-game currency: the store service (GameSkuPurchaser) or one the game supplies.
// Disposing it cancels its purchases in progress; their futures fail with PromiseCancelledException. Main thread.

#include "economy/storelibrary/IapStoreItem.h"
#include "economy/storelibrary/PurchaseResult.h"
#include "platform/promises/Future.h"

namespace Corvane::Platform::InAppPurchases
{

class IGameSkuPurchaser
{
public:
    virtual ~IGameSkuPurchaser() = default;
    // Returns at once; completes later on the main thread.
    [[nodiscard]] virtual Promises::Future<PurchaseResult> PurchaseGameSku(const IapStoreItem& item) = 0;
    virtual void Dispose() = 0;
};

} // namespace Corvane::Platform::InAppPurchases
