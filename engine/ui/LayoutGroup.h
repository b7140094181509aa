#pragma once
// The base of the layout groups: padding, child alignment, the children that take part (active, with a rect, not
// ignoring layout, in sibling order), the totals the group reports as a layout element and the helpers that place
// a child along an axis. A group marks its layout when its settings or children change, and when its own rect
// changes size while no group above drives it. Main thread only.

#include "engine/ui/DrivenRectTransformTracker.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/UIBehaviour.h"

#include <array>
#include <string_view>
#include <vector>

namespace Ruvadi::Engine
{

class LayoutGroup : public UIBehaviour, public ILayoutElement, public ILayoutGroup
{
public:
    [[nodiscard]] const RectOffset& Padding() const { return m_padding; }
    // Refuses a padding that is not finite (one error, the old one stays).
    bool SetPadding(RectOffset padding);
    [[nodiscard]] TextAnchor ChildAlignment() const { return m_childAlignment; }
    void SetChildAlignment(TextAnchor alignment);

    // Rebuilds the list of children that take part; the subclasses then compute their totals.
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override = 0;
    [[nodiscard]] float MinWidth() const override { return m_totalMin[0]; }
    [[nodiscard]] float PreferredWidth() const override { return m_totalPreferred[0]; }
    [[nodiscard]] float FlexibleWidth() const override { return m_totalFlexible[0]; }
    [[nodiscard]] float MinHeight() const override { return m_totalMin[1]; }
    [[nodiscard]] float PreferredHeight() const override { return m_totalPreferred[1]; }
    [[nodiscard]] float FlexibleHeight() const override { return m_totalFlexible[1]; }
    [[nodiscard]] int LayoutPriority() const override { return 0; }

    [[nodiscard]] const DrivenRectTransformTracker& Tracker() const { return m_tracker; }
    [[nodiscard]] const std::vector<RectTransform*>& RectChildren() const { return m_rectChildren; }

protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override;
    void OnTransformChildrenChanged() override { SetDirty(); }
    void OnTransformParentChanged() override;

    // Marks the group's rect for a layout rebuild (when active).
    void SetDirty() { MarkLayoutForRebuild(); }
    [[nodiscard]] bool IsRootLayoutGroup() const;

    [[nodiscard]] float GetTotalMinSize(int axis) const { return m_totalMin[static_cast<std::size_t>(axis)]; }
    [[nodiscard]] float GetTotalPreferredSize(int axis) const
    {
        return m_totalPreferred[static_cast<std::size_t>(axis)];
    }
    [[nodiscard]] float GetTotalFlexibleSize(int axis) const { return m_totalFlexible[static_cast<std::size_t>(axis)]; }
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    // 0, 0.5 or 1: where the alignment puts content along the axis (0 = left or top).
    [[nodiscard]] float GetAlignmentOnAxis(int axis) const;
    // The offset from the left or top edge at which content needing that much space starts.
    [[nodiscard]] float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    // Places a child along an axis (anchored at the upper left), keeping its size, or with a size.
    void SetChildAlongAxis(RectTransform& child, int axis, float position);
    void SetChildAlongAxis(RectTransform& child, int axis, float position, float size);
    void SetChildAlongAxisWithScale(RectTransform& child, int axis, float position, float scaleFactor);
    void SetChildAlongAxisWithScale(RectTransform& child, int axis, float position, float size, float scaleFactor);
    // The group's own rect size along the axis.
    [[nodiscard]] float RectSize(int axis) const;
    // Refuses a value that is not finite (one error); otherwise stores it and marks the layout.
    bool SetFinite(std::string_view field, float& slot, float value);
    template <typename T> void SetProperty(T& slot, T value)
    {
        if (slot == value)
            return;
        slot = value;
        SetDirty();
    }

    DrivenRectTransformTracker m_tracker;

private:
    RectOffset m_padding;
    TextAnchor m_childAlignment = TextAnchor::UpperLeft;
    std::vector<RectTransform*> m_rectChildren;
    std::array<float, 2> m_totalMin{};
    std::array<float, 2> m_totalPreferred{};
    std::array<float, 2> m_totalFlexible{};
};

} // namespace Ruvadi::Engine
