/*
 * Holds the finished snapshot and answers lookups by SKU id, currency or rule from its maps. The
 * constructor takes everything by value and moves it in, and the lookups are const, so a shared
 * snapshot stays the same.
 */
#include "economy/storelibrary/StoreInfo.h"

#include <utility>

namespace Corvane::Platform::InAppPurchases
{
namespace
{

std::vector<std::shared_ptr<const IapStoreItem>> ItemsWithRule(const StoreItemMap& items, std::string_view rule)
{
    std::vector<std::shared_ptr<const IapStoreItem>> found;
    // Items are dereferenced without a null test, so the maps must hold no null pointers. The
    // results share ownership of the items.
    for (const auto& [skuId, item] : items)
        if (item->RuleData().ContainsKey(rule))
            found.push_back(item);
    return found;
}

} // namespace

StoreInfo::StoreInfo(StoreItemMap items, StoreItemMap blockedItems, BalanceMap balances, std::string countryCode,
                     std::optional<std::string> playerToken)
    : m_items(std::move(items)), m_blockedItems(std::move(blockedItems)), m_balances(std::move(balances)),
      m_countryCode(std::move(countryCode)), m_playerToken(std::move(playerToken))
{
}

std::shared_ptr<const IapStoreItem> StoreInfo::TryGetItem(std::string_view skuId) const
{
    // Copying the stored pointer lets the item outlive this snapshot.
    const auto* item = m_items.TryGetValue(skuId);
    return item != nullptr ? *item : nullptr;
}

const IapBalance* StoreInfo::TryGetBalance(std::string_view currencyType) const
{
    // Points into the map, so it is valid only while this StoreInfo lives.
    return m_balances.TryGetValue(currencyType);
}

std::vector<std::shared_ptr<const IapStoreItem>> StoreInfo::GetActiveSkusByRule(std::string_view rule) const
{
    return ItemsWithRule(m_items, rule);
}

std::vector<std::shared_ptr<const IapStoreItem>> StoreInfo::GetBlockedSkusByRule(std::string_view rule) const
{
    return ItemsWithRule(m_blockedItems, rule);
}

} // namespace Corvane::Platform::InAppPurchases
