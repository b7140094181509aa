#include "cinematics/XHash.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>

namespace Ruvadi::Cinematics
{

std::int32_t HashOf(float value)
{
    if (std::isnan(value))
        return 0x7F800000;
    if (value == 0.0f)
        return 0;
    return std::bit_cast<std::int32_t>(value);
}

// Arithmetic shifts on the signed hashes; the left shift is done unsigned so that it wraps instead of overflowing.
static std::int32_t ShiftLeft(std::int32_t h, int n)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(h) << n);
}

std::int32_t HashOf(Engine::Vector2 value)
{
    return HashOf(value.x) ^ ShiftLeft(HashOf(value.y), 2);
}

std::int32_t HashOf(Engine::Vector3 value)
{
    return HashOf(value.x) ^ ShiftLeft(HashOf(value.y), 2) ^ (HashOf(value.z) >> 2);
}

std::int32_t HashOf(Engine::Color value)
{
    return HashOf(value.r) ^ ShiftLeft(HashOf(value.g), 2) ^ (HashOf(value.b) >> 2) ^ (HashOf(value.a) >> 1);
}

std::int32_t HashOf(const std::string& value)
{
    // FNV-1a: stable across runs, unlike the library's hash.
    std::uint32_t h = 2166136261u;
    for (const char c : value)
    {
        h ^= static_cast<std::uint8_t>(c);
        h *= 16777619u;
    }
    return static_cast<std::int32_t>(h);
}

std::int32_t HashOfPointer(const void* value)
{
    const auto bits = reinterpret_cast<std::uintptr_t>(value);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits ^ (bits >> 32)));
}

} // namespace Ruvadi::Cinematics
