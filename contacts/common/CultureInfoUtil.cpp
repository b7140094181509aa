/*
 * Holds two separate classes of the same name, one per namespace. The first looks a language up in
 * a fixed table, with Portuguese decided by country, and falls back to the device's culture with a
 * warning. The second sends its number formats through FormatWith, which builds a new ICU format
 * on each call.
 */
#include "contacts/common/CultureInfoUtil.h"

#include "contacts/common/IcuLocale.h"
#include "platform/debugging/Log.h"

#include <array>
#include <cctype>
#include <memory>
#include <unicode/dcfmtsym.h>
#include <unicode/decimfmt.h>

namespace Corvane::Platform::AddressBookImport::Internal
{
namespace
{

struct LanguageCulture
{
    std::string_view LanguageCode;
    std::string_view Culture;
};

// The country plays no part for these languages: "en" with "GB" still gives en-US. Portuguese has
// no row because it does depend on the country.
constexpr std::array<LanguageCulture, 10> kCultures = {{
    {"en", "en-US"},
    {"th", "th-TH"},
    {"ko", "ko-KR"},
    {"zh", "zh-TW"},
    {"es", "es-ES"},
    {"it", "it-IT"},
    {"ru", "ru-RU"},
    {"fr", "fr-FR"},
    {"de", "de-DE"},
    {"ja", "ja-JP"},
}};

} // namespace

std::optional<CultureInfo> CultureInfoUtil::TableCultureOf(std::string_view languageCode, std::string_view countryCode,
                                                           CountryCase countryCase)
{
    for (const auto& entry : kCultures)
        if (entry.LanguageCode == languageCode)
            return CultureInfo::FromName(entry.Culture);
    // The size test comes first, as it guards the indexing of both letters. Ignored also accepts
    // "br" and "Br". The casts are needed because toupper is undefined for negative char values.
    const bool brazil =
        countryCode.size() == 2 &&
        (countryCase == CountryCase::Exact ? countryCode == "BR"
                                           : std::toupper(static_cast<unsigned char>(countryCode[0])) == 'B' &&
                                                 std::toupper(static_cast<unsigned char>(countryCode[1])) == 'R');
    if (languageCode == "pt" && brazil)
        return CultureInfo::FromName("pt-BR");
    // Reached by "pt" with a country such as "PT", and by "EN", since language codes are matched
    // by exact case.
    return std::nullopt;
}

CultureInfo CultureInfoUtil::LanguageCountryCodeToCultureInfo(std::string_view languageCode,
                                                              std::string_view countryCode, std::string_view logChannel)
{
    // Exact case here, so "pt" with "br" ends in the warning and the device's culture.
    if (auto culture = TableCultureOf(languageCode, countryCode, CountryCase::Exact))
        return *culture;
    Debugging::Log::WarnToChannel(logChannel, "Language {0} country code {1} unsupported by address book import",
                                  languageCode, countryCode);
    return CultureInfo::CurrentUICulture();
}

} // namespace Corvane::Platform::AddressBookImport::Internal

namespace Corvane::Platform::CrossGameSocial::Internal
{
namespace
{

// Value is double or int64_t (ICU's two exact overloads).
template <typename Value> std::string FormatWith(const CultureInfo& culture, const char* pattern, Value value)
{
    UErrorCode status = U_ZERO_ERROR;
    // The symbols carry the culture's separators; the comma and dot in the pattern only mark
    // places. 1234567 becomes "1,234,567" in en-US and "1.234.567" in de-DE.
    auto symbols = std::make_unique<icu::DecimalFormatSymbols>(AddressBookImport::Internal::IcuLocale(culture), status);
    if (U_FAILURE(status))
        return {};
    // The format takes the symbols over.
    icu::DecimalFormat format(icu::UnicodeString(pattern), symbols.release(), status);
    // A failure in ICU gives an empty text, not an unformatted number.
    if (U_FAILURE(status))
        return {};
    // The runtime's formats round halves away from zero.
    format.setRoundingMode(icu::DecimalFormat::kRoundHalfUp);
    icu::UnicodeString shown;
    format.format(value, shown);
    std::string text;
    shown.toUTF8String(text);
    return text;
}

} // namespace

std::string CultureInfoUtil::FormatBigInt(const CultureInfo& culture, std::int32_t value)
{
    // Widened so that both whole-number functions share one instance of FormatWith.
    return FormatWith(culture, "#,##0", static_cast<int64_t>(value));
}

std::string CultureInfoUtil::FormatBigLong(const CultureInfo& culture, std::int64_t value)
{
    return FormatWith(culture, "#,##0", static_cast<int64_t>(value));
}

std::string CultureInfoUtil::FormatBigDouble(const CultureInfo& culture, double value)
{
    // In en-US 0.25 becomes "0.3" and -0.25 "-0.3"; ICU's default half-even rounding would give
    // "0.2" and "-0.2".
    return FormatWith(culture, "#,##0.0", value);
}

} // namespace Corvane::Platform::CrossGameSocial::Internal
