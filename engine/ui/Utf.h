#pragma once
// The toolkit's Unicode helpers: UTF-8 to code points by the client's one rule (engine/Utf8Sequence.h: one U+FFFD for
// each maximal subpart of a malformed sequence, an overlong form, a surrogate or a value past U+10FFFF), code points
// back to UTF-8, and UTF-16 code-unit counts.

#include <cstddef>
#include <string>
#include <string_view>

namespace Ruvadi::Engine
{

[[nodiscard]] std::u32string DecodeUtf8(std::string_view text);
[[nodiscard]] std::string EncodeUtf8(std::u32string_view codePoints);
void AppendUtf8(std::string& out, char32_t codePoint);
// Code units of the code point in UTF-16: 2 beyond U+FFFF, else 1.
[[nodiscard]] constexpr std::size_t Utf16Units(char32_t codePoint)
{
    return codePoint > 0xFFFF ? 2 : 1;
}
[[nodiscard]] std::size_t Utf16Length(std::u32string_view codePoints);

} // namespace Ruvadi::Engine
