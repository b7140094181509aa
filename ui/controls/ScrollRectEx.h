#pragma once
// A plain scroll view that hands drags along an axis it does not scroll to the scroll views around it (the drag
// hand-over of DragHandOver), for nested scroll views that are not lists. Main thread only.

#include "engine/Vector2.h"
#include "engine/ui/ScrollRect.h"
#include "ui/controls/DragHandOver.h"

namespace Ruvadi::UI::Controls
{

class ScrollRectEx final : public Engine::ScrollRect
{
public:
    // The hand-over's settings (the routing flags and the velocity factor) and its current choice.
    [[nodiscard]] DragHandOver& HandOver() { return m_handOver; }
    [[nodiscard]] const DragHandOver& HandOver() const { return m_handOver; }
    [[nodiscard]] Engine::Vector2 FilterScrollDelta(Engine::Vector2 delta) const
    {
        return m_handOver.FilterScrollDelta(delta);
    }

    void OnInitializePotentialDrag(Engine::PointerEventData& data) override
    {
        m_handOver.InitializePotentialDrag(*this, data);
    }
    void OnBeginDrag(Engine::PointerEventData& data) override { m_handOver.BeginDrag(*this, data); }
    void OnDrag(Engine::PointerEventData& data) override { m_handOver.Drag(*this, data); }
    void OnEndDrag(Engine::PointerEventData& data) override { m_handOver.EndDrag(*this, data); }

private:
    DragHandOver m_handOver;
};

} // namespace Ruvadi::UI::Controls
