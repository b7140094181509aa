#pragma once
// UTF-8 decoding for string fields: valid input is kept as it is; each maximal invalid subsequence becomes one
// U+FFFD, so a decoded string is always valid UTF-8.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Ruvadi::Protocol
{

[[nodiscard]] bool IsValidUtf8(std::string_view text) noexcept;

// Sets out to the UTF-8 decoding of [data, data + size) with invalid sequences replaced.
void AssignUtf8(std::string& out, const std::uint8_t* data, std::size_t size);

} // namespace Ruvadi::Protocol
