/*
 * Encodes each value by appending to the caller's vector, with integers wider than a byte going
 * through WriteVarUInt. Nothing here reports a failure, and no type or name is written.
 */
#include "core/xfer/XferSave.h"

#include <bit>
#include <cstring>

namespace Ruvadi::Core::Xfer
{

void XferSave::WriteVarUInt(std::uint64_t value)
{
    while (value > 127)
    {
        // The low 7 bits go first, with the high bit set to say that more follow: 300 becomes
        // 0xAC, then 0x02.
        m_stream->push_back(static_cast<std::uint8_t>(value | 0x80));
        value >>= 7;
    }
    m_stream->push_back(static_cast<std::uint8_t>(value));
}

IXfer& XferSave::X(std::int64_t& value)
{
    const auto bits = static_cast<std::uint64_t>(value);
    // ZigZag keeps small negative numbers short: the arithmetic shift gives all ones for a
    // negative value, so -1 becomes 1 and -300 becomes 599.
    WriteVarUInt((bits << 1) ^ static_cast<std::uint64_t>(value >> 63));
    return *this;
}

IXfer& XferSave::X(std::int32_t& value)
{
    const auto bits = static_cast<std::uint32_t>(value);
    // Done in 32 bits before widening, so the result takes at most five bytes.
    WriteVarUInt((bits << 1) ^ static_cast<std::uint32_t>(value >> 31));
    return *this;
}

IXfer& XferSave::X(float& value)
{
    const auto bits = std::bit_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        m_stream->push_back(static_cast<std::uint8_t>(bits >> shift));
    return *this;
}

IXfer& XferSave::X(std::string& value)
{
    WriteVarUInt(value.size());
    m_stream->insert(m_stream->end(), value.begin(), value.end());
    return *this;
}

IXfer& XferSave::X(bool& value)
{
    m_stream->push_back(value ? 1 : 0);
    return *this;
}

IXfer& XferSave::X(std::uint8_t& value)
{
    m_stream->push_back(value);
    return *this;
}

IXfer& XferSave::X(std::uint16_t& value)
{
    WriteVarUInt(value);
    return *this;
}

IXfer& XferSave::X(std::uint32_t& value)
{
    WriteVarUInt(value);
    return *this;
}

} // namespace Ruvadi::Core::Xfer
