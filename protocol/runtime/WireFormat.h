#pragma once
// Varints, tags and fixed-width values of the protobuf wire format. Readers check every byte against the end of
// their input and return false instead of reading past it.

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace Ruvadi::Protocol::Wire
{

enum WireType : std::uint32_t
{
    kVarint = 0,
    kFixed64 = 1,
    kLengthDelimited = 2,
    kStartGroup = 3,
    kEndGroup = 4,
    kFixed32 = 5,
};

inline constexpr std::uint32_t kMaxFieldNumber = (1u << 29) - 1;
inline constexpr std::size_t kMaxVarintSize = 10;

// Reads a varint of at most ten bytes at p, advancing p. Bits beyond 64 are dropped, as other encoders do.
[[nodiscard]] inline bool ReadVarint(const std::uint8_t*& p, const std::uint8_t* end, std::uint64_t& value) noexcept
{
    if (p < end && *p < 0x80)
    {
        value = *p++;
        return true;
    }
    std::uint64_t result = 0;
    for (int shift = 0; shift < 70; shift += 7)
    {
        if (p == end)
        {
            return false;
        }
        const std::uint8_t byte = *p++;
        if (shift < 64)
        {
            result |= static_cast<std::uint64_t>(byte & 0x7f) << shift;
        }
        if (byte < 0x80)
        {
            value = result;
            return true;
        }
    }
    return false;
}

[[nodiscard]] inline std::size_t VarintSize(std::uint64_t value) noexcept
{
    // One byte per started 7 bits, at least one byte: (bits * 9 + 64) / 64 equals that for 1..64 bits.
    const int bits = 64 - __builtin_clzll(value | 1);
    return static_cast<std::size_t>((bits * 9 + 64) / 64);
}

inline std::uint8_t* WriteVarint(std::uint8_t* out, std::uint64_t value) noexcept
{
    while (value >= 0x80)
    {
        *out++ = static_cast<std::uint8_t>(value | 0x80);
        value >>= 7;
    }
    *out++ = static_cast<std::uint8_t>(value);
    return out;
}

[[nodiscard]] constexpr std::uint64_t MakeTag(std::uint32_t number, std::uint32_t wireType) noexcept
{
    return (static_cast<std::uint64_t>(number) << 3) | wireType;
}

inline std::uint8_t* WriteFixed32(std::uint8_t* out, std::uint32_t value) noexcept
{
    for (int i = 0; i < 4; ++i)
    {
        out[i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
    return out + 4;
}

inline std::uint8_t* WriteFixed64(std::uint8_t* out, std::uint64_t value) noexcept
{
    for (int i = 0; i < 8; ++i)
    {
        out[i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
    return out + 8;
}

[[nodiscard]] inline std::uint32_t LoadFixed32(const std::uint8_t* p) noexcept
{
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
    {
        value |= static_cast<std::uint32_t>(p[i]) << (8 * i);
    }
    return value;
}

[[nodiscard]] inline std::uint64_t LoadFixed64(const std::uint8_t* p) noexcept
{
    std::uint64_t value = 0;
    for (int i = 0; i < 8; ++i)
    {
        value |= static_cast<std::uint64_t>(p[i]) << (8 * i);
    }
    return value;
}

} // namespace Ruvadi::Protocol::Wire
