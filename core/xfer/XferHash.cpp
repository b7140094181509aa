/*
 * Every value is cut into small integers that are folded into one running 32-bit state, so order
 * counts as well as content. Integers of 32 and 64 bits and string lengths pass through Round in
 * 16-bit halves, the other pieces through Step.
 */
#include "core/xfer/XferHash.h"

#include "core/Utf8.h"

#include <bit>

namespace Ruvadi::Core::Xfer
{

void XferHash::Round(std::uint32_t lo, std::uint32_t hi)
{
    m_hash += lo;
    m_hash ^= (hi << 11) ^ (m_hash << 16);
    m_hash += m_hash >> 11;
}

void XferHash::Step(std::uint32_t value)
{
    m_hash += value;
    m_hash ^= m_hash << 16;
    m_hash += m_hash >> 11;
}

IXfer& XferHash::X(std::int64_t& value)
{
    const auto bits = static_cast<std::uint64_t>(value);
    // The upper 32 bits go in first: the value 1 is mixed as Round(0, 0), then Round(1, 0).
    Round(static_cast<std::uint32_t>((bits >> 32) & 0xFFFF), static_cast<std::uint32_t>(bits >> 48));
    Round(static_cast<std::uint32_t>(bits & 0xFFFF), static_cast<std::uint32_t>((bits >> 16) & 0xFFFF));
    return *this;
}

IXfer& XferHash::X(std::int32_t& value)
{
    const auto bits = static_cast<std::uint32_t>(value);
    Round(bits & 0xFFFF, bits >> 16);
    return *this;
}

IXfer& XferHash::X(float& value)
{
    const auto bits = std::bit_cast<std::uint32_t>(value);
    // Bytes are taken from the bit pattern, lowest first, so 0.0f and -0.0f feed different bytes
    // although they compare equal.
    for (int shift = 0; shift < 32; shift += 8)
        Step((bits >> shift) & 0xFF);
    return *this;
}

IXfer& XferHash::X(std::string& value)
{
    const auto units = ToUtf16(value);
    const auto length = static_cast<std::uint32_t>(units.size());
    // With the length in front, the strings ab, c and a, bc feed different sequences.
    Round(length & 0xFFFF, length >> 16);
    for (const std::uint16_t unit : units)
        Step(unit);
    return *this;
}

IXfer& XferHash::X(bool& value)
{
    Step(value ? 1 : 0);
    return *this;
}

IXfer& XferHash::X(std::uint8_t& value)
{
    Step(value);
    return *this;
}

IXfer& XferHash::X(std::uint16_t& value)
{
    Step(value);
    return *this;
}

IXfer& XferHash::X(std::uint32_t& value)
{
    Round(value & 0xFFFF, value >> 16);
    return *this;
}

} // namespace Ruvadi::Core::Xfer
