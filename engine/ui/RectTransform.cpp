/*
 * Keeps a UI rect and its object's Transform in step. Setters check their input, store the new
 * values and call Refresh, which recomputes this rect and those below it and then reports the size
 * changes. Compute does the arithmetic for one rect from the parent's stored m_rect, so a parent
 * has to be computed before its children. The helpers for edges, offsets and sizes translate their
 * request into the anchors, anchored position and size delta that Compute reads.
 */
#include "engine/ui/RectTransform.h"

#include "engine/GameObject.h"
#include "engine/Matrix4x4.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UiCheck.h"
#include "engine/ui/UiKinds.h"

#include <vector>

namespace Ruvadi::Engine
{
namespace
{

constexpr const char* kKind = "rect transform";

// Returns a reference so that callers can assign one component of a local copy; AxisOf is the
// reading counterpart.
float& Axis(Vector2& v, RectAxis axis)
{
    return axis == RectAxis::Horizontal ? v.x : v.y;
}

float AxisOf(Vector2 v, RectAxis axis)
{
    return axis == RectAxis::Horizontal ? v.x : v.y;
}

} // namespace

RectTransform* RectTransform::Of(const GameObject& object)
{
    return UiKind::First<RectTransform>(object, UiKind::kRect);
}

// The pivot divides the size delta between the two offsets: a size delta of 100 with pivot 0.5 at
// position 0 gives -50 here and 50 from OffsetMax.
Vector2 RectTransform::OffsetMin() const
{
    return {m_anchoredPosition.x - m_sizeDelta.x * m_pivot.x, m_anchoredPosition.y - m_sizeDelta.y * m_pivot.y};
}

Vector2 RectTransform::OffsetMax() const
{
    return {m_anchoredPosition.x + m_sizeDelta.x * (1.0f - m_pivot.x),
            m_anchoredPosition.y + m_sizeDelta.y * (1.0f - m_pivot.y)};
}

bool RectTransform::Accept(std::string_view field, std::initializer_list<float> values) const
{
    return AcceptFinite(*this, kKind, field, values);
}

bool RectTransform::SetAnchorMin(Vector2 value)
{
    return SetAnchors(value, m_anchorMax);
}

bool RectTransform::SetAnchorMax(Vector2 value)
{
    return SetAnchors(m_anchorMin, value);
}

// Both anchors are stored before the single Refresh, so no rect is computed from a new minimum and
// an old maximum. Unchanged anchors return true without walking the subtree.
bool RectTransform::SetAnchors(Vector2 min, Vector2 max)
{
    if (!Accept("Anchors", {min.x, min.y, max.x, max.y}))
        return false;
    if (min == m_anchorMin && max == m_anchorMax)
        return true;
    m_anchorMin = min;
    m_anchorMax = max;
    Refresh();
    return true;
}

// The anchored position is not compensated, so the rect moves: with size 100 at position 0, going
// from pivot 0.5 to 0 shifts its span from -50..50 to 0..100 about the anchor.
bool RectTransform::SetPivot(Vector2 value)
{
    if (!Accept("Pivot", {value.x, value.y}))
        return false;
    if (value == m_pivot)
        return true;
    m_pivot = value;
    Refresh();
    return true;
}

bool RectTransform::SetAnchoredPosition(Vector2 value)
{
    return SetAnchoredPosition3D({value.x, value.y, m_z});
}

bool RectTransform::SetAnchoredPosition3D(Vector3 value)
{
    if (!Accept("AnchoredPosition", {value.x, value.y, value.z}))
        return false;
    if (Vector2(value.x, value.y) == m_anchoredPosition && value.z == m_z)
        return true;
    m_anchoredPosition = {value.x, value.y};
    m_z = value.z;
    Refresh();
    return true;
}

// The size delta cancels out of the sum, so only anchors and pivot matter. With a parent rect from
// x -100, 200 wide, and both anchors at 0, the reference is -100, and a local x of 30 gives an
// anchored x of 130.
bool RectTransform::AdoptLocalPosition()
{
    const Vector3 local = Owner().GetTransform().LocalPosition;
    const RectTransform* parent = ParentRect();
    const Rect parentRect = parent != nullptr ? parent->m_rect : Rect();
    // Compute's local position, solved for the anchored position: the pivot's place is the parent's rect corner, the
    // anchors' span times the pivot, plus the anchored position.
    const auto reference = [&](float corner, float size, float min, float max, float pivot)
    {
        return corner + size * (min + (max - min) * pivot);
    };
    return SetAnchoredPosition3D(
        {local.x - reference(parentRect.x, parentRect.width, m_anchorMin.x, m_anchorMax.x, m_pivot.x),
         local.y - reference(parentRect.y, parentRect.height, m_anchorMin.y, m_anchorMax.y, m_pivot.y), local.z});
}

bool RectTransform::SetLocalPosition(Vector3 value)
{
    if (!Accept("LocalPosition", {value.x, value.y, value.z}))
        return false;
    // Must come first, since AdoptLocalPosition reads the position back from the Transform.
    Owner().GetTransform().LocalPosition = value;
    return AdoptLocalPosition();
}

bool RectTransform::SetSizeDelta(Vector2 value)
{
    if (!Accept("SizeDelta", {value.x, value.y}))
        return false;
    if (value == m_sizeDelta)
        return true;
    m_sizeDelta = value;
    Refresh();
    return true;
}

// Moves the lower left corner and leaves the upper right one in place: the size delta loses the
// offset and the position takes the part above the pivot. With size 100, pivot 0.5 and position 0,
// changing -50 to -30 gives size 80 and position 10, and OffsetMax is still 10 + 40 = 50.
bool RectTransform::SetOffsetMin(Vector2 value)
{
    if (!Accept("OffsetMin", {value.x, value.y}))
        return false;
    const Vector2 offset = value - OffsetMin();
    const Vector2 size{m_sizeDelta.x - offset.x, m_sizeDelta.y - offset.y};
    const Vector2 position{m_anchoredPosition.x + offset.x * (1.0f - m_pivot.x),
                           m_anchoredPosition.y + offset.y * (1.0f - m_pivot.y)};
    m_sizeDelta = size;
    m_anchoredPosition = position;
    Refresh();
    return true;
}

bool RectTransform::SetOffsetMax(Vector2 value)
{
    if (!Accept("OffsetMax", {value.x, value.y}))
        return false;
    // Mirror of SetOffsetMin: the size delta gains the offset and the position takes the pivot's
    // share, which leaves OffsetMin unchanged.
    const Vector2 offset = value - OffsetMax();
    m_sizeDelta = m_sizeDelta + offset;
    m_anchoredPosition = {m_anchoredPosition.x + offset.x * m_pivot.x, m_anchoredPosition.y + offset.y * m_pivot.y};
    Refresh();
    return true;
}

bool RectTransform::SetAnchoredPositionOnAxis(RectAxis axis, float value)
{
    Vector2 position = m_anchoredPosition;
    Axis(position, axis) = value;
    return SetAnchoredPosition(position);
}

bool RectTransform::SetSizeDeltaOnAxis(RectAxis axis, float value)
{
    Vector2 size = m_sizeDelta;
    Axis(size, axis) = value;
    return SetSizeDelta(size);
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const
{
    const float x0 = m_rect.x;
    const float y0 = m_rect.y;
    const float x1 = m_rect.x + m_rect.width;
    const float y1 = m_rect.y + m_rect.height;
    return {Vector3(x0, y0, 0.0f), Vector3(x0, y1, 0.0f), Vector3(x1, y1, 0.0f), Vector3(x1, y0, 0.0f)};
}

// Keeps the order of GetLocalCorners. Under rotation the result is not aligned to the world axes,
// so a caller that needs bounds has to take the extremes, as RectMask2D does.
std::array<Vector3, 4> RectTransform::GetWorldCorners() const
{
    auto corners = GetLocalCorners();
    const Matrix4x4 toWorld = Owner().GetTransform().LocalToWorldMatrix();
    for (auto& corner : corners)
        corner = toWorld.MultiplyPoint(corner);
    return corners;
}

bool RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size)
{
    if (!Accept("Size", {size}))
        return false;
    const RectTransform* parent = ParentRect();
    const float parentSize =
        parent == nullptr ? 0.0f : (axis == RectAxis::Horizontal ? parent->m_rect.width : parent->m_rect.height);
    // Takes off what the anchors already span: in a parent 200 wide with anchors 0 and 1, a size
    // of 150 needs a size delta of -50. With equal anchors the size delta is the size itself.
    return SetSizeDeltaOnAxis(axis, size - parentSize * (AxisOf(m_anchorMax, axis) - AxisOf(m_anchorMin, axis)));
}

bool RectTransform::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size)
{
    if (!Accept("InsetAndSize", {inset, size}))
        return false;
    const RectAxis axis =
        (edge == RectEdge::Top || edge == RectEdge::Bottom) ? RectAxis::Vertical : RectAxis::Horizontal;
    const bool fromEnd = edge == RectEdge::Top || edge == RectEdge::Right;
    const float anchor = fromEnd ? 1.0f : 0.0f;
    Vector2 min = m_anchorMin;
    Vector2 max = m_anchorMax;
    Axis(min, axis) = anchor;
    Axis(max, axis) = anchor;
    Vector2 sizeDelta = m_sizeDelta;
    Axis(sizeDelta, axis) = size;
    Vector2 position = m_anchoredPosition;
    const float pivot = AxisOf(m_pivot, axis);
    // Places the pivot so that the near edge ends up at the inset. For the right edge with inset
    // 10, size 40 and pivot 0.5 the position is -10 - 20 = -30, and the rect's right side lies at
    // -30 + 20 = -10 from the anchor.
    Axis(position, axis) = fromEnd ? -inset - size * (1.0f - pivot) : inset + size * pivot;
    m_anchorMin = min;
    m_anchorMax = max;
    m_sizeDelta = sizeDelta;
    m_anchoredPosition = position;
    Refresh();
    return true;
}

