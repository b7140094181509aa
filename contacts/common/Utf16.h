#pragma once
// UTF-16 views of the client's UTF-8 texts, for the rules that the platform libraries state in UTF-16 code units
// (the emoji filter, the right-to-left test, the Thai adjuster, text lengths). Malformed UTF-8 and lone surrogates
// read as U+FFFD, so a round trip never fails. Any thread.
//
//     const std::u16string units = Utf16::FromUtf8(name);
//     const std::string back = Utf16::ToUtf8(units);

#include <cstddef>
#include <string>
#include <string_view>

namespace Corvane::Platform::AddressBookImport::Internal
{

class Utf16
{
public:
    Utf16() = delete;

    [[nodiscard]] static std::u16string FromUtf8(std::string_view text);
    [[nodiscard]] static std::string ToUtf8(std::u16string_view units);
    // The text's length in UTF-16 code units.
    [[nodiscard]] static std::size_t Length(std::string_view text);
    // The longest start of the text that is at most maxUnits UTF-16 code units long and ends on a whole code point:
    // a cut never falls inside a surrogate pair (an emoji) or a UTF-8 sequence. Malformed UTF-8 reads as U+FFFD.
    [[nodiscard]] static std::string Cut(std::string_view text, std::size_t maxUnits);
    // The same on UTF-16 units: a lone surrogate counts as one unit, a pair is kept or dropped whole.
    [[nodiscard]] static std::u16string_view Cut(std::u16string_view units, std::size_t maxUnits);

    [[nodiscard]] static constexpr bool IsSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }
};

} // namespace Corvane::Platform::AddressBookImport::Internal

namespace Corvane::Platform::CrossGameSocial::Internal
{
using AddressBookImport::Internal::Utf16;
} // namespace Corvane::Platform::CrossGameSocial::Internal
