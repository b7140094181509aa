/*
 * Keeps the engine toggle, the stored action and the drawn style of a row in step. A change of the
 * toggle arrives through the listener bound in SetFields and ends in Toggle, which calls the
 * action when the row goes on and then redraws it. Select feeds the same path, either by changing
 * the toggle or by calling Toggle directly when no change event would come. SetFields has to run
 * before Initialize, which works on the stored fields.
 */
#include "contacts/import/SelectCountryPhoneCodeCell.h"

#include "engine/GameObject.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace Corvane::Platform::AddressBookImport::Internal
{

void SelectCountryPhoneCodeCell::SetFields(Fields fields)
{
    m_fields = std::move(fields);
    // Each call adds another listener, so a second call with the same toggle would run the action
    // twice per change. The listener holds a weak reference, since the toggle may outlive this
    // component.
    if (auto* toggle = m_fields.Toggle.Get())
        toggle->OnValueChanged().AddListener(
            [self = Ruvadi::Engine::MakeWeakRef(this)](bool on)
            {
                if (auto* cell = self.Get())
                    cell->Toggle(on);
            });
}

void SelectCountryPhoneCodeCell::Initialize(Ruvadi::Engine::ToggleGroup* toggleGroup, const std::string& countryName,
                                            const std::string& countryPhoneCode, std::function<void()> onSelected)
{
    if (auto* toggle = m_fields.Toggle.Get())
        toggle->SetGroup(toggleGroup);
    if (auto* name = m_fields.CountryNameText.Get())
        name->SetText(countryName);
    if (auto* code = m_fields.CountryPhoneCodeText.Get())
        code->SetText(countryPhoneCode);
    // Stored after the row has joined the group, so a change event raised by joining would not
    // call the new action.
    m_onSelected = std::move(onSelected);
    if (m_fields.BottomSeparator != nullptr)
        m_fields.BottomSeparator->SetActive(false);
    // Draws the style from the toggle's present state, as no change event may have come yet. A row
    // without a toggle starts in the deselected style.
    DrawStyle(IsSelected());
}

void SelectCountryPhoneCodeCell::Toggle(bool isToggleEnabled)
{
    // Set without notifying, because a change event here would re-enter this method. When the call
    // comes from the event the toggle already has this value; the line matters for direct calls.
    if (auto* toggle = m_fields.Toggle.Get())
        toggle->SetIsOnWithoutNotify(isToggleEnabled);
    if (isToggleEnabled && m_onSelected)
        m_onSelected();
    DrawStyle(isToggleEnabled);
}

void SelectCountryPhoneCodeCell::ShowSeparator()
{
    if (m_fields.BottomSeparator != nullptr)
        m_fields.BottomSeparator->SetActive(true);
}

void SelectCountryPhoneCodeCell::Select()
{
    auto* toggle = m_fields.Toggle.Get();
    if (toggle == nullptr)
    {
        // A row without its toggle still selects: the picker must always end with a selection.
        Toggle(true);
        return;
    }
    if (toggle->IsOn())
        Toggle(true); // no change event for a toggle that is on already
    else
        toggle->SetIsOn(true);
}

// Asks the toggle and keeps no flag of its own, so a row without a toggle gives false even after
// Select has run its action.
bool SelectCountryPhoneCodeCell::IsSelected() const
{
    const auto* toggle = m_fields.Toggle.Get();
    return toggle != nullptr && toggle->IsOn();
}

bool SelectCountryPhoneCodeCell::IsSeparatorShown() const
{
    return m_fields.BottomSeparator != nullptr && m_fields.BottomSeparator->ActiveSelf();
}

// Reads back the text on display, as the row keeps no separate copy; the result is empty when the
// text component is gone.
std::string SelectCountryPhoneCodeCell::CountryName() const
{
    const auto* name = m_fields.CountryNameText.Get();
    return name != nullptr ? name->GetText() : std::string();
}

std::string SelectCountryPhoneCodeCell::CountryPhoneCode() const
{
    const auto* code = m_fields.CountryPhoneCodeText.Get();
    return code != nullptr ? code->GetText() : std::string();
}

void SelectCountryPhoneCodeCell::DrawStyle(bool selected) const
{
    // Walks pointers to the two references so that neither is copied, and skips a text that is
    // gone.
    for (const auto* slot : {&m_fields.CountryNameText, &m_fields.CountryPhoneCodeText})
        if (auto* text = slot->Get())
        {
            text->SetFontStyle(selected ? m_fields.SelectedFont : m_fields.DeselectedFont);
            (void)text->SetColor(selected ? m_fields.SelectedColor : m_fields.DeselectedColor);
        }
}

} // namespace Corvane::Platform::AddressBookImport::Internal
