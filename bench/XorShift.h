#pragma once
// A small, fast and reproducible generator of the benchmarks' inputs (xorshift64): the same seed gives the same
// inputs on every machine, so runs compare.

#include <cstdint>

namespace Ruvadi::Bench
{

class XorShift
{
public:
    explicit XorShift(std::uint64_t seed) : m_state(seed) {}
    // A number below bound (bound above 0).
    std::uint64_t Below(std::uint64_t bound)
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 7;
        m_state ^= m_state << 17;
        return m_state % bound;
    }

private:
    std::uint64_t m_state;
};

} // namespace Ruvadi::Bench
