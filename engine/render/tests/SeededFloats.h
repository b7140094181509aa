#pragma once
// Numbers for the renderer's seeded test scenes: the same seed gives the same scene on every machine (a linear
// congruential step, no library generator whose sequence may differ between standard libraries).

#include <cstdint>

namespace Ruvadi::Engine
{

class SeededFloats
{
public:
    explicit SeededFloats(std::uint32_t seed) : m_seed(seed) {}

    // The next number from low up to high.
    float operator()(float low, float high)
    {
        m_seed = m_seed * 1664525u + 1013904223u;
        return low + (high - low) * static_cast<float>(m_seed >> 8) / static_cast<float>(1u << 24);
    }

private:
    std::uint32_t m_seed;
};

} // namespace Ruvadi::Engine
