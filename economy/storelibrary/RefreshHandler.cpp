/*
 * Turns one server reply and a country code into a GetStoreInfoResult. Refresh asks the store-info
 * provider, and its handlers either pass a cancellation on, answer any other failure with a null
 * snapshot, or give the reply to Merge. Merge builds the two SKU maps through ItemMap, adds the
 * balances and moves everything into one shared, const StoreInfo. The success handler captures
 * this, so the object must stay alive until the provider's call has ended.
 */
#include "economy/storelibrary/RefreshHandler.h"

#include "economy/storelibrary/IapLog.h"
#include "economy/storelibrary/MiscExtensions.h"
#include "platform/debugging/Assert.h"
#include "platform/promises/Promise.h"

#include <utility>
#include <vector>

namespace Corvane::Platform::InAppPurchases::Internal
{
namespace
{

// "{n} Game SKUS:" and one "- ID: '{id}', Enabled: {True|False}" line per SKU in server order.
std::string Listing(const std::vector<ServerStoreInfo::SkuInfo>& skus)
{
    std::vector<std::string> lines;
    // One extra slot for the heading line.
    lines.reserve(skus.size() + 1);
    lines.push_back(Ruvadi::Core::Format("{0} Game SKUS:", skus.size()));
    for (const auto& sku : skus)
        lines.push_back(
            Ruvadi::Core::Format("- ID: '{0}', Enabled: {1}", sku.SkuId, sku.CanBePurchased ? "True" : "False"));
    return MiscExtensions::Join(lines, "\n");
}

// One SKU map of the snapshot: a repeated id is reported; the later item replaces the earlier in its place when it
// carries rule data, else the earlier stays.
StoreItemMap ItemMap(const std::vector<ServerStoreInfo::SkuInfo>& skus, std::string_view duplicateReport)
{
    StoreItemMap items;
    items.Reserve(skus.size());
    for (const auto& sku : skus)
    {
        // Built before the duplicate test because a repeated id may need it as the replacement.
        auto item = std::make_shared<const IapStoreItem>(sku.SkuId, sku.CanBePurchased, sku.VirtualCurrencyPrice,
                                                         sku.VirtualCurrencyGranted, sku.PresentationData, sku.RuleData,
                                                         sku.ItemQuantities, sku.OfferId);
        // With ids a, b, a the result holds two entries in the order a, b; the second a takes the
        // first one's place if its rule data is set.
        if (items.ContainsKey(sku.SkuId))
        {
            IapLog::Error("{0}{1}", duplicateReport, sku.SkuId);
            // The test is on the pointer, so a rule map that is present but empty counts as rule
            // data here.
            if (sku.RuleData)
                items.AddOrReplace(sku.SkuId, std::move(item));
            // The item may have been moved from by now, so it must not reach the TryAdd below.
            continue;
        }
        items.TryAdd(sku.SkuId, std::move(item));
    }
    return items;
}

} // namespace

RefreshHandler::RefreshHandler(IServerStoreInfoProvider& serverStoreInfoProvider,
                               ICountryCodeProvider& countryCodeProvider)
    : m_serverStoreInfoProvider(serverStoreInfoProvider), m_countryCodeProvider(countryCodeProvider)
{
}

// Both handlers hold a copy of the same promise, and whichever one runs completes the returned
// future.
Promises::Future<GetStoreInfoResult> RefreshHandler::Refresh()
{
    Promises::Future<GetStoreInfoResult> future;
    auto promise = Promises::Promise<GetStoreInfoResult>::Create(future);
    IapLog::Verbose("[RefreshHandler] Starting new refresh operation...");
    auto server = m_serverStoreInfoProvider.GetServerStoreInfo();
    server
        .OnFailed(
            [promise](const Promises::ExceptionPtr& error) mutable
            {
                // A cancellation stays a failure, so the cache manager fails its waiting requests
                // with it. Other errors become an ordinary result below, which leaves the
                // manager's cached snapshot in place and still lets it answer its requests.
                if (Promises::IsCancellation(error))
                {
                    promise.CompleteFailed(error);
                    return;
                }
                IapLog::Error("[RefreshHandler] Failure while sending RPCs to server: {0}",
                              Ruvadi::Core::ExceptionText(*error));
                promise.CompleteSucceeded(GetStoreInfoResult(nullptr, false));
            })
        .OnSucceeded(
            [this, promise](const ServerStoreInfo& info) mutable
            {
                // Listing walks every SKU and its text is built before Verbose is entered, so the
                // guard saves that work when the level is off.
                if (IapLog::IsVerboseEnabled())
                {
                    IapLog::Verbose(
                        "[RefreshHandler] Received {0} available skus back from GetAvailableSkusAndBalances "
                        "RPC.  Details:\n{1}",
                        info.Items.size(), Listing(info.Items));
                    IapLog::Verbose("[RefreshHandler] Received {0} blocked skus back from GetAvailableSkusAndBalances "
                                    "RPC.  Details:\n{1}",
                                    info.BlockedItems.size(), Listing(info.BlockedItems));
                }
                // Read only once the server has answered, so a failed call never asks for it and
                // the snapshot gets the code as it is at merge time.
                std::string country = m_countryCodeProvider.GetCountryCode();
                Debugging::Assert::That(!country.empty(), "[RefreshHandler] No country code for the store snapshot");
                IapLog::Verbose("[RefreshHandler] Country code '{0}'", country);
                // Only the length is tested, and a mismatch just warns: "US" passes quietly, "USA"
                // is logged, and both go into the snapshot unchanged.
                if (country.size() != 2)
                    IapLog::Warn(
                        "[RefreshHandler] Received unexpected country code '{0}'.  Expected it to be exactly 2 "
                        "letters.",
                        country);
                // The country string is moved away here, so any use of it has to come before this
                // line.
                promise.CompleteSucceeded(GetStoreInfoResult(Merge(info, std::move(country)), true));
            })
        .Dispose();
    return future;
}

// Static and free of member state: the result depends on the two arguments alone. The reply is
// const and its data is copied, while the country code is moved in.
std::shared_ptr<const StoreInfo> RefreshHandler::Merge(const ServerStoreInfo& server, std::string countryCode)
{
    if (IapLog::IsVerboseEnabled())
    {
        // Text for the log line only; the map of the same name further down is the one stored in
        // the snapshot.
        std::vector<std::string> balances;
        balances.reserve(server.Balances.size());
        for (const auto& balance : server.Balances)
            balances.push_back(Ruvadi::Core::Format("{0} '{1}'", balance.Amount, balance.CurrencyType));
        IapLog::Verbose("[RefreshHandler] Received {0} balances back from server: {1}", server.Balances.size(),
                        MiscExtensions::Join(balances, ", "));
    }
    auto items = ItemMap(server.Items, "[RefreshHandler] Refresh operation returned multiple active skus with the "
                                       "same sku id!  Skipping duplicates without offers");
    auto blocked = ItemMap(server.BlockedItems, "[RefreshHandler] Refresh operation returned multiple blocked skus "
                                                "with the same sku id!  Skipping duplicates ");
    // Unlike SKUs, a repeated currency always keeps its first balance: Gems 5 followed by Gems 9
    // stays at 5, and the second is only logged.
    BalanceMap balances;
    balances.Reserve(server.Balances.size());
    for (const auto& balance : server.Balances)
        if (!balances.TryAdd(balance.CurrencyType, balance))
            IapLog::Error("[RefreshHandler] Refresh operation returned multiple balances with the same currency type "
                          "value!  Skipping duplicates{0}",
                          balance.CurrencyType);
    return std::make_shared<const StoreInfo>(std::move(items), std::move(blocked), std::move(balances),
                                             std::move(countryCode), server.PlayerToken);
}

} // namespace Corvane::Platform::InAppPurchases::Internal
