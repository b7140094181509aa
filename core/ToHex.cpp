/*
 * Formats a byte range as a hex dump, 16 bytes a row: offset, hex cells, then the same bytes as
 * text. An empty or negative length gives an empty string.
 */
#include "core/ToHex.h"

#include <cstdio>

namespace Ruvadi::Core
{

Result<std::string> ToHex::Bytes(std::span<const std::uint8_t> buf, std::size_t ofs, int len)
{
    if (len < 1)
        return std::string();
    const auto length = static_cast<std::size_t>(len);
    // Compares by subtraction, because ofs + length could wrap round; the first test keeps the
    // subtraction from going below zero.
    if (ofs > buf.size() || length > buf.size() - ofs)
        return Result<std::string>::Fail(ErrorCode::InvalidInput, "ToHex.Bytes range lies outside the buffer");
    std::string out;
    char cell[24];
    for (std::size_t row = 0; row < length; row += 16)
    {
        // Offsets count from ofs, not from the start of the buffer.
        std::snprintf(cell, sizeof(cell), "%04zx", row);
        out += cell;
        for (std::size_t column = 0; column < 16; ++column)
        {
            // A short last row is padded with three blanks per missing byte, keeping the text
            // column aligned.
            if (row + column < length)
            {
                std::snprintf(cell, sizeof(cell), " %02x", buf[ofs + row + column]);
                out += cell;
            }
            else
                out += "   ";
        }
        out += ' ';
        for (std::size_t column = 0; column < 16 && row + column < length; ++column)
        {
            const std::uint8_t byte = buf[ofs + row + column];
            if (byte < 0x20)
                out += '.';
            else if (byte < 0x80)
                out += static_cast<char>(byte);
            else
            {
                // The character of that code (U+0080 to U+00FF), in UTF-8.
                out += static_cast<char>(0xC0 | (byte >> 6));
                // For example, 0xE9 becomes 0xC3 0xA9.
                out += static_cast<char>(0x80 | (byte & 0x3F));
            }
        }
        out += '\n';
    }
    return out;
}

} // namespace Ruvadi::Core
