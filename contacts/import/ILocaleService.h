#pragma once
// The player's language and country as the contact-import library uses them: the language name selects the
// string table, the country code goes with every contact request. LocaleService reads the device, MockLocaleService
// its settings. Main thread only.

#include "engine/SystemLanguage.h"

#include <string>

namespace Corvane::Platform::AddressBookImport
{

namespace Internal
{
class ServiceLocator;
}

class ILocaleService
{
public:
    virtual ~ILocaleService() = default;

    // In slot order.
    virtual void Initialize(Internal::ServiceLocator& serviceLocator) = 0;
    // "BrazilianPortuguese" for Portuguese in Brazil, else the engine's name of the language ("English").
    [[nodiscard]] virtual std::string LanguageName() const = 0;
    [[nodiscard]] virtual Ruvadi::Engine::SystemLanguage Language() const = 0;
    // The two-letter code of Language (SystemLanguageUtil).
    [[nodiscard]] virtual std::string LanguageCode() const = 0;
    [[nodiscard]] virtual std::string CountryCode() const = 0;
};

} // namespace Corvane::Platform::AddressBookImport
