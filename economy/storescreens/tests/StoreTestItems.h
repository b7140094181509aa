/*
 * Builds the immutable catalogue items and snapshots that the store tests feed to the code under
 * test. A test fills in an ItemRecipe with plain key and value pairs, and MakeItem turns it into a
 * shared IapStoreItem. MakeInfo runs MakeItem over two lists of recipes, keys the results by SKU,
 * adds the balances and wraps it all in a StoreInfo. No state is kept between calls, so two
 * snapshots built from the same recipe hold separate item objects.
 */
#pragma once
// Catalogue items and snapshots for the store screens' tests, written as small descriptions.

#include "economy/storelibrary/IapStoreItem.h"
#include "economy/storelibrary/StoreInfo.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Corvane::Store::Testing
{

using Corvane::Platform::InAppPurchases::AmountMap;
using Corvane::Platform::InAppPurchases::IapStoreItem;
using Corvane::Platform::InAppPurchases::RuleDataMap;
using Corvane::Platform::InAppPurchases::StoreInfo;
using Corvane::Platform::InAppPurchases::TextMap;

// Stays an aggregate so that tests can use designated initializers. These must follow the
// declaration order, so reordering the members breaks callers; a member left out is simply empty.
struct ItemRecipe
{
    std::string Sku;
    std::vector<std::pair<std::string, std::int32_t>> Price;
    std::vector<std::pair<std::string, std::int32_t>> Granted;
    std::vector<std::pair<std::string, std::int32_t>> Items;
    std::vector<std::pair<std::string, std::string>> Presentation;
    std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>> Rules;
};

// A part missing from the recipe becomes an empty map, not a null pointer. The last argument is
// derived from the SKU: "gems" gives "offer_gems".
inline std::shared_ptr<const IapStoreItem> MakeItem(const ItemRecipe& recipe)
{
    const auto amounts = [](const auto& pairs)
    {
        auto map = std::make_shared<AmountMap>();
        for (const auto& [key, value] : pairs)
            map->TryAdd(key, value);
        return map;
    };
    auto presentation = std::make_shared<TextMap>();
    for (const auto& [key, value] : recipe.Presentation)
        presentation->TryAdd(key, value);
    auto rules = std::make_shared<RuleDataMap>();
    for (const auto& [name, entries] : recipe.Rules)
    {
        // Declared inside the loop so that one rule's entries can't leak into the next.
        TextMap data;
        for (const auto& [key, value] : entries)
            data.TryAdd(key, value);
        rules->TryAdd(name, std::move(data));
    }
    return std::make_shared<const IapStoreItem>(recipe.Sku, true, amounts(recipe.Price), amounts(recipe.Granted),
                                                presentation, rules, amounts(recipe.Items), "offer_" + recipe.Sku);
}

// Blocked recipes go into a map of their own and do not appear among the items unless the test
// lists them in both.
inline std::shared_ptr<const StoreInfo> MakeInfo(const std::vector<ItemRecipe>& items,
                                                 const std::vector<std::pair<std::string, std::int32_t>>& balances = {},
                                                 const std::vector<ItemRecipe>& blocked = {})
{
    Corvane::Platform::InAppPurchases::StoreItemMap itemMap;
    for (const auto& recipe : items)
        itemMap.TryAdd(recipe.Sku, MakeItem(recipe));
    Corvane::Platform::InAppPurchases::StoreItemMap blockedMap;
    for (const auto& recipe : blocked)
        blockedMap.TryAdd(recipe.Sku, MakeItem(recipe));
    Corvane::Platform::InAppPurchases::BalanceMap balanceMap;
    for (const auto& [currency, amount] : balances)
        balanceMap.TryAdd(currency, Corvane::Platform::InAppPurchases::IapBalance(currency, amount));
    return std::make_shared<const StoreInfo>(std::move(itemMap), std::move(blockedMap), std::move(balanceMap), "NL",
                                             std::nullopt);
}

} // namespace Corvane::Store::Testing
