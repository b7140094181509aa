/*
 * Answers a model request with one OnInteraction call on the element, without loading anything.
 * Both data callbacks end in Read, which notes the wanted model and arms the report; Update lets
 * one call pass and sends it on the next.
 */
#include "ui/controls/ModelStandInUIControl.h"

#include "core/LogGroup.h"
#include "ui/framework/api/IUIElementInteractable.h"

namespace Ruvadi::UI::Controls
{

const Core::LogGroup& ModelStandInUIControl::Log() const
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create(kLogGroup, Core::LogLevel::Error);
    return s_log;
}

void ModelStandInUIControl::OnNewElement()
{
    if (Element() != nullptr)
        Read(Element()->GetData());
}

void ModelStandInUIControl::OnElementData()
{
    Read(Element()->GetData());
}

void ModelStandInUIControl::Read(const Framework::ModelElementData& data)
{
    if (data._unloadModel)
    {
        m_shown.clear();
        m_pending = false;
        return;
    }
    std::string wanted = data._isAvatar ? std::string("avatar") : data._charId;
    // A repeat of the shown model is ignored, except while its report is pending or an avatar
    // update is flagged; then the wait starts over.
    if (wanted.empty() || (wanted == m_shown && !m_pending && !data._updateAvatar))
        return;
    m_shown = std::move(wanted);
    m_pending = true;
    m_waitedFrame = false;
    if (data._updateAvatar && data._resetUpdateFlag)
        data._resetUpdateFlag();
}

void ModelStandInUIControl::Update()
{
    if (!m_pending)
        return;
    // The frame of the request itself does not count: the load is reported on the frame after it.
    if (!m_waitedFrame)
    {
        m_waitedFrame = true;
        return;
    }
    // Cleared before the call below, so a request made from within OnInteraction stays armed.
    m_pending = false;
    auto* interactable = dynamic_cast<Framework::IUIElementInteractable<>*>(Element());
    if (interactable == nullptr)
    {
        Log().Error("Model control {0} has no element to report its load to", Id());
        return;
    }
    interactable->OnInteraction();
}

} // namespace Ruvadi::UI::Controls
