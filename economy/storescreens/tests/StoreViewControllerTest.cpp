/*
 * Runs a StoreViewController against a fake manager and a fake view, with time supplied by the
 * test. The controller registers handlers on the view and asks the manager for futures; the fake
 * manager queues the matching promises, and the test completes them from the front to decide when
 * and how an answer arrives. A typical test opens the store, answers the catalogue request, then
 * presses buy or fires an expiry and answers what follows. Assertions come straight after an
 * answer with no waiting, so they rely on the controller's continuations running inside the
 * completing call.
 */
#include "economy/storescreens/StoreViewController.h"

#include "economy/storelibrary/IapException.h"
#include "economy/storescreens/IStoreManager.h"
#include "economy/storescreens/IapItem.h"
#include "economy/storescreens/helpers/IErrorToastService.h"
#include "economy/storescreens/tests/FakeStoreTexts.h"
#include "economy/storescreens/tests/StoreTestItems.h"
#include "platform/promises/Promise.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Corvane::Store
{
namespace
{

using Corvane::Platform::InAppPurchases::GetStoreInfoResult;
using Corvane::Platform::InAppPurchases::PurchaseResult;
using Corvane::Platform::Promises::Future;
using Corvane::Platform::Promises::Promise;
using Testing::ItemRecipe;
using Testing::MakeInfo;

// Keeps ordinary messages and errors in separate lists, so a test can tell which of the two calls
// the controller made as well as the text it passed.
class RecordingToasts final : public Corvane::Helper::Toasts::IErrorToastService
{
public:
    struct Shown
    {
        std::string Text;
        Corvane::Helper::ToastModalQueue::ToastModalQueuePriority Priority;
        std::string NoDupesId;
    };
    std::vector<Shown> Toasts;
    std::vector<std::string> Errors;

    void DisplayMessage(const std::string& message, Corvane::Helper::ToastModalQueue::ToastModalQueuePriority priority,
                        const std::string& noDupesId, bool) override
    {
        Toasts.push_back({message, priority, noDupesId});
    }
    void DisplayMessage(const std::vector<std::string>&) override {}
    Corvane::Moravel::Scheduler::SchedulerPromisePtr DisplayMessageImmediate(const std::string&, bool) override
    {
        return nullptr;
    }
    [[nodiscard]] bool ToastCurrentlyDisplaying() const override { return false; }
    void DismissToast() override {}
    void DisplayNotImplementedMessage() override {}
    void DisplayError(const std::string& message, const std::string&) override { Errors.push_back(message); }
};

// The manager: each request's promise stays with the test, which completes it.
class FakeManager final : public IStoreManager
{
public:
    // Holds only unanswered requests, since answering removes the entry. Its size therefore shows
    // whether the controller has asked again.
    std::deque<Promise<GetStoreInfoResult>> InfoRequests;
    std::deque<std::pair<std::string, Promise<PurchaseResult>>> Purchases;
    Testing::FakeStoreTexts Texts;
    RecordingToasts Toasts;

    Future<PurchaseResult> PurchaseItem(const std::string& sku) override
    {
        Future<PurchaseResult> future;
        // Create ties the local future to the promise it returns. The controller gets the future,
        // and the queued promise is the only handle the test has for completing it.
        Purchases.emplace_back(sku, Promise<PurchaseResult>::Create(future));
        return future;
    }
    Future<GetStoreInfoResult> GetStoreInfo() override
    {
        Future<GetStoreInfoResult> future;
        InfoRequests.push_back(Promise<GetStoreInfoResult>::Create(future));
        return future;
    }
    void ExitStore() override {}
    [[nodiscard]] Ruvadi::UI::Framework::ITextManager* I18nManager() const override
    {
        // The interface hands out a mutable pointer from a const method, while the fake holds the
        // object by value. The cast is well defined because the fixture's manager is not itself
        // const.
        return const_cast<Testing::FakeStoreTexts*>(&Texts);
    }
    // With no scheduler the controller can't put work off until later, which the expiry test
    // depends on.
    [[nodiscard]] Corvane::Helper::Scheduler::IScheduler* Scheduler() const override { return nullptr; }
    [[nodiscard]] Corvane::Helper::Modals::IModalService* ModalService() const override { return nullptr; }
    [[nodiscard]] Corvane::Helper::Toasts::IToastService* ToastService() const override
    {
        // Same recorder as ErrorToastService returns, so a message lands in one list whichever
        // service it was sent through.
        return const_cast<RecordingToasts*>(&Toasts);
    }
    [[nodiscard]] Corvane::Helper::Toasts::IErrorToastService* ErrorToastService() const override
    {
        return const_cast<RecordingToasts*>(&Toasts);
    }
    [[nodiscard]] IStoreAssetManager* StoreAssetManager() const override { return nullptr; }

    // Needs a pending request, as front() on an empty deque is undefined. The entry is removed
    // before completion, so a request made by the controller while it handles the answer is the
    // only thing left in the queue.
    void AnswerInfo(std::shared_ptr<const Corvane::Platform::InAppPurchases::StoreInfo> info)
    {
        auto promise = InfoRequests.front();
        InfoRequests.pop_front();
        promise.CompleteSucceeded(GetStoreInfoResult(std::move(info), true));
    }
    void AnswerPurchase(PurchaseResult result)
    {
        auto promise = Purchases.front().second;
        Purchases.pop_front();
        // A refused purchase such as BalanceTooLow also arrives through a succeeded promise: the
        // refusal is the result value, not a failure of the call.
        promise.CompleteSucceeded(result);
    }
};

// The view: records what the controller asks of it.
class FakeView final : public IStoreView
{
public:
    std::vector<std::string> Tabs;
    ItemsByCategory Items;
    ItemClicked Clicked;
    // Counts how often the catalogue was handed over, so a test can show that a failed refresh
    // rebuilt nothing.
    int SetItemsCalls = 0;
    // These two start out opposite to what opening the store sets, so the checks made right after
    // opening can't pass by default.
    bool Blocker = false;
    bool Content = true;
    std::map<std::string, std::int64_t> Currency;
    std::vector<std::string> DetailsUpdates;
    std::vector<std::pair<HandlerId, std::function<void(const IapItemPtr&)>>> Buy;
    std::vector<std::pair<HandlerId, std::function<void()>>> Expired;
    // Shared by all the events, so an id handed out for one of them is not reused for another.
    HandlerId Next = 1;

    // The close handlers are not stored, so they can't be fired from here; a test closes the
    // screen through the controller instead.
    HandlerId AddOnCloseButtonClicked(std::function<void()>) override { return Next++; }
    void RemoveOnCloseButtonClicked(HandlerId) override {}
    HandlerId AddOnDetailsViewCloseButtonClicked(std::function<void()>) override { return Next++; }
    void RemoveOnDetailsViewCloseButtonClicked(HandlerId) override {}
    HandlerId AddOnRotationCategoryExpired(std::function<void()> handler) override
    {
        // The handler is stored under the current value, and that same value is then returned and
        // advanced, so the id the caller gets is the one the remove method looks for.
        Expired.emplace_back(Next, std::move(handler));
        return Next++;
    }
    void RemoveOnRotationCategoryExpired(HandlerId id) override
    {
        std::erase_if(Expired, [id](const auto& e) { return e.first == id; });
    }
    HandlerId AddOnBuyStoreItemClicked(std::function<void(const IapItemPtr&)> handler) override
    {
        Buy.emplace_back(Next, std::move(handler));
        return Next++;
    }
    void RemoveOnBuyStoreItemClicked(HandlerId id) override
    {
        std::erase_if(Buy, [id](const auto& e) { return e.first == id; });
    }
    void SetStoreItems(const std::vector<std::string>& sortedTabs,
                       const std::map<std::string, std::vector<StoreCategoryType>>&, const ItemsByCategory& items,
                       ItemClicked onItemClicked) override
    {
        Tabs = sortedTabs;
        Items = items;
        Clicked = std::move(onItemClicked);
        ++SetItemsCalls;
    }
    void ShowStoreItemDetailsPage(const IapItemPtr&, const std::string&, bool) override {}
    void UpdateStoreItemDetailsPage(const IapItemPtr& item) override { DetailsUpdates.push_back(item->SkuId()); }
    void EnableStoreContentView(bool enable) override { Content = enable; }
    void EnableLoadingBlocker(bool enable) override { Blocker = enable; }
    void ParentTo(Ruvadi::Engine::Transform*) override {}
    void Enable() override {}
    void Disable() override {}
    // Awards are added on top of what is shown: 20 gems plus a grant of 100 gives 120. A currency
    // not seen before starts at zero, because operator[] creates it.
    void UpdateDisplayedCurrency(const Corvane::Platform::InAppPurchases::AmountMap& awards) override
    {
        for (const auto& award : awards)
            Currency[award.Key] += award.Value;
    }
    void UpdateDisplayedCurrency(const Corvane::Platform::InAppPurchases::BalanceMap& balances) override
    {
        // Balances replace the shown amounts. Without the clear, a currency missing from the new
        // snapshot would keep its old figure.
        Currency.clear();
        for (const auto& balance : balances)
            Currency[balance.Key] = balance.Value.Amount;
    }
    void PressBuy(const IapItemPtr& item)
    {
        // Loops over a copy, since a handler may add or remove handlers while it runs and that
        // would invalidate the iterators.
        const auto handlers = Buy;
        for (const auto& [id, handler] : handlers)
            handler(item);
    }
    void Expire()
    {
        const auto handlers = Expired;
        for (const auto& [id, handler] : handlers)
            handler();
    }
};

// The order is text because presentation values are stored as strings. An empty category is still
// present as a key with an empty value, which is not the same as leaving it out.
ItemRecipe Item(std::string sku, std::string category, std::string order = "0")
{
    return ItemRecipe{.Sku = std::move(sku),
                      .Price = {{"Gems", 30}},
                      .Items = {{"Medkit", 1}},
                      .Presentation = {{"category", std::move(category)}, {"order", std::move(order)}}};
}

// Member order matters: the controller is built from the view, the manager and the clock, so it is
// declared last, and it is destroyed first while they still exist.
class StoreViewControllerTest : public testing::Test
{
protected:
    std::shared_ptr<FakeView> m_view = std::make_shared<FakeView>();
    FakeManager m_manager;
    // The clock lambda reads this member on every call, so a test moves time on by changing it.
    std::int64_t m_now = 1'000'000;
    StoreViewController m_controller{m_view, m_manager,
                                     [this]
                                     {
                                         return m_now;
                                     }};

    // Uses at() so that a missing category or position throws instead of passing unnoticed. It
    // returns a copy of the shared pointer, so the item outlives a refresh that replaces the
    // view's list.
    IapItemPtr Shown(const std::string& category, std::size_t at) const { return m_view->Items.at(category).at(at); }
};

TEST_F(StoreViewControllerTest, OpeningShowsOnlyTheTabsThatHaveItemsInTableOrder)
{
    m_controller.OnStoreViewOpened();
    EXPECT_TRUE(m_view->Blocker);
    EXPECT_FALSE(m_view->Content);
    ASSERT_EQ(m_manager.InfoRequests.size(), 1u);
    // The input is deliberately out of order: an "Items" entry comes before the "Deals" one, and
    // "a" with order 2 comes before "c" with order 1. Neither the tabs nor the items can come out
    // right by keeping the snapshot's order.
    m_manager.AnswerInfo(MakeInfo(
        {Item("a", "Items", "2"), Item("b", "Deals"), Item("c", "Items", "1"), Item("d", "Unknown"), Item("e", "")},
        {{"Gems", 100}}));
    EXPECT_EQ(m_view->Tabs, (std::vector<std::string>{"Deals", "Items"}));
    // Sorted by display order; an unknown category is built but gets no tab; an empty one is not kept.
    EXPECT_EQ(Shown("Items", 0)->SkuId(), "c");
    EXPECT_EQ(Shown("Items", 1)->SkuId(), "a");
    EXPECT_TRUE(m_view->Items.contains("Unknown"));
    EXPECT_FALSE(m_view->Items.contains(""));
    EXPECT_EQ(m_view->Currency["Gems"], 100);
    EXPECT_FALSE(m_view->Blocker);
    EXPECT_TRUE(m_view->Content);
}

TEST_F(StoreViewControllerTest, SpecialOffersSeenEarlierStayAsBoughtUpAndNeverMakeATab)
{
    // A limit of one purchase with none made yet, so the offer is still for sale in the first
    // snapshot.
    ItemRecipe bundle{
        .Sku = "bundle",
        .Granted = {{"Gems", 10}},
        .Items = {{"Medkit", 5}},
        .Presentation = {{"category", "SpecialOffers"}},
        .Rules = {{"CVX_LIFETIME_LIMIT", {{"MAX_PURCHASE_COUNT", "1"}, {"CURRENT_PURCHASE_COUNT", "0"}}}}};
    m_controller.OnStoreViewOpened();
    m_manager.AnswerInfo(MakeInfo({bundle, Item("b", "Deals")}));
    EXPECT_EQ(m_view->Tabs, (std::vector<std::string>{"SpecialOffers", "Deals"}));
    // The view's item map files special offers under this key, so the offer can be looked up even
    // when no tab is shown for it.
    const auto key = std::string(StoreViewController::kSpecialOffersKey);
    ASSERT_EQ(m_view->Items.at(key).size(), 1u);

    // The offer is gone from the next snapshot: it stays under the special offers' key, bought up.
    m_view->PressBuy(Shown("Deals", 0));
    // Buying the unrelated deal is only a way to trigger a refresh; the next line answers that
    // refresh with a snapshot that lacks the bundle.
    m_manager.AnswerPurchase(PurchaseResult::Success);
    m_manager.AnswerInfo(MakeInfo({Item("b", "Deals")}));
    EXPECT_EQ(m_view->Tabs, (std::vector<std::string>{"Deals"}));
    ASSERT_EQ(m_view->Items.at(key).size(), 1u);
    const auto& kept = m_view->Items.at(key)[0];
    EXPECT_EQ(kept->SkuId(), "bundle");
    // The bundle was not bought here. Its count goes from 0 to 1 to match MAX_PURCHASE_COUNT, so
    // it reads as used up.
    EXPECT_EQ(kept->RuleNumber("CURRENT_PURCHASE_COUNT"), 1);
}

TEST_F(StoreViewControllerTest, ASecondBuyWhileOneRunsIsRefusedWithTheInProgressToast)
{
    m_controller.OnStoreViewOpened();
    m_manager.AnswerInfo(MakeInfo({Item("a", "Items")}));
    const auto item = Shown("Items", 0);
    m_view->PressBuy(item);
    m_view->PressBuy(item);
    // Only the first tap reached the manager; the second ended in the toast.
    EXPECT_EQ(m_manager.Purchases.size(), 1u);
    ASSERT_EQ(m_manager.Toasts.Toasts.size(), 1u);
    EXPECT_EQ(m_manager.Toasts.Toasts[0].Text, "store_item_purchase_in_progress");
    EXPECT_EQ(m_manager.Toasts.Toasts[0].Priority, Corvane::Helper::ToastModalQueue::ToastModalQueuePriority::Default);

    // A refusal ends the purchase at once: the blocker is down without a catalogue answer in
    // between.
    m_manager.AnswerPurchase(PurchaseResult::BalanceTooLow);
    EXPECT_FALSE(m_view->Blocker);
    EXPECT_EQ(m_manager.Toasts.Toasts.back().Text, "store_balance_too_low");
    // Once it ended, a new tap buys again.
    m_view->PressBuy(item);
    // The first purchase left the queue when it was answered, so this one entry is the new tap.
    EXPECT_EQ(m_manager.Purchases.size(), 1u);
}

TEST_F(StoreViewControllerTest, ASuccessAddsTheGrantsAtOnceRefreshesAndReportsTheItemOnce)
{
    ItemRecipe gems{.Sku = "gems", .Granted = {{"Gems", 100}}, .Presentation = {{"category", "Credits"}}};
    m_controller.OnStoreViewOpened();
    m_manager.AnswerInfo(MakeInfo({gems}, {{"Gems", 20}}));
    int reported = 0;
    // The comparison adds 1 for the expected SKU and 0 for another, so the total checks both the
    // item and the number of calls.
    m_controller.AddOnStoreItemPurchased([&](const IapItemPtr& item) { reported += item->SkuId() == "gems"; });

    m_view->PressBuy(Shown("Credits", 0));
    EXPECT_TRUE(m_view->Blocker);
    m_manager.AnswerPurchase(PurchaseResult::Success);
    // 20 from the snapshot plus the 100 granted, shown before the refresh has been answered.
    EXPECT_EQ(m_view->Currency["Gems"], 120);
    ASSERT_EQ(m_manager.Toasts.Toasts.size(), 1u);
    EXPECT_EQ(m_manager.Toasts.Toasts[0].Text, "store_item_purchased");
    EXPECT_EQ(m_manager.Toasts.Toasts[0].NoDupesId, "store purchase successful");
    EXPECT_EQ(m_manager.Toasts.Toasts[0].Priority,
              Corvane::Helper::ToastModalQueue::ToastModalQueuePriority::IgnoreStartupDelay);
    // The blocker stays until the refresh that follows has ended.
    EXPECT_TRUE(m_view->Blocker);
    ASSERT_EQ(m_manager.InfoRequests.size(), 1u);
    m_manager.AnswerInfo(MakeInfo({gems}, {{"Gems", 120}}));
    EXPECT_EQ(reported, 1);
    EXPECT_FALSE(m_view->Blocker);
    // The details page is updated once, with the item from the refreshed catalogue.
    EXPECT_EQ(m_view->DetailsUpdates, std::vector<std::string>{"gems"});
}

TEST_F(StoreViewControllerTest, AFailedRefreshAfterAPurchaseStillReportsItOnceAndShowsTheErrorToast)
{
    m_controller.OnStoreViewOpened();
    m_manager.AnswerInfo(MakeInfo({Item("a", "Items")}));
    int reported = 0;
    m_controller.AddOnStoreItemPurchased([&](const IapItemPtr&) { ++reported; });
    m_view->PressBuy(Shown("Items", 0));
    m_manager.AnswerPurchase(PurchaseResult::Success);
    // Completed by hand because AnswerInfo can only deliver a success. This is the exception
    // route; the last test covers a call that succeeds but carries no catalogue.
    auto promise = m_manager.InfoRequests.front();
    m_manager.InfoRequests.pop_front();
    promise.CompleteFailed(std::make_shared<Corvane::Platform::InAppPurchases::IapException>("down"));
    EXPECT_EQ(reported, 1);
    EXPECT_EQ(m_manager.Toasts.Errors, std::vector<std::string>{"failed_to_load_store"});
    // No new catalogue means no fresh item to put on the details page, yet the purchase itself is
    // still reported.
    EXPECT_TRUE(m_view->DetailsUpdates.empty());
    EXPECT_FALSE(m_view->Blocker);
}

TEST_F(StoreViewControllerTest, AnswersAfterTheScreenClosedOrTheViewWentDoNothing)
{
    m_controller.OnStoreViewOpened();
    m_manager.AnswerInfo(MakeInfo({Item("a", "Items")}));
    m_view->PressBuy(Shown("Items", 0));
    // Closing takes the buy handler off the view while the purchase is still pending, so its
    // answer arrives at a closed screen and causes neither a toast nor a refresh.
    m_controller.OnStoreViewClosed();
    EXPECT_TRUE(m_view->Buy.empty());
    m_manager.AnswerPurchase(PurchaseResult::Success);
    EXPECT_TRUE(m_manager.Toasts.Toasts.empty());
    EXPECT_TRUE(m_manager.InfoRequests.empty());

    // Opened again, then the view goes before the catalogue arrives.
    m_controller.OnStoreViewOpened();
    // Read before the view is released, as the pointer can't be used afterwards. The value is 1
    // from the first opening, since the second catalogue has not arrived yet.
    const int built = m_view->SetItemsCalls;
    const std::weak_ptr<FakeView> gone = m_view;
    m_view.reset();
    // Shows that neither the controller nor its pending callbacks own the view. If one of them
    // did, the answer below would still reach a live view and the case would not be tested.
    ASSERT_TRUE(gone.expired());
    m_manager.AnswerInfo(MakeInfo({Item("b", "Deals")}));
    EXPECT_EQ(built, 1);
    EXPECT_TRUE(m_manager.Toasts.Errors.empty());
}

TEST_F(StoreViewControllerTest, ExpiriesRefreshAtMostOncePerInterval)
{
    m_controller.OnStoreViewOpened();
    m_manager.AnswerInfo(MakeInfo({Item("a", "Items")}));
    m_view->Expire();
    // The first expiry refreshes straight away; the limit applies from then on.
    EXPECT_EQ(m_manager.InfoRequests.size(), 1u);
    m_manager.AnswerInfo(MakeInfo({Item("a", "Items")}));
    // A catalogue of ended items expires again at once: held back (without a scheduler, dropped).
    m_now += 1000;
    m_view->Expire();
    m_view->Expire();
    EXPECT_TRUE(m_manager.InfoRequests.empty());
    // Takes the interval from the default settings, which the fixture's controller also runs with,
    // so changing the default does not break the test. The clock is now the interval plus one
    // second past the last refresh.
    m_now += StoreViewControllerSettings{}.ExpiryRefreshIntervalMs;
    m_view->Expire();
    EXPECT_EQ(m_manager.InfoRequests.size(), 1u);
}

TEST_F(StoreViewControllerTest, AFailedCatalogueShowsTheErrorToastAndKeepsTheCategories)
{
    m_controller.OnStoreViewOpened();
    m_manager.AnswerInfo(MakeInfo({Item("a", "Items")}));
    m_view->Expire();
    auto promise = m_manager.InfoRequests.front();
    m_manager.InfoRequests.pop_front();
    // The call succeeds but its result says no and carries a null catalogue, so the controller has
    // to check the result before using the pointer.
    promise.CompleteSucceeded(GetStoreInfoResult(nullptr, false));
    EXPECT_EQ(m_manager.Toasts.Errors, std::vector<std::string>{"failed_to_load_store"});
    // Still the single build from opening, so the earlier items stay on screen and the content is
    // visible again.
    EXPECT_EQ(m_view->SetItemsCalls, 1);
    EXPECT_TRUE(m_view->Content);
}

} // namespace
} // namespace Corvane::Store
