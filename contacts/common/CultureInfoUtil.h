#pragma once
// The two libraries' culture helpers, which differ: the contact-import library picks its culture from a language
// and a country code; the cross-game library formats big numbers with a culture's digit grouping. Any thread.
//
//     const CultureInfo culture = AddressBookImport::Internal::CultureInfoUtil::LanguageCountryCodeToCultureInfo("pt",
//     "BR"); const std::string shown = CrossGameSocial::Internal::CultureInfoUtil::FormatBigLong(culture, 1234567);

#include "contacts/common/CultureInfo.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Corvane::Platform::AddressBookImport::Internal
{

class CultureInfoUtil
{
public:
    CultureInfoUtil() = delete;

    enum class CountryCase
    {
        Exact,
        Ignored,
    };

    // The platform libraries' culture of a language code (compared exactly) and, for "pt" only, of the country
    // "BR" (compared as `countryCase` says); none when the table has no row for them.
    [[nodiscard]] static std::optional<CultureInfo>
    TableCultureOf(std::string_view languageCode, std::string_view countryCode, CountryCase countryCase);

    // "en" en-US, "th" th-TH, "ko" ko-KR, "zh" zh-TW, "es" es-ES, "it" it-IT, "ru" ru-RU, "fr" fr-FR, "de" de-DE,
    // "ja" ja-JP, and "pt" with country "BR" pt-BR. Anything else warns "Language {0} country code {1} unsupported by
    // address book import" on `logChannel` and gives the device's culture.
    [[nodiscard]] static CultureInfo
    LanguageCountryCodeToCultureInfo(std::string_view languageCode, std::string_view countryCode,
                                     std::string_view logChannel = "AddressBookImport");
};

} // namespace Corvane::Platform::AddressBookImport::Internal

namespace Corvane::Platform::CrossGameSocial::Internal
{

class CultureInfoUtil
{
public:
    CultureInfoUtil() = delete;

    // "#,##0": whole numbers with the culture's group separator.
    [[nodiscard]] static std::string FormatBigInt(const CultureInfo& culture, std::int32_t value);
    [[nodiscard]] static std::string FormatBigLong(const CultureInfo& culture, std::int64_t value);
    // "#,##0.0": one decimal, halves rounded away from zero; not-a-number and infinities as the culture writes them.
    [[nodiscard]] static std::string FormatBigDouble(const CultureInfo& culture, double value);
};

} // namespace Corvane::Platform::CrossGameSocial::Internal
