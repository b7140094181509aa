#pragma once
// A list on a scroll view that hands drags along an axis it does not scroll to the scroll views around it (the drag
// hand-over of DragHandOver, as ScrollRectEx does): one row per list row, rebuilt on an edited list, its controls
// registered as list rows; a rising refresh value rebuilds the content's layout first. It answers the control
// information requests for its id with the camera of its canvas. Main thread only.

#include "core/LogGroup.h"
#include "engine/Vector2.h"
#include "ui/controls/DragHandOver.h"
#include "ui/controls/ScrollViewListUIControl.h"

namespace Ruvadi::Engine
{
struct PointerEventData;
}

namespace Ruvadi::UI::Controls
{

inline constexpr BoundControlTraits kHandOverListTraits{
    .Channels = kInfoOnly, .CharacterIds = false, .WorldCamera = true, .KeepsListFlag = false};

class ScrollRectExListUIControl final : public ScrollViewListUIControl<kHandOverListTraits>
{
public:
    static constexpr const char* kLogGroup = "ui.list_ui_control";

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

    // A copy for a copy of the object: a list's template settings and the hand-over's routing flags and velocity
    // factor (whether a drag is being handed over is running state).
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override;

protected:
    [[nodiscard]] const Core::LogGroup& Log() const override;
    void OnNoCanvasCamera() const override;
    void OnListData(const Record& record, bool fromRegister) override;
    [[nodiscard]] bool RegistersRowsFromList() const override { return true; }

private:
    DragHandOver m_handOver;
    bool _isProcessingData = false;
    int _currRefreshValue = 0;
};

} // namespace Ruvadi::UI::Controls
