/*
 * Computes the colour table texel by texel: each position stands for an input colour, and the
 * texel stored there is that colour after grading. The weights of the grey add up to 1, so a grey
 * input is changed by the warmth alone.
 */
#include "map/ar/ComicLut.h"

#include "engine/Color32.h"
#include "engine/Texture2D.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace Ruvadi::Map::AR
{
namespace
{

// How much further from its grey a colour goes, and how far red rises and blue falls.
constexpr float kSaturation = 1.25f;
// Added to red and taken from blue after the saturation step, on the 0 to 1 scale.
constexpr float kWarmth = 0.03f;

// Clamps first, since grading can leave 0 to 1, then rounds to nearest: 0.5 gives 128.
std::uint8_t Byte(float value)
{
    return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

} // namespace

std::shared_ptr<const Engine::Texture2D> ComicLut::Clips()
{
    constexpr int kWidth = kSlices * kSlices;
    std::vector<Engine::Color32> texels(static_cast<std::size_t>(kWidth) * kSlices);
    const float last = static_cast<float>(kSlices - 1);
    for (int row = 0; row < kSlices; ++row)
        for (int slice = 0; slice < kSlices; ++slice)
            for (int column = 0; column < kSlices; ++column)
            {
                const float r = static_cast<float>(column) / last;
                const float g = static_cast<float>(kSlices - 1 - row) / last; // rows from the top, green up
                const float b = static_cast<float>(slice) / last;
                const float grey = 0.299f * r + 0.587f * g + 0.114f * b;
                const auto graded = [grey](float c)
                {
                    return grey + (c - grey) * kSaturation;
                };
                // White grades to 1.03, 1 and 0.97, stored as 255, 255 and 247. Row 2, slice 3,
                // column 4 lands at 2 * 1024 + 3 * 32 + 4 = 2148.
                texels[static_cast<std::size_t>(row) * kWidth + static_cast<std::size_t>(slice * kSlices + column)] = {
                    Byte(graded(r) + kWarmth), Byte(graded(g)), Byte(graded(b) - kWarmth), 255};
            }
    auto lut = std::make_shared<Engine::Texture2D>(kWidth, kSlices);
    (void)lut->SetPixels32(kWidth, kSlices, std::move(texels));
    lut->SetName(std::string(kClipsName));
    return lut;
}

} // namespace Ruvadi::Map::AR
