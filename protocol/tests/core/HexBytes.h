#pragma once
// Test helpers for golden wire bytes written as hex: "0A 02 70 31" and back.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace Ruvadi::Protocol::Testing
{

// The bytes that hex spells, two hex digits per byte; blanks between bytes are ignored.
[[nodiscard]] inline std::string Bytes(std::string_view hex)
{
    const auto digit = [](char c) -> int
    {
        if (c >= '0' && c <= '9')
        {
            return c - '0';
        }
        if (c >= 'A' && c <= 'F')
        {
            return c - 'A' + 10;
        }
        return c - 'a' + 10;
    };
    std::string out;
    int high = -1;
    for (const char c : hex)
    {
        if (c == ' ')
        {
            continue;
        }
        if (high < 0)
        {
            high = digit(c);
        }
        else
        {
            out.push_back(static_cast<char>(high * 16 + digit(c)));
            high = -1;
        }
    }
    return out;
}

// bytes as upper-case hex pairs separated by blanks.
[[nodiscard]] inline std::string Hex(std::string_view bytes)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : bytes)
    {
        const auto b = static_cast<std::uint8_t>(c);
        if (!out.empty())
        {
            out.push_back(' ');
        }
        out.push_back(kDigits[b >> 4]);
        out.push_back(kDigits[b & 0x0F]);
    }
    return out;
}

// One golden-bytes row: what a message encodes to, the bytes it must be, and whether those bytes decode back to
// a message equal to it.
struct WireCase
{
    std::string Name;
    std::string Encoded;
    std::string Expected;
    bool DecodesEqual;
};

template <class T> [[nodiscard]] WireCase Wire(std::string name, const T& message, std::string_view hex)
{
    const std::string expected = Bytes(hex);
    const auto decoded = T::ParseFrom(expected);
    return WireCase{std::move(name), message.ToByteArray(), expected, decoded.HasValue() && *decoded == message};
}

} // namespace Ruvadi::Protocol::Testing
