/*
 * Turns locale text into a culture by two routes. FindCulture is strict: it splits the text at
 * dashes, checks the language against two constant tables and rebuilds the name in canonical case.
 * ParseToCultureInfo tries that first and otherwise settles for the first supported code found
 * anywhere in the text, which gives a bare language. Nothing here is mutable, and text that yields
 * no culture gives an empty optional.
 */
#include "telemetry/LocaleUtil.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace Corvane::Platform::Analytics::Telemetry::Utils
{

namespace
{
// The order matters: ParseToCultureInfo takes the first entry that occurs in its input. A repeated
// code changes no lookup. Keep the size equal to the number of entries, since a larger one would
// add empty views, which are found in any text.
constexpr std::array<std::string_view, 85> kSupportedLanguage{
    "en", "es", "fr", "it", "de", "pt", "ja", "ko", "zh", "th", "tr", "af", "sq", "am", "ar", "hy", "as",
    "az", "eu", "az", "be", "bn", "bs", "bg", "my", "ca", "hr", "cs", "da", "nl", "et", "mk", "fo", "fa",
    "fi", "gd", "gl", "ka", "el", "gu", "he", "hi", "hu", "is", "id", "kn", "kk", "km", "ko", "lo", "lv",
    "lt", "ms", "ml", "mt", "mr", "mn", "ne", "nb", "nn", "or", "pl", "pa", "rm", "ro", "ru", "sr", "tn",
    "sk", "sl", "so", "sw", "sv", "tg", "ta", "te", "bo", "ts", "uk", "ur", "uz", "vi", "cy", "xh", "zu",
};

// The languages the locale table knows beyond the supported list: the other ISO 639-1 codes in common use.
constexpr std::array<std::string_view, 38> kOtherLanguages{
    "ba", "br", "ce", "co", "dv", "ee", "eo", "fy", "ga", "gn", "ha", "ht", "ig", "iu", "jv", "kl", "ku", "ky", "lb",
    "lg", "ln", "mg", "mi", "no", "oc", "om", "ps", "qu", "rw", "sa", "sd", "se", "si", "sn", "su", "tk", "tt", "yo",
};

[[nodiscard]] bool IsKnownLanguage(std::string_view code)
{
    const auto matches = [code](std::string_view known)
    {
        return known == code;
    };
    return std::any_of(kSupportedLanguage.begin(), kSupportedLanguage.end(), matches) ||
           std::any_of(kOtherLanguages.begin(), kOtherLanguages.end(), matches);
}

// True for empty text, so callers check the length as well. The cast is needed because
// std::isalpha is undefined for negative char values.
[[nodiscard]] bool AllLetters(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
}

// The flags select the form: false, false gives "zh", true, false gives "Hant", true, true gives
// "TW".
[[nodiscard]] std::string Cased(std::string_view text, bool upperFirst, bool upperRest)
{
    std::string out(text);
    for (std::size_t i = 0; i < out.size(); ++i)
    {
        const auto c = static_cast<unsigned char>(out[i]);
        const bool upper = i == 0 ? upperFirst : upperRest;
        out[i] = static_cast<char>(upper ? std::toupper(c) : std::tolower(c));
    }
    return out;
}
} // namespace

std::span<const std::string_view> LocaleUtil::SupportedLanguage()
{
    return kSupportedLanguage;
}

std::optional<CultureInfo> LocaleUtil::FindCulture(std::string_view name)
{
    // language[-Script][-RG]: at most three parts separated by '-'.
    std::array<std::string_view, 3> parts{};
    std::size_t count = 0;
    while (true)
    {
        const auto dash = name.find('-');
        // Tested before the store, so a fourth part is refused instead of written past the array.
        if (count == parts.size())
            return std::nullopt;
        parts[count++] = name.substr(0, dash);
        // Has to leave before remove_prefix: npos + 1 wraps to 0, and the same part would be read
        // again.
        if (dash == std::string_view::npos)
            break;
        name.remove_prefix(dash + 1);
    }
    const std::string language = Cased(parts[0], false, false);
    if (parts[0].size() != 2 || !AllLetters(parts[0]) || !IsKnownLanguage(language))
        return std::nullopt;

    // Both members start as the language; only Name grows, so "ZH-hant-tw" ends as "zh-Hant-TW"
    // with the language "zh".
    CultureInfo culture{language, language};
    bool haveScript = false;
    bool haveRegion = false;
    for (std::size_t i = 1; i < count; ++i)
    {
        const auto part = parts[i];
        // Digits are refused, so "es-419" has no culture here.
        if (!AllLetters(part))
            return std::nullopt;
        // A script counts only ahead of the region: "zh-TW-Hant" falls through to the refusal, as
        // does the empty part of "en-".
        if (part.size() == 4 && !haveScript && !haveRegion)
        {
            // Appended piece by piece: g++ 12 at -O3 reads "-" + temporary as an overlapping copy.
            culture.Name += '-';
            culture.Name += Cased(part, true, false);
            haveScript = true;
        }
        else if (part.size() == 2 && !haveRegion)
        {
            culture.Name += '-';
            culture.Name += Cased(part, true, true);
            haveRegion = true;
        }
        else
        {
            return std::nullopt;
        }
    }
    return culture;
}

std::optional<CultureInfo> LocaleUtil::ParseToCultureInfo(std::string_view input)
{
    if (input.empty())
        return std::nullopt;
    // The strict parse goes first because it keeps script and region and also knows the second
    // table: "ga-IE" survives whole, while "ga_IE" ends with none.
    if (auto culture = FindCulture(input))
        return culture;
    for (const auto code : kSupportedLanguage)
    {
        // A case-sensitive substring test: "pt_BR" gives "pt" and loses its region, "PT_BR" gives
        // none. Table order decides, not position, so "fr_en" gives "en".
        if (input.find(code) != std::string_view::npos)
            return FindCulture(code);
    }
    return std::nullopt;
}

} // namespace Corvane::Platform::Analytics::Telemetry::Utils
