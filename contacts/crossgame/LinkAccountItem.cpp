#include "contacts/crossgame/LinkAccountItem.h"

#include "contacts/crossgame/AccountInfoDisplay.h"

namespace Corvane::Platform::CrossGameSocial::Internal
{

void LinkAccountItem::Initialize(const ServiceLocator& serviceLocator, bool initialLinkStatus,
                                 const std::string& accountName, LinkAccountToggle::OnToggle onToggle)
{
    if (auto* toggle = m_fields.Toggle.Get())
        toggle->Initialize(serviceLocator, initialLinkStatus, m_fields.ProviderType, std::move(onToggle));
    if (auto* account = m_fields.AccountInfo.Get())
        account->Initialize(serviceLocator, initialLinkStatus, accountName);
}

void LinkAccountItem::UpdateLinkStatus(bool value, const std::string& accountName)
{
    if (auto* toggle = m_fields.Toggle.Get())
        toggle->SetLinkStatus(value);
    if (auto* account = m_fields.AccountInfo.Get())
    {
        account->SetupAccountName(accountName);
        // Shown only while linked, and never without an address of its own (an empty one would bring back the
        // text the display showed before).
        account->SetAccountTextVisible(value && !accountName.empty());
    }
}

} // namespace Corvane::Platform::CrossGameSocial::Internal
