#pragma once
// A slider: a value between a minimum and a maximum (optionally whole numbers), a direction, and fill and handle rects
// it drives by the normalised value; value-changed is raised when the value changes, also when code sets it, and not
// when set without notification (a listener that sets the value again changes it without a second notification).
// A press and a drag on it move the value. A minimum equal to the maximum gives a normalised value of 0; one above the
// maximum is refused. Main thread only.

#include "engine/WeakRef.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/SlideDirection.h"
#include "engine/ui/UiEvent.h"

namespace Ruvadi::Engine
{

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler
{
public:
    using Direction = SlideDirection;

    [[nodiscard]] float MinValue() const { return m_min; }
    [[nodiscard]] float MaxValue() const { return m_max; }
    // Both at once; refuses values that are not finite or a minimum above the maximum (one error).
    bool SetRange(float min, float max);
    bool SetMinValue(float min) { return SetRange(min, m_max); }
    bool SetMaxValue(float max) { return SetRange(m_min, max); }
    [[nodiscard]] bool WholeNumbers() const { return m_wholeNumbers; }
    void SetWholeNumbers(bool whole);
    [[nodiscard]] float Value() const { return m_value; }
    // Clamped to the range (and rounded for whole numbers, halves to even); refuses a value that is not finite.
    bool SetValue(float value) { return Set(value, true); }
    bool SetValueWithoutNotify(float value) { return Set(value, false); }
    [[nodiscard]] float NormalizedValue() const;
    bool SetNormalizedValue(float value);
    [[nodiscard]] Direction GetDirection() const { return m_direction; }
    void SetDirection(Direction direction);
    [[nodiscard]] RectTransform* FillRect() const { return m_fill.Get(); }
    void SetFillRect(RectTransform* fill);
    [[nodiscard]] RectTransform* HandleRect() const { return m_handle.Get(); }
    void SetHandleRect(RectTransform* handle);
    [[nodiscard]] UiEvent<float>& OnValueChanged() { return m_onValueChanged; }

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;

private:
    bool Set(float value, bool notify);
    [[nodiscard]] float Clamp(float value) const;
    void UpdateVisuals();
    void MoveTo(const PointerEventData& data);
    [[nodiscard]] int Axis() const { return AxisOf(m_direction); }
    [[nodiscard]] bool Reversed() const { return IsReversed(m_direction); }

    float m_min = 0.0f;
    float m_max = 1.0f;
    bool m_wholeNumbers = false;
    float m_value = 0.0f;
    Direction m_direction = Direction::LeftToRight;
    WeakRef<RectTransform> m_fill;
    WeakRef<RectTransform> m_handle;
    UiEvent<float> m_onValueChanged;
    bool m_notifying = false;
};

} // namespace Ruvadi::Engine
