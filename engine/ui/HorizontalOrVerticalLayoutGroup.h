#pragma once
// A row or a column of children. Along the axis, a rect between the minimum and preferred totals gives every child
// its minimum plus the same share of its preferred surplus; above the preferred total the rest is shared by the
// flexible sizes (force-expand makes every child at least flexible 1); without flexible children the surplus is
// placed by the child alignment. Across the axis each child gets the inner size clamped to its minimum and (unless
// flexible) preferred size, placed by the alignment. Control child size lets the group set the sizes; use child
// scale counts the children's local scales. Main thread only.

#include "engine/ui/LayoutGroup.h"

namespace Ruvadi::Engine
{

class HorizontalOrVerticalLayoutGroup : public LayoutGroup
{
public:
    [[nodiscard]] float Spacing() const { return m_spacing; }
    bool SetSpacing(float spacing) { return SetFinite("Spacing", m_spacing, spacing); }
    [[nodiscard]] bool ChildForceExpandWidth() const { return m_forceExpand[0]; }
    [[nodiscard]] bool ChildForceExpandHeight() const { return m_forceExpand[1]; }
    void SetChildForceExpandWidth(bool value) { SetProperty(m_forceExpand[0], value); }
    void SetChildForceExpandHeight(bool value) { SetProperty(m_forceExpand[1], value); }
    [[nodiscard]] bool ChildControlWidth() const { return m_controlSize[0]; }
    [[nodiscard]] bool ChildControlHeight() const { return m_controlSize[1]; }
    void SetChildControlWidth(bool value) { SetProperty(m_controlSize[0], value); }
    void SetChildControlHeight(bool value) { SetProperty(m_controlSize[1], value); }
    [[nodiscard]] bool ChildScaleWidth() const { return m_useScale[0]; }
    [[nodiscard]] bool ChildScaleHeight() const { return m_useScale[1]; }
    void SetChildScaleWidth(bool value) { SetProperty(m_useScale[0], value); }
    void SetChildScaleHeight(bool value) { SetProperty(m_useScale[1], value); }
    [[nodiscard]] bool ReverseArrangement() const { return m_reverse; }
    void SetReverseArrangement(bool value) { SetProperty(m_reverse, value); }

protected:
    // The totals along one axis; isVertical says whether the group stacks along y.
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    struct ChildSizes
    {
        float Min = 0.0f;
        float Preferred = 0.0f;
        float Flexible = 0.0f;
    };
    [[nodiscard]] ChildSizes GetChildSizes(const RectTransform& child, int axis) const;
    [[nodiscard]] float ScaleOf(const RectTransform& child, int axis) const;

    float m_spacing = 0.0f;
    std::array<bool, 2> m_forceExpand{true, true};
    std::array<bool, 2> m_controlSize{true, true};
    std::array<bool, 2> m_useScale{false, false};
    bool m_reverse = false;
};

// Children side by side, left to right.
class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup
{
public:
    void CalculateLayoutInputHorizontal() override
    {
        LayoutGroup::CalculateLayoutInputHorizontal();
        CalcAlongAxis(0, false);
    }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

// Children stacked top to bottom.
class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup
{
public:
    void CalculateLayoutInputHorizontal() override
    {
        LayoutGroup::CalculateLayoutInputHorizontal();
        CalcAlongAxis(0, true);
    }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

} // namespace Ruvadi::Engine
