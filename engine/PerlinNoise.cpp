#include "engine/PerlinNoise.h"

#include "engine/RandomSource.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numeric>

namespace Ruvadi::Engine
{
namespace
{

// The lattice's permutation: 0 to 255 shuffled (Fisher-Yates) by the engine's SplitMix source from a fixed seed,
// twice over so that a corner's hash needs no wrap.
constexpr std::uint64_t kPermutationSeed = 0x5C0FFEE;

const std::array<std::uint8_t, 512>& Permutation()
{
    static const std::array<std::uint8_t, 512> table = []
    {
        std::array<std::uint8_t, 256> base{};
        std::iota(base.begin(), base.end(), std::uint8_t{0});
        Engine::RandomSource random(kPermutationSeed);
        for (std::size_t i = base.size() - 1; i > 0; --i)
        {
            const auto j = static_cast<std::size_t>(random.NextBits() % (i + 1));
            std::swap(base[i], base[j]);
        }
        std::array<std::uint8_t, 512> doubled{};
        for (std::size_t i = 0; i < doubled.size(); ++i)
            doubled[i] = base[i % base.size()];
        return doubled;
    }();
    return table;
}

float Fade(float t)
{
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

float Lerp(float a, float b, float t)
{
    return a + t * (b - a);
}

// The dot product of the corner's gradient (one of eight: the axes and the diagonals) with the offset.
float Gradient(std::uint8_t hash, float x, float y)
{
    switch (hash & 7u)
    {
    case 0:
        return x + y;
    case 1:
        return -x + y;
    case 2:
        return x - y;
    case 3:
        return -x - y;
    case 4:
        return x;
    case 5:
        return -x;
    case 6:
        return y;
    default:
        return -y;
    }
}

} // namespace

float PerlinNoise(float x, float y)
{
    if (!std::isfinite(x) || !std::isfinite(y))
        return 0.5f;
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    // The lattice repeats every 256 units; fmod keeps large inputs exact enough and never overflows an int.
    const auto cell = [](float f)
    {
        return static_cast<int>(std::fmod(f, 256.0f) + (f < 0.0f ? 256.0f : 0.0f)) & 255;
    };
    const int xi = cell(fx);
    const int yi = cell(fy);
    const float xf = x - fx;
    const float yf = y - fy;
    const auto& p = Permutation();
    const std::uint8_t aa = p[static_cast<std::size_t>(p[static_cast<std::size_t>(xi)] + yi)];
    const std::uint8_t ab = p[static_cast<std::size_t>(p[static_cast<std::size_t>(xi)] + yi + 1)];
    const std::uint8_t ba = p[static_cast<std::size_t>(p[static_cast<std::size_t>(xi + 1)] + yi)];
    const std::uint8_t bb = p[static_cast<std::size_t>(p[static_cast<std::size_t>(xi + 1)] + yi + 1)];
    const float u = Fade(xf);
    const float v = Fade(yf);
    const float bottom = Lerp(Gradient(aa, xf, yf), Gradient(ba, xf - 1.0f, yf), u);
    const float top = Lerp(Gradient(ab, xf, yf - 1.0f), Gradient(bb, xf - 1.0f, yf - 1.0f), u);
    // The signed noise lies within [-1, 1]; moved into [0, 1].
    return std::clamp(0.5f + 0.5f * Lerp(bottom, top, v), 0.0f, 1.0f);
}

} // namespace Ruvadi::Engine
