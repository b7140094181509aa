/*
 * Turns bytes into spaced lower-case hex and back, so that tests can state wire data as readable
 * text; FromHex restores what Hex wrote.
 */
#pragma once
// Hex helpers for the protocol tests: "08 96 01" <-> bytes.

#include <string>
#include <string_view>

namespace Ruvadi::Protocol::Tests
{

inline std::string Hex(std::string_view bytes)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (const char c : bytes)
    {
        // Without the cast, a byte from 0x80 up could be negative and index outside the digits.
        const auto byte = static_cast<unsigned char>(c);
        if (!out.empty())
        {
            out += ' ';
        }
        out += kDigits[byte >> 4];
        out += kDigits[byte & 15];
    }
    return out;
}

inline std::string FromHex(std::string_view hex)
{
    std::string out;
    int high = -1;
    for (const char c : hex)
    {
        int digit = -1;
        if (c >= '0' && c <= '9')
        {
            digit = c - '0';
        }
        else if (c >= 'a' && c <= 'f')
        {
            digit = c - 'a' + 10;
        }
        // Spaces are skipped, and so is anything else outside 0-9 and a-f, upper-case letters
        // included.
        if (digit < 0)
        {
            continue;
        }
        if (high < 0)
        {
            high = digit;
        }
        else
        {
            // Second digit of a pair: "96" gives 9 * 16 + 6 = 150.
            out += static_cast<char>(high * 16 + digit);
            high = -1;
        }
    }
    return out;
}

} // namespace Ruvadi::Protocol::Tests
