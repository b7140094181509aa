// Feeds arbitrary bytes to the store library as a catalogue reply: the parse, the conversion of every SKU with its
// repeated keys, the merge into a snapshot and the snapshot's lookups and rule numbers. Each step gives a snapshot or
// a failed parse: never a crash, and the snapshot holds each SKU id and currency once, findable by its id.

#include "economy/storelibrary/RefreshHandler.h"
#include "economy/storelibrary/ServerStoreInfoProvider.h"
#include "fuzz/FuzzSupport.h"
#include "protocol/platform/InAppPurchases.msg.h"

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

namespace
{

namespace Iap = Corvane::Platform::InAppPurchases;
using Ruvadi::Fuzz::Require;

void CheckItems(const Iap::StoreItemMap& items, std::size_t sent)
{
    Require(items.size() <= sent);
    std::set<std::string, std::less<>> seen;
    for (const auto& [skuId, item] : items)
    {
        Require(seen.insert(skuId).second);
        Require(item != nullptr && item->SkuId() == skuId);
        const auto* found = items.TryGetValue(skuId);
        Require(found != nullptr && *found == item);
        for (const auto& [rule, data] : item->RuleData())
            for (const auto& [key, value] : data)
            {
                // Outside text: a number or absent, never an exception.
                (void)item->TryGetRuleNumber(rule, key);
                Require(item->GetRuleDataByRuleName(key).Count >= 1);
            }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto reply = Corvane::Platform::Iap::Protos::GetAvailableSkusAndBalancesOutProto::ParseFrom(
        std::string_view(reinterpret_cast<const char*>(data), size));
    if (!reply)
        return 0;
    const auto converted = Iap::ServerStoreInfoProvider::ConvertToServerStoreInfo(*reply);
    Require(converted.Items.size() == reply->AvailableSku.size());
    Require(converted.BlockedItems.size() == reply->BlockedSku.size());
    Require(converted.Balances.size() == reply->Balance.size());
    Require(converted.PlayerToken == reply->PlayerToken);
    const auto snapshot = Iap::Internal::RefreshHandler::Merge(converted, "NL");
    CheckItems(snapshot->Items(), converted.Items.size());
    CheckItems(snapshot->BlockedItems(), converted.BlockedItems.size());
    for (const auto& balance : converted.Balances)
        Require(snapshot->TryGetBalance(balance.CurrencyType) != nullptr);
    for (const auto& sku : converted.Items)
        Require(snapshot->TryGetItem(sku.SkuId) != nullptr);
    return 0;
}
