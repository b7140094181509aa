#pragma once
// The player's language and country. LocaleService: the language the engine reports for the device, the country
// of the platform's device manager ("US" without one). MockLocaleService: both from its settings. Main thread only.

#include "contacts/import/ILocaleService.h"
#include "contacts/import/MockLocaleServiceSettings.h"

namespace Corvane::Platform::Mirrin
{
class IDeviceManager;
}

namespace Corvane::Platform::AddressBookImport
{

// "BrazilianPortuguese" for the code "pt" in "BR", else the engine's name of the language.
[[nodiscard]] std::string LocaleLanguageName(Ruvadi::Engine::SystemLanguage language, const std::string& countryCode);

class LocaleService final : public ILocaleService
{
public:
    // The language the engine reports for the device.
    explicit LocaleService(Ruvadi::Engine::SystemLanguage deviceLanguage) : m_language(deviceLanguage) {}

    // Takes the IDeviceManager from the locator, if one is registered.
    void Initialize(Internal::ServiceLocator& serviceLocator) override;
    [[nodiscard]] std::string LanguageName() const override { return LocaleLanguageName(m_language, CountryCode()); }
    [[nodiscard]] Ruvadi::Engine::SystemLanguage Language() const override { return m_language; }
    [[nodiscard]] std::string LanguageCode() const override;
    [[nodiscard]] std::string CountryCode() const override;

private:
    Ruvadi::Engine::SystemLanguage m_language;
    Mirrin::IDeviceManager* m_deviceManager = nullptr;
};

class MockLocaleService final : public ILocaleService
{
public:
    explicit MockLocaleService(MockLocaleServiceSettings settings) : m_settings(std::move(settings)) {}

    void Initialize(Internal::ServiceLocator&) override {}
    [[nodiscard]] std::string LanguageName() const override
    {
        return LocaleLanguageName(m_settings.Language, m_settings.CountryCode);
    }
    [[nodiscard]] Ruvadi::Engine::SystemLanguage Language() const override { return m_settings.Language; }
    [[nodiscard]] std::string LanguageCode() const override;
    [[nodiscard]] std::string CountryCode() const override { return m_settings.CountryCode; }

private:
    MockLocaleServiceSettings m_settings;
};

} // namespace Corvane::Platform::AddressBookImport
