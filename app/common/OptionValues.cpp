/*
 * Turns the text of option values into checked numbers, words and paths. The parsers report a bad
 * text by an empty optional or by -1 and leave the wording to the caller, while the setters build
 * the refusal themselves through Bad and write their field only on success.
 */
#include "app/common/OptionValues.h"

#include "core/Format.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <utility>

namespace Ruvadi::App::OptionValues
{
namespace
{

using Core::ErrorCode;
using Core::Result;

// A file or folder: the longest text the kernel takes as a path.
constexpr std::size_t kMaxPathBytes = PATH_MAX - 1;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsPlainDecimal(std::string_view text)
{
    // Without a dot the whole text is the integer part. "5." and ".5" pass, "." fails because both
    // parts are empty, and "1.2.3" fails because its fraction "2.3" holds a dot.
    const auto dot = text.find('.');
    const auto whole = text.substr(0, dot);
    const auto fraction = dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
    return (!whole.empty() || !fraction.empty()) && std::all_of(whole.begin(), whole.end(), IsDigit) &&
           std::all_of(fraction.begin(), fraction.end(), IsDigit);
}

} // namespace

Result<void> Bad(std::string message)
{
    return Result<void>::Fail(ErrorCode::InvalidInput, std::move(message));
}

std::optional<std::int64_t> ParseFrameNumber(std::string_view text, std::int64_t max)
{
    std::int64_t frame = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), frame);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || frame < 1 || frame > max)
        return std::nullopt;
    return frame;
}

std::optional<int> ParsePixels(std::string_view digits, int largest)
{
    // Five digits reach at most 99,999, so the sum below cannot overflow an int. Leading zeros
    // count too: "001080" has six digits and is refused.
    if (digits.empty() || digits.size() > 5 || !std::all_of(digits.begin(), digits.end(), IsDigit))
        return std::nullopt;
    int value = 0;
    for (const char c : digits)
        value = value * 10 + (c - '0');
    return value >= 1 && value <= largest ? std::optional<int>(value) : std::nullopt;
}

double PlainDecimal(std::string_view text)
{
    // strtod needs a terminating zero, which a string_view does not promise. No accepted text is
    // negative, so -1 can only mean a refusal.
    const std::string copy(text);
    return IsPlainDecimal(text) ? std::strtod(copy.c_str(), nullptr) : -1.0;
}

bool IsWord(std::string_view text)
{
    // The cast matters because isalnum is undefined for negative char values other than EOF.
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

bool IsScreenIdByte(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || IsDigit(c) || c == '_' || c == '-' || c == '.';
}

Result<void> SetText(std::string& field, std::string_view value, std::string_view name, std::string_view what)
{
    if (value.empty())
        return Bad(Core::Format("{0} needs {1}", name, what));
    field = std::string(value);
    return Result<void>::Ok();
}

Result<void> SetPath(std::string& field, std::string_view value, std::string_view name, std::string_view what)
{
    // Checked before SetText, and the message gives the length instead of the text.
    if (value.size() > kMaxPathBytes)
        return Bad(Core::Format("{0} needs a path of at most {1} bytes, not one of {2} bytes", name, kMaxPathBytes,
                                value.size()));
    return SetText(field, value, name, what);
}

Result<void> SetWord(std::string& field, std::string_view value, std::span<const std::string_view> allowed,
                     std::string_view name, std::string_view said)
{
    // The match is exact and minds case, so "Guest" is not "guest".
    if (std::find(allowed.begin(), allowed.end(), value) == allowed.end())
        return Bad(Core::Format("{0} is {1}, not '{2}'", name, said, Echo(value)));
    field = std::string(value);
    return Result<void>::Ok();
}

} // namespace Ruvadi::App::OptionValues
