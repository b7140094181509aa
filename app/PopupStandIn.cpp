/*
 * Installs a popup manager that only holds a settable state and a list of camera helpers, and
 * turns a generic message request into an event for whoever listens.
 */
#include "app/PopupStandIn.h"

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "ui/framework/api/EvtShowGenericPlayerMessage.h"

#include <memory>

namespace Ruvadi::App
{

void PopupStandIn::Create()
{
    Core::Singleton<UI::Screens::IPopupManager>::Set(std::make_shared<PopupStandIn>());
}

void PopupStandIn::AddCameraHelperReference(UI::Screens::PopupCameraHelper& helper)
{
    m_cameraHelpers.push_back(Engine::MakeWeakRef(&helper));
}

UI::Screens::PopupState PopupStandIn::GetPopupState() const
{
    return m_state;
}

void PopupStandIn::ShowGenericMessagePopup(const std::string& message, const std::string& iconPath)
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("ui.popup_manager", Core::LogLevel::Error);
    // Sending leaves m_state as it is, so two requests in a row while IDLE both go out; only
    // SetPopupState makes this branch refuse.
    if (m_state != UI::Screens::PopupState::IDLE)
    {
        s_log.Warning("Could not show Generic Player Message because another popup is already running.");
        return;
    }
    Core::StaticCh<UI::Framework::EvtShowGenericPlayerMessage>::Send(
        UI::Framework::EvtShowGenericPlayerMessage{.Message = message, .IconPath = iconPath});
}

} // namespace Ruvadi::App
