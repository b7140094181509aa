/*
 * Turns the frame's touches and mouse state into calls on the handler interfaces of the objects
 * under each pointer. Each pointer has an entry in a map that carries its press, drag and hover
 * state from frame to frame. Process first refreshes the entry's position and hit, then runs
 * press, drag and release on it in that order. Handlers may destroy objects, so entries hold
 * references by ObjectRef, and several steps fetch the object again after a call. Fingers and
 * mouse buttons share the map, told apart by the sign of their id.
 */
#include "engine/ui/EventSystem.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystemComponent.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/InputState.h"
#include "engine/ui/UiCheck.h"

#include <algorithm>
#include <cmath>

namespace Ruvadi::Engine
{
namespace
{

// The mouse buttons count down from here (-1, -2, -3), which keeps them clear of finger ids, which
// start at 0.
constexpr int kMousePointer = -1;

// Gives null for a root object, which ends the upward walks in HandleEnterAndExit.
GameObject* ParentOf(GameObject* object)
{
    const Transform* parent = object->GetTransform().Parent();
    return parent != nullptr ? &parent->Owner() : nullptr;
}

bool Contains(const std::vector<int>& list, int value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

} // namespace

EventSystem::EventSystem(Runtime& runtime) : m_runtime(runtime)
{
    (void)m_runtime.Extension<InputState>();
    m_stage = m_runtime.AddFrameStage(FrameStage::UiEvents, "ui events", [this] { Process(); });
}

EventSystem::~EventSystem()
{
    // The stage's callback captures this object, so it must not outlive it.
    m_runtime.RemoveFrameStage(m_stage);
}

void EventSystem::SetDragThreshold(float pixels)
{
    // A negative, infinite or NaN value is ignored and the old threshold stays. Zero is accepted:
    // a drag then begins without any movement.
    if (std::isfinite(pixels) && pixels >= 0.0f)
        m_dragThreshold = pixels;
}

void EventSystem::SetSelectedGameObject(GameObject* object)
{
    // Clearing the selection when the selected object is already gone counts as no change.
    if (m_selected.Is(object) || (object == nullptr && m_selected.Get() == nullptr))
        return;
    GameObject* old = m_selected.Get();
    // Stored before the handlers run, so a deselect handler that asks for the selection sees the
    // new object.
    m_selected = object;
    (void)ExecuteEvents::Execute<IDeselectHandler>(old, "OnDeselect", [](IDeselectHandler& h) { h.OnDeselect(); });
    (void)ExecuteEvents::Execute<ISelectHandler>(object, "OnSelect", [](ISelectHandler& h) { h.OnSelect(); });
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screen) const
{
    std::vector<RaycastResult> hits;
    // Only looks the registry up and does not make one: without it there are no canvases to hit.
    const auto* registry = m_runtime.FindExtension<CanvasUpdateRegistry>();
    if (registry == nullptr)
        return hits;
    for (const Canvas* canvas : registry->Canvases())
        if (const auto* tester = canvas->Owner().GetComponent<GraphicRaycaster>())
            tester->Raycast(screen, hits);
    // Overlay outranks sorting order: an overlay hit of order 0 comes before a camera hit of order
    // 5. Being stable, the sort leaves full ties in the order they were gathered.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastResult& a, const RaycastResult& b)
                     {
                         if (a.Overlay != b.Overlay)
                             return a.Overlay;
                         if (a.SortingOrder != b.SortingOrder)
                             return a.SortingOrder > b.SortingOrder;
                         return a.Depth > b.Depth;
                     });
    return hits;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const
{
    // A finger's entry is erased when it lifts, so a finger that has ended is over nothing.
    const PointerEventData* data = PointerData(pointerId);
    return data != nullptr && data->PointerCurrentRaycast.IsValid();
}

// The pointer leads into the map's entry and is valid only until that entry is erased, which for a
// finger is at its release.
const PointerEventData* EventSystem::PointerData(int pointerId) const
{
    const auto found = m_pointers.find(pointerId);
    return found != m_pointers.end() ? &found->second : nullptr;
}

// Takes the delta before overwriting the position: from (100, 50) to (104, 47) it is (4, -3).
// Scroll and the used flag belong to a single frame and start blank each time.
void EventSystem::UpdatePointer(PointerEventData& data, Vector2 position)
{
    data.Delta = position - data.Position;
    data.Position = position;
    data.ScrollDelta = {};
    data.Used = false;
    const auto hits = RaycastAll(position);
    data.PointerCurrentRaycast = hits.empty() ? RaycastResult() : hits.front();
}

void EventSystem::Process()
{
    const InputState& input = m_runtime.Extension<InputState>();
    if (!EventSystemComponent::EventsEnabled(m_runtime))
    {
        // Switched off: what was in flight ends without a click or a drop, and the fingers down now press nothing
        // when the events come back on.
        for (auto& pointer : m_pointers)
        {
            PointerEventData& data = pointer.second;
            (void)ExecuteEvents::Execute<IPointerUpHandler>(data.PointerPress.Get(), "OnPointerUp",
                                                            [&data](IPointerUpHandler& h) { h.OnPointerUp(data); });
            // Sent while the entry still exists, since the handlers receive it; the entries are
            // dropped only after the loop.
            if (data.Dragging)
                (void)ExecuteEvents::Execute<IEndDragHandler>(data.PointerDrag.Get(), "OnEndDrag",
                                                              [&data](IEndDragHandler& h) { h.OnEndDrag(data); });
            HandleEnterAndExit(data, nullptr);
        }
        m_pointers.clear();
        // Rebuilt on every frame spent switched off, so a finger that lifts meanwhile drops out
        // and can press again later, while one still down is taken as already pressed.
        m_pressed.clear();
        for (const Touch& touch : input.Touches())
            if (touch.Phase != TouchPhase::Ended && touch.Phase != TouchPhase::Canceled)
                m_pressed.push_back(touch.FingerId);
        SetSelectedGameObject(nullptr);
        return;
    }
    // Touches.
    std::vector<int> seen;
    for (const Touch& touch : input.Touches())
    {
        seen.push_back(touch.FingerId);
        auto [entry, fresh] = m_pointers.try_emplace(touch.FingerId);
        PointerEventData& data = entry->second;
        data.PointerId = touch.FingerId;
        data.Button = PointerButton::Left;
        // A new entry starts at the touch's own position, so its first delta is not measured from
        // the origin.
        if (fresh)
            data.Position = touch.Position;
        UpdatePointer(data, touch.Position);
        if (fresh)
            data.Delta = {};
        GameObject* target = data.PointerCurrentRaycast.Object.Get();
        const bool ended = touch.Phase == TouchPhase::Ended || touch.Phase == TouchPhase::Canceled;
        // The press hangs on this list and not on the touch's phase. A tap first seen when it has
        // already ended still gets its pointer-down here and its release below, in one frame.
        if (!Contains(m_pressed, touch.FingerId))
        {
            m_pressed.push_back(touch.FingerId);
            ProcessPress(data);
        }
        if (!ended)
        {
            HandleEnterAndExit(data, target);
            ProcessDrag(data);
            continue;
        }
        // The ending frame skips ProcessDrag, so movement made in it neither begins a drag nor
        // sends one.
        ProcessRelease(data);
        HandleEnterAndExit(data, nullptr);
        std::erase(m_pressed, touch.FingerId);
        // The next touch with this id starts from blank data, click count included.
        m_pointers.erase(touch.FingerId);
    }
    // Fingers that vanished without an end (a replaced script): released where they were.
    for (auto it = m_pointers.begin(); it != m_pointers.end();)
    {
        // Mouse entries have negative ids and are never among the touches seen, so without the
        // sign test they would be released here every frame.
        if (it->first >= 0 && !Contains(seen, it->first))
        {
            ProcessRelease(it->second);
            HandleEnterAndExit(it->second, nullptr);
            std::erase(m_pressed, it->first);
            it = m_pointers.erase(it);
        }
        else
            ++it;
    }
    // The mouse: hover with the left pointer, each button its own pointer.
    if (input.MousePresent())
    {
        for (int button = 0; button < 3; ++button)
        {
            // Button 0 gives -1, button 1 gives -2 and button 2 gives -3.
            const int id = kMousePointer - button;
            auto [entry, fresh] = m_pointers.try_emplace(id);
            PointerEventData& data = entry->second;
            data.PointerId = id;
            data.Button = static_cast<PointerButton>(button);
            if (fresh)
                data.Position = input.MousePosition();
            UpdatePointer(data, input.MousePosition());
            // The three pointers share one position; following the hover with each of them would
            // send every enter and exit three times.
            if (button == 0)
                HandleEnterAndExit(data, data.PointerCurrentRaycast.Object.Get());
            if (input.GetMouseButtonDown(button))
                ProcessPress(data);
            // The button-down test covers a button pressed and let go within one frame. Press,
            // drag and release are checked in this order so that such a click runs through in
            // full.
            if (input.GetMouseButton(button) || input.GetMouseButtonDown(button))
                ProcessDrag(data);
            if (input.GetMouseButtonUp(button))
                ProcessRelease(data);
        }
        PointerEventData& mouse = m_pointers[kMousePointer];
        if (input.MouseScrollDelta().x != 0.0f || input.MouseScrollDelta().y != 0.0f)
        {
            // Set after the loop, because UpdatePointer has blanked it for this frame.
            mouse.ScrollDelta = input.MouseScrollDelta();
            (void)ExecuteEvents::ExecuteHierarchy<IScrollHandler>(mouse.PointerCurrentRaycast.Object.Get(), "OnScroll",
                                                                  [&mouse](IScrollHandler& h) { h.OnScroll(mouse); });
        }
    }
    (void)ExecuteEvents::Execute<IUpdateSelectedHandler>(m_selected.Get(), "OnUpdateSelected",
                                                         [](IUpdateSelectedHandler& h) { h.OnUpdateSelected(); });
}

void EventSystem::ProcessPress(PointerEventData& data)
{
    GameObject* target = data.PointerCurrentRaycast.Object.Get();
    data.EligibleForClick = true;
    data.Delta = {};
    data.Dragging = false;
    // Set anew for each press, before the potential-drag handler runs, so a handler that turns it
    // off has its choice kept for this press.
    data.UseDragThreshold = true;
    data.PressPosition = data.Position;
    data.PointerPressRaycast = data.PointerCurrentRaycast;
    // Runs before the pointer-down handlers, so a selection one of them makes is not cleared
    // again.
    DeselectIfSelectionChanged(target);
    HandleEnterAndExit(data, target);
    GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        target, "OnPointerDown", [&data](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // An object that handles clicks but not pointer-down still has to become the press target,
    // since the release compares against it. If a child handles only pointer-down and its parent
    // only clicks, the child is the press target and the parent gets no click.
    if (pressed == nullptr)
        pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(target);
    const double now = m_runtime.Time();
    // Time is measured from press to press on the same object: presses at 1.0, 1.2 and 1.6 seconds
    // count 1, 2 and 1, because the last gap of 0.4 is over the limit.
    if (pressed != nullptr && data.LastPress.Is(pressed) && now - data.ClickTime < kDoubleClickSeconds)
        ++data.ClickCount;
    else
        data.ClickCount = 1;
    data.ClickTime = now;
    data.PointerPress = pressed;
    data.RawPointerPress = target;
    data.LastPress = pressed;
    // Looked up apart from the press target, so a button inside a draggable panel can be pressed
    // while the panel stands ready to be dragged.
    GameObject* drag = ExecuteEvents::GetEventHandler<IDragHandler>(target);
    data.PointerDrag = drag;
    (void)ExecuteEvents::Execute<IInitializePotentialDragHandler>(drag, "OnInitializePotentialDrag",
                                                                  [&data](IInitializePotentialDragHandler& h)
                                                                  { h.OnInitializePotentialDrag(data); });
}

void EventSystem::ProcessRelease(PointerEventData& data)
{
    GameObject* target = data.PointerCurrentRaycast.Object.Get();
    GameObject* pressed = data.PointerPress.Get();
    (void)ExecuteEvents::Execute<IPointerUpHandler>(pressed, "OnPointerUp",
                                                    [&data](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // The click handler is searched again from where the pointer is now, so letting go over
    // another object gives no click.
    GameObject* upHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(target);
    pressed = data.PointerPress.Get(); // the up handler may have destroyed it
    if (pressed != nullptr && pressed == upHandler && data.EligibleForClick)
        (void)ExecuteEvents::Execute<IPointerClickHandler>(
            pressed, "OnPointerClick", [&data](IPointerClickHandler& h) { h.OnPointerClick(data); });
    else if (data.PointerDrag.Get() != nullptr && data.Dragging)
        (void)ExecuteEvents::ExecuteHierarchy<IDropHandler>(target, "OnDrop",
                                                            [&data](IDropHandler& h) { h.OnDrop(data); });
    // The press is forgotten before the drag end is sent; the drag target stays until after it, as
    // that call still needs it. A drop therefore reaches its target before the dragged object
    // hears of the end.
    data.EligibleForClick = false;
    data.PointerPress.Reset();
    data.RawPointerPress.Reset();
    if (data.Dragging)
        (void)ExecuteEvents::Execute<IEndDragHandler>(data.PointerDrag.Get(), "OnEndDrag",
                                                      [&data](IEndDragHandler& h) { h.OnEndDrag(data); });
    data.PointerDrag.Reset();
    data.Dragging = false;
}

void EventSystem::ProcessDrag(PointerEventData& data)
{
    GameObject* drag = data.PointerDrag.Get();
    // With nothing to drag, the press stays eligible for a click however far the pointer moves, as
    // long as it is released over the same click handler.
    if (drag == nullptr)
        return;
    if (!data.Dragging)
    {
        const Vector2 moved = data.Position - data.PressPosition;
        // Measured from the press point, not from the last frame. With a threshold of 10 and a
        // press at (100, 100), (106, 106) is about 8.5 away and waits, while (106, 108) is exactly
        // 10 away and begins the drag.
        if (data.UseDragThreshold && moved.Magnitude() < m_dragThreshold)
            return;
        data.Dragging = true;
        data.EligibleForClick = false;
        (void)ExecuteEvents::Execute<IBeginDragHandler>(drag, "OnBeginDrag",
                                                        [&data](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        GameObject* pressed = data.PointerPress.Get();
        if (pressed != nullptr && pressed != drag)
        {
            (void)ExecuteEvents::Execute<IPointerUpHandler>(pressed, "OnPointerUp",
                                                            [&data](IPointerUpHandler& h) { h.OnPointerUp(data); });
            // Reset so that the release does not send a second pointer-up. When the press and drag
            // target are the same object it is kept, and gets its pointer-up at the release.
            data.PointerPress.Reset();
            data.RawPointerPress.Reset();
        }
    }
    // Fetched again because the handlers just called may have destroyed it. The frame that begins
    // a drag can go on to send its first OnDrag too.
    drag = data.PointerDrag.Get();
    if (drag != nullptr && data.IsPointerMoving())
        (void)ExecuteEvents::Execute<IDragHandler>(drag, "OnDrag", [&data](IDragHandler& h) { h.OnDrag(data); });
}

// Moves the pointer's hover from the old object to the target, touching only the objects in which
// their two parent chains differ. With C under B under A, going from C to D, another child of A,
// exits C, then B, and enters D; A hears nothing. A null target exits the whole chain.
void EventSystem::HandleEnterAndExit(PointerEventData& data, GameObject* target)
{
    GameObject* old = data.PointerEnter.Get();
    // Both are null also when the hovered object was destroyed; the leftover hover list then lets
    // the call go on, so that it gets cleared.
    if (old == target && (target != nullptr || data.Hovered.empty()))
        return;
    // The objects above both stay entered.
    std::vector<GameObject*> targetChain;
    for (GameObject* at = target; at != nullptr; at = ParentOf(at))
        targetChain.push_back(at);
    GameObject* common = nullptr;
    // The first ancestor of the old object, itself included, that is also in the target's chain is
    // the deepest one they share.
    for (GameObject* at = old; at != nullptr && common == nullptr; at = ParentOf(at))
        if (std::find(targetChain.begin(), targetChain.end(), at) != targetChain.end())
            common = at;
    for (GameObject* at = old; at != nullptr && at != common; at = ParentOf(at))
    {
        (void)ExecuteEvents::Execute<IPointerExitHandler>(at, "OnPointerExit",
                                                          [&data](IPointerExitHandler& h) { h.OnPointerExit(data); });
        // References whose objects are gone are swept out along with the one just exited.
        std::erase_if(data.Hovered, [at](const ObjectRef& ref) { return ref.Is(at) || ref.Get() == nullptr; });
    }
    // Without an old object there is no chain to walk up, so the list is emptied and the target's
    // whole chain is entered.
    if (old == nullptr)
        data.Hovered.clear();
    // Stored before the enter calls, so their handlers already see the new object in the data.
    data.PointerEnter = target;
    for (GameObject* at = target; at != nullptr && at != common; at = ParentOf(at))
    {
        (void)ExecuteEvents::Execute<IPointerEnterHandler>(
            at, "OnPointerEnter", [&data](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
        data.Hovered.emplace_back(at);
    }
}

// Pressing a part of the selected object keeps the selection, since the search climbs to the
// nearest select handler. A press elsewhere, empty space included, clears it; selecting the
// pressed object is not done here.
void EventSystem::DeselectIfSelectionChanged(GameObject* target)
{
    GameObject* selectable = ExecuteEvents::GetEventHandler<ISelectHandler>(target);
    if (!m_selected.Is(selectable))
        SetSelectedGameObject(nullptr);
}

} // namespace Ruvadi::Engine
