/*
 * The 32-bit and 64-bit overloads share templates that size, write and read a value in groups of
 * seven bits. Writing works out the size first, so it stores either the whole value or nothing.
 * Reading and writing both return the next offset, which the caller passes on to handle
 * consecutive values.
 */
#include "core/xfer/VarInt.h"

#include <algorithm>

namespace Ruvadi::Core::Xfer
{

namespace
{
template <typename T> int ByteCount(T val)
{
    int count = 1;
    while (val > 127)
    {
        val >>= 7;
        ++count;
    }
    return count;
}

template <typename T> Result<std::size_t> WriteValue(T val, std::span<std::uint8_t> dest, std::size_t offset)
{
    const auto needed = static_cast<std::size_t>(ByteCount(val));
    // The offset is compared first because the subtraction is unsigned and would wrap for an
    // offset beyond the end.
    if (offset > dest.size() || dest.size() - offset < needed)
        return Result<std::size_t>::Fail(ErrorCode::InvalidInput, "VarInt.Write past the end of the array");
    // 300 becomes 0xAC 0x02: its low seven bits, 0x2C, with bit 7 set, then 300 >> 7 = 2.
    while (val > 127)
    {
        dest[offset++] = static_cast<std::uint8_t>(val | 0x80);
        val >>= 7;
    }
    dest[offset++] = static_cast<std::uint8_t>(val);
    return offset;
}

template <typename T, int MaxBytes>
Result<std::size_t> ReadValue(T& val, std::span<const std::uint8_t> src, std::size_t offset)
{
    T result = 0;
    for (int i = 0; i < MaxBytes; ++i)
    {
        if (offset >= src.size())
            return Result<std::size_t>::Fail(ErrorCode::Truncated, "VarInt.Read past the end of the array");
        const std::uint8_t byte = src[offset++];
        // For the fifth byte of a 32-bit value the shift is 28, so only the low four of its seven
        // bits reach the result.
        result |= static_cast<T>(static_cast<T>(byte & 0x7F) << (7 * i));
        if ((byte & 0x80) == 0)
        {
            val = result;
            return offset;
        }
    }
    return Result<std::size_t>::Fail(ErrorCode::Corrupt, "Data corrupted on VarInt.Read");
}
} // namespace

int VarInt::GetByteCount(std::uint32_t val)
{
    return ByteCount(val);
}
int VarInt::GetByteCount(std::uint64_t val)
{
    return ByteCount(val);
}

Result<std::size_t> VarInt::Write(std::uint32_t val, std::span<std::uint8_t> dest, std::size_t offset)
{
    return WriteValue(val, dest, offset);
}

Result<std::size_t> VarInt::Write(std::uint64_t val, std::span<std::uint8_t> dest, std::size_t offset)
{
    return WriteValue(val, dest, offset);
}

Result<std::size_t> VarInt::Read(std::uint32_t& val, std::span<const std::uint8_t> src, std::size_t offset)
{
    return ReadValue<std::uint32_t, 5>(val, src, offset);
}

Result<std::size_t> VarInt::Read(std::uint64_t& val, std::span<const std::uint8_t> src, std::size_t offset)
{
    return ReadValue<std::uint64_t, 10>(val, src, offset);
}

bool VarInt::IsValid(std::span<const std::uint8_t> src, std::size_t offset, std::size_t len)
{
    if (offset >= src.size())
        return false;
    // Clamping len to what remains also keeps offset + len from overflowing.
    const std::size_t end = offset + std::min(len, src.size() - offset);
    for (std::size_t i = offset; i < end; ++i)
        if ((src[i] & 0x80) == 0)
            return true;
    return false;
}

} // namespace Ruvadi::Core::Xfer
