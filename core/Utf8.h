#pragma once
// UTF-8 helpers for text that comes from outside, all by the client's one rule (engine/Utf8Sequence.h: one U+FFFD
// for each maximal subpart of a malformed sequence): the text made valid, the UTF-16 code units of a text (hashes
// that must match the UTF-16 form of a string), and the text as it may be printed on one line (log records,
// command-line errors).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Core
{

// The text with each maximal subpart of a malformed sequence (bad lead byte, missing continuation, overlong form,
// surrogate, beyond U+10FFFF) replaced by one U+FFFD: "\xE2\x82" cut short reads as one U+FFFD, "\xC0\xAF" as two.
[[nodiscard]] std::string SanitizeUtf8(std::string_view text);
// The UTF-16 code units of the text, each maximal subpart of a malformed sequence counting as one U+FFFD.
[[nodiscard]] std::vector<std::uint16_t> ToUtf16(std::string_view text);

// The text as one printable line: each control character (below U+0020 but the tab, U+007F, and U+0080 to U+009F,
// which terminals read as commands), each bidirectional embedding, override or isolate (U+202A to U+202E, U+2066 to
// U+2069) and each byte of a malformed sequence is written escaped ("\n", "\r", "\x1b", "\xc2\x9b",
// "\xe2\x80\xae", "\xff"), so the text can neither end the line, forge another, command the terminal, nor show
// the rest of the line reordered.
// A text longer than maxBytes keeps its whole characters (a malformed subpart counts as one) within the first
// maxBytes bytes and ends with "... (N bytes)", N its full length. Every log record is written this way (whole); an
// echoed value is also cut.
[[nodiscard]] std::string OneLineText(std::string_view text, std::size_t maxBytes = std::string_view::npos);

// The longest part of a value a message quotes: enough for a path or a key, and a pasted file is not printed.
constexpr std::size_t kMaxEchoedBytes = 256;
// A value from outside (the user's text, a key a request or a command line named) as a message quotes it: one line,
// its first kMaxEchoedBytes bytes and its length (OneLineText). The one quoting function: the option rows, the
// roads' lines and the errors that name a key the caller gave all quote through it.
[[nodiscard]] std::string Echo(std::string_view value);

} // namespace Ruvadi::Core
