#pragma once
// The drag hand-over of a scroll view inside other scroll views: a drag that starts along an axis the view does not
// scroll goes, from its begin to its end, to the handlers on the view's ancestors; every other drag is the view's
// own and ends with its velocity amplified. One hand-over object sits in each view that offers it (the standalone
// ScrollRectEx and the list control on a scroll view); the view forwards its four drag events here. Main thread
// only.
//
//     void OnBeginDrag(Engine::PointerEventData& data) override { m_handOver.BeginDrag(*this, data); }

#include "engine/Vector2.h"

namespace Ruvadi::Engine
{
class ScrollRect;
struct PointerEventData;
} // namespace Ruvadi::Engine

namespace Ruvadi::UI::Controls
{

class DragHandOver
{
public:
    // Set at each drag begin when the drag goes to the ancestors, cleared at each drag end.
    bool routeToParent = false;
    // A handed-over event loses its x (y) motion.
    bool disableRouteToParentX = false;
    bool disableRouteToParentY = false;
    // The factor on the view's velocity at the end of a drag the view kept.
    float scrollVelocityAmplifier = 4.0f;

    // The delta with x set to 0 when disableRouteToParentX and y set to 0 when disableRouteToParentY.
    [[nodiscard]] Engine::Vector2 FilterScrollDelta(Engine::Vector2 delta) const;

    // Handed to the ancestors, then the view's own handling.
    void InitializePotentialDrag(Engine::ScrollRect& view, Engine::PointerEventData& data) const;
    // Decides who has the drag: the ancestors when it starts along an axis the view does not scroll (equal motion
    // on both axes stays with the view), else the view, which begins dragging.
    void BeginDrag(Engine::ScrollRect& view, Engine::PointerEventData& data);
    void Drag(Engine::ScrollRect& view, Engine::PointerEventData& data) const;
    // The drag ends where it went; a drag the view kept leaves it with its velocity amplified.
    void EndDrag(Engine::ScrollRect& view, Engine::PointerEventData& data);

private:
    // Filters the event's delta (the event itself changes), then calls the handler of that kind on every component
    // of every ancestor of the view, from its parent up to the root.
    template <typename Handler, void (Handler::*Method)(Engine::PointerEventData&)>
    void HandToParents(const Engine::ScrollRect& view, Engine::PointerEventData& data) const;
};

} // namespace Ruvadi::UI::Controls
