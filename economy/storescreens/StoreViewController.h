#pragma once
// The store screens' logic: fetches the catalogue and balances through the manager component (IStoreManager),
// wraps each catalogue item in an IapItem, groups and sorts them into categories, decides the tabs ("SpecialOffers",
// "Deals", "Items", "Credits" that have items) and hands them to the view (IStoreView); runs one purchase at a time
// with its toasts, and refreshes after a purchase and when a timed category or item expires. The view is held
// weakly: handlers that arrive after the screen closed or the view went do nothing. Main thread only.
//
//     StoreViewController controller(view, manager);   // view: std::shared_ptr<IStoreView>
//     controller.OnStoreViewOpened();                  // asks for the catalogue at once
//     ...
//     controller.OnStoreViewClosed();

#include "economy/storelibrary/PurchaseResult.h"
#include "economy/storelibrary/StoreInfo.h"
#include "economy/storescreens/IStoreViewController.h"
#include "economy/storescreens/helpers/Routine.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane::Store
{

class IStoreManager;

// How often an expiry may refresh the store: a catalogue whose timed items have all ended would otherwise refresh
// again at every answer. An expiry within the interval of the last expiry refresh is held until the interval is
// over (one held at most).
struct StoreViewControllerSettings
{
    std::int64_t ExpiryRefreshIntervalMs = 30 * 1000;
};

class StoreViewController final : public IStoreViewController
{
public:
    static constexpr std::string_view kSpecialOffersKey = "iap_category_special_offers_default";
    // Text keys of the toasts.
    static constexpr const char* kFailedToLoadStore = "failed_to_load_store";
    static constexpr const char* kPurchaseInProgress = "store_item_purchase_in_progress";
    static constexpr const char* kBalanceTooLow = "store_balance_too_low";
    static constexpr const char* kItemPurchased = "store_item_purchased";
    static constexpr const char* kPurchaseSuccessfulId = "store purchase successful";

    using Settings = StoreViewControllerSettings;
    using Clock = std::function<std::int64_t()>; // UTC milliseconds

    StoreViewController(std::weak_ptr<IStoreView> view, IStoreManager& manager, Clock nowMs = {},
                        Settings settings = {});
    ~StoreViewController() override;
    StoreViewController(const StoreViewController&) = delete;
    StoreViewController& operator=(const StoreViewController&) = delete;

    HandlerId AddOnStoreItemPurchased(std::function<void(const IapItemPtr&)> handler) override;
    void RemoveOnStoreItemPurchased(HandlerId id) override;
    void OnStoreViewOpened() override;
    void OnStoreViewClosed() override;

    // Each purchase's answer (the SKU and the result; a failed future gives Undefined), after the controller's own
    // handling; for the app's road and tools.
    using PurchaseAnswered =
        std::function<void(const std::string& sku, Corvane::Platform::InAppPurchases::PurchaseResult result)>;
    void SetOnPurchaseAnswered(PurchaseAnswered observer) { m_onPurchaseAnswered = std::move(observer); }

    // The steps the view's events run (public for the screen's tests).
    void BuyStoreItem(const IapItemPtr& item);
    void OnRotationCategoryExpired();

    // The tabs of the order table that the categories hold, in table order.
    [[nodiscard]] static std::vector<std::string> GetSortedTabs(const ItemsByCategory& categoriesWithItems);
    // The categories built from a snapshot, with the special offers seen since the opening gathered under
    // kSpecialOffersKey (seen: updated with the snapshot's special items, the first one of an id kept).
    [[nodiscard]] static ItemsByCategory
    BuildCategories(const Corvane::Platform::InAppPurchases::StoreInfo& storeInfo,
                    Corvane::Platform::InAppPurchases::ReadOnlyOrderedMap<IapItemPtr>& seenSpecialOffers);

private:
    struct Alive;
    void RefreshStoreItemsAndBalances(
        bool useLoadingBlocker,
        std::function<void(const std::shared_ptr<const Platform::InAppPurchases::StoreInfo>&)> onRefreshComplete);
    void UpdateViewWithStoreItems(const Corvane::Platform::InAppPurchases::StoreInfo& storeInfo);
    void ShowLoadError();
    void AfterPurchase(const IapItemPtr& item,
                       const std::shared_ptr<const Corvane::Platform::InAppPurchases::StoreInfo>& storeInfo);
    [[nodiscard]] std::string Text(const char* key) const;
    Corvane::Helper::Scheduler::Routine HeldExpiryRefresh(float waitSeconds, std::weak_ptr<Alive> alive);

    std::weak_ptr<IStoreView> m_storeView;
    IStoreManager& m_storeManager;
    Clock m_nowMs;
    PurchaseAnswered m_onPurchaseAnswered;
    Settings m_settings;
    std::optional<std::int64_t> m_lastExpiryRefreshMs;
    bool m_expiryRefreshHeld = false;
    bool m_purchaseInProgress = false;
    Corvane::Platform::InAppPurchases::ReadOnlyOrderedMap<IapItemPtr> m_allSeenSpecialOffers;
    std::vector<std::pair<HandlerId, std::function<void(const IapItemPtr&)>>> m_onStoreItemPurchased;
    HandlerId m_nextHandler = 1;
    HandlerId m_buySubscription = 0;
    HandlerId m_expirySubscription = 0;
    // Handlers of futures hold this weakly: once the screen closes (or the controller goes) they do nothing.
    std::shared_ptr<Alive> m_alive;
};

} // namespace Corvane::Store
