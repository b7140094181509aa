/*
 * Scrolls a content rect inside a viewport in response to drags, the wheel, scrollbars and code.
 * The pointer handlers and setters write the content's anchored position or the velocity;
 * LateUpdate then applies glide and edge return, measures velocity during a drag, and compares
 * against the last recorded state to decide whether to refresh the bars and raise the event.
 * Limits come from ViewBounds and ContentBounds, both in the viewport's local space, and
 * CalculateOffset turns them into a correction back to the edge. Bars and content drive each
 * other, so bars are refreshed without notification and their own changes come back through
 * SetNormalizedOnAxis.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/SmoothDamp.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/UiCheck.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <typeinfo>
#include <utility>

namespace Ruvadi::Engine
{
namespace
{

constexpr const char* kKind = "scroll view";

// Returns a reference so that per-axis loops can write one component; axis 0 is x, any other value
// is y.
float& Along(Vector2& v, int axis)
{
    return axis == 0 ? v.x : v.y;
}

float AlongOf(Vector2 v, int axis)
{
    return axis == 0 ? v.x : v.y;
}

// How far a drag past the edge moves the content: less and less the further it goes.
float RubberDelta(float overStretching, float viewSize)
{
    if (viewSize <= 0.0f)
        return 0.0f;
    // Starts at 0.55 of the overshoot and approaches viewSize without reaching it. At 100 past the
    // edge of a 200 view: 1 - 1 / 1.275 is about 0.216, times 200 gives 43.
    return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           (overStretching < 0.0f ? -1.0f : 1.0f);
}

} // namespace

RectTransform* ScrollRect::Viewport() const
{
    if (RectTransform* viewport = m_viewport.Get())
        return viewport;
    return GetRectTransform();
}

bool ScrollRect::SetElasticity(float seconds)
{
    if (!AcceptFinite(*this, kKind, "Elasticity", {seconds}))
        return false;
    m_elasticity = std::max(0.0f, seconds);
    return true;
}

bool ScrollRect::SetDecelerationRate(float rate)
{
    if (!AcceptFinite(*this, kKind, "DecelerationRate", {rate}))
        return false;
    // At 0 a glide stops in its first late step, at 1 it does not slow down. The finite check
    // comes first because clamp would let a NaN through.
    m_decelerationRate = std::clamp(rate, 0.0f, 1.0f);
    return true;
}

bool ScrollRect::SetScrollSensitivity(float sensitivity)
{
    if (!AcceptFinite(*this, kKind, "ScrollSensitivity", {sensitivity}))
        return false;
    m_scrollSensitivity = sensitivity;
    return true;
}

bool ScrollRect::SetVelocity(Vector2 velocity)
{
    if (!AcceptFinite(*this, kKind, "Velocity", {velocity.x, velocity.y}))
        return false;
    // LateUpdate spends this only while no drag is running, and zeroes it on an axis that has
    // neither inertia nor an elastic return to make.
    m_velocity = velocity;
    return true;
}

Scrollbar* ScrollRect::HorizontalScrollbar() const
{
    return m_horizontalBar.Get();
}

Scrollbar* ScrollRect::VerticalScrollbar() const
{
    return m_verticalBar.Get();
}

void ScrollRect::SetHorizontalScrollbar(Scrollbar* bar)
{
    m_horizontalBar = MakeWeakRef(bar);
    if (bar != nullptr)
        bar->OnValueChanged().AddListener(
            [this](float value)
            {
                // Ignores values that arrive while UpdateScrollbars is writing the bars, so a
                // refresh cannot move the content and start another refresh.
                if (!m_updatingBars)
                    SetNormalizedOnAxis(value, 0);
            });
    UpdateScrollbars();
}

void ScrollRect::SetVerticalScrollbar(Scrollbar* bar)
{
    m_verticalBar = MakeWeakRef(bar);
    if (bar != nullptr)
        bar->OnValueChanged().AddListener(
            [this](float value)
            {
                if (!m_updatingBars)
                    SetNormalizedOnAxis(value, 1);
            });
    UpdateScrollbars();
}

ScrollRect::Bounds ScrollRect::ViewBounds() const
{
    const RectTransform* viewport = Viewport();
    if (viewport == nullptr)
        return {};
    const Rect r = viewport->GetRect();
    return {{r.x, r.y}, {r.x + r.width, r.y + r.height}};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const
{
    const RectTransform* content = m_content.Get();
    const RectTransform* viewport = Viewport();
    if (content == nullptr || viewport == nullptr)
        return {};
    Bounds bounds;
    bool first = true;
    for (const Vector3& corner : content->GetWorldCorners())
    {
        const Vector3 local = RectTransformUtility::WorldToLocal(*viewport, corner);
        const Vector2 p(local.x, local.y);
        if (first)
        {
            // The first corner seeds the box; growing it from a default Bounds would stretch it to
            // take in the origin.
            bounds.Min = bounds.Max = p;
            first = false;
            continue;
        }
        bounds.Min = {std::min(bounds.Min.x, p.x), std::min(bounds.Min.y, p.y)};
        bounds.Max = {std::max(bounds.Max.x, p.x), std::max(bounds.Max.y, p.y)};
    }
    return bounds;
}

// The correction to add after a move of delta so that the content keeps to the view's edge. With
// the view at 0 to 100 and content at 0 to 300 in x, a delta of 20 puts the content's left at 20,
// so offset.x is -20. It is zero for unrestricted movement and on an axis that is switched off.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const
{
    Vector2 offset;
    if (m_movement == MovementType::Unrestricted)
        return offset;
    const Bounds view = ViewBounds();
    Bounds content = ContentBounds();
    // Shifts the measured box instead of the rect, taking one unit of anchored position as one
    // unit of viewport space.
    content.Min = content.Min + delta;
    content.Max = content.Max + delta;
    if (m_horizontal)
    {
        if (content.Min.x > view.Min.x)
            offset.x = view.Min.x - content.Min.x;
        else if (content.Max.x < view.Max.x)
            offset.x = view.Max.x - content.Max.x;
    }
    if (m_vertical)
    {
        // Content shorter than the view keeps its top at the view's top.
        if (content.Max.y < view.Max.y)
            offset.y = view.Max.y - content.Max.y;
        else if (content.Min.y > view.Min.y)
            offset.y = view.Min.y - content.Min.y;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position)
{
    RectTransform* content = m_content.Get();
    if (content == nullptr)
        return;
    const Vector2 current = content->AnchoredPosition();
    // A switched-off axis keeps its coordinate, whatever the drag, wheel or glide worked out for
    // it.
    if (!m_horizontal)
        position.x = current.x;
    if (!m_vertical)
        position.y = current.y;
    (void)content->SetAnchoredPosition(position);
}

// The share of the hidden length that lies before the view. A view at 0 to 100 over content at -50
// to 250 hides 200, of which 50 lie before it, giving 0.25. Nothing is clamped, so an elastic
// overshoot reads below 0 or above 1.
Vector2 ScrollRect::NormalizedPosition() const
{
    const Bounds view = ViewBounds();
    const Bounds content = ContentBounds();
    Vector2 position;
    for (int axis = 0; axis < 2; ++axis)
    {
        const float hidden = AlongOf(content.Size(), axis) - AlongOf(view.Size(), axis);
        Along(position, axis) =
            hidden > 0.001f ? (AlongOf(view.Min, axis) - AlongOf(content.Min, axis)) / hidden : 0.0f;
    }
    return position;
}

bool ScrollRect::SetNormalizedPosition(Vector2 position)
{
    if (!AcceptFinite(*this, kKind, "NormalizedPosition", {position.x, position.y}))
        return false;
    SetNormalizedOnAxis(position.x, 0);
    SetNormalizedOnAxis(position.y, 1);
    return true;
}

bool ScrollRect::SetHorizontalNormalizedPosition(float value)
{
    if (!AcceptFinite(*this, kKind, "HorizontalNormalizedPosition", {value}))
        return false;
    SetNormalizedOnAxis(value, 0);
    return true;
}

bool ScrollRect::SetVerticalNormalizedPosition(float value)
{
    if (!AcceptFinite(*this, kKind, "VerticalNormalizedPosition", {value}))
        return false;
    SetNormalizedOnAxis(value, 1);
    return true;
}

// The inverse of NormalizedPosition on one axis. With the view's min at 0, the content's at -50
// and 200 hidden, a value of 0.75 wants a min of -150, so the content moves by -100. The position
// is written directly, so this also moves an axis that is switched off for dragging.
void ScrollRect::SetNormalizedOnAxis(float value, int axis)
{
    RectTransform* content = m_content.Get();
    if (content == nullptr)
        return;
    const Bounds view = ViewBounds();
    const Bounds bounds = ContentBounds();
    const float hidden = AlongOf(bounds.Size(), axis) - AlongOf(view.Size(), axis);
    if (hidden <= 0.001f)
        return;
    const float wantedMin = AlongOf(view.Min, axis) - value * hidden;
    const float move = wantedMin - AlongOf(bounds.Min, axis);
    if (std::fabs(move) < 1e-4f)
        return;
    Vector2 anchored = content->AnchoredPosition();
    Along(anchored, axis) += move;
    (void)content->SetAnchoredPosition(anchored);
    // Without this the next late step would glide on from the new place. The event is not raised
    // here: LateUpdate notices the changed position and raises it.
    m_velocity = {};
    UpdateScrollbars();
}

// The bar clamps its value to [0, 1], so during an overshoot the handle rests at the end of the
// bar.
void ScrollRect::UpdateScrollbars()
{
    m_updatingBars = true;
    const Bounds view = ViewBounds();
    const Bounds content = ContentBounds();
    const Vector2 normalized = NormalizedPosition();
    for (int axis = 0; axis < 2; ++axis)
    {
        Scrollbar* bar = axis == 0 ? m_horizontalBar.Get() : m_verticalBar.Get();
        if (bar == nullptr)
            continue;
        // The handle shows the visible share: a view of 100 over content of 300 gives 0.333, and
        // content that fits gives 1.
        const float contentSize = AlongOf(content.Size(), axis);
        (void)bar->SetSize(contentSize > 0.0f ? std::clamp(AlongOf(view.Size(), axis) / contentSize, 0.0f, 1.0f)
                                              : 1.0f);
        (void)bar->SetValueWithoutNotify(AlongOf(normalized, axis));
    }
    m_updatingBars = false;
}

std::optional<Vector2> ScrollRect::LocalPointer(const PointerEventData& data) const
{
    const RectTransform* viewport = Viewport();
    if (viewport == nullptr)
        return std::nullopt;
    const Canvas* canvas = Canvas::Of(Owner());
    Camera* camera = canvas != nullptr ? const_cast<Canvas*>(canvas)->EventCamera() : nullptr;
    return RectTransformUtility::ScreenPointToLocalPointInRectangle(*viewport, data.Position, camera);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& data)
{
    if (data.Button != PointerButton::Left)
        return;
    m_velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& data)
{
    RectTransform* content = m_content.Get();
    if (data.Button != PointerButton::Left || !IsActive() || content == nullptr)
        return;
    const auto local = LocalPointer(data);
    if (!local)
        return;
    // OnDrag works from these two starts and does not add up steps, so clamping and resistance
    // build up no error during a drag.
    m_pointerStart = *local;
    m_contentStart = content->AnchoredPosition();
    m_dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& data)
{
    RectTransform* content = m_content.Get();
    if (!m_dragging || data.Button != PointerButton::Left || !IsActive() || content == nullptr)
        return;
    const auto local = LocalPointer(data);
    if (!local)
        return;
    Vector2 position = m_contentStart + (*local - m_pointerStart);
    // The bounds are measured at the content's present position, so the wanted position is passed
    // as a difference from it.
    const Vector2 offset = CalculateOffset(position - content->AnchoredPosition());
    position = position + offset;
    // The position is now exactly at the edge, and elastic movement gives part of the overshoot
    // back. Dragged 100 past the edge of a 200 view, offset is -100 and RubberDelta about -43;
    // subtracting that leaves the content 43 past the edge.
    if (m_movement == MovementType::Elastic)
    {
        const Bounds view = ViewBounds();
        for (int axis = 0; axis < 2; ++axis)
            if (AlongOf(offset, axis) != 0.0f)
                Along(position, axis) -= RubberDelta(AlongOf(offset, axis), AlongOf(view.Size(), axis));
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& data)
{
    if (data.Button != PointerButton::Left)
        return;
    m_dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& data)
{
    RectTransform* content = m_content.Get();
    if (!IsActive() || content == nullptr)
        return;
    Vector2 delta = data.ScrollDelta;
    // A wheel turned up moves the content down, towards its start; a single-axis view takes either wheel axis.
    delta.y = -delta.y;
    // The stronger wheel axis wins and a tie keeps the view's own. A ScrollDelta of (3, 1) is (3,
    // -1) after the flip, so a vertical view takes 3.
    if (m_vertical && !m_horizontal)
    {
        if (std::fabs(delta.x) > std::fabs(delta.y))
            delta.y = delta.x;
        delta.x = 0.0f;
    }
    if (m_horizontal && !m_vertical)
    {
        if (std::fabs(delta.y) > std::fabs(delta.x))
            delta.x = delta.y;
        delta.y = 0.0f;
    }
    Vector2 position = content->AnchoredPosition() + delta * m_scrollSensitivity;
    if (m_movement == MovementType::Clamped)
        position = position + CalculateOffset(position - content->AnchoredPosition());
    SetContentAnchoredPosition(position);
    // Triples the elastic smoothing time for the next late step, which then clears the flag.
    m_scrolling = true;
}

void ScrollRect::LateUpdate()
{
    RectTransform* content = m_content.Get();
    if (content == nullptr)
        return;
    const float dt = GetRuntime().UnscaledDeltaTime();
    // With no delta this is how far the content already lies outside its limits. A resize can
    // cause that too, so the step below also runs without any velocity.
    const Vector2 offset = CalculateOffset({});
    if (!m_dragging && dt > 0.0f && (offset != Vector2() || m_velocity != Vector2()))
    {
        Vector2 position = content->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis)
        {
            // A reference into m_velocity: a glide that crosses the edge enters the elastic return
            // with the speed it had.
            float& speed = Along(m_velocity, axis);
            if (m_movement == MovementType::Elastic && AlongOf(offset, axis) != 0.0f)
            {
                const float smoothTime = m_scrolling ? m_elasticity * 3.0f : m_elasticity;
                Along(position, axis) = SmoothDamp(
                    AlongOf(position, axis), AlongOf(position, axis) + AlongOf(offset, axis), speed, smoothTime, dt);
                if (std::fabs(speed) < 1.0f)
                    speed = 0.0f;
            }
            else if (m_inertia)
            {
                // Raising the rate to dt makes the decay independent of the frame rate. At 0.135 a
                // speed of 1000 falls to about 819 after 0.1 seconds and to 135 after one second,
                // in however many steps.
                speed *= std::pow(m_decelerationRate, dt);
                // The decay alone would approach zero without ending, so a speed below one unit
                // per second counts as rest.
                if (std::fabs(speed) < 1.0f)
                    speed = 0.0f;
                Along(position, axis) += speed * dt;
            }
            else
                speed = 0.0f;
        }
        if (m_movement == MovementType::Clamped)
            position = position + CalculateOffset(position - content->AnchoredPosition());
        SetContentAnchoredPosition(position);
    }
    // Has to run before m_previousPosition is refreshed below. At a dt of 0.02 the blend is 0.2,
    // so a move of 4 units, 200 per second, lifts a velocity of 0 to 40. Holding the pointer still
    // blends in zeros, so the glide fades before release.
    if (m_dragging && m_inertia && dt > 0.0f)
    {
        const Vector2 fresh = (content->AnchoredPosition() - m_previousPosition) * (1.0f / dt);
        const float blend = std::min(1.0f, dt * 10.0f);
        m_velocity = m_velocity + (fresh - m_velocity) * blend;
    }
    const Bounds view = ViewBounds();
    const Bounds bounds = ContentBounds();
    // The bounds are compared too, to catch a resize that leaves the anchored position alone. The
    // first late step with content counts as a move.
    const bool moved = !m_hasPrevious || content->AnchoredPosition() != m_previousPosition ||
                       bounds.Min != m_previousContent.Min || bounds.Max != m_previousContent.Max ||
                       view.Min != m_previousView.Min || view.Max != m_previousView.Max;
    if (moved)
    {
        UpdateScrollbars();
        m_onValueChanged.Invoke(NormalizedPosition());
        // Read after the listeners have run, while the bounds below date from before them. Content
        // moved by a listener therefore shows up as a bounds change in the next step.
        m_previousPosition = content->AnchoredPosition();
        m_previousContent = bounds;
        m_previousView = view;
        m_hasPrevious = true;
    }
    m_scrolling = false;
}

void ScrollRect::OnDisable()
{
    m_dragging = false;
    m_scrolling = false;
    m_velocity = {};
}

std::shared_ptr<Component> ScrollRect::Clone() const
{
    // Compares the dynamic type; a derived view without its own Clone would otherwise be copied as
    // a plain ScrollRect.
    if (typeid(*this) != typeid(ScrollRect))
        return nullptr;
    auto copy = std::make_shared<ScrollRect>();
    CopyScrollRectTo(*copy);
    return copy;
}

void ScrollRect::CopyScrollRectTo(ScrollRect& copy) const
{
    copy.m_content = m_content;
    copy.m_viewport = m_viewport;
    // Linked at OnCloned, where the copy's own listener goes onto the bar the copy ends up with.
    copy.m_horizontalBar = m_horizontalBar;
    copy.m_verticalBar = m_verticalBar;
    copy.m_horizontal = m_horizontal;
    copy.m_vertical = m_vertical;
    copy.m_movement = m_movement;
    copy.m_elasticity = m_elasticity;
    copy.m_inertia = m_inertia;
    copy.m_decelerationRate = m_decelerationRate;
    copy.m_scrollSensitivity = m_scrollSensitivity;
}

void ScrollRect::OnCloned(const CloneMap& copies)
{
    m_content = copies.Remap(m_content);
    m_viewport = copies.Remap(m_viewport);
    // Both fields are emptied before either setter runs, because SetHorizontalScrollbar refreshes
    // both bars and would otherwise write to the original's vertical bar. Content and viewport are
    // remapped first since that refresh measures them.
    const WeakRef<Scrollbar> horizontal = copies.Remap(std::exchange(m_horizontalBar, {}));
    const WeakRef<Scrollbar> vertical = copies.Remap(std::exchange(m_verticalBar, {}));
    if (Scrollbar* bar = horizontal.Get())
        SetHorizontalScrollbar(bar);
    if (Scrollbar* bar = vertical.Get())
        SetVerticalScrollbar(bar);
}

} // namespace Ruvadi::Engine
