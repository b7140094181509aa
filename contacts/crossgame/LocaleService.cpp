/*
 * Answers locale questions from two sources, the engine's device language and an optional device
 * manager, whose absence is covered by a fixed default for each value.
 */
#include "contacts/crossgame/LocaleService.h"

#include "contacts/common/SystemLanguageUtil.h"
#include "engine/Runtime.h"
#include "platform/mirrin/IDeviceManager.h"

namespace Corvane::Platform::CrossGameSocial::Internal
{

Ruvadi::Engine::SystemLanguage LocaleService::Language() const
{
    return Ruvadi::Engine::SystemLanguageFromIndex(GetRuntime().Device().SystemLanguage);
}

std::string LocaleService::Timezone() const
{
    return m_deviceManager != nullptr ? m_deviceManager->Timezone() : std::string();
}

std::string LocaleService::LanguageCode() const
{
    return std::string(SystemLanguageUtil::LanguageCodeForLanguage(Language()));
}

std::string LocaleService::CountryCode() const
{
    return m_deviceManager != nullptr ? m_deviceManager->CountryCode() : std::string("US");
}

// The codes are read on every call, but the helper uses only those of the first, so a later
// language change shows in LanguageCode and not here.
CultureInfo LocaleService::CurrentCultureInfo() const
{
    return m_localeServiceHelper.GetCurrentCultureInfo(LanguageCode(), CountryCode());
}

} // namespace Corvane::Platform::CrossGameSocial::Internal
