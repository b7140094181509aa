#pragma once
// The engine's seedable uniform random source: a SplitMix64 generator whose draws are the same on every platform for
// the same seed, so that effects that look random (shakes, jitter) replay exactly in tests. Main thread only.
//
//     RandomSource random(42);
//     const float offset = random.Range(-1.0f, 1.0f);

#include <cstdint>

namespace Ruvadi::Engine
{

class Runtime;

class RandomSource
{
public:
    static constexpr std::uint64_t kDefaultSeed = 0x5EED;

    explicit RandomSource(std::uint64_t seed = kDefaultSeed) : m_state(seed) {}
    // The runtime's own source (Runtime::Extension), which scripts draw from; tests seed it.
    explicit RandomSource(Runtime& /*runtime*/) : m_state(kDefaultSeed) {}

    void Seed(std::uint64_t seed) { m_state = seed; }

    [[nodiscard]] std::uint64_t NextBits()
    {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // In [0, 1), from the top 53 bits.
    [[nodiscard]] double Value() { return static_cast<double>(NextBits() >> 11) * 0x1.0p-53; }
    // In [min, max].
    [[nodiscard]] float Range(float min, float max)
    {
        return min + static_cast<float>(Value() * static_cast<double>(max - min));
    }
    // In [minInclusive, maxExclusive); minInclusive when the range is empty.
    [[nodiscard]] std::int32_t Range(std::int32_t minInclusive, std::int32_t maxExclusive)
    {
        if (maxExclusive <= minInclusive)
            return minInclusive;
        const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
        return static_cast<std::int32_t>(minInclusive + static_cast<std::int64_t>(NextBits() % span));
    }

private:
    std::uint64_t m_state;
};

} // namespace Ruvadi::Engine
