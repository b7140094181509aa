#pragma once
// A colour of four bytes (r, g, b, a), the engine's packed colour type for pixels.

#include <cstdint>

namespace Ruvadi::Engine
{

struct Color32
{
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    friend constexpr bool operator==(Color32 p, Color32 q) = default;
};

} // namespace Ruvadi::Engine
