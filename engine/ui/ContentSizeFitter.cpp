/*
 * Sizes its own rect to the minimum or preferred size of its content, one axis at a time. Mode
 * changes and outside resizes request a layout, which calls the horizontal step and then the
 * vertical one.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace Ruvadi::Engine
{

void ContentSizeFitter::SetHorizontalFit(FitMode mode)
{
    if (m_fit[0] == mode)
        return;
    m_fit[0] = mode;
    MarkLayoutForRebuild();
}

void ContentSizeFitter::SetVerticalFit(FitMode mode)
{
    if (m_fit[1] == mode)
        return;
    m_fit[1] = mode;
    MarkLayoutForRebuild();
}

void ContentSizeFitter::SetLayoutHorizontal()
{
    // Clears the tracked properties of both axes, so this step must run before the vertical one,
    // which only adds its own.
    m_tracker.Clear();
    FitAlongAxis(0);
}

void ContentSizeFitter::SetLayoutVertical()
{
    FitAlongAxis(1);
}

void ContentSizeFitter::FitAlongAxis(int axis)
{
    RectTransform* rect = GetRectTransform();
    const FitMode mode = m_fit[axis];
    if (rect == nullptr || mode == FitMode::Unconstrained)
        return;
    const RectAxis along = axis == 0 ? RectAxis::Horizontal : RectAxis::Vertical;
    m_tracker.Add(this, *rect,
                  axis == 0 ? DrivenTransformProperties::SizeDeltaX : DrivenTransformProperties::SizeDeltaY);
    const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rect, along)
                                                : LayoutUtility::GetPreferredSize(*rect, along);
    // While set, OnRectTransformDimensionsChange ignores the resize made here; otherwise each fit
    // would request another layout.
    m_fitting = true;
    (void)rect->SetSizeWithCurrentAnchors(along, size);
    m_fitting = false;
}

void ContentSizeFitter::OnDisable()
{
    // Releases the driven size, then queues a layout so the rect is arranged without the fitter.
    m_tracker.Clear();
    if (RectTransform* rect = GetRectTransform())
        LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

void ContentSizeFitter::OnRectTransformDimensionsChange()
{
    if (!m_fitting)
        MarkLayoutForRebuild();
}

} // namespace Ruvadi::Engine
