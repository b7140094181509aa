/*
 * Sets the toggle, then picks the background's sprite and colour from the argument rather than
 * from the toggle, so the background is updated even when the toggle reference is gone.
 */
#include "contacts/import/MultiBackgroundToggle.h"

#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"

namespace Corvane::Platform::AddressBookImport::Internal
{

void MultiBackgroundToggle::Toggle(bool isToggleEnabled)
{
    if (auto* toggle = m_fields.Toggle.Get())
        toggle->SetIsOn(isToggleEnabled);
    if (auto* background = m_fields.ToggleBackground.Get())
    {
        background->SetSprite(isToggleEnabled ? m_fields.OnToggleBackground : m_fields.OffToggleBackground);
        (void)background->SetColor(isToggleEnabled ? m_fields.OnColor : m_fields.OffColor);
    }
}

} // namespace Corvane::Platform::AddressBookImport::Internal
