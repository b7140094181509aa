#pragma once
// A list over a scroll view that makes only the row views that are in view and reuses them while the player
// scrolls. A delegate (IRecyclingListDelegate) gives the number of rows, each row's size along the list's axis and
// a view for each row that comes into view; the delegate takes the view from GetCellView, which hands out a pooled
// view of the same template (or makes one). Rows lie one after another from the start edge (top, or left), with the
// padding and spacing set here; the content's size follows.
//
//     list.SetDelegate(&scroller);              // on the object of a ScrollRect whose content is a bare rect
//     list.ReloadData(0.0f);                    // at the top; ReloadData() keeps the normalised scroll position
//     list.SetSnapping(true);                   // settles on the row under the watch point and raises OnSnapped
//
// The scroll position counts pixels from the start of the content; its normalised form is 0 at the start and 1 at
// the end (0 when the content fits the view). Rows are placed again whenever the scroll view moves (its value
// change) and at every reload. The list does not loop: a row's cell index is its data index. The delegate is
// borrowed and must outlive the list or clear itself (SetDelegate(nullptr)) when it goes. Main thread only.

#include "engine/WeakRef.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UiEvent.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Ruvadi::Engine
{

class IRecyclingListDelegate;
class ObjectTemplate;
class RecyclingListCellView;
class RectTransform;
class ScrollRect;

class RecyclingListView : public UIBehaviour
{
public:
    enum class Orientation
    {
        Vertical = 0,   // rows from the top down
        Horizontal = 1, // rows from the left to the right
    };

    void SetDelegate(IRecyclingListDelegate* listDelegate) { m_delegate = listDelegate; }
    [[nodiscard]] IRecyclingListDelegate* Delegate() const { return m_delegate; }
    // The scroll view the list drives; the ScrollRect on the list's own object when none is set.
    void SetScrollRect(ScrollRect* scrollRect);
    [[nodiscard]] ScrollRect* GetScrollRect() const;

    [[nodiscard]] Orientation GetOrientation() const { return m_orientation; }
    void SetOrientation(Orientation orientation) { m_orientation = orientation; }
    // Space before the first row, after the last one and between rows; refuses negative or non-finite values.
    bool SetPadding(float start, float end);
    bool SetSpacing(float spacing);
    // Extra pixels beyond each edge of the view in which rows are kept made (0 by default).
    bool SetLookAheadBefore(float pixels);
    bool SetLookAheadAfter(float pixels);

    // Asks the delegate for the rows anew, puts every view in use back into the pool and lays the rows out at the
    // given normalised position (clamped to 0..1), or at the current one when none is given.
    void ReloadData(std::optional<float> normalizedScrollPosition = std::nullopt);
    // Redraws every view in use from its row (RecyclingListCellView::RefreshCellView) without a reload.
    void RefreshActiveCellViews();

    // A view of the template for the delegate's GetCellView: a pooled one when there is one, else a new one under
    // the content. Null when the template's root has no RecyclingListCellView or the list has no content.
    [[nodiscard]] RecyclingListCellView* GetCellView(const ObjectTemplate& cellTemplate);

    [[nodiscard]] int NumberOfCells() const { return static_cast<int>(m_sizes.size()); }
    [[nodiscard]] float ScrollSize() const; // the content's size beyond the view, 0 when it fits
    [[nodiscard]] float ScrollPosition() const;
    void SetScrollPosition(float pixels); // clamped to 0..ScrollSize; stops the view's motion
    [[nodiscard]] float NormalizedScrollPosition() const;
    void SetNormalizedScrollPosition(float position);
    // The position of a row's start from the content's start, or none for an index out of range.
    [[nodiscard]] std::optional<float> GetScrollPositionForDataIndex(int dataIndex) const;
    // Scrolls so that the row's point at cellOffset (0 its start .. 1 its end) lies at viewOffset (0 the view's
    // start .. 1 its end); an index out of range does nothing.
    void JumpToDataIndex(int dataIndex, float viewOffset = 0.0f, float cellOffset = 0.0f);

    // The views in use, in row order, and the pool's size (views made and not in use).
    [[nodiscard]] std::vector<RecyclingListCellView*> ActiveCellViews() const;
    [[nodiscard]] int PooledCellViewCount() const;
    // The view showing the row, or null when the row is not in view.
    [[nodiscard]] RecyclingListCellView* GetCellViewAtDataIndex(int dataIndex) const;

    // Snapping: when the view has come (nearly) to rest, it glides over SnapTweenSeconds until the row under the
    // watch point (a fraction of the view from its start) has its snap point (a fraction of the row) there, then
    // raises OnSnapped once with the row's cell and data index. A drag cancels a glide.
    void SetSnapping(bool snapping) { m_snapping = snapping; }
    [[nodiscard]] bool Snapping() const { return m_snapping; }
    bool SetSnapWatchOffset(float fraction);
    bool SetSnapCellOffset(float fraction);
    bool SetSnapVelocityThreshold(float pixelsPerSecond);
    bool SetSnapTweenSeconds(float seconds);
    [[nodiscard]] bool IsSnapTweening() const { return m_tween.has_value(); }
    [[nodiscard]] UiEvent<int, int>& OnSnapped() { return m_onSnapped; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    struct Tween
    {
        float From = 0;
        float To = 0;
        float Elapsed = 0;
        int DataIndex = -1;
    };

    [[nodiscard]] RectTransform* Content() const;
    [[nodiscard]] float ViewportSize() const;
    [[nodiscard]] float ContentSize() const;
    [[nodiscard]] int IndexAt(float position) const; // the row whose extent holds the position, clamped
    void Subscribe();
    void ResizeContent();
    void LayOutVisibleCells();
    void Recycle(RecyclingListCellView& view);
    void PlaceCell(RecyclingListCellView& view, int index) const;
    void ApplyScrollPosition(float pixels);
    void UpdateSnap(float deltaTime);

    IRecyclingListDelegate* m_delegate = nullptr;
    WeakRef<ScrollRect> m_scrollRect;
    std::uint64_t m_scrollListener = 0;
    WeakRef<ScrollRect> m_subscribedTo;
    Orientation m_orientation = Orientation::Vertical;
    float m_paddingStart = 0;
    float m_paddingEnd = 0;
    float m_spacing = 0;
    float m_lookAheadBefore = 0;
    float m_lookAheadAfter = 0;

    std::vector<float> m_sizes;                           // per row, from the delegate
    std::vector<float> m_offsets;                         // each row's start from the content's start
    std::vector<WeakRef<RecyclingListCellView>> m_active; // in row order
    std::vector<WeakRef<RecyclingListCellView>> m_pool;
    bool m_laying = false;

    bool m_snapping = false;
    float m_snapWatchOffset = 0.5f;
    float m_snapCellOffset = 0.5f;
    float m_snapVelocityThreshold = 100.0f;
    float m_snapTweenSeconds = 0.2f;
    bool m_snapped = false; // settled since the last motion
    std::optional<Tween> m_tween;
    UiEvent<int, int> m_onSnapped;
};

} // namespace Ruvadi::Engine
