#include "ui/framework/text/Culture.h"

#include "core/Utf8.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <unicode/locid.h>
#include <unicode/unistr.h>
#include <vector>

namespace Ruvadi::UI::Framework::Text
{
namespace
{
constexpr int kMaxSignificantDigits = 28;

// The ICU locale of a culture name; the empty name is the root locale, never the process's default one.
icu::Locale LocaleOf(std::string_view name)
{
    if (name.empty())
    {
        return icu::Locale::getRoot();
    }
    // ICU reads '-' and '_' alike as the separator of a locale id's parts.
    return icu::Locale(std::string(name).c_str());
}

// Decodes through core's UTF-8 reader so that malformed input is replaced exactly as elsewhere in the client
// (one U+FFFD for each maximal subpart of a malformed sequence), maps, and encodes the well-formed result. Should ICU
// fail (no memory, its data missing) the text comes back unmapped rather than lost.
template <class Mapping> std::string MapCase(std::string_view text, std::string_view localeName, Mapping&& mapping)
{
    if (text.empty())
    {
        return {};
    }
    const std::vector<std::uint16_t> codeUnits = Core::ToUtf16(text);
    // ICU strings count their units in 32 bits.
    if (codeUnits.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
    {
        return Core::SanitizeUtf8(text);
    }
    const auto length = static_cast<std::int32_t>(codeUnits.size());
    icu::UnicodeString mapped;
    char16_t* buffer = mapped.getBuffer(length);
    if (buffer == nullptr)
    {
        return Core::SanitizeUtf8(text);
    }
    std::copy(codeUnits.begin(), codeUnits.end(), buffer);
    mapped.releaseBuffer(length);
    mapping(mapped, LocaleOf(localeName));
    if (mapped.isBogus())
    {
        return Core::SanitizeUtf8(text);
    }
    std::string out;
    mapped.toUTF8String(out);
    return out;
}
} // namespace

const Culture& Culture::Invariant()
{
    static const Culture invariant{.Name = "", .DecimalSeparator = '.', .GroupSeparator = ","};
    return invariant;
}

std::optional<Culture> Culture::FromName(std::string_view name)
{
    if (name.empty() || name == "invariant")
    {
        return Invariant();
    }
    if (name == "en-US" || name == "en-GB")
    {
        return Culture{.Name = std::string(name), .DecimalSeparator = '.', .GroupSeparator = ","};
    }
    if (name == "fr-FR")
    {
        return Culture{.Name = std::string(name), .DecimalSeparator = ',', .GroupSeparator = "\u202F"};
    }
    if (name == "de-DE" || name == "es-ES" || name == "it-IT" || name == "tr-TR")
    {
        return Culture{.Name = std::string(name), .DecimalSeparator = ',', .GroupSeparator = "."};
    }
    return std::nullopt;
}

bool DecimalText::IsZero() const
{
    return Digits.find_first_not_of('0') == std::string::npos;
}

bool DecimalText::IsOne() const
{
    // Digits hold no leading zeros before the separator: "1", "1.0", "1.00" ... are one.
    const auto integerDigits = Digits.size() - static_cast<std::size_t>(Scale);
    if (integerDigits != 1 || Digits[0] != '1')
    {
        return false;
    }
    return Digits.find_first_not_of('0', 1) == std::string::npos;
}

std::optional<DecimalText> ParseDecimal(std::string_view text, const Culture& culture)
{
    // Leading and trailing white space is allowed, as a decimal reads it.
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
    {
        return std::nullopt;
    }
    text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    DecimalText number;
    std::size_t at = 0;
    if (text[at] == '+' || text[at] == '-')
    {
        number.Negative = text[at] == '-';
        ++at;
    }
    std::string integerPart;
    std::string fractionPart;
    bool separatorSeen = false;
    for (; at < text.size(); ++at)
    {
        const char c = text[at];
        if (c >= '0' && c <= '9')
        {
            (separatorSeen ? fractionPart : integerPart) += c;
        }
        else if (c == culture.DecimalSeparator && !separatorSeen)
        {
            separatorSeen = true;
        }
        else
        {
            return std::nullopt;
        }
    }
    if (integerPart.empty() && fractionPart.empty())
    {
        return std::nullopt;
    }
    const auto nonZero = integerPart.find_first_not_of('0');
    integerPart = nonZero == std::string::npos ? std::string() : integerPart.substr(nonZero);
    if (integerPart.size() > static_cast<std::size_t>(kMaxSignificantDigits))
    {
        return std::nullopt;
    }
    std::string digits = integerPart.empty() ? std::string("0") : integerPart;
    digits += fractionPart;
    const auto significantStart = digits.find_first_not_of('0');
    const auto significant = significantStart == std::string::npos ? 0 : digits.size() - significantStart;
    if (significant > static_cast<std::size_t>(kMaxSignificantDigits) ||
        fractionPart.size() > static_cast<std::size_t>(kMaxSignificantDigits))
    {
        return std::nullopt;
    }
    number.Digits = digits;
    number.Scale = static_cast<int>(fractionPart.size());
    if (number.IsZero())
    {
        number.Negative = false;
    }
    return number;
}

std::string FormatDecimal(const DecimalText& number, const Culture& culture)
{
    std::string out;
    if (number.Negative)
    {
        out += '-';
    }
    const auto integerDigits = number.Digits.size() - static_cast<std::size_t>(number.Scale);
    out.append(number.Digits, 0, integerDigits);
    if (number.Scale > 0)
    {
        out += culture.DecimalSeparator;
        out.append(number.Digits, integerDigits, std::string::npos);
    }
    return out;
}

std::string ToLowerText(std::string_view text, const Culture& culture)
{
    return ToLowerText(text, culture.Name);
}

std::string ToTitleText(std::string_view text, const Culture& culture)
{
    return ToTitleText(text, culture.Name);
}

std::string ToLowerText(std::string_view text, std::string_view localeName)
{
    // Token texts are short ASCII, lowered once per token of every resolution. Below U+0080 only the capital I
    // lowers by the locale (Turkish and Azeri drop its dot, Lithuanian adds one before an accent); every other
    // ASCII letter lowers alike in all locales, so such a text needs neither the conversions nor an ICU locale.
    if (std::all_of(text.begin(), text.end(), [](char c) { return c != 'I' && static_cast<unsigned char>(c) < 0x80; }))
    {
        std::string lowered(text);
        for (char& c : lowered)
        {
            if (c >= 'A' && c <= 'Z')
            {
                c = static_cast<char>(c - 'A' + 'a');
            }
        }
        return lowered;
    }
    return MapCase(text, localeName,
                   [](icu::UnicodeString& units, const icu::Locale& locale) { units.toLower(locale); });
}

std::string ToTitleText(std::string_view text, std::string_view localeName)
{
    // No break iterator given: ICU opens the locale's word iterator itself.
    return MapCase(text, localeName,
                   [](icu::UnicodeString& units, const icu::Locale& locale) { units.toTitle(nullptr, locale); });
}

} // namespace Ruvadi::UI::Framework::Text
