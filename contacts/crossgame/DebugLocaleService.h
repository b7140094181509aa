#pragma once
// A locale service whose values can be set by hand for trying the screens in another language, country or zone: a
// set value wins, an unset one (Unknown, empty) reads the device's as LocaleService does. The library itself never
// makes one (the localization manager's template names LocaleService). Main thread only.
//
//     auto& locale = object.AddComponent<DebugLocaleService>();
//     locale.SetDebugLanguage(SystemLanguage::French); // culture fr-FR, country from the device

#include "contacts/crossgame/LocaleService.h"

namespace Corvane::Platform::CrossGameSocial::Internal
{

class DebugLocaleService final : public LocaleService
{
public:
    // Set on the template.
    void SetDebugLanguage(Ruvadi::Engine::SystemLanguage language) { m_debugLanguage = language; }
    void SetDebugCountryCode(std::string countryCode) { m_debugCountryCode = std::move(countryCode); }
    void SetDebugTimezone(std::string timezone) { m_debugTimezone = std::move(timezone); }

    [[nodiscard]] Ruvadi::Engine::SystemLanguage Language() const override;
    [[nodiscard]] std::string Timezone() const override;
    [[nodiscard]] std::string CountryCode() const override;
    // LanguageCode and CurrentCultureInfo are LocaleService's, read from the values above.
    // "{language code}-{country code}".
    [[nodiscard]] std::string LanguageCountryCode() const;

private:
    Ruvadi::Engine::SystemLanguage m_debugLanguage = Ruvadi::Engine::SystemLanguage::Unknown;
    std::string m_debugCountryCode;
    std::string m_debugTimezone;
};

} // namespace Corvane::Platform::CrossGameSocial::Internal
