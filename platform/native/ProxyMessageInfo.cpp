/*
 * Turns the text of a message mode into its number, trying the known names before decimal.
 */
#include "platform/native/ProxyMessageInfo.h"

#include <charconv>

namespace Corvane::Platform::NativeUtil
{

std::optional<std::int32_t> ParseMessageMode(std::string_view text)
{
    for (const auto mode : {MessageModes::OneWayRequest, MessageModes::TwoWayRequest, MessageModes::Response})
        if (text == ToString(mode))
            return static_cast<std::int32_t>(mode);
    std::int32_t value = 0;
    const auto* begin = text.data();
    const auto* end = text.data() + text.size();
    // from_chars takes a minus sign but no plus, so the plus is skipped: "+7" gives 7.
    if (!text.empty() && text.front() == '+')
        ++begin;
    const auto [last, error] = std::from_chars(begin, end, value);
    // Trailing text as in "12x" or a number out of range such as "2147483648" gives no value.
    if (text.empty() || error != std::errc() || last != end)
        return std::nullopt;
    return value;
}

} // namespace Corvane::Platform::NativeUtil
