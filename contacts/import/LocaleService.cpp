/*
 * Turns the engine's language into a code and a name, and supplies the country, which changes the
 * name for Portuguese alone. Until Initialize has found a device manager, the country is "US".
 */
#include "contacts/import/LocaleService.h"

#include "contacts/common/ServiceLocator.h"
#include "contacts/common/SystemLanguageUtil.h"
#include "platform/mirrin/IDeviceManager.h"

namespace Corvane::Platform::AddressBookImport
{

std::string LocaleLanguageName(Ruvadi::Engine::SystemLanguage language, const std::string& countryCode)
{
    // The country must match exactly: "pt" with "BR" gives "BrazilianPortuguese", while "pt" with
    // "PT" gets the engine's name.
    if (std::string(Internal::SystemLanguageUtil::LanguageCodeForLanguage(language)) == "pt" && countryCode == "BR")
        return "BrazilianPortuguese";
    return std::string(Ruvadi::Engine::SystemLanguageName(language));
}

void LocaleService::Initialize(Internal::ServiceLocator& serviceLocator)
{
    // Borrowed and asked again on each CountryCode call, so the manager must outlive this
    // service's use.
    m_deviceManager = serviceLocator.TryGet<Mirrin::IDeviceManager>();
}

std::string LocaleService::LanguageCode() const
{
    return std::string(Internal::SystemLanguageUtil::LanguageCodeForLanguage(m_language));
}

std::string LocaleService::CountryCode() const
{
    return m_deviceManager != nullptr ? m_deviceManager->CountryCode() : std::string("US");
}

std::string MockLocaleService::LanguageCode() const
{
    return std::string(Internal::SystemLanguageUtil::LanguageCodeForLanguage(m_settings.Language));
}

} // namespace Corvane::Platform::AddressBookImport
