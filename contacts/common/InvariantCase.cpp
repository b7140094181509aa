/*
 * Maps case with ICU on UTF-16 made from UTF-8 input, in two ways: ToUpper maps the whole string
 * and may change its length, while Fold maps unit by unit and keeps it. ContainsFolded compares
 * units exactly, so both its arguments must have come from Fold.
 */
#include "contacts/common/InvariantCase.h"

#include "contacts/common/Utf16.h"

#include <algorithm>
#include <unicode/uchar.h>
#include <unicode/ustring.h>
#include <vector>

namespace Corvane::Platform::AddressBookImport::Internal
{

std::string InvariantCase::ToUpper(std::string_view text)
{
    const std::u16string units = Utf16::FromUtf8(text);
    if (units.empty())
        return {};
    // Full case mapping can lengthen a text (at most three units per unit).
    std::vector<UChar> upper(units.size() * 3 + 1);
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length =
        u_strToUpper(upper.data(), static_cast<int32_t>(upper.size()), reinterpret_cast<const UChar*>(units.data()),
                     static_cast<int32_t>(units.size()), "", &status);
    // When ICU fails, the caller gets the text unchanged, not an empty string.
    if (U_FAILURE(status) || length < 0)
        return std::string(text);
    return Utf16::ToUtf8(
        std::u16string_view(reinterpret_cast<const char16_t*>(upper.data()), static_cast<std::size_t>(length)));
}

std::u16string InvariantCase::Fold(std::string_view text)
{
    std::u16string units = Utf16::FromUtf8(text);
    for (char16_t& unit : units)
    {
        if (unit < 0x80)
        {
            // ASCII needs no ICU lookup: 'a' (0x61) less 32 is 'A' (0x41).
            if (unit >= u'a' && unit <= u'z')
                unit = static_cast<char16_t>(unit - 32);
        }
        else if (!Utf16::IsSurrogate(unit))
        {
            // The simple mapping gives one code point for one, so "ß" stays "ß" here and a search
            // for "SS" does not find it.
            const UChar32 upper = u_toupper(unit);
            if (upper <= 0xFFFF) // a BMP letter whose upper case lies beyond the plane keeps its own unit
                unit = static_cast<char16_t>(upper);
        }
    }
    return units;
}

bool InvariantCase::ContainsFolded(std::u16string_view foldedText, std::u16string_view foldedNeedle)
{
    return foldedNeedle.empty() || foldedText.find(foldedNeedle) != std::u16string_view::npos;
}

bool InvariantCase::ContainsOrdinalIgnoreCase(std::string_view text, std::string_view needle)
{
    return ContainsFolded(Fold(text), Fold(needle));
}

} // namespace Corvane::Platform::AddressBookImport::Internal
