/*
 * Converts between UTF-8 and UTF-16 units and cuts texts to a number of units without splitting a
 * surrogate pair. The UTF-8 side is decoded and encoded by the engine's helpers; the surrogate
 * arithmetic is done here.
 */
#include "contacts/common/Utf16.h"

#include "engine/ui/Utf.h"

namespace Corvane::Platform::AddressBookImport::Internal
{

std::u16string Utf16::FromUtf8(std::string_view text)
{
    std::u16string units;
    units.reserve(text.size());
    for (const char32_t codePoint : Ruvadi::Engine::DecodeUtf8(text))
    {
        if (codePoint > 0xFFFF)
        {
            // U+1F600 leaves the offset 0xF600; its upper bits, 0x3D, give 0xD83D and its low ten,
            // 0x200, give 0xDE00.
            const char32_t offset = codePoint - 0x10000;
            units.push_back(static_cast<char16_t>(0xD800 + (offset >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + (offset & 0x3FF)));
        }
        else
            units.push_back(static_cast<char16_t>(codePoint));
    }
    return units;
}

std::string Utf16::ToUtf8(std::u16string_view units)
{
    std::string text;
    text.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i)
    {
        const char16_t unit = units[i];
        char32_t codePoint = unit;
        // The bounds test comes before the read of the next unit, so a high surrogate at the very
        // end falls through to U+FFFD.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF)
        {
            codePoint = 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            // The low half is used up here; otherwise the next pass would add a U+FFFD for it.
            ++i;
        }
        else if (IsSurrogate(unit))
            codePoint = 0xFFFD;
        Ruvadi::Engine::AppendUtf8(text, codePoint);
    }
    return text;
}

std::size_t Utf16::Length(std::string_view text)
{
    return Ruvadi::Engine::Utf16Length(Ruvadi::Engine::DecodeUtf8(text));
}

std::string Utf16::Cut(std::string_view text, std::size_t maxUnits)
{
    std::string kept;
    std::size_t units = 0;
    for (const char32_t codePoint : Ruvadi::Engine::DecodeUtf8(text))
    {
        units += codePoint > 0xFFFF ? 2 : 1;
        // The character is counted before it is added, so one that fits only in part is left out:
        // "A😀" cut to 2 units gives "A". Nothing after it is tried.
        if (units > maxUnits)
            break;
        Ruvadi::Engine::AppendUtf8(kept, codePoint);
    }
    return kept;
}

// The result is a view into the caller's units and is valid only as long as they are.
std::u16string_view Utf16::Cut(std::u16string_view units, std::size_t maxUnits)
{
    // Past this return maxUnits is below the size, which keeps the read of units[end] in range.
    if (units.size() <= maxUnits)
        return units;
    std::size_t end = maxUnits;
    // A high surrogate as the last kept unit with its low half beyond the cut: drop the pair whole.
    if (end > 0 && units[end - 1] >= 0xD800 && units[end - 1] <= 0xDBFF && units[end] >= 0xDC00 && units[end] <= 0xDFFF)
        --end;
    return units.substr(0, end);
}

} // namespace Corvane::Platform::AddressBookImport::Internal
