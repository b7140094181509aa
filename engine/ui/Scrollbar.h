#pragma once
// A scrollbar: a value in [0, 1], a handle size in [0, 1], an optional number of steps (0 or 1: continuous), a
// direction, a handle rect it drives along its axis, and a value-changed event (also when code sets the value; not
// when set without notification). A press or a drag on it moves the value. A size of 0 leaves a handle of no size.
// Main thread only.

#include "engine/WeakRef.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/SlideDirection.h"
#include "engine/ui/UiEvent.h"

namespace Ruvadi::Engine
{

class Scrollbar : public Selectable,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IInitializePotentialDragHandler
{
public:
    using Direction = SlideDirection;

    [[nodiscard]] float Value() const;
    // Clamped to [0, 1] (and to the steps); refuses a value that is not finite. Notifies when it changes.
    bool SetValue(float value);
    bool SetValueWithoutNotify(float value);
    [[nodiscard]] float Size() const { return m_size; }
    bool SetSize(float size);
    [[nodiscard]] int NumberOfSteps() const { return m_steps; }
    void SetNumberOfSteps(int steps);
    [[nodiscard]] Direction GetDirection() const { return m_direction; }
    void SetDirection(Direction direction);
    [[nodiscard]] RectTransform* HandleRect() const { return m_handle.Get(); }
    void SetHandleRect(RectTransform* handle);
    [[nodiscard]] UiEvent<float>& OnValueChanged() { return m_onValueChanged; }

    void OnPointerDown(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;

private:
    bool Set(float value, bool notify);
    void UpdateVisuals();
    void MoveTo(const PointerEventData& data);
    [[nodiscard]] int Axis() const { return AxisOf(m_direction); }
    [[nodiscard]] bool Reversed() const { return IsReversed(m_direction); }

    float m_value = 0.0f;
    float m_size = 0.2f;
    int m_steps = 0;
    Direction m_direction = Direction::LeftToRight;
    WeakRef<RectTransform> m_handle;
    UiEvent<float> m_onValueChanged;
};

} // namespace Ruvadi::Engine
