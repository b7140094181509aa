#pragma once
// The renderer's colour conversions: a channel of 0 to 1 to the nearest byte (clamped), bytes to channels, and the
// straight blend of two colours.

#include "engine/Color.h"
#include "engine/Color32.h"

#include <algorithm>
#include <cstdint>

namespace Ruvadi::Engine::ColorMath
{

inline constexpr float kByte = 1.0f / 255.0f;

// Rounds half up: the same nearest byte on every machine, without a call into the maths library per pixel.
[[nodiscard]] inline std::uint8_t ToByte(float value)
{
    return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

[[nodiscard]] inline Color FromBytes(Color32 c)
{
    return {static_cast<float>(c.r) * kByte, static_cast<float>(c.g) * kByte, static_cast<float>(c.b) * kByte,
            static_cast<float>(c.a) * kByte};
}

[[nodiscard]] inline Color Lerp(Color a, Color b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

} // namespace Ruvadi::Engine::ColorMath
