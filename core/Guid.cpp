/*
 * Creates, parses and prints 16-byte identifiers in the 36-character dashed form. Parse and
 * ToString share kTextOrder, so text and bytes convert back and forth consistently; changing the
 * table changes both directions.
 */
#include "core/Guid.h"

#include "core/HexDigits.h"

namespace Ruvadi::Core
{

namespace
{
// Text position of each byte of the array: the first three groups are printed most significant byte first.
constexpr std::array<int, 16> kTextOrder = {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};
} // namespace

Guid Guid::NewGuid(std::mt19937_64& random)
{
    std::array<std::uint8_t, 16> bytes{};
    for (std::size_t i = 0; i < bytes.size(); i += 8)
    {
        // One 64-bit draw fills eight bytes, lowest byte first, so the result does not depend on
        // the machine's byte order.
        std::uint64_t word = random();
        for (std::size_t j = 0; j < 8; ++j, word >>= 8)
            bytes[i + j] = static_cast<std::uint8_t>(word);
    }
    // Version 4 in the high nibble of the third group, variant 10xx in byte 8.
    bytes[7] = static_cast<std::uint8_t>((bytes[7] & 0x0F) | 0x40);
    // Keeps the low six bits and sets the top two to 10, so 0xFF becomes 0xBF.
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);
    return Guid(bytes);
}

std::optional<Guid> Guid::Parse(std::string_view text)
{
    if (text.size() != 36 || text[8] != '-' || text[13] != '-' || text[18] != '-' || text[23] != '-')
        return std::nullopt;
    std::array<std::uint8_t, 16> bytes{};
    std::size_t pos = 0;
    for (const int index : kTextOrder)
    {
        if (text[pos] == '-')
            ++pos;
        const int high = HexDigitValue(text[pos]);
        const int low = HexDigitValue(text[pos + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        // Text starting "00112233-4455" stores 0x00 in byte 3, 0x33 in byte 0, 0x44 in byte 5 and
        // 0x55 in byte 4.
        bytes[static_cast<std::size_t>(index)] = static_cast<std::uint8_t>(high * 16 + low);
        pos += 2;
    }
    return Guid(bytes);
}

std::string Guid::ToString() const
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < kTextOrder.size(); ++i)
    {
        // Dashes before these printed bytes give groups of 8, 4, 4, 4 and 12 digits.
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text.push_back('-');
        const std::uint8_t byte = m_bytes[static_cast<std::size_t>(kTextOrder[i])];
        text.push_back(kDigits[byte >> 4]);
        text.push_back(kDigits[byte & 0x0F]);
    }
    return text;
}

} // namespace Ruvadi::Core
