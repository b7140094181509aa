#pragma once
// The fight's only source of chance: Marsaglia's multiply-with-carry generator over two 32-bit words. The
// runner owns one per fight, seeded from the fight record; every draw is part of the fight's rules, so the
// generator counts its steps for tests and the trace summary. Single-threaded, like the runner.
//
//     CombatRNG rng(25);
//     const int roll = rng.Get(0, 100);   // 10 from a fresh seed of 25

#include <cstdint>

namespace Ruvadi::Combat::Core
{

class CombatRNG
{
public:
    explicit CombatRNG(std::uint32_t seed) : m_w(seed), m_z(seed) {}

    // Advances one step and returns its value.
    std::uint32_t GetUint()
    {
        m_w = 18000u * (m_w & 0xFFFFu) + (m_w >> 16);
        m_z = 36969u * (m_z & 0xFFFFu) + (m_z >> 16);
        ++m_draws;
        return (m_z << 16) + m_w;
    }

    // An int in [min, max - 1]. A range of one value or none returns min and draws nothing, so picking one of one
    // candidate leaves the sequence unchanged. The ranges the engine asks for are at most 100 wide; the product is
    // computed in 64 bits, which gives the 32-bit result for every range up to 32768 and no overflow beyond.
    int Get(int min, int max)
    {
        if (static_cast<std::int64_t>(min) >= static_cast<std::int64_t>(max) - 1)
            return min;
        const auto r = static_cast<std::int64_t>(GetUint() >> 16);
        const std::int64_t p = r * (static_cast<std::int64_t>(max) - min);
        return static_cast<int>(min + p / 65536);
    }

    // Steps taken since construction.
    [[nodiscard]] std::uint64_t DrawCount() const { return m_draws; }

private:
    std::uint32_t m_w;
    std::uint32_t m_z;
    std::uint64_t m_draws = 0;
};

} // namespace Ruvadi::Combat::Core
