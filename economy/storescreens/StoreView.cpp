/*
 * Drives the store screen: it fills the scroll list with categories and matching tabs, keeps the
 * highlighted tab in step with the scroll position, and hosts the details page, currency row and
 * loading blocker. Bind must run first; SetStoreItems then rebuilds list and tabs, and Enable and
 * Disable frame one opening of the screen. Scrolling passes through OnScrollUpdated, while a tab
 * tap starts the AutoScroll routine; the two meet in m_selectedTab, which lets the tapped tab
 * override the one derived from the position. Clicks and expiries leave the view through handler
 * lists.
 */
#include "economy/storescreens/StoreView.h"

#include "economy/storescreens/IStoreManager.h"
#include "economy/storescreens/IapItem.h"
#include "economy/storescreens/StoreCurrencyHandler.h"
#include "economy/storescreens/StoreItemDetailsView.h"
#include "economy/storescreens/StoreViewParts.h"
#include "economy/storescreens/helpers/Schedule.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/ScrollRect.h"
#include "ui/framework/api/ITextManager.h"

#include <algorithm>

namespace Corvane::Store
{
namespace
{

// The view's own handler lists draw ids from one shared counter, so an id is unique across them,
// and removing it from the wrong list has no effect.
template <typename Handlers, typename Handler> HandlerId AddTo(Handlers& handlers, HandlerId& next, Handler handler)
{
    const HandlerId id = next++;
    handlers.emplace_back(id, std::move(handler));
    return id;
}

template <typename Handlers> void RemoveFrom(Handlers& handlers, HandlerId id)
{
    std::erase_if(handlers, [id](const auto& entry) { return entry.first == id; });
}

template <typename Handlers> void RaiseAll(const Handlers& handlers)
{
    // The copy also means that a handler removed by another one during the raise still runs this
    // time, and one added during it waits for the next.
    const auto copy = handlers; // a handler may remove itself
    for (const auto& [id, handler] : copy)
        handler();
}

} // namespace

// Call once, with a started manager: each call adds components and click listeners again, and the
// services are read from the manager here. Parts missing from the layout stay null and are checked
// for where they are used.
void StoreView::Bind(IStoreManager& storeManager)
{
    auto& root = Owner();
    m_storeManager = &storeManager;
    m_storeCloseButton = StoreViewParts::Find<Ruvadi::Engine::Button>(root, "Header/Close");
    m_currencyLayoutGroup = StoreViewParts::Object(root, "Currencies");
    if (m_currencyLayoutGroup != nullptr)
    {
        m_currencyMap = &m_currencyLayoutGroup->AddComponent<StoreCurrencyHandler>();
        m_currencyMap->Bind();
    }
    m_storeTabLayoutGroup = StoreViewParts::Find<Ruvadi::Engine::RectTransform>(root, "TabBar");
    m_storeContentHolder = StoreViewParts::Object(root, "Scroll");
    m_scrollRect = StoreViewParts::Find<Ruvadi::Engine::ScrollRect>(root, "Scroll");
    m_categoryLayoutGroup = StoreViewParts::Object(root, "Scroll/Content");
    m_loadingBlocker = StoreViewParts::Object(root, "LoadingBlocker");
    if (auto* details = StoreViewParts::Object(root, "Details"))
    {
        m_itemDetailsView = &details->AddComponent<StoreItemDetailsView>();
        m_itemDetailsView->Bind();
        if (auto* close = m_itemDetailsView->CloseButton())
            m_itemDetailsPageCloseButtons.push_back(close);
    }

    auto& runtime = GetRuntime();
    // The factories are built even if a template did not load; Create then returns null and
    // SetStoreItems skips that category or tab.
    m_storeCategoryFactory.emplace(StoreViewParts::LoadTemplate(runtime, StoreCategory::kTemplate));
    m_storeTabFactory.emplace(StoreViewParts::LoadTemplate(runtime, StoreTab::kTemplate));
    // The close button exits the store; handlers subscribed before this point are dropped.
    if (m_storeCloseButton != nullptr)
        m_storeCloseButton->OnClick().AddListener([this] { RaiseAll(m_onCloseButtonClicked); });
    m_onCloseButtonClicked.clear();
    AddOnCloseButtonClicked(
        [this]
        {
            if (m_storeManager != nullptr)
                m_storeManager->ExitStore();
        });
    m_textManager = storeManager.I18nManager();
    m_scheduler = storeManager.Scheduler();
    m_storeAssetManager = storeManager.StoreAssetManager();
    if (m_itemDetailsView != nullptr)
        m_itemDetailsView->Init(m_textManager, m_scheduler, m_storeAssetManager);
    // The page is closed before the handlers run, so they find it already closed and its expiry
    // subscription gone.
    for (auto* close : m_itemDetailsPageCloseButtons)
        close->OnClick().AddListener(
            [this]
            {
                CloseStoreItemDetailsPage();
                RaiseAll(m_onDetailsViewCloseButtonClicked);
            });
    // Sets the resting state: blocker hidden, currency row visible, details page closed.
    EnableLoadingBlocker(false);
    CloseStoreItemDetailsPage();
    if (m_scrollRect != nullptr)
        m_scrollRect->OnValueChanged().AddListener([this](Ruvadi::Engine::Vector2 position)
                                                   { OnScrollUpdated(position.y); });
}

HandlerId StoreView::AddOnCloseButtonClicked(std::function<void()> handler)
{
    return AddTo(m_onCloseButtonClicked, m_nextHandler, std::move(handler));
}
void StoreView::RemoveOnCloseButtonClicked(HandlerId id)
{
    RemoveFrom(m_onCloseButtonClicked, id);
}
HandlerId StoreView::AddOnDetailsViewCloseButtonClicked(std::function<void()> handler)
{
    return AddTo(m_onDetailsViewCloseButtonClicked, m_nextHandler, std::move(handler));
}
void StoreView::RemoveOnDetailsViewCloseButtonClicked(HandlerId id)
{
    RemoveFrom(m_onDetailsViewCloseButtonClicked, id);
}
HandlerId StoreView::AddOnRotationCategoryExpired(std::function<void()> handler)
{
    return AddTo(m_onRotationCategoryExpired, m_nextHandler, std::move(handler));
}
void StoreView::RemoveOnRotationCategoryExpired(HandlerId id)
{
    RemoveFrom(m_onRotationCategoryExpired, id);
}
// Forwarded to the details page, whose ids are separate from this view's counter, so the id must
// go back through RemoveOnBuyStoreItemClicked. Without a details page the handler is dropped and 0
// is returned.
HandlerId StoreView::AddOnBuyStoreItemClicked(std::function<void(const IapItemPtr&)> handler)
{
    return m_itemDetailsView == nullptr ? 0 : m_itemDetailsView->AddOnBuyStoreItemClicked(std::move(handler));
}
void StoreView::RemoveOnBuyStoreItemClicked(HandlerId id)
{
    if (m_itemDetailsView != nullptr)
        m_itemDetailsView->RemoveOnBuyStoreItemClicked(id);
}

// Expiry of a category in the list and of the item on the details page both end here, so
// subscribers need a single subscription for either.
void StoreView::RaiseRotationExpired()
{
    RaiseAll(m_onRotationCategoryExpired);
}

// Rebuilds from nothing: old categories and tabs are destroyed and the pointers to them cleared
// before new ones are made. The order of sortedTabs becomes the order of both list and tabs. An id
// with no items gets neither.
void StoreView::SetStoreItems(const std::vector<std::string>& sortedTabs,
                              const std::map<std::string, std::vector<StoreCategoryType>>& /*tabsToSortedCategories*/,
                              const ItemsByCategory& itemsByCategory, ItemClicked onItemClicked)
{
    if (IsDestroyed())
        return;
    auto& runtime = GetRuntime();
    if (m_categoryLayoutGroup != nullptr)
        StoreViewParts::DestroyChildren(runtime, *m_categoryLayoutGroup);
    m_storeCategories.clear();
    for (auto* tab : m_storeTabs)
        tab->Destroy();
    m_storeTabs.clear();
    m_tabToFirstCategory.clear();

    auto* contentRect = m_scrollRect != nullptr ? m_scrollRect->Content() : nullptr;
    for (const auto& id : sortedTabs)
    {
        const auto found = itemsByCategory.find(id);
        if (found != itemsByCategory.end() && !found->second.empty() && m_storeCategoryFactory &&
            m_categoryLayoutGroup != nullptr)
        {
            StoreCategory* category = m_storeCategoryFactory->Create(runtime, &m_categoryLayoutGroup->GetTransform());
            if (category == nullptr)
                continue;
            category->Init(m_textManager, m_scheduler, m_storeAssetManager);
            const std::string text = m_textManager == nullptr ? id : m_textManager->GetString(id);
            // A text equal to its id counts as no name, which is also the result without a text
            // manager. AddStoreItems then gets an empty heading, while AddTabTitle below still
            // gets the id.
            const bool hasName = text != id;
            const bool hasSpecialOffers = std::any_of(found->second.begin(), found->second.end(),
                                                      [](const IapItemPtr& item) { return item->IsSpecialItem(); });
            std::vector<IapItemPtr> items = found->second;
            const bool added =
                category->AddStoreItems(hasName ? text : std::string(), hasSpecialOffers, items, onItemClicked);
            category->AddOnRotationCategoryExpired([this] { RaiseRotationExpired(); });
            // A category that took no items is hidden, not destroyed; it stays under the layout
            // group until the next rebuild. It is left out of the lists, so no tab can lead to it.
            if (!added)
            {
                category->Owner().SetActive(false);
                continue;
            }
            category->ShowDivider(true);
            category->AddTabTitle(text);
            m_storeCategories.push_back(category);
            m_tabToFirstCategory[id] = category;
            // Set by the first category that really took items, so a leading id that was skipped
            // cannot become the first tab. The value holds until Disable clears it.
            if (m_firstTabId.empty())
                m_firstTabId = id;
            // An empty id still gets its category in the list, but no tab.
            if (!id.empty() && m_storeTabFactory && m_storeTabLayoutGroup != nullptr)
                if (StoreTab* tab = m_storeTabFactory->Create(runtime, m_storeTabLayoutGroup->Owner().GetTransform()))
                {
                    tab->Init(m_textManager, id);
                    tab->AddOnButtonTapped([this](const std::string& tabId) { OnTabSelected(tabId); });
                    m_storeTabs.push_back(tab);
                }
        }
        if (contentRect != nullptr)
            Ruvadi::Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*contentRect);
    }

