/*
 * Keeps a value inside a range and shows it through the anchors of the fill and handle rects.
 * Every change of the value, from code, a new range or the pointer, goes through Set, which
 * checks, clamps, stores, redraws and then notifies. Pointer input runs the other way: MoveTo
 * turns a screen point into a normalised value that SetNormalizedValue maps back onto the range.
 */
#include "engine/ui/Slider.h"

#include "engine/GameObject.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UiCheck.h"

#include <algorithm>
#include <cmath>

namespace Ruvadi::Engine
{
namespace
{

constexpr const char* kKind = "slider";

} // namespace

bool Slider::SetRange(float min, float max)
{
    if (!AcceptFinite(*this, kKind, "Range", {min, max}))
        return false;
    if (min > max)
    {
        ReportRefused(*this, kKind, "Range", "the minimum is above the maximum");
        return false;
    }
    // Stored before Set, whose Clamp reads them: a value of 8 becomes 5 when the range shrinks to
    // 0..5, and listeners hear of it.
    m_min = min;
    m_max = max;
    (void)Set(m_value, true);
    UpdateVisuals();
    return true;
}

void Slider::SetWholeNumbers(bool whole)
{
    m_wholeNumbers = whole;
    (void)Set(m_value, true);
}

float Slider::Clamp(float value) const
{
    value = std::clamp(value, m_min, m_max);
    return m_wholeNumbers ? std::nearbyint(value) : value;
}

bool Slider::Set(float value, bool notify)
{
    if (!AcceptFinite(*this, kKind, "Value", {value}))
        return false;
    const float clamped = Clamp(value);
    // An unchanged value still needs a redraw, since the range may have moved: 5 is half of 0..10
    // but a quarter of 0..20.
    if (clamped == m_value)
    {
        UpdateVisuals();
        return true;
    }
    m_value = clamped;
    UpdateVisuals();
    // A listener that sets the value re-enters here; the inner call stores and redraws but does
    // not notify, which prevents endless recursion.
    if (notify && !m_notifying)
    {
        m_notifying = true;
        m_onValueChanged.Invoke(m_value);
        m_notifying = false;
    }
    return true;
}

float Slider::NormalizedValue() const
{
    return m_max > m_min ? (m_value - m_min) / (m_max - m_min) : 0.0f;
}

bool Slider::SetNormalizedValue(float value)
{
    if (!AcceptFinite(*this, kKind, "NormalizedValue", {value}))
        return false;
    return SetValue(m_min + (m_max - m_min) * std::clamp(value, 0.0f, 1.0f));
}

void Slider::SetDirection(Direction direction)
{
    m_direction = direction;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* fill)
{
    m_fill = MakeWeakRef(fill);
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* handle)
{
    m_handle = MakeWeakRef(handle);
    UpdateVisuals();
}

void Slider::UpdateVisuals()
{
    const float normalized = NormalizedValue();
    const int axis = Axis();
    if (RectTransform* fill = m_fill.Get())
    {
        // Both anchors are read first so that the cross axis keeps its values. At 0.3 the fill
        // spans 0 to 0.3, or 0.7 to 1 when reversed.
        Vector2 min = fill->AnchorMin();
        Vector2 max = fill->AnchorMax();
        (axis == 0 ? min.x : min.y) = Reversed() ? 1.0f - normalized : 0.0f;
        (axis == 0 ? max.x : max.y) = Reversed() ? 1.0f : normalized;
        (void)fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = m_handle.Get())
    {
        Vector2 min = handle->AnchorMin();
        Vector2 max = handle->AnchorMax();
        const float at = Reversed() ? 1.0f - normalized : normalized;
        (axis == 0 ? min.x : min.y) = at;
        (axis == 0 ? max.x : max.y) = at;
        (void)handle->SetAnchors(min, max);
    }
}

void Slider::MoveTo(const PointerEventData& data)
{
    // The handle moves within its parent's rect when it has one, else within the slider's.
    RectTransform* area = m_handle.Get() != nullptr && m_handle.Get()->ParentRect() != nullptr
                              ? m_handle.Get()->ParentRect()
                              : GetRectTransform();
    if (area == nullptr || !IsInteractable())
        return;
    const auto at = PointerAlong(*area, data.Position, m_direction);
    if (!at)
        return;
    // PointerAlong returns only positive lengths, so the division is defined; a pointer beyond
    // either end gives that end.
    float normalized = std::clamp(at->Along / at->Length, 0.0f, 1.0f);
    if (Reversed())
        normalized = 1.0f - normalized;
    (void)SetNormalizedValue(normalized);
}

void Slider::OnPointerDown(PointerEventData& data)
{
    Selectable::OnPointerDown(data);
    if (data.Button == PointerButton::Left)
        MoveTo(data);
}

void Slider::OnDrag(PointerEventData& data)
{
    if (data.Button == PointerButton::Left)
        MoveTo(data);
}

void Slider::OnInitializePotentialDrag(PointerEventData& data)
{
    data.UseDragThreshold = false;
}

} // namespace Ruvadi::Engine
