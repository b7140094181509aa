/*
 * Holds a scrollbar's value and handle size and places the handle through its anchors. Presses and
 * drags go through MoveTo, which turns the pointer's place along the bar into a value for
 * SetValue. The setters finish by updating the handle, and Set does so before it raises the event,
 * so listeners see the bar already moved.
 */
#include "engine/ui/Scrollbar.h"

#include "engine/GameObject.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UiCheck.h"

#include <algorithm>
#include <cmath>

namespace Ruvadi::Engine
{
namespace
{

constexpr const char* kKind = "scrollbar";

} // namespace

float Scrollbar::Value() const
{
    // N steps make N - 1 intervals: with 5 steps, 0.3 * 4 rounds to 1 and reads as 0.25. m_value
    // itself stays unrounded.
    if (m_steps > 1)
        return std::round(m_value * static_cast<float>(m_steps - 1)) / static_cast<float>(m_steps - 1);
    return m_value;
}

bool Scrollbar::SetValue(float value)
{
    return Set(value, true);
}

bool Scrollbar::SetValueWithoutNotify(float value)
{
    return Set(value, false);
}

bool Scrollbar::Set(float value, bool notify)
{
    if (!AcceptFinite(*this, kKind, "Value", {value}))
        return false;
    const float before = Value();
    m_value = std::clamp(value, 0.0f, 1.0f);
    UpdateVisuals();
    // Compares stepped values: going from 0.3 to 0.35 with 5 steps stays at 0.25 and raises
    // nothing.
    if (notify && Value() != before)
        m_onValueChanged.Invoke(Value());
    return true;
}

bool Scrollbar::SetSize(float size)
{
    if (!AcceptFinite(*this, kKind, "Size", {size}))
        return false;
    m_size = std::clamp(size, 0.0f, 1.0f);
    UpdateVisuals();
    return true;
}

void Scrollbar::SetNumberOfSteps(int steps)
{
    m_steps = std::clamp(steps, 0, 11);
    UpdateVisuals();
}

void Scrollbar::SetDirection(Direction direction)
{
    m_direction = direction;
    UpdateVisuals();
}

void Scrollbar::SetHandleRect(RectTransform* handle)
{
    m_handle = MakeWeakRef(handle);
    UpdateVisuals();
}

void Scrollbar::UpdateVisuals()
{
    RectTransform* handle = m_handle.Get();
    if (handle == nullptr)
        return;
    // The handle spans its size of the bar, placed by the value over the rest.
    float start = Value() * (1.0f - m_size);
    // Mirrors the span. With size 0.2 and value 0.25, start is 0.2 and becomes 0.6.
    if (Reversed())
        start = 1.0f - m_size - start;
    Vector2 min = handle->AnchorMin();
    Vector2 max = handle->AnchorMax();
    (Axis() == 0 ? min.x : min.y) = start;
    (Axis() == 0 ? max.x : max.y) = start + m_size;
    (void)handle->SetAnchors(min, max);
    // With size delta and position cleared on this axis, the anchors alone place the handle; the
    // other axis keeps its layout.
    Vector2 offset = handle->SizeDelta();
    (Axis() == 0 ? offset.x : offset.y) = 0.0f;
    (void)handle->SetSizeDelta(offset);
    Vector2 position = handle->AnchoredPosition();
    (Axis() == 0 ? position.x : position.y) = 0.0f;
    (void)handle->SetAnchoredPosition(position);
}

void Scrollbar::MoveTo(const PointerEventData& data)
{
    const RectTransform* rect = GetRectTransform();
    if (rect == nullptr || !IsInteractable())
        return;
    const auto at = PointerAlong(*rect, data.Position, m_direction);
    if (!at)
        return;
    const float room = at->Length * (1.0f - m_size);
    if (room <= 0.0f)
        return; // a handle filling the bar has nowhere to go
    // Centres the handle on the pointer. On a bar 200 long with size 0.2, a pointer at 120 gives
    // (120 - 20) / 160 = 0.625. Near the ends the result leaves [0, 1] and Set clamps it.
    float value = (at->Along - at->Length * m_size * 0.5f) / room;
    if (Reversed())
        value = 1.0f - value;
    (void)SetValue(value);
}

void Scrollbar::OnPointerDown(PointerEventData& data)
{
    Selectable::OnPointerDown(data);
    if (data.Button == PointerButton::Left)
        MoveTo(data);
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData& data)
{
    data.UseDragThreshold = false;
}

void Scrollbar::OnBeginDrag(PointerEventData& data)
{
    if (data.Button == PointerButton::Left)
        MoveTo(data);
}

void Scrollbar::OnDrag(PointerEventData& data)
{
    if (data.Button == PointerButton::Left)
        MoveTo(data);
}

} // namespace Ruvadi::Engine
