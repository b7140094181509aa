/*
 * Answers locale queries from values set by hand and falls back to LocaleService for each one
 * still unset, so a debug language can be combined with the device's country and timezone.
 */
#include "contacts/crossgame/DebugLocaleService.h"

namespace Corvane::Platform::CrossGameSocial::Internal
{

Ruvadi::Engine::SystemLanguage DebugLocaleService::Language() const
{
    return m_debugLanguage != Ruvadi::Engine::SystemLanguage::Unknown ? m_debugLanguage : LocaleService::Language();
}

std::string DebugLocaleService::Timezone() const
{
    return !m_debugTimezone.empty() ? m_debugTimezone : LocaleService::Timezone();
}

std::string DebugLocaleService::CountryCode() const
{
    return !m_debugCountryCode.empty() ? m_debugCountryCode : LocaleService::CountryCode();
}

std::string DebugLocaleService::LanguageCountryCode() const
{
    // CountryCode() is the override above, so a debug country reaches the second half of the
    // result.
    return LocaleServiceHelper::GetLanguageCountryCode(LanguageCode(), CountryCode());
}

} // namespace Corvane::Platform::CrossGameSocial::Internal
