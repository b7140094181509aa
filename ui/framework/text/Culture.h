#pragma once
// The culture that texts use for numbers and case: the app's own setting, never the process-wide C locale.
// Numbers read as a decimal value does: an optional sign, digits, at most one decimal separator of the culture, no
// exponent, no NaN or infinity, at most 28 significant digits. They print in the general form: no grouping, the
// culture's decimal separator, the digits after the separator as written.

#include <optional>
#include <string>
#include <string_view>

namespace Ruvadi::UI::Framework::Text
{

struct Culture
{
    std::string Name; // the name used for case rules; empty for the invariant culture
    char DecimalSeparator = '.';
    // UTF-8: French groups its thousands with a narrow no-break space, which is not one byte.
    std::string_view GroupSeparator = ",";

    [[nodiscard]] static const Culture& Invariant();
    // The cultures known by name ("de-DE", "fr-FR" and "tr-TR" write a decimal comma); an unknown name gives
    // nothing.
    [[nodiscard]] static std::optional<Culture> FromName(std::string_view name);
};

// A number as a decimal holds it: sign, the digits without leading zeros, and how many of them follow the separator.
struct DecimalText
{
    bool Negative = false;
    std::string Digits; // at least one digit
    int Scale = 0;      // digits after the decimal separator

    [[nodiscard]] bool IsZero() const;
    [[nodiscard]] bool IsOne() const; // absolute value exactly 1
};

[[nodiscard]] std::optional<DecimalText> ParseDecimal(std::string_view text, const Culture& culture);
[[nodiscard]] std::string FormatDecimal(const DecimalText& number, const Culture& culture);

// Case mapping of token text by Unicode's full case rules: the root rules, or the culture's own where its language
// has special ones (Turkish and Azeri dotted and dotless i, Lithuanian dots, Dutch IJ in titles). Title casing
// upper-cases the first cased letter of each word (the culture's word breaks) and lower-cases the rest. A malformed
// UTF-8 sequence comes out as U+FFFD, as everywhere the client reads outside text, so the result is always valid.
//
//     ToLowerText("TITLE", *Culture::FromName("tr-TR")) == "tıtle"
//     ToTitleText("the old road", Culture::Invariant()) == "The Old Road"
[[nodiscard]] std::string ToLowerText(std::string_view text, const Culture& culture);
[[nodiscard]] std::string ToTitleText(std::string_view text, const Culture& culture);
// The same by a locale name ("tr-TR", "nl_NL", "lt"); empty for the root rules.
[[nodiscard]] std::string ToLowerText(std::string_view text, std::string_view localeName);
[[nodiscard]] std::string ToTitleText(std::string_view text, std::string_view localeName);

} // namespace Ruvadi::UI::Framework::Text
