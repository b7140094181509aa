#pragma once
// UTF-8 helpers for text that comes from outside: decoding to code points with U+FFFD for every malformed
// sequence, and the UTF-16 code units of a text (hashes that must match the UTF-16 form of a string).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Core
{

// The text with each malformed sequence (bad lead byte, missing continuation, overlong form, surrogate, beyond
// U+10FFFF) replaced by U+FFFD.
[[nodiscard]] std::string SanitizeUtf8(std::string_view text);
// The UTF-16 code units of the text, malformed sequences counting as U+FFFD.
[[nodiscard]] std::vector<std::uint16_t> ToUtf16(std::string_view text);

} // namespace Ruvadi::Core
