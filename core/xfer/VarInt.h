#pragma once
// Unsigned LEB128 integers on byte arrays (the same coding as the Xfer stream, without ZigZag): 7 bits per byte,
// lowest group first, bit 7 set on every byte but the last. Every access is bounded by the array: a value that does
// not fit, or an array that ends inside a value, is an error instead of a write or read outside it.

#include "core/Result.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace Ruvadi::Core::Xfer
{

class VarInt
{
public:
    [[nodiscard]] static int GetByteCount(std::uint32_t val);
    [[nodiscard]] static int GetByteCount(std::uint64_t val);

    // Writes at offset; the offset after the last byte written, or an error when the value does not fit.
    [[nodiscard]] static Result<std::size_t> Write(std::uint32_t val, std::span<std::uint8_t> dest, std::size_t offset);
    [[nodiscard]] static Result<std::size_t> Write(std::uint64_t val, std::span<std::uint8_t> dest, std::size_t offset);

    // Reads at offset into val; the offset after the last byte read. "Data corrupted on VarInt.Read" when 5 (10 for
    // 64 bits) bytes all continue; a truncation error when the array ends first. val is unchanged on failure.
    [[nodiscard]] static Result<std::size_t> Read(std::uint32_t& val, std::span<const std::uint8_t> src,
                                                  std::size_t offset);
    [[nodiscard]] static Result<std::size_t> Read(std::uint64_t& val, std::span<const std::uint8_t> src,
                                                  std::size_t offset);

    // True when a final byte (bit 7 clear) occurs among the len bytes from offset (those inside the array).
    [[nodiscard]] static bool IsValid(std::span<const std::uint8_t> src, std::size_t offset, std::size_t len);
};

} // namespace Ruvadi::Core::Xfer
