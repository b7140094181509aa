#include "telemetry/RandomId.h"

#include <cerrno>
#include <cstddef>
#include <random>
#include <string_view>
#include <sys/random.h>

namespace Corvane::Platform::Analytics::Telemetry::Utils
{

namespace
{
constexpr std::string_view kCrockford = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
constexpr std::string_view kHex = "0123456789abcdef";
} // namespace

std::string RandomId::NewUlid(std::int64_t unixMs)
{
    std::array<std::uint8_t, 10> bits{};
    FillRandom(bits);
    return UlidText(unixMs, bits);
}

std::string RandomId::UlidText(std::int64_t unixMs, const std::array<std::uint8_t, 10>& randomBits)
{
    // The 128-bit value, most significant byte first: 6 bytes of time, 10 random bytes.
    std::array<std::uint8_t, 16> value{};
    const auto time = static_cast<std::uint64_t>(unixMs);
    for (std::size_t i = 0; i < 6; ++i)
        value[i] = static_cast<std::uint8_t>(time >> (8 * (5 - i)));
    for (std::size_t i = 0; i < randomBits.size(); ++i)
        value[6 + i] = randomBits[i];

    // 26 digits of 5 bits cover 130 bits: the first digit holds the top 3 bits of the value.
    std::string text(kUlidLength, '0');
    for (std::size_t digit = 0; digit < kUlidLength; ++digit)
    {
        const std::size_t bitFromTop = digit * 5; // in a 130-bit frame whose top 2 bits are zero
        unsigned group = 0;
        for (std::size_t b = 0; b < 5; ++b)
        {
            const std::size_t bit = bitFromTop + b;
            unsigned set = 0;
            if (bit >= 2)
            {
                const std::size_t valueBit = bit - 2;
                set = (value[valueBit / 8] >> (7 - valueBit % 8)) & 1u;
            }
            group = (group << 1) | set;
        }
        text[digit] = kCrockford[group];
    }
    return text;
}

std::string RandomId::NewGuidText()
{
    std::array<std::uint8_t, 16> bytes{};
    FillRandom(bytes);
    return GuidText(bytes);
}

std::string RandomId::GuidText(std::array<std::uint8_t, 16> bytes)
{
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);
    std::string text;
    text.reserve(kGuidTextLength);
    for (const auto byte : bytes)
    {
        text += kHex[byte >> 4];
        text += kHex[byte & 0x0F];
    }
    return text;
}

void RandomId::FillRandom(std::span<std::uint8_t> buffer)
{
    std::size_t filled = 0;
    while (filled < buffer.size())
    {
        const auto got = getrandom(buffer.data() + filled, buffer.size() - filled, 0);
        if (got > 0)
        {
            filled += static_cast<std::size_t>(got);
            continue;
        }
        if (got < 0 && errno == EINTR)
            continue;
        // The kernel's source is unavailable (an old kernel or a seccomp filter): the C++ library's device
        // source still gives ids that no two devices share in practice.
        std::random_device device;
        for (; filled < buffer.size(); ++filled)
            buffer[filled] = static_cast<std::uint8_t>(device());
        return;
    }
}

} // namespace Corvane::Platform::Analytics::Telemetry::Utils
