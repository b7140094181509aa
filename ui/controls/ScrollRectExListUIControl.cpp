/*
 * Shows list records as rows on a scroll view whose drags can pass to enclosing views. OnListData
 * handles a record in a fixed order: layout refresh, row rebuild, then the enable and active
 * overrides.
 */
#include "ui/controls/ScrollRectExListUIControl.h"

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "ui/controls/ProcessingGuard.h"

#include <memory>

namespace Ruvadi::UI::Controls
{
std::shared_ptr<Engine::Component> ScrollRectExListUIControl::Clone() const
{
    auto copy = NewCopy<ScrollRectExListUIControl>();
    if (copy == nullptr)
        return nullptr;
    CopyListTo(*copy);
    copy->m_handOver.disableRouteToParentX = m_handOver.disableRouteToParentX;
    copy->m_handOver.disableRouteToParentY = m_handOver.disableRouteToParentY;
    copy->m_handOver.scrollVelocityAmplifier = m_handOver.scrollVelocityAmplifier;
    return copy;
}

const Core::LogGroup& ScrollRectExListUIControl::Log() const
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create(kLogGroup, Core::LogLevel::Error);
    return s_log;
}

void ScrollRectExListUIControl::OnNoCanvasCamera() const
{
    Log().Warning("There was no canvas component found in this element's [{0}] parent.", Id());
}

void ScrollRectExListUIControl::OnListData(const Record& record, bool fromRegister)
{
    // The last value acted on is remembered: after 3, another 3 or a 2 forces nothing, while a 4
    // does. A registration neither refreshes nor records the value.
    if (!fromRegister && record._refreshValue > _currRefreshValue)
    {
        if (Engine::RectTransform* content = Content())
            Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
        _currRefreshValue = record._refreshValue;
    }
    // If building rows leads back here with another edited record, that call skips the build;
    // otherwise it would destroy the rows still being made.
    if (record._listEdited && !_isProcessingData)
    {
        const ProcessingGuard guard(_isProcessingData);
        BuildRows(record);
    }
    ApplyOverrides(record);
}

} // namespace Ruvadi::UI::Controls
