#pragma once
// The readers of option values that the option rows share: the general rows (app/common/GeneralOptions.cpp), each
// road area's (roads/<area>/<Area>Options.cpp) and the samples'. A row's Apply reads its values through these, so a
// word, a path, a number or a screen id is taken, and refused, in the same words whichever area the row is in.
//
//     [](AppOptions& o, Values v) { return SetWord(o.RingTaps, v[0], kRingTaps, "--ring-taps", "exact or none"); }

#include "core/Result.h"
#include "core/Utf8.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Ruvadi::App::OptionValues
{

// The values that follow an option on the command line, as its row's Apply receives them.
using Values = std::span<const std::string_view>;

// A value as an error quotes it (core/Utf8.h): one line, its first 256 bytes and its length, so that a path is shown
// whole and a pasted file is not; the bidirectional controls escaped, so that it shows in its own order.
using Core::Echo;

// The refusal of a value, with its reason.
[[nodiscard]] Core::Result<void> Bad(std::string message);

// A whole decimal number of type T (an optional minus sign, no spaces); nothing for anything else.
template <class T> [[nodiscard]] std::optional<T> ParseInteger(std::string_view text)
{
    T value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc{} || ptr != text.data() + text.size())
        return std::nullopt;
    return value;
}

// A whole number from 1 to max, digits only.
[[nodiscard]] std::optional<std::int64_t> ParseFrameNumber(std::string_view text, std::int64_t max);

// A side in pixels: 1 to at most `largest`, digits only.
[[nodiscard]] std::optional<int> ParsePixels(std::string_view digits, int largest);

// A plain decimal number ("0.033", "1", ".5"), or -1 for anything else: no sign, exponent, hexadecimal, "inf" or
// "nan", and no surrounding spaces, all of which strtod would take.
[[nodiscard]] double PlainDecimal(std::string_view text);

// Letters, digits and '_' only, as template and hero keys are written (an empty text is one too).
[[nodiscard]] bool IsWord(std::string_view text);

// The longest screen id a step may name: a screen template's key is a short word. Item and SKU ids share its form.
constexpr std::size_t kMaxScreenIdBytes = 64;

// A byte of a screen id: a letter, a digit, '_', '-' or '.'.
[[nodiscard]] bool IsScreenIdByte(char c);

// A text value that must not be empty: "NAME needs WHAT" otherwise.
[[nodiscard]] Core::Result<void> SetText(std::string& field, std::string_view value, std::string_view name,
                                         std::string_view what);

// A file or folder: a text no longer than the kernel takes as a path (which fails with ENAMETOOLONG anyway, so that
// no later message quotes a pasted file as a path), and not empty.
[[nodiscard]] Core::Result<void> SetPath(std::string& field, std::string_view value, std::string_view name,
                                         std::string_view what);

// A value that must be one of the words of `allowed`; `said` lists them for the error ("NAME is SAID, not 'VALUE'").
[[nodiscard]] Core::Result<void> SetWord(std::string& field, std::string_view value,
                                         std::span<const std::string_view> allowed, std::string_view name,
                                         std::string_view said);

} // namespace Ruvadi::App::OptionValues
