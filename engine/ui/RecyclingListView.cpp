/*
 * Keeps row views only for the rows inside the scroll window and cycles them through a pool.
 * ReloadData reads the row count and sizes from the delegate into the parallel arrays m_sizes and
 * m_offsets, and the position, index and layout code works from those arrays. A move reported by
 * the scroll view and a position set here both lead to LayOutVisibleCells, which recycles rows
 * that left the window and asks the delegate for views of those that entered. LateUpdate runs the
 * snapping on top of the same position functions. Row offsets pick up a new padding or spacing
 * only at the next ReloadData.
 */
#include "engine/ui/RecyclingListView.h"

#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/ui/IRecyclingListDelegate.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecyclingListCellView.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiCheck.h"

#include <algorithm>
#include <cmath>

namespace Ruvadi::Engine
{
namespace
{

constexpr const char* kKind = "recycling list";

bool AcceptNonNegative(const Component& who, std::string_view field, float value)
{
    // The finite test has to come first: NaN < 0 is false, so NaN would pass the range test below.
    if (!AcceptFinite(who, kKind, field, {value}))
        return false;
    if (value < 0)
    {
        ReportRefused(who, kKind, field, "negative");
        return false;
    }
    return true;
}

bool AcceptFraction(const Component& who, std::string_view field, float value)
{
    if (!AcceptFinite(who, kKind, field, {value}))
        return false;
    if (value < 0 || value > 1)
    {
        ReportRefused(who, kKind, field, "outside 0..1");
        return false;
    }
    return true;
}

} // namespace

void RecyclingListView::Awake()
{
    Subscribe();
}

void RecyclingListView::OnDestroy()
{
    // The listener is removed from the view it was added to, which need not be the one
    // GetScrollRect would return now. The weak reference is null if that view has already gone.
    if (auto* scroll = m_subscribedTo.Get())
        scroll->OnValueChanged().RemoveListener(m_scrollListener);
    m_subscribedTo.Reset();
    m_delegate = nullptr;
}

void RecyclingListView::SetScrollRect(ScrollRect* scrollRect)
{
    m_scrollRect = MakeWeakRef(scrollRect);
    Subscribe();
}

ScrollRect* RecyclingListView::GetScrollRect() const
{
    if (auto* set = m_scrollRect.Get())
        return set;
    return Owner().GetComponent<ScrollRect>();
}

// Keeps the listener on at most one scroll view. Calling it again with an unchanged view returns
// early, so the same view never gets a second listener from here; a changed view loses the old
// listener before the new one is added.
void RecyclingListView::Subscribe()
{
    ScrollRect* scroll = GetScrollRect();
    if (scroll == m_subscribedTo.Get())
        return;
    if (auto* old = m_subscribedTo.Get())
        old->OnValueChanged().RemoveListener(m_scrollListener);
    m_subscribedTo = MakeWeakRef(scroll);
    if (scroll == nullptr)
        return;
    // The callback holds the list weakly, so an event raised after the list is gone does nothing.
    m_scrollListener = scroll->OnValueChanged().AddListener(
        [self = MakeWeakRef(this)](Vector2)
        {
            if (auto* list = self.Get())
                list->LayOutVisibleCells();
        });
}

bool RecyclingListView::SetPadding(float start, float end)
{
    // Both values are checked before either is stored, so a refusal leaves the old pair in place.
    if (!AcceptNonNegative(*this, "Padding", start) || !AcceptNonNegative(*this, "Padding", end))
        return false;
    m_paddingStart = start;
    m_paddingEnd = end;
    return true;
}

bool RecyclingListView::SetSpacing(float spacing)
{
    if (!AcceptNonNegative(*this, "Spacing", spacing))
        return false;
    m_spacing = spacing;
    return true;
}

bool RecyclingListView::SetLookAheadBefore(float pixels)
{
    if (!AcceptNonNegative(*this, "LookAheadBefore", pixels))
        return false;
    m_lookAheadBefore = pixels;
    return true;
}

bool RecyclingListView::SetLookAheadAfter(float pixels)
{
    if (!AcceptNonNegative(*this, "LookAheadAfter", pixels))
        return false;
    m_lookAheadAfter = pixels;
    return true;
}

bool RecyclingListView::SetSnapWatchOffset(float fraction)
{
    if (!AcceptFraction(*this, "SnapWatchOffset", fraction))
        return false;
    m_snapWatchOffset = fraction;
    return true;
}

bool RecyclingListView::SetSnapCellOffset(float fraction)
{
    if (!AcceptFraction(*this, "SnapCellOffset", fraction))
        return false;
    m_snapCellOffset = fraction;
    return true;
}

bool RecyclingListView::SetSnapVelocityThreshold(float pixelsPerSecond)
{
    if (!AcceptNonNegative(*this, "SnapVelocityThreshold", pixelsPerSecond))
        return false;
    m_snapVelocityThreshold = pixelsPerSecond;
    return true;
}

bool RecyclingListView::SetSnapTweenSeconds(float seconds)
{
    if (!AcceptNonNegative(*this, "SnapTweenSeconds", seconds))
        return false;
    m_snapTweenSeconds = seconds;
    return true;
}

RectTransform* RecyclingListView::Content() const
{
    ScrollRect* scroll = GetScrollRect();
    return scroll != nullptr ? scroll->Content() : nullptr;
}

float RecyclingListView::ViewportSize() const
{
    ScrollRect* scroll = GetScrollRect();
    RectTransform* viewport = scroll != nullptr ? scroll->Viewport() : GetRectTransform();
    if (viewport == nullptr)
        return 0;
    const Rect rect = viewport->GetRect();
    return m_orientation == Orientation::Vertical ? rect.height : rect.width;
}

float RecyclingListView::ContentSize() const
{
    if (m_sizes.empty())
        return m_paddingStart + m_paddingEnd;
    // The last offset already contains the start padding, the earlier rows and the spacing. With
    // paddings 10 and 20, spacing 5 and rows of 40 and 60, the offsets are 10 and 55 and the size
    // is 55 + 60 + 20 = 135; a viewport of 60 then leaves a ScrollSize of 75.
    return m_offsets.back() + m_sizes.back() + m_paddingEnd;
}

float RecyclingListView::ScrollSize() const
{
    return std::max(0.0f, ContentSize() - ViewportSize());
}

// The position is read back from the content rect rather than stored, so it follows whatever moves
// the content. Scrolling on moves the content up (positive y) or left (negative x), hence the sign
// change for horizontal lists. The result is not clamped.
float RecyclingListView::ScrollPosition() const
{
    RectTransform* content = Content();
    if (content == nullptr)
        return 0;
    const Vector2 position = content->AnchoredPosition();
    return m_orientation == Orientation::Vertical ? position.y : -position.x;
}

float RecyclingListView::NormalizedScrollPosition() const
{
    const float size = ScrollSize();
    return size > 0 ? std::clamp(ScrollPosition() / size, 0.0f, 1.0f) : 0.0f;
}

// Moves the content along the list's axis only and keeps the other coordinate. It leaves m_tween
// alone, which is why UpdateSnap calls this during a glide and not SetScrollPosition, which would
// drop the tween. The rows are laid out directly, without relying on the scroll view to report the
// change.
void RecyclingListView::ApplyScrollPosition(float pixels)
{
    RectTransform* content = Content();
    if (content == nullptr || !std::isfinite(pixels))
        return;
    const float clamped = std::clamp(pixels, 0.0f, ScrollSize());
    Vector2 position = content->AnchoredPosition();
    if (m_orientation == Orientation::Vertical)
        position.y = clamped;
    else
        position.x = -clamped;
    (void)content->SetAnchoredPosition(position);
    LayOutVisibleCells();
}

void RecyclingListView::SetScrollPosition(float pixels)
{
    if (!AcceptFinite(*this, kKind, "ScrollPosition", {pixels}))
        return;
    if (auto* scroll = GetScrollRect())
        scroll->StopMovement();
    // An explicit position cancels a glide in progress; otherwise the next LateUpdate would pull
    // the content back onto the glide's path.
    m_tween.reset();
    ApplyScrollPosition(pixels);
}

void RecyclingListView::SetNormalizedScrollPosition(float position)
{
    if (!AcceptFinite(*this, kKind, "NormalizedScrollPosition", {position}))
        return;
    SetScrollPosition(std::clamp(position, 0.0f, 1.0f) * ScrollSize());
}

std::optional<float> RecyclingListView::GetScrollPositionForDataIndex(int dataIndex) const
{
    if (dataIndex < 0 || dataIndex >= NumberOfCells())
        return std::nullopt;
    return m_offsets[static_cast<std::size_t>(dataIndex)];
}

void RecyclingListView::JumpToDataIndex(int dataIndex, float viewOffset, float cellOffset)
{
    const auto start = GetScrollPositionForDataIndex(dataIndex);
    if (!start || !AcceptFinite(*this, kKind, "JumpToDataIndex", {viewOffset, cellOffset}))
        return;
    const float size = m_sizes[static_cast<std::size_t>(dataIndex)];
    // For a row of size 100 starting at 500, a viewport of 400 and both offsets at 0.5, this gives
    // 500 + 50 - 200 = 350, which puts the row's middle (550) at the middle of the view. Rows near
    // either end may miss their spot because SetScrollPosition clamps.
    SetScrollPosition(*start + cellOffset * size - viewOffset * ViewportSize());
}

void RecyclingListView::ReloadData(std::optional<float> normalizedScrollPosition)
{
    // Must be read before the arrays are cleared, since the normalised position depends on the old
    // content size.
    const float keep = normalizedScrollPosition.value_or(NormalizedScrollPosition());
    // Loops over a copy, so the iteration stays valid even if hiding a row leads to a change of
    // m_active.
    for (const auto& view : std::vector(m_active))
        if (auto* cell = view.Get())
            Recycle(*cell);
    m_active.clear();
    m_sizes.clear();
    m_offsets.clear();
    m_tween.reset();
    m_snapped = false;

    if (m_delegate != nullptr)
    {
        const int count = std::max(0, m_delegate->GetNumberOfCells(*this));
        m_sizes.reserve(static_cast<std::size_t>(count));
        m_offsets.reserve(static_cast<std::size_t>(count));
        float offset = m_paddingStart;
        for (int index = 0; index < count; ++index)
        {
            float size = m_delegate->GetCellViewSize(*this, index);
            if (!std::isfinite(size) || size < 0)
                size = 0; // a row without a usable size takes no space rather than breaking the layout
            m_offsets.push_back(offset);
            m_sizes.push_back(size);
            offset += size + (index + 1 < count ? m_spacing : 0.0f);
        }
    }
    ResizeContent();
    if (auto* scroll = GetScrollRect())
        scroll->StopMovement();
    // A NaN or infinite request falls back to the start; std::clamp alone would let NaN through.
    // The fraction is applied to the new ScrollSize, so the pixel position can change even when
    // the fraction is kept.
    ApplyScrollPosition(std::clamp(std::isfinite(keep) ? keep : 0.0f, 0.0f, 1.0f) * ScrollSize());
}

// Anchors and pivot sit on the start edge, so an anchored position of 0 means scrolled to the
// start, as ScrollPosition and ApplyScrollPosition assume. Across the list's axis the content
// stretches with its parent, and the size delta of 0 there adds nothing.
void RecyclingListView::ResizeContent()
{
    RectTransform* content = Content();
    if (content == nullptr)
        return;
    if (m_orientation == Orientation::Vertical)
    {
        (void)content->SetAnchors({0, 1}, {1, 1});
        (void)content->SetPivot({0.5f, 1});
        (void)content->SetSizeDelta({0, ContentSize()});
    }
    else
    {
        (void)content->SetAnchors({0, 0}, {0, 1});
        (void)content->SetPivot({0, 0.5f});
        (void)content->SetSizeDelta({ContentSize(), 0});
    }
}

int RecyclingListView::IndexAt(float position) const
{
    // The last row that starts at or before the position.
    const auto after = std::upper_bound(m_offsets.begin(), m_offsets.end(), position);
    if (after == m_offsets.begin())
        return 0;
    return static_cast<int>(after - m_offsets.begin()) - 1;
}

void RecyclingListView::PlaceCell(RecyclingListCellView& view, int index) const
{
    RectTransform* rect = view.GetRectTransform();
    if (rect == nullptr)
        return;
    const auto at = static_cast<std::size_t>(index);
    if (m_orientation == Orientation::Vertical)
    {
        (void)rect->SetAnchors({0, 1}, {1, 1});
        (void)rect->SetPivot({0.5f, 1});
        (void)rect->SetSizeDelta({0, m_sizes[at]});
        (void)rect->SetAnchoredPosition({0, -m_offsets[at]});
    }
    else
    {
        (void)rect->SetAnchors({0, 0}, {0, 1});
        (void)rect->SetPivot({0, 0.5f});
        (void)rect->SetSizeDelta({m_sizes[at], 0});
        (void)rect->SetAnchoredPosition({m_offsets[at], 0});
    }
}

// Takes a view out of use but leaves m_active alone; the callers rebuild or clear that list
// themselves. A view without a template has no key to be found by in the pool, so its object is
// destroyed instead.
void RecyclingListView::Recycle(RecyclingListCellView& view)
{
    view.m_cellIndex = -1;
    view.m_dataIndex = -1;
    view.Owner().SetActive(false);
    if (view.m_template != nullptr)
        m_pool.push_back(MakeWeakRef(&view));
    else
        GetRuntime().Destroy(view.Owner());
}

RecyclingListCellView* RecyclingListView::GetCellView(const ObjectTemplate& cellTemplate)
{
    // Dead references go first because the search below dereferences every entry that is left.
    std::erase_if(m_pool, [](const WeakRef<RecyclingListCellView>& view) { return !view.IsAlive(); });
    const auto pooled = std::find_if(m_pool.begin(), m_pool.end(),
                                     [&](const WeakRef<RecyclingListCellView>& view)
                                     { return view.Get()->m_template == &cellTemplate; });
    if (pooled != m_pool.end())
    {
        // The view leaves the pool here, so one view can't be handed out for two rows. Like a
        // newly made one it is still inactive; LayOutVisibleCells activates it once it is placed.
        RecyclingListCellView* view = pooled->Get();
        m_pool.erase(pooled);
        return view;
    }
    RectTransform* content = Content();
    if (content == nullptr)
        return nullptr;
    GameObject& made = cellTemplate.Instantiate(GetRuntime(), &content->Owner().GetTransform());
    auto* view = made.GetComponent<RecyclingListCellView>();
    if (view == nullptr)
    {
        ReportRefused(*this, kKind, "GetCellView", "the row template has no cell view");
        GetRuntime().Destroy(made);
        return nullptr;
    }
    // Recording the template is what lets Recycle pool this view later instead of destroying it.
    view->m_template = &cellTemplate;
    made.SetActive(false);
    return view;
}

void RecyclingListView::LayOutVisibleCells()
{
    // Asking the delegate for views or activating them may move the scroll view and lead back
    // here. The nested call returns at once, so m_active and the pool are not reworked halfway
    // through a pass.
    if (m_laying)
        return;
    m_laying = true;
    const int count = NumberOfCells();
    // The range 0..-1 is empty: with no rows, every view still in use falls outside it and is
    // recycled.
    int first = 0;
    int last = -1;
    if (count > 0)
    {
        // With offsets 10 and 55, sizes 40 and 60, a viewport of 60 and position 52, the window is
        // 52..112. IndexAt gives 0 and 1, but row 0 ends at 50, so first moves on to 1.
        const float start = ScrollPosition() - m_lookAheadBefore;
        const float end = ScrollPosition() + ViewportSize() + m_lookAheadAfter;
        first = IndexAt(start);
        last = IndexAt(end);
        // A row that ends before the window opens (padding or spacing lies there) is not in view.
        if (m_offsets[static_cast<std::size_t>(first)] + m_sizes[static_cast<std::size_t>(first)] < start &&
            first < last)
            ++first;
    }

    // Rows that left the window are recycled before new ones are requested, so their views can be
    // reused within the same pass.
    std::vector<WeakRef<RecyclingListCellView>> kept;
    for (const auto& ref : m_active)
    {
        RecyclingListCellView* view = ref.Get();
        if (view == nullptr)
            continue;
        if (view->m_dataIndex < first || view->m_dataIndex > last)
            Recycle(*view);
        else
            kept.push_back(ref);
    }

    std::vector<WeakRef<RecyclingListCellView>> active;
    active.reserve(static_cast<std::size_t>(std::max(0, last - first + 1)));
    // The kept views are in ascending row order, so this iterator advances alongside index. When
    // the window goes from rows 3..6 to 5..8, rows 3 and 4 are recycled, 5 and 6 keep their views,
    // and 7 and 8 are requested from the delegate.
    auto next = kept.begin();
    for (int index = first; index <= last && m_delegate != nullptr; ++index)
    {
        if (next != kept.end() && next->Get() != nullptr && next->Get()->m_dataIndex == index)
        {
            active.push_back(*next++);
            continue;
        }
        RecyclingListCellView* view = m_delegate->GetCellView(*this, index, index);
        // A null view leaves the row blank; since it never enters m_active, the delegate is asked
        // again at the next layout.
        if (view == nullptr)
            continue;
        // Indices and placement are set before activation, so code that runs when the object
        // becomes active already finds its row.
        view->m_cellIndex = index;
        view->m_dataIndex = index;
        PlaceCell(*view, index);
        view->Owner().SetActive(true);
        active.push_back(MakeWeakRef(view));
    }
    m_active = std::move(active);
    m_laying = false;
}

void RecyclingListView::RefreshActiveCellViews()
{
    for (const auto& ref : std::vector(m_active))
        if (auto* view = ref.Get())
            view->RefreshCellView();
}

std::vector<RecyclingListCellView*> RecyclingListView::ActiveCellViews() const
{
    std::vector<RecyclingListCellView*> views;
    for (const auto& ref : m_active)
        if (auto* view = ref.Get())
            views.push_back(view);
    return views;
}

int RecyclingListView::PooledCellViewCount() const
{
    // Views destroyed while pooled stay in m_pool as dead references until the next GetCellView,
    // so only live ones are counted.
    return static_cast<int>(std::count_if(m_pool.begin(), m_pool.end(),
                                          [](const WeakRef<RecyclingListCellView>& view) { return view.IsAlive(); }));
}

RecyclingListCellView* RecyclingListView::GetCellViewAtDataIndex(int dataIndex) const
{
    for (const auto& ref : m_active)
        if (auto* view = ref.Get(); view != nullptr && view->m_dataIndex == dataIndex)
            return view;
    return nullptr;
}

void RecyclingListView::LateUpdate()
{
    // Unscaled time lets a glide finish even when the game's time scale is zero.
    UpdateSnap(GetRuntime().UnscaledDeltaTime());
}

// Each frame ends in one of these states: snapping not possible, dragged, gliding, moving too
// fast, already settled, or ready to start a glide. m_snapped stops a settled list from snapping
// again every frame; a drag, a speed above the threshold or a reload clears it.
void RecyclingListView::UpdateSnap(float deltaTime)
{
    ScrollRect* scroll = GetScrollRect();
    if (!m_snapping || scroll == nullptr || NumberOfCells() == 0)
    {
        m_tween.reset();
        return;
    }
    if (scroll->IsDragging())
    {
        m_tween.reset();
        m_snapped = false;
        return;
    }
    if (m_tween)
    {
        m_tween->Elapsed += std::max(0.0f, deltaTime);
        // A duration of zero goes straight to the end. Otherwise, halfway through (t = 0.5) eased
        // is 0.75, so a glide from 100 to 200 stands at 175.
        const float t = m_snapTweenSeconds > 0 ? std::min(1.0f, m_tween->Elapsed / m_snapTweenSeconds) : 1.0f;
        const float eased = 1.0f - (1.0f - t) * (1.0f - t); // ease out
        // Stopped on every frame of the glide, so leftover scroll velocity doesn't work against
        // the position set next.
        scroll->StopMovement();
        ApplyScrollPosition(m_tween->From + (m_tween->To - m_tween->From) * eased);
        if (t >= 1.0f)
        {
            // The index is copied out before the tween is destroyed, and the state is settled
            // before the event is raised. A listener therefore sees IsSnapTweening as false, and a
            // jump it makes isn't undone afterwards.
            const int index = m_tween->DataIndex;
            m_tween.reset();
            m_snapped = true;
            m_onSnapped.Invoke(index, index);
        }
        return;
    }
    const Vector2 velocity = scroll->Velocity();
    const float speed = std::fabs(m_orientation == Orientation::Vertical ? velocity.y : velocity.x);
    if (speed > m_snapVelocityThreshold)
    {
        m_snapped = false;
        return;
    }
    if (m_snapped)
        return;
    const float watch = ScrollPosition() + m_snapWatchOffset * ViewportSize();
    const int index = IndexAt(watch);
    const auto at = static_cast<std::size_t>(index);
    // With rows of 100 without spacing, a viewport of 400, both fractions at 0.5 and position 130,
    // the watch point is 330, which lies in row 3. The target is 300 + 50 - 200 = 150. The clamp
    // means the first and last rows may settle without reaching the watch point.
    const float target = std::clamp(m_offsets[at] + m_snapCellOffset * m_sizes[at] - m_snapWatchOffset * ViewportSize(),
                                    0.0f, ScrollSize());
    scroll->StopMovement();
    m_tween = Tween{.From = ScrollPosition(), .To = target, .Elapsed = 0, .DataIndex = index};
    // Passing the whole duration brings t to 1, so the nested call takes the glide branch,
    // finishes and raises the event in this same frame. It can't recurse further because m_tween
    // is already set.
    if (std::fabs(target - ScrollPosition()) < 0.5f)
        UpdateSnap(m_snapTweenSeconds); // already there: settle now
}

} // namespace Ruvadi::Engine
