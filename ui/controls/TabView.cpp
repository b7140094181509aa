/*
 * Scrolls a row of equally wide pages by moving the content's anchored x, and derives the selected
 * page, the header, the visible canvases and the scrollbar from that position. The layout methods
 * place the pages, then Rebuild refreshes the selection and scrollbar once the layout is done.
 * During a drag the handlers move the content while LateUpdate measures its velocity. After
 * release, LateUpdate glides the content to m_snapPosition, which OnEndDrag or SetSelectedTabIndex
 * has set. A change in the content's children marks the layout dirty through a monitor component.
 */
#include "ui/controls/TabView.h"

#include "core/LogGroup.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/SmoothDamp.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "state/rules/CombatMath.h"
#include "ui/controls/ITabButton.h"
#include "ui/controls/TransformChildrenChangeMonitor.h"

#include <algorithm>
#include <cmath>

namespace Ruvadi::UI::Controls
{
namespace
{

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create(TabView::kLogGroup, Core::LogLevel::Warning);
    return s_log;
}

// Closer to the target than this, the glide stops and takes the exact target position.
constexpr float kRestDistance = 0.001f;

// Halves go to the even neighbour, so a swipe that ends exactly between two pages lands on the same page from
// either side; saturating, so a far fling stays a valid page number.
[[nodiscard]] int RoundHalfToEven(float value)
{
    return State::Rules::CombatMath::RoundHalfEven(value);
}

} // namespace

void TabView::SetScrollBar(Engine::Scrollbar* scrollBar)
{
    m_scrollBar = Engine::MakeWeakRef(scrollBar);
}

void TabView::SetHeader(Engine::RectTransform* header)
{
    m_header = Engine::MakeWeakRef(header);
}

void TabView::SetViewport(Engine::RectTransform* viewport)
{
    m_viewport = Engine::MakeWeakRef(viewport);
}

void TabView::SetContent(Engine::RectTransform* content)
{
    // Done before m_content changes, so the old content's monitor loses this view's listener. An
    // inactive view subscribes later, in OnEnable.
    Unsubscribe();
    m_content = Engine::MakeWeakRef(content);
    if (IsActive())
    {
        Subscribe();
        SetDirty();
    }
}

void TabView::SetParentScrollRect(Engine::ScrollRect* scrollRect)
{
    m_parentScrollRect = Engine::MakeWeakRef(scrollRect);
}

int TabView::Count() const
{
    const Engine::RectTransform* content = m_content.Get();
    return content != nullptr ? static_cast<int>(content->Owner().GetTransform().Children().size()) : 0;
}

float TabView::ViewportWidth() const
{
    const Engine::RectTransform* viewport = m_viewport.Get();
    return viewport != nullptr ? viewport->GetRect().width : 0.0f;
}

float TabView::ContentWidth() const
{
    const Engine::RectTransform* content = m_content.Get();
    return content != nullptr ? content->GetRect().width : 0.0f;
}

float TabView::ScrollPosition() const
{
    const Engine::RectTransform* content = m_content.Get();
    return content != nullptr ? -content->AnchoredPosition().x : 0.0f;
}

void TabView::SetScrollPosition(float position)
{
    Engine::RectTransform* content = m_content.Get();
    if (content == nullptr)
        return;
    // With a viewport of 100 and content of 300 the lowest x is -200, so a requested position of
    // 250 ends at 200, the start of the third page.
    const float lowest = ViewportWidth() - ContentWidth();
    // The lower bound first: content narrower than the viewport keeps its left edge where the bound puts it.
    float x = -position;
    if (x < lowest)
        x = lowest;
    else if (x > 0.0f)
        x = 0.0f;
    (void)content->SetAnchoredPosition({x, content->AnchoredPosition().y});
}

float TabView::NormalizedScrollPosition() const
{
    // Content of 300 in a viewport of 100 scrolls over 200, so position 100 gives 0.5.
    const float scrollable = ContentWidth() - ViewportWidth();
    return scrollable > 0.0f ? ScrollPosition() / scrollable : 0.0f;
}

