/*
 * Fetches the catalogue over RPC and converts the wire reply into a ServerStoreInfo.
 * GetServerStoreInfo sends the call through m_rpcGroup, and its success handler passes the reply
 * to ConvertToServerStoreInfo, which uses ConvertToSkuInfo for both SKU lists and
 * ConvertToIapBalance for the balances. Keys are made unique only inside one SKU; repeated SKU ids
 * and currencies go through untouched for RefreshHandler to resolve. The conversions are static
 * and use no member state.
 */
#include "economy/storelibrary/ServerStoreInfoProvider.h"

#include "economy/storelibrary/IapLog.h"
#include "protocol/platform/GameIapActions.msg.h"
#include "protocol/platform/InAppPurchases.msg.h"

#include <string_view>
#include <utility>

namespace Corvane::Platform::InAppPurchases
{
namespace
{

using namespace Iap::Protos;
using Corvane::Platform::Internal::Protos::GameIapAction;

// Each entry of a wire list under its key; the first of a repeated key wins, the later ones are reported (when a
// report is given) and dropped.
template <typename Map, typename List, typename Key, typename Value>
std::shared_ptr<const Map> FirstWins(const List& list, Key key, Value value, std::string_view duplicateReport,
                                     const std::string& skuId)
{
    // The report is itself the format string: {0} receives the SKU id and {1} the repeated key.
    // The map is created even for an empty list, so callers never get null.
    auto map = std::make_shared<Map>();
    map->Reserve(list.size());
    // TryAdd comes first in the condition, so an entry is added whether or not a report was given;
    // an empty report silences only the log.
    for (const auto& entry : list)
        if (!map->TryAdd(key(entry), value(entry)) && !duplicateReport.empty())
            IapLog::Error(duplicateReport, skuId, key(entry));
    return map;
}

} // namespace

ServerStoreInfoProvider::ServerStoreInfoProvider(Mirrin::Rpc::IRpcManager& rpcManager)
    : m_rpcHelper(rpcManager), m_rpcGroup(m_rpcHelper)
{
}

ServerStoreInfoProvider::~ServerStoreInfoProvider()
{
    // Runs before the members are destroyed, so the group and the helper it borrows still exist
    // while the calls are cancelled.
    Dispose();
}

Promises::Future<ServerStoreInfo> ServerStoreInfoProvider::GetServerStoreInfo()
{
    Promises::Future<ServerStoreInfo> future;
    auto promise = Promises::Promise<ServerStoreInfo>::Create(future);
    IapLog::Verbose("[ServerStoreInfoProvider] Sending GET_AVAILABLE_SKUS_AND_BALANCES RPC...");
    // The request message carries no fields set by this code; the action number alone selects the
    // call.
    auto rpc = m_rpcGroup.SendRpc<GetAvailableSkusAndBalancesOutProto>(
        static_cast<std::int32_t>(GameIapAction::GET_AVAILABLE_SKUS_AND_BALANCES), GetAvailableSkusAndBalancesProto{});
    // The handlers capture the promise and not this, since converting the reply needs nothing from
    // the provider.
    rpc.OnSucceeded([promise](const GetAvailableSkusAndBalancesOutProto& reply) mutable
                    { promise.CompleteSucceeded(ConvertToServerStoreInfo(reply)); })
        .OnFailed([promise](const Promises::ExceptionPtr& error) mutable { promise.CompleteFailed(error); })
        .Dispose();
    return future;
}

void ServerStoreInfoProvider::Dispose()
{
    // A cancelled call ends in the failure handler of GetServerStoreInfo, which hands the error on
    // to the waiting refresh. The destructor comes here too, so this may run again after an
    // explicit Dispose.
    m_rpcGroup.CancelAllRpcsInProgress();
}

ServerStoreInfo ServerStoreInfoProvider::ConvertToServerStoreInfo(const GetAvailableSkusAndBalancesOutProto& reply)
{
    IapLog::Verbose("Available SKU Count {0} Blocked Count{1}", reply.AvailableSku.size(), reply.BlockedSku.size());
    ServerStoreInfo info;
    info.Items.reserve(reply.AvailableSku.size());
    for (const auto& sku : reply.AvailableSku)
        info.Items.push_back(ConvertToSkuInfo(sku));
    info.Balances.reserve(reply.Balance.size());
    for (const auto& balance : reply.Balance)
        info.Balances.push_back(ConvertToIapBalance(balance));
    info.BlockedItems.reserve(reply.BlockedSku.size());
    for (const auto& sku : reply.BlockedSku)
        info.BlockedItems.push_back(ConvertToSkuInfo(sku));
    // Assigned even when the token is empty, so the optional holds a value for every reply
    // converted here. The cache manager asserts on that.
    info.PlayerToken = reply.PlayerToken;
    return info;
}

ServerStoreInfo::SkuInfo ServerStoreInfoProvider::ConvertToSkuInfo(const AvailableSkuProto& sku)
{
    // The explicit reference return type avoids copying the currency name on each call; a plain
    // lambda would return it by value. Both selectors serve the granted amounts and the price.
    const auto currency = [](const CurrencyQuantityProto& q) -> const std::string&
    {
        return q.CurrencyType;
    };
    const auto quantity = [](const CurrencyQuantityProto& q)
    {
        return q.Quantity;
    };
    ServerStoreInfo::SkuInfo info;
    info.VirtualCurrencyGranted = FirstWins<AmountMap>(
        sku.CurrencyGranted, currency, quantity,
        "[ServerStoreInfoProvider] Found duplicated currency granted for sku '{0}' with key '{1}'", sku.Id);
    info.PresentationData = FirstWins<TextMap>(
        sku.PresentationData, [](const SkuPresentationProto& p) -> const std::string& { return p.Key; },
        [](const SkuPresentationProto& p) { return p.Value; },
        "[ServerStoreInfoProvider] Found duplicated presentation data for sku '{0}' with key '{1}'", sku.Id);

    // Filled by hand and not through FirstWins because each value is a map of its own with its own
    // repeated keys to resolve.
    auto rules = std::make_shared<RuleDataMap>();
    rules->Reserve(sku.RuleData.size());
    for (const auto& rule : sku.RuleData)
    {
        // Tested before the entries are read, so a repeated rule is dropped whole and never merged
        // into the first. Rule r with x=1, then r again with y=2, leaves r with x=1 only.
        if (rules->ContainsKey(rule.RuleName))
        {
            IapLog::Error("[ServerStoreInfoProvider] Found duplicated rule data for sku '{0}' with rule'{1}'", sku.Id,
                          rule.RuleName);
            continue;
        }
        TextMap entries;
        entries.Reserve(rule.Entry.size());
        // Within one rule the first value of a repeated key stays, and the rest of the entries are
        // still read.
        for (const auto& entry : rule.Entry)
            if (!entries.TryAdd(entry.Key, entry.Value))
                IapLog::Error("[ServerStoreInfoProvider] Found duplicated rule entry for sku '{0}' with rule'{1}'",
                              sku.Id, entry.Key);
        rules->TryAdd(rule.RuleName, std::move(entries));
    }
    // Never null, even for a SKU without rules, which then has an empty map.
    info.RuleData = std::move(rules);

    info.ItemQuantities = FirstWins<AmountMap>(
        sku.GameItemContent, [](const GameItemContentProto& c) -> const std::string& { return c.Type; },
        [](const GameItemContentProto& c) { return c.Quantity; },
        "[ServerStoreInfoProvider] Found duplicated game item data for sku '{0}' with key '{1}'", sku.Id);
    // A repeated price currency keeps its first amount without a report.
    info.VirtualCurrencyPrice = FirstWins<AmountMap>(sku.Price, currency, quantity, {}, sku.Id);
    info.SkuId = sku.Id;
    info.CanBePurchased = sku.CanBePurchased;
    info.OfferId = sku.OfferId;
    return info;
}

IapBalance ServerStoreInfoProvider::ConvertToIapBalance(const CurrencyQuantityProto& balance)
{
    return IapBalance(balance.CurrencyType, balance.Quantity);
}

} // namespace Corvane::Platform::InAppPurchases
