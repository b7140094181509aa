/*
 * Chooses at the begin of a drag whether the scroll view or its ancestors handle it, and keeps the
 * choice in a flag that the drag and end steps read, so events must come in that order through the
 * same object. The potential-drag step comes before the choice and goes to both sides.
 */
#include "ui/controls/DragHandOver.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <vector>

namespace Ruvadi::UI::Controls
{

Engine::Vector2 DragHandOver::FilterScrollDelta(Engine::Vector2 delta) const
{
    if (disableRouteToParentX)
        delta.x = 0.0f;
    if (disableRouteToParentY)
        delta.y = 0.0f;
    return delta;
}

template <typename Handler, void (Handler::*Method)(Engine::PointerEventData&)>
void DragHandOver::HandToParents(const Engine::ScrollRect& view, Engine::PointerEventData& data) const
{
    // The event is changed in place, so after a potential drag the view sees the filtered delta
    // too.
    data.Delta = FilterScrollDelta(data.Delta);
    // Collected before any runs, so that a handler that changes the hierarchy does not change who is called.
    std::vector<Handler*> handlers;
    // Starts at the parent: the view itself is left out, as its own handler would forward here
    // again.
    for (const Engine::Transform* ancestor = view.Owner().GetTransform().Parent(); ancestor != nullptr;
         ancestor = ancestor->Parent())
    {
        for (Handler* handler : ancestor->Owner().GetComponents<Handler>())
            handlers.push_back(handler);
    }
    for (Handler* handler : handlers)
        (handler->*Method)(data);
}

void DragHandOver::InitializePotentialDrag(Engine::ScrollRect& view, Engine::PointerEventData& data) const
{
    HandToParents<Engine::IInitializePotentialDragHandler,
                  &Engine::IInitializePotentialDragHandler::OnInitializePotentialDrag>(view, data);
    // The qualified name skips virtual dispatch; a virtual call would reach the view's override,
    // which forwards here, without end.
    view.Engine::ScrollRect::OnInitializePotentialDrag(data);
}

void DragHandOver::BeginDrag(Engine::ScrollRect& view, Engine::PointerEventData& data)
{
    const float across = std::abs(data.Delta.x);
    const float along = std::abs(data.Delta.y);
    // Uses the raw delta, before filtering. For a view that scrolls only vertically, (5, 2) goes
    // to the ancestors and (3, 3) stays; a view scrolling both ways keeps its drags.
    routeToParent = (!view.Horizontal() && across > along) || (!view.Vertical() && across < along);
    if (routeToParent)
        HandToParents<Engine::IBeginDragHandler, &Engine::IBeginDragHandler::OnBeginDrag>(view, data);
    else
        view.Engine::ScrollRect::OnBeginDrag(data);
}

void DragHandOver::Drag(Engine::ScrollRect& view, Engine::PointerEventData& data) const
{
    if (routeToParent)
        HandToParents<Engine::IDragHandler, &Engine::IDragHandler::OnDrag>(view, data);
    else
        view.Engine::ScrollRect::OnDrag(data);
}

void DragHandOver::EndDrag(Engine::ScrollRect& view, Engine::PointerEventData& data)
{
    if (routeToParent)
        HandToParents<Engine::IEndDragHandler, &Engine::IEndDragHandler::OnEndDrag>(view, data);
    else
    {
        view.Engine::ScrollRect::OnEndDrag(data);
        // Runs after the base end handling, so it scales the velocity which that leaves: at factor
        // 4, 100 becomes 400.
        view.SetVelocity(view.Velocity() * scrollVelocityAmplifier);
    }
    routeToParent = false;
}

} // namespace Ruvadi::UI::Controls
