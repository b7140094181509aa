/*
 * Drives one rect's size from its aspect ratio during the layout pass. The setters, enabling and
 * changes of size or parent only mark the layout for rebuild; UpdateRect, called from the
 * horizontal pass, does the work. It releases the properties it drove before, then claims and
 * writes those of the current mode.
 */
#include "engine/ui/AspectRatioFitter.h"

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCheck.h"

namespace Ruvadi::Engine
{
namespace
{

constexpr const char* kKind = "aspect ratio fitter";

} // namespace

void AspectRatioFitter::SetAspectMode(AspectMode mode)
{
    m_mode = mode;
    MarkLayoutForRebuild();
}

bool AspectRatioFitter::SetAspectRatio(float ratio)
{
    if (!AcceptFinite(*this, kKind, "AspectRatio", {ratio}))
        return false;
    m_aspectRatio = ratio;
    // Zero and negative ratios are stored too and reported by UpdateRect, so a new value allows
    // one new report.
    m_reportedBadAspect = false;
    MarkLayoutForRebuild();
    return true;
}

void AspectRatioFitter::UpdateRect()
{
    RectTransform* rect = GetRectTransform();
    // Comes before the early returns, so an inactive fitter or one without a mode drives nothing.
    m_tracker.Clear();
    if (rect == nullptr || !IsActive() || m_mode == AspectMode::None)
        return;
    if (!(m_aspectRatio > 0.0f))
    {
        if (!m_reportedBadAspect)
        {
            m_reportedBadAspect = true;
            ReportRefused(*this, kKind, "AspectRatio", "not positive; the rect is left alone");
        }
        return;
    }
    // The writes below can call OnRectTransformDimensionsChange, which would otherwise mark
    // another rebuild from within this one.
    m_updating = true;
    switch (m_mode)
    {
    case AspectMode::WidthControlsHeight:
        m_tracker.Add(this, *rect, DrivenTransformProperties::SizeDeltaY);
        (void)rect->SetSizeWithCurrentAnchors(RectAxis::Vertical, rect->GetRect().width / m_aspectRatio);
        break;
    case AspectMode::HeightControlsWidth:
        m_tracker.Add(this, *rect, DrivenTransformProperties::SizeDeltaX);
        (void)rect->SetSizeWithCurrentAnchors(RectAxis::Horizontal, rect->GetRect().height * m_aspectRatio);
        break;
    case AspectMode::FitInParent:
    case AspectMode::EnvelopeParent:
    {
        m_tracker.Add(this, *rect,
                      DrivenTransformProperties::Anchors | DrivenTransformProperties::AnchoredPosition |
                          DrivenTransformProperties::SizeDelta);
        const RectTransform* parent = rect->ParentRect();
        const Vector2 size = parent != nullptr ? Vector2(parent->GetRect().width, parent->GetRect().height) : Vector2();
        // With stretched anchors this is the difference from the parent's size, so the side left
        // at 0 matches the parent. For a 200 by 100 parent and aspect 1, fitting sets x to -100
        // (100 by 100) and enveloping sets y to 100 (200 by 200).
        Vector2 sizeDelta;
        // Fitting takes the height from the width when the parent is taller than the aspect; enveloping the reverse.
        const bool heightFromWidth = (size.y * m_aspectRatio < size.x) != (m_mode == AspectMode::FitInParent);
        if (heightFromWidth)
            sizeDelta.y = size.x / m_aspectRatio - size.y;
        else
            sizeDelta.x = size.y * m_aspectRatio - size.x;
        (void)rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        (void)rect->SetAnchoredPosition({0.0f, 0.0f});
        (void)rect->SetSizeDelta(sizeDelta);
        break;
    }
    case AspectMode::None:
        break;
    }
    m_updating = false;
}

void AspectRatioFitter::OnRectTransformDimensionsChange()
{
    if (!m_updating)
        MarkLayoutForRebuild();
}

void AspectRatioFitter::OnTransformParentChanged()
{
    UIBehaviour::OnTransformParentChanged();
    MarkLayoutForRebuild();
}

} // namespace Ruvadi::Engine
