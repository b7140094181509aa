/*
 * Runs a store screen from opening to closing, standing between the manager's asynchronous answers
 * and the view. Opening creates a fresh m_alive token, subscribes to the view's events and starts
 * a refresh, which turns the snapshot into sorted categories and tabs for the view. A successful
 * purchase starts another refresh whose completion leads to AfterPurchase; an expiry refreshes at
 * once or through one held routine. Pending handlers keep a weak copy of the token and test it
 * before touching members, so closing silences them by dropping it. A refresh or purchase started
 * without a token has its answer ignored.
 */
#include "economy/storescreens/StoreViewController.h"

#include "economy/storescreens/IStoreManager.h"
#include "economy/storescreens/IapItem.h"
#include "economy/storescreens/PurchasedLimitedIapItem.h"
#include "economy/storescreens/StoreLog.h"
#include "economy/storescreens/helpers/IErrorToastService.h"
#include "economy/storescreens/helpers/IScheduler.h"
#include "economy/storescreens/helpers/IToastService.h"
#include "economy/storescreens/helpers/Schedule.h"
#include "ui/framework/api/ITextManager.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace Corvane::Store
{
namespace
{
using Corvane::Helper::ToastModalQueue::ToastModalQueuePriority;
using Corvane::Platform::InAppPurchases::GetStoreInfoResult;
using Corvane::Platform::InAppPurchases::PurchaseResult;
using Corvane::Platform::InAppPurchases::StoreInfo;
using Corvane::Platform::Promises::ExceptionPtr;
} // namespace

// Carries no data; only its lifetime matters. Each opening makes a new one, so an answer asked for
// in an earlier opening finds its own token expired even when the screen is open again.
struct StoreViewController::Alive
{
};

StoreViewController::StoreViewController(std::weak_ptr<IStoreView> view, IStoreManager& manager, Clock nowMs,
                                         Settings settings)
    : m_storeView(std::move(view)), m_storeManager(manager), m_nowMs(std::move(nowMs)), m_settings(settings)
{
    // Calling an empty std::function would throw, so a missing clock is replaced here by the
    // system's wall clock. That clock can be set back, which OnRotationCategoryExpired allows for.
    if (!m_nowMs)
        m_nowMs = []
        {
            return std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                .count();
        };
}

StoreViewController::~StoreViewController()
{
    // Expires the token before the members go, since handlers of unanswered futures still hold the
    // raw this pointer. Does nothing if the screen was already closed.
    OnStoreViewClosed();
}

HandlerId StoreViewController::AddOnStoreItemPurchased(std::function<void(const IapItemPtr&)> handler)
{
    // Ids count up from 1 and are not reused after a removal, so a stale id cannot remove a later
    // handler.
    const HandlerId id = m_nextHandler++;
    m_onStoreItemPurchased.emplace_back(id, std::move(handler));
    return id;
}

void StoreViewController::RemoveOnStoreItemPurchased(HandlerId id)
{
    std::erase_if(m_onStoreItemPurchased, [id](const auto& entry) { return entry.first == id; });
}

// Without a text manager the key itself is returned, so a toast would then read
// "store_item_purchased", for instance.
std::string StoreViewController::Text(const char* key) const
{
    const auto* texts = m_storeManager.I18nManager();
    return texts == nullptr ? std::string(key) : texts->GetString(key);
}

void StoreViewController::OnStoreViewOpened()
{
    // Opening twice in a row must not leave two sets of subscriptions, so the previous opening is
    // ended first.
    OnStoreViewClosed();
    m_alive = std::make_shared<Alive>();
    // Special offers are remembered across the refreshes of one opening only.
    m_allSeenSpecialOffers = {};
    m_purchaseInProgress = false;
    if (const auto view = m_storeView.lock())
    {
        // The view's handlers must capture the token weakly: a strong copy would keep it alive
        // after the close and defeat the expiry test.
        const std::weak_ptr<Alive> alive = m_alive;
        m_buySubscription = view->AddOnBuyStoreItemClicked(
            [this, alive](const IapItemPtr& item)
            {
                if (!alive.expired())
                    BuyStoreItem(item);
            });
        m_expirySubscription = view->AddOnRotationCategoryExpired(
            [this, alive]
            {
                if (!alive.expired())
                    OnRotationCategoryExpired();
            });
    }
    RefreshStoreItemsAndBalances(true, nullptr);
}

void StoreViewController::OnStoreViewClosed()
{
    // No token means the screen is not open, which makes a repeated close harmless to the
    // subscriptions and flags.
    if (m_alive == nullptr)
        return;
    // A purchase already sent is not cancelled; its answer is merely ignored from here on. The
    // in-progress and held flags are cleared by hand because the handlers that would clear them
    // now return early.
    m_alive.reset();
    m_purchaseInProgress = false;
    m_expiryRefreshHeld = false;
    if (const auto view = m_storeView.lock())
    {
        // The completion handlers that would lift the blocker are silenced by now, so it has to be
        // lifted here.
        view->EnableLoadingBlocker(false);
        view->RemoveOnBuyStoreItemClicked(m_buySubscription);
        view->RemoveOnRotationCategoryExpired(m_expirySubscription);
    }
    m_buySubscription = 0;
    m_expirySubscription = 0;
}

void StoreViewController::ShowLoadError()
{
    if (auto* errors = m_storeManager.ErrorToastService())
        errors->DisplayError(Text(kFailedToLoadStore), "");
}

// Hides the content, asks for a snapshot, fills the view on success and shows the content again on
// completion, whether or not the load worked. With useLoadingBlocker false the blocker is left
// alone, and the caller must lift it, as the purchase path does in AfterPurchase.
void StoreViewController::RefreshStoreItemsAndBalances(
    bool useLoadingBlocker, std::function<void(const std::shared_ptr<const StoreInfo>&)> onRefreshComplete)
{
    if (const auto view = m_storeView.lock())
    {
        view->EnableStoreContentView(false);
        if (useLoadingBlocker)
            view->EnableLoadingBlocker(true);
    }
    // What the handlers share: the snapshot to report.
    auto snapshot = std::make_shared<std::shared_ptr<const StoreInfo>>();
    const std::weak_ptr<Alive> alive = m_alive;
    auto future = m_storeManager.GetStoreInfo();
    future
        .OnSucceeded(
            [this, alive, snapshot](const GetStoreInfoResult& result)
            {
                if (alive.expired() || m_storeView.expired())
                    return;
                // A future can succeed and still carry a failed result or no store info; both
                // count as a load error and leave the shared snapshot null.
                if (result.Succeeded() && result.StoreInfo() != nullptr)
                {
                    *snapshot = result.StoreInfo();
                    StoreLog().Warning("Retrieved Store info");
                    UpdateViewWithStoreItems(*result.StoreInfo());
                }
                else
                    ShowLoadError();
            })
        .OnFailed(
            [this, alive](const ExceptionPtr&)
            {
                if (!alive.expired() && !m_storeView.expired())
                    ShowLoadError();
            })
        .OnCompleted(
            [this, alive, snapshot, useLoadingBlocker, done = std::move(onRefreshComplete)]
            {
                if (alive.expired())
                    return;
                // Relies on the success handler having run first: done gets the snapshot it
                // stored, or null after a failure. It runs while the content is still hidden, so
                // its changes to the view are in place before the content returns.
                if (done)
                    done(*snapshot);
                if (const auto view = m_storeView.lock())
                {
                    view->EnableStoreContentView(true);
                    if (useLoadingBlocker)
                        view->EnableLoadingBlocker(false);
                }
            });
    future.Dispose();
}

// Wraps the listed items, then the blocked ones, and files them by category. Special offers seen
// earlier but absent from this snapshot are added back before sorting, so an offer does not vanish
// from an open screen once it is no longer listed.
ItemsByCategory StoreViewController::BuildCategories(
    const StoreInfo& storeInfo, Corvane::Platform::InAppPurchases::ReadOnlyOrderedMap<IapItemPtr>& seenSpecialOffers)
{
    ItemsByCategory itemsByCategory;
    const auto take = [&](const auto& items)
    {
        for (const auto& entry : items)
        {
            // Null entries and, below, items with an empty category are left out of the result.
            if (entry.Value == nullptr)
                continue;
            auto item = std::make_shared<const IapItem>(entry.Value);
            // The seen list keeps its own PurchasedLimitedIapItem wrapper, which is shown only
            // when the snapshot no longer lists the offer; until then the plain IapItem above is
            // used.
            if (item->IsSpecialItem() && !seenSpecialOffers.ContainsKey(item->SkuId()))
                seenSpecialOffers.TryAdd(item->SkuId(), std::make_shared<const PurchasedLimitedIapItem>(entry.Value));
            const std::string category = item->Category();
            if (!category.empty())
                itemsByCategory[category].push_back(std::move(item));
        }
    };
    take(storeInfo.Items());
    take(storeInfo.BlockedItems());

    if (!seenSpecialOffers.empty())
    {
        const auto found = itemsByCategory.find(kSpecialOffersKey);
        if (found == itemsByCategory.end())
        {
            auto& offers = itemsByCategory[std::string(kSpecialOffersKey)];
            for (const auto& seen : seenSpecialOffers)
                offers.push_back(seen.Value);
        }
        else if (found->second.size() != seenSpecialOffers.size())
        {
            // Example: the snapshot lists A while A and B have been seen. The sizes 1 and 2
            // differ, A is found among the listed offers, and B is appended. Comparing against the
            // first "listed" entries is enough, because the seen offers have distinct ids.
            auto& offers = found->second;
            const std::size_t listed = offers.size();
            for (const auto& seen : seenSpecialOffers)
            {
                const bool present = std::any_of(offers.begin(), offers.begin() + static_cast<std::ptrdiff_t>(listed),
                                                 [&](const IapItemPtr& item) { return item->SkuId() == seen.Key; });
                if (!present)
                    offers.push_back(seen.Value);
            }
        }
    }
    // The sort is stable, so equal display orders keep their snapshot order, and re-added offers
    // follow listed ones of the same order. Orders 2, 1, 2 become 1, 2, 2 with the two 2s
    // unswapped.
    for (auto& [name, items] : itemsByCategory)
        std::stable_sort(items.begin(), items.end(),
                         [](const IapItemPtr& a, const IapItemPtr& b)
                         { return a->DisplayOrder() < b->DisplayOrder(); });
    return itemsByCategory;
}

std::vector<std::string> StoreViewController::GetSortedTabs(const ItemsByCategory& categoriesWithItems)
{
    std::vector<std::string> sortedTabs;
    // Walking the table rather than the categories gives the table's order. A category missing
    // from the table gets no tab, though its items are still passed to the view.
    for (const auto& [name, order] : StoreCategoryType::GetIapTabs())
        if (categoriesWithItems.contains(name))
            sortedTabs.push_back(name);
    return sortedTabs;
}

void StoreViewController::UpdateViewWithStoreItems(const StoreInfo& storeInfo)
{
    const auto view = m_storeView.lock();
    if (view == nullptr)
        return;
    const ItemsByCategory itemsByCategory = BuildCategories(storeInfo, m_allSeenSpecialOffers);
    view->UpdateDisplayedCurrency(storeInfo.Balances());
    // The click callback is handed to the view itself, so a strong pointer in it could keep the
    // view alive through its own callback.
    const std::weak_ptr<IStoreView> weakView = view;
    view->SetStoreItems(GetSortedTabs(itemsByCategory), {}, itemsByCategory,
                        [weakView](const IapItemPtr& item, const std::string& idOrUrl, bool isSpecialOffer)
                        {
                            if (const auto shown = weakView.lock())
                                shown->ShowStoreItemDetailsPage(item, idOrUrl, isSpecialOffer);
                        });
}

void StoreViewController::BuyStoreItem(const IapItemPtr& item)
{
    if (item == nullptr)
        return;
    auto* toasts = m_storeManager.ToastService();
    // The flag, not the blocker, enforces one purchase at a time; a second request gets a toast
    // and is dropped, not queued.
    if (m_purchaseInProgress)
    {
        if (toasts != nullptr)
            toasts->DisplayMessage(Text(kPurchaseInProgress), ToastModalQueuePriority::Default, "", false);
        return;
    }
    if (const auto view = m_storeView.lock())
        view->EnableLoadingBlocker(true);
    // Set before the request goes out, so that an immediate answer can clear it without being
    // overwritten afterwards.
    m_purchaseInProgress = true;
    const std::weak_ptr<Alive> alive = m_alive;
    auto future = m_storeManager.PurchaseItem(item->SkuId());
    future
        .OnSucceeded(
            [this, alive, item](const PurchaseResult& result)
            {
                if (alive.expired())
                    return;
                // Cleared before the view is checked, so a vanished view cannot block later
                // purchases.
                m_purchaseInProgress = false;
                const auto view = m_storeView.lock();
                if (view == nullptr)
                    return;
                auto* toasts = m_storeManager.ToastService();
                const std::string name(Corvane::Platform::InAppPurchases::ToString(result));
                switch (result)
                {
                case PurchaseResult::BalanceTooLow:
                    view->EnableLoadingBlocker(false);
                    if (toasts != nullptr)
                        toasts->DisplayMessage(Text(kBalanceTooLow), ToastModalQueuePriority::Default, "", false);
                    StoreLog().Warning("Failed to purchase item {0}: {1}", item->SkuId(), name);
                    break;
                case PurchaseResult::Success:
                    if (toasts != nullptr)
                        toasts->DisplayMessage(Text(kItemPurchased), ToastModalQueuePriority::IgnoreStartupDelay,
                                               kPurchaseSuccessfulId, false);
                    // The blocker is still up from the start of the purchase, hence false here;
                    // AfterPurchase lifts it once the refresh completes. The callback needs no
                    // token test of its own, because the refresh tests the token before calling
                    // it.
                    RefreshStoreItemsAndBalances(false, [this, item](const std::shared_ptr<const StoreInfo>& info)
                                                 { AfterPurchase(item, info); });
                    if (!item->VirtualCurrencyAwards().empty())
                        view->UpdateDisplayedCurrency(item->VirtualCurrencyAwards());
                    break;
                // Other results are logged without a toast.
                default:
                    view->EnableLoadingBlocker(false);
                    StoreLog().Error("Failed to purchase item {0}: {1}", item->SkuId(), name);
                    break;
                }
                if (m_onPurchaseAnswered)
                    m_onPurchaseAnswered(item->SkuId(), result);
            })
        .OnFailed(
            [this, alive, item](const ExceptionPtr&)
            {
                if (alive.expired())
                    return;
                m_purchaseInProgress = false;
                if (const auto view = m_storeView.lock())
                    view->EnableLoadingBlocker(false);
                // Undefined stands for a purchase whose future failed and so has no result of its
                // own.
                if (m_onPurchaseAnswered)
                    m_onPurchaseAnswered(item->SkuId(), PurchaseResult::Undefined);
            });
    future.Dispose();
}

// Runs when the refresh after a purchase completes, even a failed one, so storeInfo may be null.
// Purchase handlers are told in either case.
void StoreViewController::AfterPurchase(const IapItemPtr& item, const std::shared_ptr<const StoreInfo>& storeInfo)
{
    // A copy: a handler may remove itself.
    const auto handlers = m_onStoreItemPurchased;
    for (const auto& [id, handler] : handlers)
        handler(item);
    const auto view = m_storeView.lock();
    if (view == nullptr)
        return;
    // Lifted before the null test, or a failed refresh would leave the screen blocked.
    view->EnableLoadingBlocker(false);
    if (storeInfo == nullptr)
        return;
    // The purchase may have moved the item to the blocked ones, so both lists are searched. If
    // neither holds it, the details page is updated with the item as it was when bought.
    auto found = storeInfo->TryGetItem(item->SkuId());
    if (found == nullptr)
        if (const auto* blocked = storeInfo->BlockedItems().TryGetValue(item->SkuId()))
            found = *blocked;
    view->UpdateStoreItemDetailsPage(found != nullptr ? std::make_shared<const IapItem>(found) : item);
}

void StoreViewController::OnRotationCategoryExpired()
{
    const std::int64_t now = m_nowMs();
    // With the default 30000 ms and a last refresh at 100000, an expiry at 112000 has 12000 ms
    // behind it and is held for 18 s; one at 130000 refreshes at once. The last condition covers a
    // clock set back: a negative difference would otherwise count as recent and give a wait longer
    // than the interval.
    if (m_lastExpiryRefreshMs && now - *m_lastExpiryRefreshMs < m_settings.ExpiryRefreshIntervalMs &&
        now >= *m_lastExpiryRefreshMs)
    {
        // One held refresh fetches the whole store, so further expiries during the wait add
        // nothing.
        if (m_expiryRefreshHeld)
            return;
        auto* scheduler = m_storeManager.Scheduler();
        if (scheduler == nullptr)
            return;
        m_expiryRefreshHeld = true;
        const float waitSeconds =
            static_cast<float>(m_settings.ExpiryRefreshIntervalMs - (now - *m_lastExpiryRefreshMs)) / 1000.0f;
        StoreLog().Warning("store items expired again within {0} ms; the refresh waits {1} s",
                           m_settings.ExpiryRefreshIntervalMs, waitSeconds);
        const std::weak_ptr<Alive> alive = m_alive;
        scheduler->Run(HeldExpiryRefresh(waitSeconds, alive));
        return;
    }
    m_lastExpiryRefreshMs = now;
    RefreshStoreItemsAndBalances(true, nullptr);
}

// The token is taken by value so that it lives in the coroutine's own frame, where it can be
// tested after the wait even if the controller is gone.
Corvane::Helper::Scheduler::Routine StoreViewController::HeldExpiryRefresh(float waitSeconds,
                                                                           std::weak_ptr<Alive> alive)
{
    co_yield Corvane::Helper::Scheduler::Schedule::Wait(waitSeconds);
    // Must come before any member is touched. It also stops a wait begun in an earlier opening
    // from clearing the held flag of the current one.
    if (alive.expired())
        co_return;
    m_expiryRefreshHeld = false;
    // The interval restarts from the refresh itself, not from the expiry that was held.
    m_lastExpiryRefreshMs = m_nowMs();
    RefreshStoreItemsAndBalances(true, nullptr);
}

} // namespace Corvane::Store