float TabView::DistanceToTargetIndex() const
{
    return std::abs(ScrollPosition() - m_snapPosition);
}

void TabView::SetSelectedTabIndex(int index)
{
    // Looked up once only: the page a translation leads to is not translated again.
    if (const auto translated = m_tabClickTranslator.find(index); translated != m_tabClickTranslator.end())
        index = translated->second;
    const int last = std::max(0, Count() - 1);
    // Only the target is set here; LateUpdate moves the content. Among three pages, index 5
    // becomes page 2, and with no pages the target is 0.
    m_snapPosition = ViewportWidth() * static_cast<float>(std::clamp(index, 0, last));
}

void TabView::TranslateTabClick(int from, int to)
{
    m_tabClickTranslator.insert_or_assign(from, to);
}

void TabView::SnapToTabIndex(int index)
{
    SetSelectedTabIndex(index);
    if (Engine::RectTransform* content = m_content.Get())
        (void)content->SetAnchoredPosition({-m_snapPosition, content->AnchoredPosition().y});
    // Leftover velocity would carry into the next glide. With m_prevPosition equal to the target,
    // LateUpdate finds nothing to move.
    m_velocity = 0.0f;
    m_prevPosition = m_snapPosition;
    UpdateSelection();
    UpdateScrollbar();
}

void TabView::SetDirty()
{
    if (IsActive())
        MarkLayoutForRebuild();
}

bool TabView::CanPage()
{
    const int count = Count();
    const float width = ViewportWidth();
    if (count > 0 && width > 0.0f)
    {
        // Cleared so that the next time paging becomes impossible, it is warned about again.
        m_warnedCannotPage = false;
        return true;
    }
    if (!m_warnedCannotPage)
    {
        m_warnedCannotPage = true;
        if (count == 0)
            Log().Warning("tab view '{0}' has no pages; no page is selected", Owner().Name());
        else
            Log().Warning("tab view '{0}' has a viewport {1} wide; no page is selected", Owner().Name(), width);
    }
    return false;
}

// Works out the selected page from the scroll position and passes it on. Listeners and header
// buttons hear only of a changed page, while canvases are switched on each call, because their
// visibility also changes between two pages.
void TabView::UpdateSelection()
{
    if (!CanPage())
    {
        // With -1 stored, the first page found once paging is possible again counts as a change
        // and is announced, even if it is the same one as before.
        m_selectedTabIndex = -1;
        return;
    }
    // CanPage has made sure the width is above zero. In a viewport of 100, position 150 is page
    // 1.5 and rounds to 2; position 250 is 2.5 and also rounds to 2.
    const float page = ScrollPosition() / ViewportWidth();
    const int index = RoundHalfToEven(page);
    if (index != m_selectedTabIndex)
    {
        // Stored before the event, so a listener that asks for SelectedTabIndex gets the new page.
        m_selectedTabIndex = index;
        m_onTabSelected.Invoke(index);
        if (const Engine::RectTransform* header = m_header.Get())
        {
            // A button belongs to the page with the same place in this list, which leaves inactive
            // buttons out.
            const auto buttons = header->Owner().GetComponentsInChildren<ITabButton>(Engine::IncludeInactive::No);
            for (std::size_t i = 0; i < buttons.size(); ++i)
                buttons[i]->SetSelected(static_cast<int>(i) == index);
        }
    }
    if (static_cast<std::size_t>(Count()) != m_canvasPerPage.size())
        UpdateCanvasLinks();
    const auto canvases = static_cast<int>(m_canvasPerPage.size());
    // With a margin of 0.05, page 1.03 counts as resting and only canvas 1 stays on. At 1.4 the
    // view is in transit: canvases 1 and 2 are less than one page away and stay on, while canvas
    // 0, at a distance of 1.4, goes off.
    const bool inTransit = index >= canvases || std::abs(page - static_cast<float>(index)) > m_pageTurnOffMargin;
    for (int k = 0; k < canvases; ++k)
    {
        Engine::Canvas* canvas = m_canvasPerPage[static_cast<std::size_t>(k)].Get();
        if (canvas == nullptr)
            continue;
        const bool shown = inTransit ? std::abs(static_cast<float>(k) - page) < 1.0f : k == index;
        canvas->SetEnabled(shown);
    }
}

