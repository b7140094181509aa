#pragma once
// A horizontally paged container: every child of the content is one page as wide as the viewport; the player swipes
// between pages and a released swipe glides to a page on a critically damped spring (engine/SmoothDamp.h). The view
// lays its pages out as a layout controller, keeps a header of tab buttons in step with the page under the viewport,
// switches off the canvases of pages that cannot be seen, drives an optional scrollbar and hands the swipes it may
// not take to an enclosing scroll view. The content's pivot sits on its left edge, so that the scroll position is
// the negated x of its anchored position. Settings are set from code. Main thread only.
//
//     auto& tabs = object.AddComponent<TabView>();       // on an object with a RectTransform
//     tabs.SetViewport(&viewport);
//     tabs.SetContent(&content);                         // each child of the content is a page
//     tabs.SetMaxPagesPerSwipe(1);
//     tabs.OnTabSelected().AddListener([](int page) { ... });

#include "engine/WeakRef.h"
#include "engine/ui/DrivenRectTransformTracker.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ICanvasElement.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UiEvent.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Ruvadi::Engine
{
class Canvas;
class RectTransform;
class ScrollRect;
class Scrollbar;
} // namespace Ruvadi::Engine

namespace Ruvadi::UI::Controls
{

class TransformChildrenChangeMonitor;

class TabView final : public Engine::UIBehaviour,
                      public Engine::ICanvasElement,
                      public Engine::ILayoutElement,
                      public Engine::ILayoutController,
                      public Engine::IBeginDragHandler,
                      public Engine::IDragHandler,
                      public Engine::IEndDragHandler
{
public:
    static constexpr const char* kLogGroup = "ui.tab_view";
    // Raised with the index of the page that is now nearest the viewport.
    using TabSelectedEvent = Engine::UiEvent<int>;

    // Settings.
    void SetScrollBar(Engine::Scrollbar* scrollBar);
    void SetHeader(Engine::RectTransform* header);
    void SetViewport(Engine::RectTransform* viewport);
    // Moves the children-changed subscription to the new content and marks the layout dirty.
    void SetContent(Engine::RectTransform* content);
    void SetParentScrollRect(Engine::ScrollRect* scrollRect);
    [[nodiscard]] float ScrollSpeed() const { return m_scrollSpeed; }
    void SetScrollSpeed(float factor) { m_scrollSpeed = factor; }
    // Seconds: the smooth time of the glide and the look-ahead time of a fling.
    [[nodiscard]] float SnapTime() const { return m_snapTime; }
    void SetSnapTime(float seconds) { m_snapTime = seconds; }
    // Pages one swipe may move at most; 0 or less is no limit.
    [[nodiscard]] int MaxPagesPerSwipe() const { return m_maxPagesPerSwipe; }
    void SetMaxPagesPerSwipe(int pages) { m_maxPagesPerSwipe = pages; }
    // Distance in pages from a page within which only that page's canvas stays on.
    [[nodiscard]] float PageTurnOffMargin() const { return m_pageTurnOffMargin; }
    void SetPageTurnOffMargin(float pages) { m_pageTurnOffMargin = pages; }
    // The page shown when the view starts (the first page when there is no such page).
    [[nodiscard]] int StartTabIndex() const { return m_startTabIndex; }
    void SetStartTabIndex(int index) { m_startTabIndex = index; }
    [[nodiscard]] bool SwipingEnabled() const { return m_swipingEnabled; }
    void SetSwipingEnabled(bool enabled) { m_swipingEnabled = enabled; }

    // The page under the viewport; -1 before it is first computed and while there is no page to select.
    [[nodiscard]] int SelectedTabIndex() const { return m_selectedTabIndex; }
    // Sets the page to glide to (translated, then clamped to the pages); the selection follows the glide.
    void SetSelectedTabIndex(int index);
    [[nodiscard]] int Count() const;
    // The scroll position over the scrollable width; 0 when the content is no wider than the viewport.
    [[nodiscard]] float NormalizedScrollPosition() const;
    [[nodiscard]] float DistanceToTargetIndex() const;
    [[nodiscard]] float Velocity() const { return m_velocity; }
    [[nodiscard]] float SnapPosition() const { return m_snapPosition; }
    [[nodiscard]] bool IsDragging() const { return m_isDragging; }
    // The negated x of the content's anchored position (0 without content).
    [[nodiscard]] float ScrollPosition() const;

    // A request for tab `from` shows tab `to` instead; replaces an entry for `from`.
    void TranslateTabClick(int from, int to);
    // Shows the page at once, without a glide.
    void SnapToTabIndex(int index);
    // Marks the view's rect for a layout rebuild while the view is active.
    void SetDirty();

    [[nodiscard]] TabSelectedEvent& OnTabSelected() { return m_onTabSelected; }
    [[nodiscard]] const Engine::DrivenRectTransformTracker& Tracker() const { return m_tracker; }

    void UpdateSelection();
    void UpdateScrollbar();
    // The canvas of each page in order (null for a page without one).
    void UpdateCanvasLinks();

    // The canvas update: the selection and the scrollbar after the layout.
    void Rebuild(Engine::CanvasUpdate stage) override;
    [[nodiscard]] bool IsDestroyedOrInactive() const override;
    [[nodiscard]] Engine::GameObject* ElementObject() const override;

    // A layout element that reports no sizes.
    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    [[nodiscard]] float MinWidth() const override { return -1.0f; }
    [[nodiscard]] float PreferredWidth() const override { return -1.0f; }
    [[nodiscard]] float FlexibleWidth() const override { return -1.0f; }
    [[nodiscard]] float MinHeight() const override { return -1.0f; }
    [[nodiscard]] float PreferredHeight() const override { return -1.0f; }
    [[nodiscard]] float FlexibleHeight() const override { return -1.0f; }
    [[nodiscard]] int LayoutPriority() const override { return -1; }

    // Lays the content and its pages out: each page as wide as the view, side by side.
    void SetLayoutHorizontal() override;
    // The pages' height, once the view's own height is known (a parent's layout sets it after the widths).
    void SetLayoutVertical() override;

    void OnBeginDrag(Engine::PointerEventData& data) override;
    void OnDrag(Engine::PointerEventData& data) override;
    void OnEndDrag(Engine::PointerEventData& data) override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    // A swipe by the primary button while swiping is on and the view is active.
    [[nodiscard]] bool TakesDrag(const Engine::PointerEventData& data) const;
    void SetScrollPosition(float position);
    [[nodiscard]] float ViewportWidth() const;
    [[nodiscard]] float ContentWidth() const;
    // False while there is no page or the viewport has no width, which has no page to select; warns once a spell.
    [[nodiscard]] bool CanPage();
    void Subscribe();
    void Unsubscribe();

    Engine::WeakRef<Engine::Scrollbar> m_scrollBar;
    Engine::WeakRef<Engine::RectTransform> m_header;
    Engine::WeakRef<Engine::RectTransform> m_viewport;
    Engine::WeakRef<Engine::RectTransform> m_content;
    Engine::WeakRef<Engine::ScrollRect> m_parentScrollRect;
    float m_scrollSpeed = 5.0f;
    float m_snapTime = 0.3f;
    int m_maxPagesPerSwipe = 0;
    float m_pageTurnOffMargin = 0.05f;
    int m_startTabIndex = 0;
    bool m_swipingEnabled = true;

    float m_minSwipePosition = 0.0f;
    float m_maxSwipePosition = 1.0f;
    bool m_isDragging = false;
    float m_snapPosition = 0.0f;
    float m_velocity = 0.0f;
    float m_prevPosition = 0.0f;
    float m_viewportWidth = 0.0f;
    float m_contentWidth = 0.0f;
    Engine::DrivenRectTransformTracker m_tracker;
    std::vector<Engine::WeakRef<Engine::Canvas>> m_canvasPerPage;
    std::unordered_map<int, int> m_tabClickTranslator = std::unordered_map<int, int>(4);
    int m_selectedTabIndex = -1;
    TabSelectedEvent m_onTabSelected;

    // The pages' monitor and this view's listener on it.
    Engine::WeakRef<TransformChildrenChangeMonitor> m_monitor;
    std::uint64_t m_monitorListener = 0;
    // Set once the empty or zero-wide state has been warned about; cleared when pages can be shown again.
    bool m_warnedCannotPage = false;
};

} // namespace Ruvadi::UI::Controls