// Looks at the direct parent only; a rect farther up is not found through an object that has none.
// The destroyed check comes before Owner is used.
RectTransform* RectTransform::ParentRect() const
{
    if (IsDestroyed())
        return nullptr;
    const Transform* parent = Owner().GetTransform().Parent();
    return parent == nullptr ? nullptr : Of(parent->Owner());
}

// In a parent rect from x -100, 200 wide, anchors 0 and 1, size delta -40, pivot 0.5 and position
// 0 give offsets 20 and -20. The edges are then -80 and 80, the width 160, and the local x 0.
bool RectTransform::Compute()
{
    const RectTransform* parent = ParentRect();
    const Rect parentRect = parent != nullptr ? parent->m_rect : Rect();
    const Vector2 offsetMin = OffsetMin();
    const Vector2 offsetMax = OffsetMax();
    const float minX = parentRect.x + parentRect.width * m_anchorMin.x + offsetMin.x;
    const float minY = parentRect.y + parentRect.height * m_anchorMin.y + offsetMin.y;
    const float maxX = parentRect.x + parentRect.width * m_anchorMax.x + offsetMax.x;
    const float maxY = parentRect.y + parentRect.height * m_anchorMax.y + offsetMax.y;
    const float width = maxX - minX;
    const float height = maxY - minY;
    // Compared before m_rect is overwritten; a rect that only moved does not count as resized.
    const bool resized = width != m_rect.width || height != m_rect.height;
    // The rect is measured from the pivot, which is the object's local origin, so its lower left
    // corner is minus the pivot's share of the size.
    m_rect = Rect(-m_pivot.x * width, -m_pivot.y * height, width, height);
    Owner().GetTransform().LocalPosition = Vector3(minX + width * m_pivot.x, minY + height * m_pivot.y, m_z);
    return resized;
}

