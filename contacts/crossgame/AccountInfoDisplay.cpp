#include "contacts/crossgame/AccountInfoDisplay.h"

#include "contacts/crossgame/LocalizedText.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"

namespace Corvane::Platform::CrossGameSocial::Internal
{

void AccountInfoDisplay::Initialize(const ServiceLocator& serviceLocator, bool isLinked, const std::string& accountName)
{
    if (auto* provider = m_fields.AccountProvider.Get())
        provider->Initialize(serviceLocator);
    SetAccountTextVisible(isLinked);
    SetupAccountName(accountName);
}

void AccountInfoDisplay::SetAccountTextVisible(bool visible)
{
    if (auto* text = m_fields.AccountText.Get())
        text->Owner().SetActive(visible);
}

void AccountInfoDisplay::SetupAccountName(const std::string& accountName)
{
    auto* text = m_fields.AccountText.Get();
    if (text == nullptr)
        return;
    // Cleared as well as hidden: a later redraw that shows the text must not show a previous account's address.
    text->SetText(accountName);
    SetAccountTextVisible(!accountName.empty());
}

} // namespace Corvane::Platform::CrossGameSocial::Internal
