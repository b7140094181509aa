#pragma once
// The reference of the picture benchmarks: a memcpy of one frame's bytes (width x height x 4) between two buffers
// made once, each copy kept from being optimised away.
//
//     Ruvadi::Bench::FrameCopy copy(1080, 2340);
//     Ruvadi::Bench::TakeTurns(state, "picture_ms", draw, "memcpy_ms", copy);

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace Ruvadi::Bench
{

class FrameCopy
{
public:
    FrameCopy(int width, int height)
        : m_source(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 7), m_target(m_source.size())
    {
    }

    void operator()()
    {
        std::memcpy(m_target.data(), m_source.data(), m_source.size());
        benchmark::DoNotOptimize(m_target.data());
        benchmark::ClobberMemory();
    }

    [[nodiscard]] std::int64_t Bytes() const { return static_cast<std::int64_t>(m_source.size()); }

private:
    std::vector<std::uint8_t> m_source;
    std::vector<std::uint8_t> m_target;
};

} // namespace Ruvadi::Bench
