/*
 * Fills one selectable row with a contact value and passes selection through to its toggle, which
 * holds the only record of whether the row is on.
 */
#include "contacts/import/SelectContactMethodCell.h"

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace Corvane::Platform::AddressBookImport::Internal
{

void SelectContactMethodCell::Initialize(Ruvadi::Engine::ToggleGroup* toggleGroup, std::string contactMethodValue,
                                         AddressBookImport::ContactMethod contactMethod)
{
    m_value = std::move(contactMethodValue);
    m_method = contactMethod;
    if (auto* toggle = m_fields.Toggle.Get())
        toggle->SetGroup(toggleGroup);
    // Reads the stored member, because the parameter was moved from above.
    if (auto* text = m_fields.ContactMethodText.Get())
        text->SetText(m_value);
    // Turns the line back on each time, so HideSeparator has to come after Initialize to last.
    if (m_fields.BottomSeparator != nullptr)
        m_fields.BottomSeparator->SetActive(true);
}

void SelectContactMethodCell::HideSeparator()
{
    if (m_fields.BottomSeparator != nullptr)
        m_fields.BottomSeparator->SetActive(false);
}

void SelectContactMethodCell::Select()
{
    if (auto* toggle = m_fields.Toggle.Get())
        toggle->SetIsOn(true);
}

bool SelectContactMethodCell::IsSelected() const
{
    // A row whose toggle is gone counts as not selected.
    const auto* toggle = m_fields.Toggle.Get();
    return toggle != nullptr && toggle->IsOn();
}

} // namespace Corvane::Platform::AddressBookImport::Internal