void TabView::UpdateScrollbar()
{
    Engine::Scrollbar* bar = m_scrollBar.Get();
    const Engine::RectTransform* viewport = m_viewport.Get();
    const Engine::RectTransform* content = m_content.Get();
    if (bar == nullptr || viewport == nullptr || content == nullptr)
        return;
    const float viewportWidth = ViewportWidth();
    const float contentWidth = ContentWidth();
    (void)bar->SetSize(contentWidth > 0.0f ? std::clamp(viewportWidth / contentWidth, 0.0f, 1.0f) : 1.0f);
    // The bar's value is the distance from the content's left edge to the viewport's, over the
    // scrollable width. With both left edges at 0 in their own rects, widths of 300 and 100 and a
    // local x of -100, that is 100 / 200 = 0.5.
    const float viewportMin = viewport->GetRect().x;
    const float contentMin = content->GetRect().x;
    float value = 0.0f;
    // Handled apart because the division below needs content wider than the viewport.
    if (contentWidth <= viewportWidth)
        value = viewportMin > contentMin ? 1.0f : 0.0f;
    else
        value = (viewportMin - contentMin - content->Owner().GetTransform().LocalPosition.x) /
                (contentWidth - viewportWidth);
    (void)bar->SetValue(value);
}

void TabView::UpdateCanvasLinks()
{
    m_canvasPerPage.clear();
    const Engine::RectTransform* content = m_content.Get();
    if (content == nullptr)
        return;
    // A page without a canvas still gets an entry, so an index in this list remains the page
    // number.
    for (const Engine::Transform* page : content->Owner().GetTransform().Children())
        m_canvasPerPage.push_back(Engine::MakeWeakRef(page->Owner().GetComponent<Engine::Canvas>()));
}

void TabView::Rebuild(Engine::CanvasUpdate stage)
{
    // The widths that the selection and scrollbar are computed from are settled only after the
    // layout.
    if (stage != Engine::CanvasUpdate::PostLayout)
        return;
    UpdateSelection();
    UpdateScrollbar();
}

bool TabView::IsDestroyedOrInactive() const
{
    return IsDestroyed() || !IsActive();
}

Engine::GameObject* TabView::ElementObject() const
{
    return &Owner();
}

void TabView::SetLayoutHorizontal()
{
    // Drops what the last layout registered, so removed pages or a replaced content are no longer
    // tracked.
    m_tracker.Clear();
    Engine::RectTransform* content = m_content.Get();
    const Engine::RectTransform* own = GetRectTransform();
    if (content == nullptr || own == nullptr)
        return;
    const float width = own->GetRect().width;
    const float height = own->GetRect().height;
    const int count = Count();
    using Driven = Engine::DrivenTransformProperties;
    // The anchored x is left out because scrolling owns it, and the position set below keeps the
    // current x. Three pages in a view 100 wide make the content 300 wide.
    m_tracker.Add(this, *content, Driven::Anchors | Driven::AnchoredPositionY | Driven::SizeDelta);
    (void)content->SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    (void)content->SetSizeDelta({width * static_cast<float>(count), 0.0f});
    (void)content->SetAnchoredPosition({content->AnchoredPosition().x, 0.0f});
    // Copied: a page's own components may change the hierarchy while it is placed.
    const std::vector<Engine::Transform*> pages = content->Owner().GetTransform().Children();
    // Page i starts at i times the width, so page 2 of a view 100 wide starts at 200. A child
    // without a RectTransform is skipped but still takes up its slot, which agrees with Count.
    for (std::size_t i = 0; i < pages.size(); ++i)
    {
        Engine::RectTransform* page = Engine::RectTransform::Of(pages[i]->Owner());
        if (page == nullptr)
            continue;
        m_tracker.Add(this, *page, Driven::AnchoredPosition | Driven::Anchors | Driven::SizeDelta);
        (void)page->SetInsetAndSizeFromParentEdge(Engine::RectEdge::Left, width * static_cast<float>(i), width);
        (void)page->SetInsetAndSizeFromParentEdge(Engine::RectEdge::Top, 0.0f, height);
        Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
    }
}

