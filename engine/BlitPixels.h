#pragma once
// The pixel steps that blit programs share: byte and float colours, a target pixel's centre in texture coordinates
// and filling a whole target from a shading function. For the engine's own programs; main thread only.

#include "engine/Color.h"
#include "engine/Color32.h"
#include "engine/RenderTexture.h"
#include "engine/Vector2.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Ruvadi::Engine::BlitPixels
{

// 0 to 1; a value that is not a number reads 0.
[[nodiscard]] inline float Clamp01(float value)
{
    return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
}

[[nodiscard]] inline Color FromBytes(Color32 c)
{
    return {static_cast<float>(c.r) / 255.0f, static_cast<float>(c.g) / 255.0f, static_cast<float>(c.b) / 255.0f,
            static_cast<float>(c.a) / 255.0f};
}

[[nodiscard]] inline std::uint8_t ToByte(float value)
{
    return static_cast<std::uint8_t>(std::lround(Clamp01(value) * 255.0f));
}

[[nodiscard]] inline Color32 ToBytes(Color c)
{
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

// The texture coordinates of a target pixel's centre, (0, 0) at the bottom left.
[[nodiscard]] inline Vector2 PixelCentre(int x, int y, int width, int height)
{
    return {(static_cast<float>(x) + 0.5f) / static_cast<float>(width),
            1.0f - (static_cast<float>(y) + 0.5f) / static_cast<float>(height)};
}

// Fills every pixel of the target, rows from the top, with what `shade` gives at the pixel's centre.
template <typename Shade> void FillTarget(RenderTexture& target, Shade shade)
{
    const int width = target.Width();
    const int height = target.Height();
    std::vector<Color32>& pixels = target.Pixels();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] =
                shade(PixelCentre(x, y, width, height));
}

} // namespace Ruvadi::Engine::BlitPixels
