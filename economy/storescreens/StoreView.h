#pragma once
// The store view (IStoreView): a vertical scroll list of categories (one StoreCategory per tab), a bar of tab buttons
// that scrolls the list to a category and follows the scroll position, the details page, a loading blocker and the
// row of currency amounts. Bound to its nodes below its own ("Header/Close", "Currencies", "TabBar", "Scroll" with
// its content "Scroll/Content", "LoadingBlocker", "Details"); categories and tabs are made from their templates.
// Main thread.

#include "economy/storescreens/IStoreView.h"
#include "economy/storescreens/StoreCategory.h"
#include "economy/storescreens/StoreTab.h"
#include "economy/storescreens/helpers/IScheduler.h"
#include "engine/Component.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
class Button;
class GameObject;
class RectTransform;
class ScrollRect;
} // namespace Ruvadi::Engine

namespace Corvane::Store
{

class IStoreManager;
class StoreCurrencyHandler;
class StoreItemDetailsView;

class StoreView final : public Ruvadi::Engine::Component, public IStoreView
{
public:
    // The manager whose services the view takes (the screen's StoreManager).
    void Bind(IStoreManager& storeManager);

    HandlerId AddOnCloseButtonClicked(std::function<void()> handler) override;
    void RemoveOnCloseButtonClicked(HandlerId id) override;
    HandlerId AddOnDetailsViewCloseButtonClicked(std::function<void()> handler) override;
    void RemoveOnDetailsViewCloseButtonClicked(HandlerId id) override;
    HandlerId AddOnRotationCategoryExpired(std::function<void()> handler) override;
    void RemoveOnRotationCategoryExpired(HandlerId id) override;
    HandlerId AddOnBuyStoreItemClicked(std::function<void(const IapItemPtr&)> handler) override;
    void RemoveOnBuyStoreItemClicked(HandlerId id) override;

    void SetStoreItems(const std::vector<std::string>& sortedTabs,
                       const std::map<std::string, std::vector<StoreCategoryType>>& tabsToSortedCategories,
                       const ItemsByCategory& itemsByCategory, ItemClicked onItemClicked) override;
    void ShowStoreItemDetailsPage(const IapItemPtr& storeItem, const std::string& storeItemAssetIdOrUrl,
                                  bool isSpecialOfferItem) override;
    void UpdateStoreItemDetailsPage(const IapItemPtr& storeItem) override;
    void EnableStoreContentView(bool enable) override;
    void EnableLoadingBlocker(bool enable) override;
    void ParentTo(Ruvadi::Engine::Transform* parent) override;
    void Enable() override;
    void Disable() override;
    void UpdateDisplayedCurrency(const Corvane::Platform::InAppPurchases::AmountMap& awards) override;
    void UpdateDisplayedCurrency(const Corvane::Platform::InAppPurchases::BalanceMap& balances) override;

    void CloseStoreItemDetailsPage();
    void OnTabSelected(const std::string& tabId);
    void OnScrollUpdated(float verticalNormalizedPosition);
    // The child's place in the scroll content: 0 at the top, growing downwards, in content heights.
    [[nodiscard]] static float GetChildScrollPos(const Ruvadi::Engine::ScrollRect& scrollRect,
                                                 const Ruvadi::Engine::GameObject& child);

    // What the view shows, for the road's lines and the tests.
    [[nodiscard]] const std::vector<StoreCategory*>& StoreCategories() const { return m_storeCategories; }
    [[nodiscard]] const std::vector<StoreTab*>& StoreTabs() const { return m_storeTabs; }
    [[nodiscard]] StoreCategory* CategoryOfTab(const std::string& tabId) const;
    [[nodiscard]] StoreItemDetailsView* DetailsView() const { return m_itemDetailsView; }
    [[nodiscard]] StoreCurrencyHandler* CurrencyMap() const { return m_currencyMap; }
    [[nodiscard]] Ruvadi::Engine::ScrollRect* Scroll() const { return m_scrollRect; }
    [[nodiscard]] Ruvadi::Engine::Button* CloseButton() const { return m_storeCloseButton; }
    [[nodiscard]] bool LoadingBlockerShown() const;
    [[nodiscard]] bool ContentShown() const;
    [[nodiscard]] bool TabBarShown() const;
    // The tab a scroll in progress heads for; empty otherwise.
    [[nodiscard]] const std::optional<std::string>& SelectedTab() const { return m_selectedTab; }
    [[nodiscard]] bool Scrolling() const;

    float CenteringOffset = 0.0f;
    float AutoScrollTime = 0.4f;

protected:
    void OnDestroy() override;

private:
    Corvane::Helper::Scheduler::Routine AutoScroll(std::string tabId);
    void HighlightOnly(const std::string& tabId);
    void RaiseRotationExpired();

    IStoreManager* m_storeManager = nullptr;
    const Ruvadi::UI::Framework::ITextManager* m_textManager = nullptr;
    std::optional<StoreCategory::StoreCategoryFactory> m_storeCategoryFactory;
    std::optional<StoreTab::StoreTabFactory> m_storeTabFactory;
    Corvane::Helper::Scheduler::IScheduler* m_scheduler = nullptr;
    IStoreAssetManager* m_storeAssetManager = nullptr;
    Ruvadi::Engine::GameObject* m_storeContentHolder = nullptr;
    Ruvadi::Engine::Button* m_storeCloseButton = nullptr;
    Ruvadi::Engine::GameObject* m_loadingBlocker = nullptr;
    Ruvadi::Engine::ScrollRect* m_scrollRect = nullptr;
    Ruvadi::Engine::GameObject* m_currencyLayoutGroup = nullptr;
    Ruvadi::Engine::GameObject* m_categoryLayoutGroup = nullptr;
    Ruvadi::Engine::RectTransform* m_storeTabLayoutGroup = nullptr;
    StoreCurrencyHandler* m_currencyMap = nullptr;
    StoreItemDetailsView* m_itemDetailsView = nullptr;
    std::vector<Ruvadi::Engine::Button*> m_itemDetailsPageCloseButtons;
    std::vector<StoreCategory*> m_storeCategories;
    std::vector<StoreTab*> m_storeTabs;
    std::map<std::string, StoreCategory*, std::less<>> m_tabToFirstCategory;
    std::optional<std::string> m_selectedTab;
    Corvane::Helper::Scheduler::SchedulerPromisePtr m_autoScrollPromise;
    std::string m_firstTabId;
    bool m_populatedStoreItemsOnce = false;
    std::vector<std::pair<HandlerId, std::function<void()>>> m_onCloseButtonClicked;
    std::vector<std::pair<HandlerId, std::function<void()>>> m_onDetailsViewCloseButtonClicked;
    std::vector<std::pair<HandlerId, std::function<void()>>> m_onRotationCategoryExpired;
    std::vector<std::uint64_t> m_detailsExpirySubscriptions;
    HandlerId m_nextHandler = 1;
};

} // namespace Corvane::Store