void RectTransform::Refresh()
{
    if (IsDestroyed())
        return;
    // Parents before children, without recursion; the size callbacks run once the whole subtree is consistent.
    std::vector<GameObject*> resized;
    // Objects without a rect are passed over. Compute writes the new rect and position even when
    // it returns false; the result only decides who gets the callback.
    for (GameObject* object : UIBehaviour::Subtree(Owner()))
        if (RectTransform* rect = Of(*object); rect != nullptr && rect->Compute())
            resized.push_back(object);
    UIBehaviour::CallBehaviours(resized, "OnRectTransformDimensionsChange",
                                &UIBehaviour::OnRectTransformDimensionsChange);
}

std::shared_ptr<Component> RectTransform::Clone() const
{
    auto copy = std::make_shared<RectTransform>();
    copy->m_anchorMin = m_anchorMin;
    copy->m_anchorMax = m_anchorMax;
    copy->m_pivot = m_pivot;
    copy->m_anchoredPosition = m_anchoredPosition;
    copy->m_z = m_z;
    copy->m_sizeDelta = m_sizeDelta;
    // Carries over the computed rect too, so a copy whose first refresh arrives at the same size
    // is not reported as resized.
    copy->m_rect = m_rect;
    return copy;
}

} // namespace Ruvadi::Engine
