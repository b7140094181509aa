/*
 * Turns a system's status into a shade of grey and paints it on an image that is looked up on
 * first use and then kept.
 */
#include "ui/screens/TempSystemStatus.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"

namespace Ruvadi::UI::Screens
{

Engine::Color TempSystemStatus::ColourOf(Core::SystemStatus status)
{
    float grey = 1.0F;
    // Equal channels give a pure grey: Down yields (0.2, 0.2, 0.2) at full alpha.
    if (status == Core::SystemStatus::Startup)
        grey = 0.5F;
    else if (status == Core::SystemStatus::Down)
        grey = 0.2F;
    return Engine::Color(grey, grey, grey, 1.0F);
}

void TempSystemStatus::UpdateStatus(Core::SystemStatus status)
{
    // A failed lookup is retried at the next update.
    if (m_image == nullptr)
        m_image = Owner().GetComponent<Engine::Image>();
    if (m_image != nullptr)
        (void)m_image->SetColor(ColourOf(status));
}

std::shared_ptr<Engine::Component> TempSystemStatus::Clone() const
{
    // A copy finds the image on its own object.
    return std::make_shared<TempSystemStatus>();
}

} // namespace Ruvadi::UI::Screens
