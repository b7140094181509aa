/*
 * Gathers the children a layout group arranges and turns computed offsets and sizes into anchored
 * rects. The horizontal input pass must run first, because it rebuilds the child list that later
 * steps read and clears the tracker. A subclass then stores its totals per axis, asks for the
 * start offset and places its children, and each placement records in the tracker what it drives.
 * Axis 0 is horizontal and 1 vertical throughout.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/GameObject.h"
#include "engine/ui/ILayoutIgnorer.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/UiCheck.h"
#include "engine/ui/UiKinds.h"

namespace Ruvadi::Engine
{
namespace
{

constexpr const char* kKind = "layout group";

// One active, enabled ignorer that says yes is enough; a disabled one has no say. The kind bit
// must imply the interface, since the cast result is used without a check.
bool IgnoresLayout(const GameObject& object)
{
    for (const auto& component : object.Components())
        if ((UiKind::Of(*component) & UiKind::kLayoutIgnorer) != 0 && component->IsActiveAndEnabled() &&
            dynamic_cast<const ILayoutIgnorer*>(component.get())->IgnoreLayout())
            return true;
    return false;
}

float& Along(Vector2& v, int axis)
{
    return axis == 0 ? v.x : v.y;
}

} // namespace

bool LayoutGroup::SetPadding(RectOffset padding)
{
    // The four sides are checked together, so one bad side rejects the whole padding.
    if (!AcceptFinite(*this, kKind, "Padding", {padding.Left, padding.Right, padding.Top, padding.Bottom}))
        return false;
    SetProperty(m_padding, padding);
    return true;
}

void LayoutGroup::SetChildAlignment(TextAnchor alignment)
{
    SetProperty(m_childAlignment, alignment);
}

bool LayoutGroup::SetFinite(std::string_view field, float& slot, float value)
{
    if (!AcceptFinite(*this, kKind, field, {value}))
        return false;
    SetProperty(slot, value);
    return true;
}

void LayoutGroup::CalculateLayoutInputHorizontal()
{
    m_rectChildren.clear();
    for (const auto* child : Owner().GetTransform().Children())
    {
        GameObject& object = child->Owner();
        auto* rect = RectTransform::Of(object);
        if (rect != nullptr && object.ActiveInHierarchy() && !IgnoresLayout(object))
            m_rectChildren.push_back(rect);
    }
    m_tracker.Clear();
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis)
{
    const auto i = static_cast<std::size_t>(axis);
    m_totalMin[i] = totalMin;
    m_totalPreferred[i] = totalPreferred;
    m_totalFlexible[i] = totalFlexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const
{
    // Relies on the anchors being numbered row by row, three to a row: 5 gives 5 % 3 = 2, so 1.0
    // across, and 5 / 3 = 1, so 0.5 down.
    const int alignment = static_cast<int>(m_childAlignment);
    return axis == 0 ? static_cast<float>(alignment % 3) * 0.5f : static_cast<float>(alignment / 3) * 0.5f;
}

float LayoutGroup::RectSize(int axis) const
{
    const RectTransform* rect = GetRectTransform();
    if (rect == nullptr)
        return 0.0f;
    return axis == 0 ? rect->GetRect().width : rect->GetRect().height;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const
{
    const float requiredSpace =
        requiredSpaceWithoutPadding + (axis == 0 ? m_padding.Horizontal() : m_padding.Vertical());
    // With width 200, content 100 and padding 10 left and 30 right, 60 is left over, and centred
    // content starts at 10 + 30 = 40. Content that is too large makes this negative, so centred or
    // far-aligned content starts before the padding edge.
    const float surplus = RectSize(axis) - requiredSpace;
    return (axis == 0 ? m_padding.Left : m_padding.Top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position)
{
    SetChildAlongAxisWithScale(child, axis, position, 1.0f);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float size)
{
    SetChildAlongAxisWithScale(child, axis, position, size, 1.0f);
}

void LayoutGroup::SetChildAlongAxisWithScale(RectTransform& child, int axis, float position, float scaleFactor)
{
    const float size = axis == 0 ? child.SizeDelta().x : child.SizeDelta().y;
    m_tracker.Add(this, child,
                  DrivenTransformProperties::Anchors | (axis == 0 ? DrivenTransformProperties::AnchoredPositionX
                                                                  : DrivenTransformProperties::AnchoredPositionY));
    (void)child.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    // Read whole so that the other axis keeps its value when one is replaced.
    Vector2 anchored = child.AnchoredPosition();
    const Vector2 pivot = child.Pivot();
    // Positions count down from the top while anchored y grows upwards, hence the minus signs. At
    // position 10, size 40 and pivot 0.25, x becomes 10 + 10 = 20 and y becomes -10 - 30 = -40.
    Along(anchored, axis) =
        axis == 0 ? position + size * pivot.x * scaleFactor : -position - size * (1.0f - pivot.y) * scaleFactor;
    (void)child.SetAnchoredPosition(anchored);
}

void LayoutGroup::SetChildAlongAxisWithScale(RectTransform& child, int axis, float position, float size,
                                             float scaleFactor)
{
    m_tracker.Add(this, child,
                  DrivenTransformProperties::Anchors |
                      (axis == 0
                           ? DrivenTransformProperties::AnchoredPositionX | DrivenTransformProperties::SizeDeltaX
                           : DrivenTransformProperties::AnchoredPositionY | DrivenTransformProperties::SizeDeltaY));
    (void)child.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    Vector2 sizeDelta = child.SizeDelta();
    Along(sizeDelta, axis) = size;
    (void)child.SetSizeDelta(sizeDelta);
    // Runs after the size is stored, because this call reads the size delta back to work out the
    // pivot offset.
    SetChildAlongAxisWithScale(child, axis, position, scaleFactor);
}

void LayoutGroup::OnDisable()
{
    m_tracker.Clear();
    if (RectTransform* rect = GetRectTransform())
        LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

void LayoutGroup::OnRectTransformDimensionsChange()
{
    // A nested group is sized by its parent group, so reacting here would mark the layout again
    // for a change the layout itself made.
    if (IsRootLayoutGroup())
        SetDirty();
}

void LayoutGroup::OnTransformParentChanged()
{
    UIBehaviour::OnTransformParentChanged();
    SetDirty();
}

// Looks at the direct parent alone: a plain object between two groups makes the inner one a root.
bool LayoutGroup::IsRootLayoutGroup() const
{
    const Transform* parent = Owner().GetTransform().Parent();
    if (parent == nullptr)
        return true;
    return !UiKind::Has(parent->Owner(), UiKind::kLayoutGroup, false);
}

} // namespace Ruvadi::Engine
