/*
 * Measures and places children in a row or a column with one pair of methods that serves both
 * directions. CalcAlongAxis stores an axis's minimum, preferred and flexible totals, and
 * SetChildrenAlongAxis reads them back to share out the real size, so an axis has to be measured
 * before it is placed. Sizes add up along the stacking axis, while the largest child decides
 * across it. Both methods take child sizes and scales from the same two helpers, which keeps
 * measuring and placing in agreement.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include "engine/GameObject.h"
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

namespace Ruvadi::Engine
{
namespace
{

RectAxis AxisOf(int axis)
{
    return axis == 0 ? RectAxis::Horizontal : RectAxis::Vertical;
}

} // namespace

float HorizontalOrVerticalLayoutGroup::ScaleOf(const RectTransform& child, int axis) const
{
    if (!m_useScale[static_cast<std::size_t>(axis)])
        return 1.0f;
    const Vector3 scale = child.Owner().GetTransform().LocalScale;
    return axis == 0 ? scale.x : scale.y;
}

HorizontalOrVerticalLayoutGroup::ChildSizes HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform& child,
                                                                                           int axis) const
{
    const auto i = static_cast<std::size_t>(axis);
    ChildSizes sizes;
    // A child whose size the group does not control reports its current size as both minimum and
    // preferred, so its slot does not shrink when room is short.
    if (!m_controlSize[i])
    {
        sizes.Min = axis == 0 ? child.SizeDelta().x : child.SizeDelta().y;
        sizes.Preferred = sizes.Min;
    }
    else
    {
        sizes.Min = LayoutUtility::GetMinSize(child, AxisOf(axis));
        sizes.Preferred = LayoutUtility::GetPreferredSize(child, AxisOf(axis));
        sizes.Flexible = LayoutUtility::GetFlexibleSize(child, AxisOf(axis));
    }
    // Raises 0 to 1 but leaves a larger value alone: a child with flexible 3 still gets three
    // times the share of one with 1.
    if (m_forceExpand[i])
        sizes.Flexible = std::max(sizes.Flexible, 1.0f);
    return sizes;
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical)
{
    const float combinedPadding = axis == 0 ? Padding().Horizontal() : Padding().Vertical();
    float totalMin = combinedPadding;
    float totalPreferred = combinedPadding;
    float totalFlexible = 0.0f;
    // True when the axis is not the stacking one: a row measured on axis 1 gives false != true, a
    // column on axis 1 gives true != true.
    const bool alongOtherAxis = isVertical != (axis == 1);
    const auto& children = RectChildren();
    for (const RectTransform* child : children)
    {
        ChildSizes sizes = GetChildSizes(*child, axis);
        const float scale = ScaleOf(*child, axis);
        sizes.Min *= scale;
        sizes.Preferred *= scale;
        sizes.Flexible *= scale;
        if (alongOtherAxis)
        {
            totalMin = std::max(sizes.Min + combinedPadding, totalMin);
            totalPreferred = std::max(sizes.Preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(sizes.Flexible, totalFlexible);
        }
        else
        {
            totalMin += sizes.Min + m_spacing;
            totalPreferred += sizes.Preferred + m_spacing;
            totalFlexible += sizes.Flexible;
        }
    }
    // One spacing was added per child, one too many: three children of 50 with spacing 10 sum to
    // 180, corrected to 170. An empty group added none, so there is nothing to take back.
    if (!alongOtherAxis && !children.empty())
    {
        totalMin -= m_spacing;
        totalPreferred -= m_spacing;
    }
    // Keeps preferred from falling below minimum, so the interpolation in SetChildrenAlongAxis has
    // no negative range to divide by.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical)
{
    const float size = RectSize(axis);
    const bool controlSize = m_controlSize[static_cast<std::size_t>(axis)];
    const float alignment = GetAlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical != (axis == 1);
    const float combinedPadding = axis == 0 ? Padding().Horizontal() : Padding().Vertical();
    // A copy: placing a child may run callbacks that change the hierarchy.
    std::vector<RectTransform*> children = RectChildren();
    // Reverses the local copy, so the order of the group's own child list is unchanged.
    if (m_reverse)
        std::reverse(children.begin(), children.end());

    if (alongOtherAxis)
    {
        const float innerSize = size - combinedPadding;
        for (RectTransform* child : children)
        {
            const ChildSizes sizes = GetChildSizes(*child, axis);
            const float scale = ScaleOf(*child, axis);
            // With inner size 200, minimum 50 and preferred 120 the child gets 120, or 200 if it
            // is flexible; with inner size 30 it gets 50 and overflows. The inner max keeps the
            // upper bound from dropping below the lower, which std::clamp requires.
            const float required =
                std::clamp(innerSize, sizes.Min, std::max(sizes.Min, sizes.Flexible > 0.0f ? size : sizes.Preferred));
            const float start = GetStartOffset(axis, required * scale);
            if (controlSize)
                SetChildAlongAxisWithScale(*child, axis, start, required, scale);
            else
            {
                // The child keeps its own size and is shifted inside its slot: slot 120, own size
                // 80 and alignment 0.5 move it by 20.
                const float own = axis == 0 ? child->SizeDelta().x : child->SizeDelta().y;
                SetChildAlongAxisWithScale(*child, axis, start + (required - own) * alignment, scale);
            }
        }
        return;
    }

    float position = axis == 0 ? Padding().Left : Padding().Top;
    float flexibleMultiplier = 0.0f;
    const float totalMin = GetTotalMinSize(axis);
    const float totalPreferred = GetTotalPreferredSize(axis);
    const float totalFlexible = GetTotalFlexibleSize(axis);
    const float surplus = size - totalPreferred;
    // Size 500 with preferred 300 and a flexible total of 2 gives 100 per flexible unit. The total
    // includes the children's scales and the position advances by scaled sizes, so the shares add
    // up to the surplus.
    if (surplus > 0.0f)
    {
        if (totalFlexible == 0.0f)
            position = GetStartOffset(axis, totalPreferred - combinedPadding);
        else if (totalFlexible > 0.0f)
            flexibleMultiplier = surplus / totalFlexible;
    }
    // Size 250 between totals 200 and 300 gives 0.5, so a child with minimum 40 and preferred 80
    // gets 60. Below the minimum total it stays 0 and children keep their minimum; equal totals
    // would divide by zero.
    const float minMaxLerp =
        totalMin != totalPreferred ? std::clamp((size - totalMin) / (totalPreferred - totalMin), 0.0f, 1.0f) : 0.0f;
    for (RectTransform* child : children)
    {
        const ChildSizes sizes = GetChildSizes(*child, axis);
        const float scale = ScaleOf(*child, axis);
        float childSize = sizes.Min + (sizes.Preferred - sizes.Min) * minMaxLerp;
        childSize += sizes.Flexible * flexibleMultiplier;
        if (controlSize)
            SetChildAlongAxisWithScale(*child, axis, position, childSize, scale);
        else
        {
            const float own = axis == 0 ? child->SizeDelta().x : child->SizeDelta().y;
            SetChildAlongAxisWithScale(*child, axis, position + (childSize - own) * alignment, scale);
        }
        // Advances by the slot, not by the child's own size, so an uncontrolled child still takes
        // up its full share.
        position += childSize * scale + m_spacing;
    }
}

} // namespace Ruvadi::Engine
