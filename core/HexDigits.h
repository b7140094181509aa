#pragma once
// Hexadecimal digits for the text forms of bytes (ids, stored byte strings, percent-encoding). Any thread.

#include <string_view>

namespace Ruvadi::Core
{

inline constexpr std::string_view kUpperHexDigits = "0123456789ABCDEF";

// The value of a hexadecimal digit of either letter case, or -1 for any other character.
[[nodiscard]] constexpr int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace Ruvadi::Core