void TabView::SetLayoutVertical()
{
    // A view whose height its parent's layout sets has it only now: the pages take it again.
    Engine::RectTransform* content = m_content.Get();
    const Engine::RectTransform* own = GetRectTransform();
    if (content == nullptr || own == nullptr)
        return;
    const float height = own->GetRect().height;
    const std::vector<Engine::Transform*> pages = content->Owner().GetTransform().Children();
    bool changed = false;
    for (Engine::Transform* child : pages)
    {
        Engine::RectTransform* page = Engine::RectTransform::Of(child->Owner());
        // Pages that already have the height are left alone, so an unchanged layout forces no
        // rebuild.
        if (page == nullptr || page->GetRect().height == height)
            continue;
        (void)page->SetInsetAndSizeFromParentEdge(Engine::RectEdge::Top, 0.0f, height);
        changed = true;
    }
    if (changed)
        Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
}

bool TabView::TakesDrag(const Engine::PointerEventData& data) const
{
    return m_swipingEnabled && data.Button == Engine::PointerButton::Left && IsActive();
}

void TabView::OnBeginDrag(Engine::PointerEventData& data)
{
    // Each of the three drag handlers makes this check for itself and passes what it does not take
    // to the parent scroll view.
    if (!TakesDrag(data))
    {
        if (Engine::ScrollRect* parent = m_parentScrollRect.Get())
            parent->OnBeginDrag(data);
        return;
    }
    m_isDragging = true;
    if (m_maxPagesPerSwipe >= 1)
    {
        const float width = ViewportWidth();
        // The limits are fixed from the page where the swipe began: on page 2 with pages 100 wide
        // and one page allowed, the swipe stays between 100 and 300.
        m_minSwipePosition = width * static_cast<float>(m_selectedTabIndex - m_maxPagesPerSwipe);
        m_maxSwipePosition = width * static_cast<float>(m_selectedTabIndex + m_maxPagesPerSwipe);
    }
}

void TabView::OnDrag(Engine::PointerEventData& data)
{
    if (!TakesDrag(data))
    {
        if (Engine::ScrollRect* parent = m_parentScrollRect.Get())
            parent->OnDrag(data);
        return;
    }
    if (!CanPage())
        return; // nothing to page through
    // The content follows the pointer: a move of 10 to the left has a delta of -10 and raises the
    // scroll position by 10. This call clamps to the content, the next one to the swipe limits.
    // The std::max there keeps the upper bound from falling below the lower, which std::clamp
    // requires.
    SetScrollPosition(ScrollPosition() - data.Delta.x);
    if (m_maxPagesPerSwipe > 0)
        SetScrollPosition(
            std::clamp(ScrollPosition(), m_minSwipePosition, std::max(m_minSwipePosition, m_maxSwipePosition)));
    UpdateSelection();
    UpdateScrollbar();
}

void TabView::OnEndDrag(Engine::PointerEventData& data)
{
    if (!TakesDrag(data))
    {
        if (Engine::ScrollRect* parent = m_parentScrollRect.Get())
            parent->OnEndDrag(data);
        return;
    }
    const float width = ViewportWidth();
    const int count = Count();
    if (count > 0 && width > 0.0f)
    {
        // Looks ahead by the snap time so that a fast flick turns the page. At position 130 with a
        // velocity of 200 and 0.3 seconds the target is 190, which rounds to page 2 of pages 100
        // wide; without the velocity it would be page 1.
        float target = ScrollPosition() + m_velocity * m_snapTime;
        if (m_maxPagesPerSwipe > 0)
            target = std::clamp(target, m_minSwipePosition, std::max(m_minSwipePosition, m_maxSwipePosition));
        // Kept to the pages: a target past the last page could never be reached against the content's clamp.
        const int page = std::clamp(RoundHalfToEven(target / width), 0, count - 1);
        m_snapPosition = width * static_cast<float>(page);
    }
    // The velocity is kept, so the glide in LateUpdate starts at the speed of the swipe.
    m_isDragging = false;
}