    const bool hasTabs = !m_storeTabs.empty();
    // The scroll area's bottom edge is raised by the height of the tab bar: a bar 80 high gives an
    // offset of 80, and with no tabs the offset is 0 and the list takes the space back.
    const float tabBarHeight =
        hasTabs && m_storeTabLayoutGroup != nullptr ? m_storeTabLayoutGroup->GetRect().height : 0.0f;
    if (auto* scrollRect = m_storeContentHolder != nullptr
                               ? m_storeContentHolder->GetComponent<Ruvadi::Engine::RectTransform>()
                               : nullptr)
    {
        auto offset = scrollRect->OffsetMin();
        offset.y = tabBarHeight;
        scrollRect->SetOffsetMin(offset);
    }
    if (m_storeTabLayoutGroup != nullptr)
        StoreViewParts::SetActive(&m_storeTabLayoutGroup->Owner(), hasTabs);
    // Runs once per opening, as Disable resets the flag. Any selection left by an earlier scroll
    // is discarded so that it cannot override the first tab.
    if (hasTabs && !m_populatedStoreItemsOnce)
    {
        HighlightOnly(m_firstTabId);
        m_selectedTab.reset();
        m_populatedStoreItemsOnce = true;
    }
    // Each category switched its divider on above; the topmost one has nothing before it to be
    // divided from.
    if (!m_storeCategories.empty())
        m_storeCategories.front()->ShowDivider(false);
}

