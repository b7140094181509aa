#include "contacts/import/VerificationCodeBox.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace Corvane::Platform::AddressBookImport::Internal
{

void VerificationCodeBox::ActivateBox()
{
    m_active = true;
    if (auto* background = m_fields.BoxBackground.Get())
        (void)background->SetColor(m_fields.OnColor);
}

void VerificationCodeBox::DeactivateBox()
{
    m_active = false;
    if (auto* background = m_fields.BoxBackground.Get())
        (void)background->SetColor(m_fields.OffColor);
}

void VerificationCodeBox::SetCodeText(const std::string& codeText)
{
    if (auto* text = m_fields.CodeText.Get())
        text->SetText(codeText);
}

std::string VerificationCodeBox::CodeText() const
{
    const auto* text = m_fields.CodeText.Get();
    return text != nullptr ? text->GetText() : std::string();
}

} // namespace Corvane::Platform::AddressBookImport::Internal