void TabView::Start()
{
    // A start index past the last page becomes 0, and a negative one is clamped to 0 in the call.
    SetSelectedTabIndex(m_startTabIndex < Count() ? m_startTabIndex : 0);
    UpdateCanvasLinks();
}

void TabView::OnEnable()
{
    Subscribe();
    GetRuntime().Extension<Engine::CanvasUpdateRegistry>().RegisterForLayoutRebuild(*this);
    SetDirty();
}

void TabView::OnDisable()
{
    Unsubscribe();
    if (auto* registry = GetRuntime().FindExtension<Engine::CanvasUpdateRegistry>())
        registry->UnregisterElement(*this);
}

void TabView::Subscribe()
{
    Engine::RectTransform* content = m_content.Get();
    // A live monitor means the listener is already there; a second one would mark the layout dirty
    // twice for one change.
    if (content == nullptr || m_monitor.IsAlive())
        return;
    auto* monitor = content->Owner().GetComponent<TransformChildrenChangeMonitor>();
    // The content gets a monitor if it has none, and Unsubscribe leaves it in place, removing only
    // the listener.
    if (monitor == nullptr)
        monitor = &content->Owner().AddComponent<TransformChildrenChangeMonitor>();
    m_monitor = Engine::MakeWeakRef(monitor);
    m_monitorListener = monitor->TransformChildrenChangedEvent().AddListener([this] { SetDirty(); });
}

void TabView::Unsubscribe()
{
    if (TransformChildrenChangeMonitor* monitor = m_monitor.Get())
        monitor->TransformChildrenChangedEvent().RemoveListener(m_monitorListener);
    // An empty reference lets the next Subscribe past its check.
    m_monitor.Reset();
    m_monitorListener = 0;
}

void TabView::LateUpdate()
{
    const float position = ScrollPosition();
    if (m_isDragging)
    {
        const float frameTime = GetRuntime().UnscaledDeltaTime();
        // A frame of zero length keeps the last velocity instead of dividing by zero. A move of 10
        // in 0.02 seconds with the scroll speed factor at 5 gives 2500.
        if (frameTime > 0.0f)
            m_velocity = m_scrollSpeed * (position - m_prevPosition) / frameTime;
        m_prevPosition = position;
    }
    else
    {
        float next = m_snapPosition;
        if (std::abs(m_snapPosition - position) < kRestDistance)
            m_velocity = 0.0f;
        else
            next = Engine::SmoothDamp(position, m_snapPosition, m_velocity, m_snapTime, GetRuntime().DeltaTime());
        // At rest the next position equals the last one, so nothing is written and control goes on
        // to the size check below.
        if (next != m_prevPosition)
        {
            SetScrollPosition(next);
            m_prevPosition = next;
            UpdateSelection();
            UpdateScrollbar();
            // The size check waits for a frame without a glide step; this step has already
            // refreshed the selection and scrollbar with the current widths.
            return;
        }
    }
    const float viewportWidth = ViewportWidth();
    const float contentWidth = ContentWidth();
    // A resize changes which page a given scroll position falls on, so both are worked out again
    // even though nothing scrolled.
    if (viewportWidth != m_viewportWidth || contentWidth != m_contentWidth)
    {
        UpdateSelection();
        UpdateScrollbar();
        m_viewportWidth = viewportWidth;
        m_contentWidth = contentWidth;
    }
}

} // namespace Ruvadi::UI::Controls
