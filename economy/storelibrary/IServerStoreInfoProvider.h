#pragma once
// Where the store library's refresh gets the catalogue and the player's balances from: the store service
// (ServerStoreInfoProvider) or one the game supplies. Disposing it cancels its calls in progress; their futures fail
// with PromiseCancelledException. Main thread.

#include "economy/storelibrary/ServerStoreInfo.h"
#include "platform/promises/Future.h"

namespace Corvane::Platform::InAppPurchases
{

class IServerStoreInfoProvider
{
public:
    virtual ~IServerStoreInfoProvider() = default;
    // Returns at once; completes later on the main thread.
    [[nodiscard]] virtual Promises::Future<ServerStoreInfo> GetServerStoreInfo() = 0;
    virtual void Dispose() = 0;
};

} // namespace Corvane::Platform::InAppPurchases
