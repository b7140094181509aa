#pragma once
// The store view as its controller (StoreViewController) drives it: events of its buttons and countdowns, the
// categories of items to show, the details page, the loading blocker, the currency row. Implemented by StoreView;
// main thread only.

#include "economy/storelibrary/IapStoreItem.h"
#include "economy/storelibrary/StoreInfo.h"
#include "economy/storescreens/StoreCategoryType.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
class Transform;
}

namespace Corvane::Store
{

class IapItem;

using IapItemPtr = std::shared_ptr<const IapItem>;
// Category name to its items, sorted by display order.
using ItemsByCategory = std::map<std::string, std::vector<IapItemPtr>, std::less<>>;
// What a tile calls when tapped: the item, its picture id or address, whether it is a special offer.
using ItemClicked = std::function<void(const IapItemPtr& item, const std::string& idOrUrl, bool isSpecialOffer)>;
// Event subscriptions: a handler is removed with the id its Add gave.
using HandlerId = std::uint64_t;

class IStoreView
{
public:
    virtual ~IStoreView() = default;

    virtual HandlerId AddOnCloseButtonClicked(std::function<void()> handler) = 0;
    virtual void RemoveOnCloseButtonClicked(HandlerId id) = 0;
    virtual HandlerId AddOnDetailsViewCloseButtonClicked(std::function<void()> handler) = 0;
    virtual void RemoveOnDetailsViewCloseButtonClicked(HandlerId id) = 0;
    // Raised when a category's rotation or the details page's countdown runs out.
    virtual HandlerId AddOnRotationCategoryExpired(std::function<void()> handler) = 0;
    virtual void RemoveOnRotationCategoryExpired(HandlerId id) = 0;
    // Raised by the details page's buy button.
    virtual HandlerId AddOnBuyStoreItemClicked(std::function<void(const IapItemPtr&)> handler) = 0;
    virtual void RemoveOnBuyStoreItemClicked(HandlerId id) = 0;

    // tabsToSortedCategories is passed empty and not read.
    virtual void SetStoreItems(const std::vector<std::string>& sortedTabs,
                               const std::map<std::string, std::vector<StoreCategoryType>>& tabsToSortedCategories,
                               const ItemsByCategory& itemsByCategory, ItemClicked onItemClicked) = 0;
    virtual void ShowStoreItemDetailsPage(const IapItemPtr& storeItem, const std::string& storeItemAssetIdOrUrl,
                                          bool isSpecialOfferItem) = 0;
    // Refreshes the details page's labels when it shows that item.
    virtual void UpdateStoreItemDetailsPage(const IapItemPtr& storeItem) = 0;
    virtual void EnableStoreContentView(bool enable) = 0;
    virtual void EnableLoadingBlocker(bool enable) = 0;
    virtual void ParentTo(Ruvadi::Engine::Transform* parent) = 0;
    virtual void Enable() = 0;
    virtual void Disable() = 0;
    // Added to the shown amounts.
    virtual void UpdateDisplayedCurrency(const Corvane::Platform::InAppPurchases::AmountMap& awards) = 0;
    // Replacing the shown amounts.
    virtual void UpdateDisplayedCurrency(const Corvane::Platform::InAppPurchases::BalanceMap& balances) = 0;
};

} // namespace Corvane::Store
