#pragma once
// One refresh of the store snapshot: the catalogue and balances from the server store-info provider, the country
// code from its provider, merged into a new StoreInfo (repeated SKU ids and currencies resolved and logged). It
// completes with Succeeded false when the server call failed and fails only when that call was cancelled. Keeps no
// state between refreshes; borrows both providers from the manager that owns them. Main thread.

#include "economy/storelibrary/GetStoreInfoResult.h"
#include "economy/storelibrary/ICountryCodeProvider.h"
#include "economy/storelibrary/IServerStoreInfoProvider.h"
#include "economy/storelibrary/ServerStoreInfo.h"
#include "economy/storelibrary/StoreInfo.h"
#include "platform/promises/Future.h"

#include <memory>
#include <string>

namespace Corvane::Platform::InAppPurchases::Internal
{

class RefreshHandler
{
public:
    RefreshHandler(IServerStoreInfoProvider& serverStoreInfoProvider, ICountryCodeProvider& countryCodeProvider);

    [[nodiscard]] Promises::Future<GetStoreInfoResult> Refresh();

    // The merge of a converted reply and a country code (also the fuzz target's and the benchmark's entry).
    [[nodiscard]] static std::shared_ptr<const StoreInfo> Merge(const ServerStoreInfo& server, std::string countryCode);

private:
    IServerStoreInfoProvider& m_serverStoreInfoProvider;
    ICountryCodeProvider& m_countryCodeProvider;
};

} // namespace Corvane::Platform::InAppPurchases::Internal
