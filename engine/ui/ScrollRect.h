#pragma once
// The scroll view: content moved inside a viewport, horizontally and/or vertically. Movement is unrestricted,
// elastic (pulled back past its edges over the elasticity time) or clamped; after a drag the content glides with
// inertia (the velocity decays by the deceleration rate each second). A press stops a moving view; while dragging,
// the content follows the pointer in the viewport's local space (an elastic view resists past its edges) and the
// velocity follows the content's motion; inertia and the elastic return run in the late step. The normalised
// position per axis is 0 at the start (left, bottom) and 1 at the end (right, top), and 0 when the content is no
// larger than the viewport. The drag and late steps are virtual for views that extend them. Main thread only.

#include "engine/Vector2.h"
#include "engine/WeakRef.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UiEvent.h"

#include <optional>

namespace Ruvadi::Engine
{

class Scrollbar;

class ScrollRect : public UIBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler
{
public:
    enum class MovementType
    {
        Unrestricted = 0,
        Elastic = 1,
        Clamped = 2,
    };

    [[nodiscard]] RectTransform* Content() const { return m_content.Get(); }
    void SetContent(RectTransform* content) { m_content = MakeWeakRef(content); }
    // The visible area; the view's own rect when none is set.
    [[nodiscard]] RectTransform* Viewport() const;
    void SetViewport(RectTransform* viewport) { m_viewport = MakeWeakRef(viewport); }
    [[nodiscard]] bool Horizontal() const { return m_horizontal; }
    void SetHorizontal(bool value) { m_horizontal = value; }
    [[nodiscard]] bool Vertical() const { return m_vertical; }
    void SetVertical(bool value) { m_vertical = value; }
    [[nodiscard]] MovementType Movement() const { return m_movement; }
    void SetMovementType(MovementType type) { m_movement = type; }
    [[nodiscard]] float Elasticity() const { return m_elasticity; }
    bool SetElasticity(float seconds);
    [[nodiscard]] bool Inertia() const { return m_inertia; }
    void SetInertia(bool value) { m_inertia = value; }
    [[nodiscard]] float DecelerationRate() const { return m_decelerationRate; }
    bool SetDecelerationRate(float rate);
    [[nodiscard]] float ScrollSensitivity() const { return m_scrollSensitivity; }
    bool SetScrollSensitivity(float sensitivity);
    [[nodiscard]] Scrollbar* HorizontalScrollbar() const;
    void SetHorizontalScrollbar(Scrollbar* bar);
    [[nodiscard]] Scrollbar* VerticalScrollbar() const;
    void SetVerticalScrollbar(Scrollbar* bar);

    [[nodiscard]] Vector2 Velocity() const { return m_velocity; }
    bool SetVelocity(Vector2 velocity);
    void StopMovement() { m_velocity = {}; }
    [[nodiscard]] Vector2 NormalizedPosition() const;
    [[nodiscard]] float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    [[nodiscard]] float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    // Refuses a position that is not finite (one error); content no larger than the viewport does not move.
    bool SetNormalizedPosition(Vector2 position);
    bool SetHorizontalNormalizedPosition(float value);
    bool SetVerticalNormalizedPosition(float value);
    // Raised with the normalised position whenever the content or the view moved in the late step.
    [[nodiscard]] UiEvent<Vector2>& OnValueChanged() { return m_onValueChanged; }
    [[nodiscard]] bool IsDragging() const { return m_dragging; }

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;

    // A copy with the same content, viewport, scrollbars, axes and movement (those in the copied tree become their
    // copies); the value-changed listeners are the code's that added them, not copied. A kind built on the scroll
    // view is left out unless it copies itself.
    [[nodiscard]] std::shared_ptr<Component> Clone() const override;

protected:
    void LateUpdate() override;
    void OnDisable() override;
    // The authored settings a copy starts with (the motion and the drag are the original's running state).
    void CopyScrollRectTo(ScrollRect& copy) const;
    void OnCloned(const CloneMap& copies) override;

private:
    struct Bounds
    {
        Vector2 Min;
        Vector2 Max;
        [[nodiscard]] Vector2 Size() const { return Max - Min; }
    };
    // The content's and the view's bounds in the viewport's local space.
    [[nodiscard]] Bounds ContentBounds() const;
    [[nodiscard]] Bounds ViewBounds() const;
    [[nodiscard]] Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    void SetNormalizedOnAxis(float value, int axis);
    void UpdateScrollbars();
    [[nodiscard]] std::optional<Vector2> LocalPointer(const PointerEventData& data) const;

    WeakRef<RectTransform> m_content;
    WeakRef<RectTransform> m_viewport;
    WeakRef<Scrollbar> m_horizontalBar;
    WeakRef<Scrollbar> m_verticalBar;
    bool m_horizontal = true;
    bool m_vertical = true;
    MovementType m_movement = MovementType::Elastic;
    float m_elasticity = 0.1f;
    bool m_inertia = true;
    float m_decelerationRate = 0.135f;
    float m_scrollSensitivity = 1.0f;
    UiEvent<Vector2> m_onValueChanged;

    Vector2 m_velocity;
    bool m_dragging = false;
    bool m_scrolling = false;
    Vector2 m_pointerStart;
    Vector2 m_contentStart;
    Vector2 m_previousPosition;
    Bounds m_previousContent;
    Bounds m_previousView;
    bool m_hasPrevious = false;
    bool m_updatingBars = false;
};

} // namespace Ruvadi::Engine
