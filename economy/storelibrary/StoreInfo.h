#pragma once
// One snapshot of the store catalogue and the player's in-game currency balances, as the store library's cache
// keeps it and every store-info request returns it. Immutable and shared (std::shared_ptr<const StoreInfo>): a
// holder of an older snapshot keeps a valid, unchanged one. Map orders follow the server's lists. Main thread.
//
//     if (const auto item = info->TryGetItem("sku_small")) Buy(*item);
//     const auto gems = info->TryGetBalance("Gems");     // null when the reply listed no such currency

#include "economy/storelibrary/IapBalance.h"
#include "economy/storelibrary/IapStoreItem.h"
#include "economy/storelibrary/ReadOnlyOrderedMap.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane::Platform::InAppPurchases
{

// SKU id to item.
using StoreItemMap = ReadOnlyOrderedMap<std::shared_ptr<const IapStoreItem>>;
// Currency name to balance.
using BalanceMap = ReadOnlyOrderedMap<IapBalance>;

class StoreInfo
{
public:
    // The country code comes before the player token. A player token of nullopt is a catalogue that carried none
    // at all (an empty token is a token).
    StoreInfo(StoreItemMap items, StoreItemMap blockedItems, BalanceMap balances, std::string countryCode,
              std::optional<std::string> playerToken);

    [[nodiscard]] const StoreItemMap& Items() const { return m_items; }
    // Catalogue items the player cannot buy at present.
    [[nodiscard]] const StoreItemMap& BlockedItems() const { return m_blockedItems; }
    [[nodiscard]] const BalanceMap& Balances() const { return m_balances; }
    // Opaque; never written to a log line, a road line or a file.
    [[nodiscard]] const std::optional<std::string>& PlayerToken() const { return m_playerToken; }
    // As obtained at refresh time; two letters are expected but not enforced.
    [[nodiscard]] const std::string& CountryCode() const { return m_countryCode; }

    // The purchasable item of that exact id (blocked items are not searched), or null.
    [[nodiscard]] std::shared_ptr<const IapStoreItem> TryGetItem(std::string_view skuId) const;
    // The balance of that currency, or null when the reply listed none.
    [[nodiscard]] const IapBalance* TryGetBalance(std::string_view currencyType) const;
    // A new list of the items (or blocked items) whose rule data has the rule, in map order.
    [[nodiscard]] std::vector<std::shared_ptr<const IapStoreItem>> GetActiveSkusByRule(std::string_view rule) const;
    [[nodiscard]] std::vector<std::shared_ptr<const IapStoreItem>> GetBlockedSkusByRule(std::string_view rule) const;

private:
    StoreItemMap m_items;
    StoreItemMap m_blockedItems;
    BalanceMap m_balances;
    std::string m_countryCode;
    std::optional<std::string> m_playerToken;
};

} // namespace Corvane::Platform::InAppPurchases
