/*
 * Converts bytes to Base64 text and back, three bytes to four digits of 6 bits each. Encoding
 * picks its digits from an alphabet string; decoding looks each character up in a 256-entry table
 * built from the same strings at compile time, so the two directions cannot drift apart. Neither
 * function keeps state between calls. Decoding settles length and padding first, then reads group
 * by group, and one bad character discards everything read so far.
 */
#include "engine/Base64.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <utility>

namespace Ruvadi::Engine
{
namespace
{

constexpr std::string_view kStandard = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::string_view kUrlSafe = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

constexpr std::int8_t kNotInAlphabet = -1;

// The value of each character in an alphabet, or kNotInAlphabet.
constexpr std::array<std::int8_t, 256> ValuesOf(std::string_view first, std::string_view second)
{
    std::array<std::int8_t, 256> values{};
    values.fill(kNotInAlphabet);
    // The two alphabets share their first 62 characters, so the second pass rewrites those with
    // equal values and adds its own two for 62 and 63.
    for (const std::string_view alphabet : {first, second})
    {
        for (std::size_t i = 0; i < alphabet.size(); ++i)
        {
            values[static_cast<unsigned char>(alphabet[i])] = static_cast<std::int8_t>(i);
        }
    }
    return values;
}

constexpr std::array<std::int8_t, 256> kStandardValues = ValuesOf(kStandard, kStandard);
constexpr std::array<std::int8_t, 256> kUrlSafeValues = ValuesOf(kUrlSafe, kUrlSafe);
constexpr std::array<std::int8_t, 256> kEitherValues = ValuesOf(kStandard, kUrlSafe);

const std::array<std::int8_t, 256>& ValuesFor(Base64Alphabet alphabet)
{
    switch (alphabet)
    {
    case Base64Alphabet::UrlSafe:
        return kUrlSafeValues;
    case Base64Alphabet::Either:
        return kEitherValues;
    case Base64Alphabet::Standard:
        break;
    }
    return kStandardValues;
}

Base64Decoding Refused(Base64Error error)
{
    return Base64Decoding{.Bytes = {}, .Error = error};
}

} // namespace

std::string Base64Encode(std::string_view bytes, Base64Alphabet alphabet, Base64Padding padding)
{
    const std::string_view digits = alphabet == Base64Alphabet::UrlSafe ? kUrlSafe : kStandard;
    const auto byte = [&](std::size_t i)
    {
        // By way of unsigned char: where char is signed, 0xFF would widen to 0xFFFFFFFF and spill
        // into the bits of its neighbours.
        return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i]));
    };
    std::string text;
    // Rounded up to whole groups: 4 bytes reserve 8 characters, which is exact with padding and a
    // little more than needed without.
    text.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3)
    {
        // "Man" packs to 0x4D616E, whose 6-bit parts 19, 22, 5 and 46 spell "TWFu".
        const std::uint32_t group = (byte(i) << 16) | (byte(i + 1) << 8) | byte(i + 2);
        text += digits[(group >> 18) & 63];
        text += digits[(group >> 12) & 63];
        text += digits[(group >> 6) & 63];
        text += digits[group & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0)
    {
        // Missing bytes count as zero bits. The single byte "f" (0x66) gives the digits 25 and 32,
        // so "Zg", followed by two "=" where padding is written.
        const std::uint32_t group = (byte(i) << 16) | (rest == 2 ? byte(i + 1) << 8 : 0u);
        text += digits[(group >> 18) & 63];
        text += digits[(group >> 12) & 63];
        if (rest == 2)
        {
            text += digits[(group >> 6) & 63];
        }
        if (padding != Base64Padding::Absent)
        {
            text.append(3 - rest, '=');
        }
    }
    return text;
}

Base64Decoding Base64Decode(std::string_view text, Base64Alphabet alphabet, Base64Padding padding)
{
    const std::size_t rest = text.size() % 4;
    // A lone last character holds 6 bits, too few for a byte, so no padding mode accepts it.
    if (rest == 1 || (padding == Base64Padding::Required && rest != 0))
    {
        return Refused(Base64Error::Length);
    }
    if (padding == Base64Padding::Absent && text.find('=') != std::string_view::npos)
    {
        return Refused(Base64Error::Character);
    }
    // A text without its padding is read as if the "=" that close its last group were there.
    const std::size_t length = rest == 0 ? text.size() : text.size() + 4 - rest;
    const auto at = [&](std::size_t i)
    {
        return i < text.size() ? text[i] : '=';
    };
    std::size_t closing = 0;
    if (length > 0 && at(length - 1) == '=')
    {
        // length is a multiple of four and not zero here, so length - 2 is in range.
        closing = at(length - 2) == '=' ? 2 : 1;
    }
    const std::array<std::int8_t, 256>& values = ValuesFor(alphabet);
    std::string bytes;
    bytes.reserve(length / 4 * 3);
    for (std::size_t group = 0; group < length; group += 4)
    {
        const std::size_t digits = group + 4 == length ? 4 - closing : 4;
        std::uint32_t bits = 0;
        for (std::size_t i = 0; i < 4; ++i)
        {
            // A padding place adds six zero bits, so the shifts below fit every group. "Zg=="
            // gives 0x660000, of which only the top byte is written.
            std::int8_t value = 0;
            if (i < digits)
            {
                // "=" is in no alphabet, so one inside the text (or a third one at its end) is refused here.
                value = values[static_cast<unsigned char>(at(group + i))];
                if (value == kNotInAlphabet)
                {
                    return Refused(Base64Error::Character);
                }
            }
            bits = (bits << 6) | static_cast<std::uint32_t>(value);
        }
        bytes += static_cast<char>(bits >> 16);
        if (digits > 2)
        {
            bytes += static_cast<char>((bits >> 8) & 0xFF);
        }
        if (digits > 3)
        {
            bytes += static_cast<char>(bits & 0xFF);
        }
    }
    return Base64Decoding{.Bytes = std::move(bytes), .Error = std::nullopt};
}

} // namespace Ruvadi::Engine
