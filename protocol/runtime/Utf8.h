#pragma once
// UTF-8 decoding for string fields: valid input is kept as it is; invalid input is read by the client's one rule
// (engine/Utf8Sequence.h: each maximal subpart of a malformed sequence becomes one U+FFFD), so a decoded string is
// always valid UTF-8. The validator is a fast path of that rule: a text is valid exactly when the rule keeps it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Ruvadi::Protocol
{

[[nodiscard]] bool IsValidUtf8(std::string_view text) noexcept;

// Sets out to the UTF-8 decoding of [data, data + size) with invalid sequences replaced.
void AssignUtf8(std::string& out, const std::uint8_t* data, std::size_t size);

namespace Detail
{

// The validator's paths one by one, for the tests that hold them to each other and for the benchmark.
// The automaton, byte by byte: runs on every processor and is what IsValidUtf8 uses where blocks are not available.
[[nodiscard]] bool IsValidUtf8Automaton(std::string_view text) noexcept;
// Whether this processor has the byte shuffles of the sixteen-byte block path (SSSE3 on x86-64, NEON on AArch64).
[[nodiscard]] bool HasUtf8Blocks() noexcept;
// The block path; on a processor without it, the automaton.
[[nodiscard]] bool IsValidUtf8Blocks(std::string_view text) noexcept;
// The repairing decoder alone (the shared rule), without AssignUtf8's shortcut for valid input.
void RepairUtf8(std::string& out, const std::uint8_t* data, std::size_t size);

} // namespace Detail

} // namespace Ruvadi::Protocol