void StoreView::HighlightOnly(const std::string& tabId)
{
    for (auto* tab : m_storeTabs)
        tab->SetButtonSelected(tab->TabId() == tabId);
}

void StoreView::ShowStoreItemDetailsPage(const IapItemPtr& storeItem, const std::string& storeItemAssetIdOrUrl,
                                         bool isSpecialOfferItem)
{
    if (m_itemDetailsView == nullptr || IsDestroyed())
        return;
    // Removes the subscription of the previous page first. Opening a second item without closing
    // the first would otherwise raise the expiry twice.
    for (const auto id : m_detailsExpirySubscriptions)
        m_itemDetailsView->RemoveOnRotationCategoryExpired(id);
    m_detailsExpirySubscriptions = {
        m_itemDetailsView->AddOnRotationCategoryExpired([this] { RaiseRotationExpired(); })};
    m_itemDetailsView->ShowStoreItemDetailsPage(storeItem, storeItemAssetIdOrUrl, isSpecialOfferItem);
}

// Refreshes the labels if the page is displaying this very SKU; an update for another item leaves
// the page alone.
void StoreView::UpdateStoreItemDetailsPage(const IapItemPtr& storeItem)
{
    if (m_itemDetailsView != nullptr && storeItem != nullptr && !IsDestroyed() &&
        m_itemDetailsView->CurrentDisplayedStoreItem() == storeItem->SkuId())
        m_itemDetailsView->UpdateItemLabels(*storeItem);
}

