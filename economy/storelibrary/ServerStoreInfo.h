#pragma once
// A catalogue reply converted for the refresh, before the country code joins it: the SKUs on offer and blocked, in
// the server's order and with repeated ids as the server sent them, the balances (repeats included) and the player
// token. Lives only while the refresh builds a StoreInfo from it. Main thread.

#include "economy/storelibrary/IapBalance.h"
#include "economy/storelibrary/IapStoreItem.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvane::Platform::InAppPurchases
{

struct ServerStoreInfo
{
    // One converted SKU; its maps have unique keys (the conversion keeps the first of a repeated key). A SKU from
    // the catalogue provider always has every map; one from elsewhere may leave any null.
    struct SkuInfo
    {
        std::string SkuId;
        bool CanBePurchased = false;
        std::shared_ptr<const AmountMap> VirtualCurrencyPrice;
        std::shared_ptr<const AmountMap> VirtualCurrencyGranted;
        std::shared_ptr<const TextMap> PresentationData;
        std::shared_ptr<const RuleDataMap> RuleData;
        std::shared_ptr<const AmountMap> ItemQuantities;
        std::string OfferId;
    };

    std::vector<SkuInfo> Items;
    std::vector<IapBalance> Balances;
    std::vector<SkuInfo> BlockedItems;
    // The reply's token (never logged); nullopt only from a provider that has none at all.
    std::optional<std::string> PlayerToken;
};

} // namespace Corvane::Platform::InAppPurchases
