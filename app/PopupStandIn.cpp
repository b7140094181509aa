#include "app/PopupStandIn.h"

#include "core/Singleton.h"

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
    return UI::Screens::PopupState::IDLE;
}

} // namespace Ruvadi::App
