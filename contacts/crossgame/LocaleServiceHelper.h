#pragma once
// The culture of a locale service: picked from the language and country codes on the first request and then kept,
// whatever later requests ask, so a screen formats with one culture for its whole life. Owned by its locale
// service. Main thread only.
//
//     LocaleServiceHelper helper;
//     const CultureInfo culture = helper.GetCurrentCultureInfo("pt", "br"); // pt-BR

#include "contacts/common/CultureInfo.h"

#include <optional>
#include <string>
#include <string_view>

namespace Corvane::Platform::CrossGameSocial::Internal
{

class LocaleServiceHelper final
{
public:
    // "{0}-{1}": "en-US".
    [[nodiscard]] static std::string GetLanguageCountryCode(std::string_view languageCode,
                                                            std::string_view countryCode);

    // "en" en-US, "th" th-TH, "ko" ko-KR, "zh" zh-TW, "es" es-ES, "it" it-IT, "ru" ru-RU, "fr" fr-FR, "de" de-DE,
    // "ja" ja-JP, "pt" with the country "BR" in any case pt-BR; anything else the device's user-interface culture.
    // The first result is stored and returned by every later call.
    [[nodiscard]] CultureInfo GetCurrentCultureInfo(std::string_view languageCode, std::string_view countryCode) const;

private:
    mutable std::optional<CultureInfo> m_cultureInfo; // a cache: the culture of the first request
};

} // namespace Corvane::Platform::CrossGameSocial::Internal
