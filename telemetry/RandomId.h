#pragma once
// The telemetry library's random ids, drawn from the operating system's random source: the ULID of every record
// (26 characters of Crockford base 32, upper case: 48 bits of Unix milliseconds, then 80 random bits) and the
// pre-login user id (a version-4 GUID as 32 lower-case hexadecimal digits). Any thread.

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace Corvane::Platform::Analytics::Telemetry::Utils
{

class RandomId final
{
public:
    static constexpr std::size_t kUlidLength = 26;
    static constexpr std::size_t kGuidTextLength = 32;

    // A new ULID for the given Unix time in milliseconds (the low 48 bits are kept).
    [[nodiscard]] static std::string NewUlid(std::int64_t unixMs);
    // The ULID text of a time and 80 given bits, most significant byte first.
    [[nodiscard]] static std::string UlidText(std::int64_t unixMs, const std::array<std::uint8_t, 10>& randomBits);

    [[nodiscard]] static std::string NewGuidText();
    // The GUID text of 16 given bytes with the version-4 and variant bits set.
    [[nodiscard]] static std::string GuidText(std::array<std::uint8_t, 16> bytes);

    // Fills the buffer from the operating system's random source.
    static void FillRandom(std::span<std::uint8_t> buffer);
};

} // namespace Corvane::Platform::Analytics::Telemetry::Utils
