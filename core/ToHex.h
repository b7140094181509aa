#pragma once
// A compact hex dump for log lines: 16 columns, offsets relative to ofs in lower-case hex, the character part only
// as long as the row's bytes. A range outside the buffer is an error, not a read past it.

#include "core/Result.h"

#include <cstdint>
#include <span>
#include <string>

namespace Ruvadi::Core
{

class ToHex
{
public:
    // Empty text when len is below 1.
    [[nodiscard]] static Result<std::string> Bytes(std::span<const std::uint8_t> buf, std::size_t ofs, int len);
};

} // namespace Ruvadi::Core