void StoreView::CloseStoreItemDetailsPage()
{
    if (m_itemDetailsView == nullptr)
        return;
    for (const auto id : m_detailsExpirySubscriptions)
        m_itemDetailsView->RemoveOnRotationCategoryExpired(id);
    m_detailsExpirySubscriptions.clear();
    m_itemDetailsView->Close();
}

void StoreView::EnableStoreContentView(bool enable)
{
    if (!IsDestroyed())
        StoreViewParts::SetActive(m_storeContentHolder, enable);
}

// The currency row is the blocker's opposite: it is hidden while the blocker is shown and returns
// with its removal.
void StoreView::EnableLoadingBlocker(bool enable)
{
    if (IsDestroyed())
        return;
    StoreViewParts::SetActive(m_loadingBlocker, enable);
    StoreViewParts::SetActive(m_currencyLayoutGroup, !enable);
}

void StoreView::ParentTo(Ruvadi::Engine::Transform* parent)
{
    if (!IsDestroyed())
        Owner().GetTransform().SetParent(parent);
}

// Services are fetched again from the manager at each opening and handed on to the details page,
// so neither works with pointers kept from the last one.
void StoreView::Enable()
{
    if (IsDestroyed() || m_storeManager == nullptr)
        return;
    m_textManager = m_storeManager->I18nManager();
    m_scheduler = m_storeManager->Scheduler();
    m_storeAssetManager = m_storeManager->StoreAssetManager();
    if (m_itemDetailsView != nullptr)
        m_itemDetailsView->Init(m_textManager, m_scheduler, m_storeAssetManager);
    Owner().SetActive(true);
    // 1 is the top of the list. The highlight is set after the move, so it has the last word over
    // any highlighting done by OnScrollUpdated during that call.
    if (m_scrollRect != nullptr)
        m_scrollRect->SetVerticalNormalizedPosition(1.0f);
    if (!m_storeTabs.empty())
        HighlightOnly(m_storeTabs.front()->TabId());
}

// Clears what belongs to one opening: pending selection, first tab and the populated flag, so the
// next SetStoreItems highlights its first tab again. Categories are disposed but stay in the list
// until that rebuild.
void StoreView::Disable()
{
    if (IsDestroyed())
        return;
    Owner().SetActive(false);
    m_selectedTab.reset();
    m_populatedStoreItemsOnce = false;
    m_firstTabId.clear();
    CloseStoreItemDetailsPage();
    for (auto* category : m_storeCategories)
        if (category != nullptr && !category->IsDestroyed())
            category->Dispose();
}

// Awards are added to the amounts held; the BalanceMap overload replaces them and hides currencies
// that are not listed.
void StoreView::UpdateDisplayedCurrency(const Corvane::Platform::InAppPurchases::AmountMap& awards)
{
    if (m_currencyMap != nullptr && !IsDestroyed())
        m_currencyMap->UpdateCurrency(awards);
}

void StoreView::UpdateDisplayedCurrency(const Corvane::Platform::InAppPurchases::BalanceMap& balances)
{
    if (m_currencyMap != nullptr && !IsDestroyed())
        m_currencyMap->UpdateBalance(balances);
}

// Gives the child's distance below the content's origin as a fraction of the content's height:
// local y -300 in a content 1200 high gives 0.25. A missing or zero-height content gives 0, which
// also avoids the division.
float StoreView::GetChildScrollPos(const Ruvadi::Engine::ScrollRect& scrollRect,
                                   const Ruvadi::Engine::GameObject& child)
{
    const auto* content = scrollRect.Content();
    if (content == nullptr)
        return 0.0f;
    const auto local = Ruvadi::Engine::RectTransformUtility::WorldToLocal(*content, child.GetTransform().Position());
    const float height = content->GetRect().height;
    return height > 0.0f ? -local.y / height : 0.0f;
}

