/*
 * Decodes values from a byte span through a single cursor, m_position, which moves forward only.
 * Integers go through ReadVarUInt32 or ReadVarUInt64, which pull their bytes from ReadByte, while
 * floats and strings compare their size with BytesLeft() first and then move the cursor
 * themselves. A target is assigned after its value has been decoded in full, so a failed read
 * leaves it as it was. The stream carries no types or names, so the calls must repeat the order
 * and types of the writes.
 */
#include "core/xfer/XferLoad.h"

#include "core/Utf8.h"

#include <bit>

namespace Ruvadi::Core::Xfer
{

namespace
{
constexpr std::string_view kEndOfStream = "Unable to read beyond the end of the stream.";
} // namespace

void XferLoad::FailEndOfStream()
{
    Fail(Core::Error{ErrorCode::Truncated, std::string(kEndOfStream)});
}

bool XferLoad::ReadByte(std::uint8_t& out)
{
    // This check stops the rest of a chained load, since the integer, bool and string reads all
    // start here.
    if (Failed())
        return false;
    if (m_position >= m_stream.size())
    {
        FailEndOfStream();
        return false;
    }
    out = m_stream[m_position++];
    return true;
}

bool XferLoad::ReadVarUInt32(std::uint32_t& out, std::string_view corruptMessage)
{
    std::uint32_t result = 0;
    // Five groups of 7 bits cover 32 bits. A fifth byte that still has its high bit set ends the
    // loop and is reported as corrupt.
    for (int shift = 0; shift < 35; shift += 7)
    {
        std::uint8_t byte = 0;
        if (!ReadByte(byte))
            return false;
        result |= static_cast<std::uint32_t>(byte & 0x7F) << shift; // bits beyond 32 fall off
        if ((byte & 0x80) == 0)
        {
            out = result;
            return true;
        }
    }
    Fail(Core::Error{ErrorCode::Corrupt, std::string(corruptMessage)});
    return false;
}

bool XferLoad::ReadVarUInt64(std::uint64_t& out)
{
    std::uint64_t result = 0;
    // Ten groups are needed for 64 bits: nine hold 63, and the tenth, at shift 63, adds just its
    // lowest bit.
    for (int shift = 0; shift < 70; shift += 7)
    {
        std::uint8_t byte = 0;
        if (!ReadByte(byte))
            return false;
        result |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0)
        {
            out = result;
            return true;
        }
    }
    Fail(Core::Error{ErrorCode::Corrupt, "Stream corrupted on ReadVarInt64"});
    return false;
}

IXfer& XferLoad::X(std::int64_t& value)
{
    std::uint64_t raw = 0;
    // Undoes ZigZag: the lowest bit is the sign, the rest the magnitude. Raw 3 gives 1 ^ all ones
    // = -2, and raw 4 gives 2 ^ 0 = 2.
    if (ReadVarUInt64(raw))
        value = static_cast<std::int64_t>((raw >> 1) ^ (0 - (raw & 1)));
    return *this;
}

IXfer& XferLoad::X(std::int32_t& value)
{
    std::uint32_t raw = 0;
    if (ReadVarUInt32(raw, "Stream corrupted on ReadVarInt"))
        value = static_cast<std::int32_t>((raw >> 1) ^ (0u - (raw & 1u)));
    return *this;
}

IXfer& XferLoad::X(float& value)
{
    // Floats bypass ReadByte, so the earlier failure has to be checked here.
    if (Failed())
        return *this;
    if (BytesLeft() < 4)
    {
        // The cut-off tail counts as consumed, so BytesLeft() is 0 after this failure.
        m_position = m_stream.size();
        FailEndOfStream();
        return *this;
    }
    std::uint32_t bits = 0;
    // Shifting the bytes together, lowest first, gives the same result on a host of either byte
    // order.
    for (int shift = 0; shift < 32; shift += 8)
        bits |= static_cast<std::uint32_t>(m_stream[m_position++]) << shift;
    value = std::bit_cast<float>(bits);
    return *this;
}

IXfer& XferLoad::X(std::string& value)
{
    std::uint32_t length = 0;
    // The prefix of a string is at most 5 bytes, as for any 32-bit count.
    if (!ReadVarUInt32(length, "Stream corrupted on ReadVarInt"))
        return *this;
    // A corrupt prefix can claim gigabytes: never allocate more than the stream still holds.
    if (length > BytesLeft())
    {
        m_position = m_stream.size();
        FailEndOfStream();
        return *this;
    }
    const auto* begin = reinterpret_cast<const char*>(m_stream.data() + m_position);
    value = SanitizeUtf8(std::string_view(begin, length));
    // The cursor advances by the length in the stream, not by value.size(): replacing an invalid
    // byte can make the text longer than its source.
    m_position += length;
    return *this;
}

IXfer& XferLoad::X(bool& value)
{
    std::uint8_t byte = 0;
    if (ReadByte(byte))
        value = byte != 0;
    return *this;
}

IXfer& XferLoad::X(std::uint8_t& value)
{
    std::uint8_t byte = 0;
    if (ReadByte(byte))
        value = byte;
    return *this;
}

IXfer& XferLoad::X(std::uint16_t& value)
{
    std::uint32_t raw = 0;
    // A larger value is not an error here; 0x12345 loads as 0x2345.
    if (ReadVarUInt32(raw, "Stream corrupted on ReadVarInt"))
        value = static_cast<std::uint16_t>(raw);
    return *this;
}

IXfer& XferLoad::X(std::uint32_t& value)
{
    std::uint32_t raw = 0;
    if (ReadVarUInt32(raw, "Stream corrupted on ReadVarInt"))
        value = raw;
    return *this;
}

} // namespace Ruvadi::Core::Xfer
