#pragma once
// A 128-bit globally unique identifier, kept as its standard 16-byte array (first 4-byte group, then the two 2-byte
// groups, each little-endian, then the last 8 bytes in order). Its text is 32 lower-case hex digits grouped 8-4-4-4-12.

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>

namespace Ruvadi::Core
{

class Guid
{
public:
    constexpr Guid() = default;
    constexpr explicit Guid(const std::array<std::uint8_t, 16>& bytes) : m_bytes(bytes) {}

    // A random version-4 identifier drawn from the given source (inject the source; tests seed it).
    [[nodiscard]] static Guid NewGuid(std::mt19937_64& random);
    // "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx" (either case), or nothing.
    [[nodiscard]] static std::optional<Guid> Parse(std::string_view text);

    [[nodiscard]] constexpr const std::array<std::uint8_t, 16>& ToByteArray() const { return m_bytes; }
    [[nodiscard]] std::string ToString() const;
    [[nodiscard]] constexpr bool IsEmpty() const { return m_bytes == std::array<std::uint8_t, 16>{}; }

    friend constexpr bool operator==(const Guid&, const Guid&) = default;
    friend constexpr auto operator<=>(const Guid&, const Guid&) = default;

private:
    std::array<std::uint8_t, 16> m_bytes{};
};

} // namespace Ruvadi::Core