void StoreView::OnScrollUpdated(float verticalNormalizedPosition)
{
    if (m_scrollRect == nullptr)
        return;
    // Turns the scroll value, 1 at the top, into a distance from the top comparable with
    // GetChildScrollPos: 0.75 becomes 0.25. Pulling past the top gives values above 1, which are
    // held at 0.
    const float pos = std::max(1.0f - verticalNormalizedPosition, 0.0f);
    for (std::size_t i = 0; i < m_storeTabs.size(); ++i)
    {
        const auto* category = CategoryOfTab(m_storeTabs[i]->TabId());
        if (category == nullptr)
            continue;
        const float a = GetChildScrollPos(*m_scrollRect, category->Owner());
        // The last tab has no successor to bound it, so it stays selected from its category's
        // start to the end of the list.
        if (i + 1 == m_storeTabs.size())
        {
            m_storeTabs[i]->SetButtonSelected(pos >= a);
            continue;
        }
        const auto* next = CategoryOfTab(m_storeTabs[i + 1]->TabId());
        const float b = next == nullptr ? 1.0f : GetChildScrollPos(*m_scrollRect, next->Owner());
        // A tab covers the range from its own category up to the next one. With categories at 0,
        // 0.4 and 0.7, position 0.5 selects the second alone. The i == 0 case keeps the first tab
        // selected when the position lies before its category.
        m_storeTabs[i]->SetButtonSelected(pos < b && (pos >= a || i == 0));
    }
    // While AutoScroll runs, the tapped tab replaces the result above, so tabs passed on the way
    // do not light up. The value is used once; the routine sets it again each frame.
    if (m_selectedTab)
    {
        HighlightOnly(*m_selectedTab);
        m_selectedTab.reset();
    }
}

StoreCategory* StoreView::CategoryOfTab(const std::string& tabId) const
{
    const auto found = m_tabToFirstCategory.find(tabId);
    return found == m_tabToFirstCategory.end() ? nullptr : found->second;
}

// An earlier scroll is stopped first, otherwise two routines would write the scroll position in
// the same frames. Without a scheduler a tap moves nothing.
void StoreView::OnTabSelected(const std::string& tabId)
{
    if (m_autoScrollPromise)
        m_autoScrollPromise->Stop();
    m_autoScrollPromise = nullptr;
    if (m_scheduler != nullptr)
        m_autoScrollPromise = m_scheduler->Run(&Owner(), AutoScroll(tabId));
}

bool StoreView::Scrolling() const
{
    return m_autoScrollPromise != nullptr && !m_autoScrollPromise->HasFinished();
}

// tabId is taken by value because the coroutine goes on after the caller's string reference may
// have ended.
Corvane::Helper::Scheduler::Routine StoreView::AutoScroll(std::string tabId)
{
    if (m_scrollRect == nullptr)
        co_return;
    const float start = m_scrollRect->VerticalNormalizedPosition();
    // The first tab, or one without a category, scrolls to the very top. Any other goes to its
    // category's place less CenteringOffset: a category at 0.25 gives 0.75 - CenteringOffset.
    float target = 1.0f;
    if (tabId != m_firstTabId)
        if (const auto* category = CategoryOfTab(tabId))
            target = 1.0f - GetChildScrollPos(*m_scrollRect, category->Owner()) - CenteringOffset;
    float t = 0.0f;
    while (t < AutoScrollTime)
    {
        const float u = std::clamp(AutoScrollTime > 0.0f ? t / AutoScrollTime : 1.0f, 0.0f, 1.0f);
        // Eases in and out: u = 0.25 gives 0.15625, 0.5 gives 0.5 and 0.75 gives 0.84375, so the
        // movement is slow at both ends.
        const float e = 3.0f * u * u - 2.0f * u * u * u;
        m_scrollRect->SetVerticalNormalizedPosition(e * target + (1.0f - e) * start);
        m_selectedTab = tabId;
        co_yield &Corvane::Helper::Scheduler::Schedule::NextFrame;
        // Time advances by the frame's own delta after the yield, so the duration does not depend
        // on the frame rate.
        t += GetRuntime().DeltaTime();
    }
}

bool StoreView::LoadingBlockerShown() const
{
    return StoreViewParts::IsShown(m_loadingBlocker);
}

bool StoreView::ContentShown() const
{
    return StoreViewParts::IsShown(m_storeContentHolder);
}

bool StoreView::TabBarShown() const
{
    return m_storeTabLayoutGroup != nullptr && StoreViewParts::IsShown(&m_storeTabLayoutGroup->Owner());
}

// The routine uses this view's members after every yield, so it must be cancelled before the view
// is gone.
void StoreView::OnDestroy()
{
    if (m_autoScrollPromise)
        m_autoScrollPromise->Cancel();
    m_autoScrollPromise = nullptr;
}

} // namespace Corvane::Store
