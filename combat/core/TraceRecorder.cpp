#include "combat/core/TraceRecorder.h"

namespace Ruvadi::Combat::Core
{

std::uint64_t TraceRecorder::Fnv1a(std::string_view bytes, std::uint64_t hash)
{
    // Four bytes a step: the hash is byte by byte all the same, the loop's own steps are a quarter.
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t n = bytes.size();
    for (; n >= 4; n -= 4, p += 4)
    {
        hash = (hash ^ p[0]) * kPrime;
        hash = (hash ^ p[1]) * kPrime;
        hash = (hash ^ p[2]) * kPrime;
        hash = (hash ^ p[3]) * kPrime;
    }
    for (; n > 0; --n, ++p)
        hash = (hash ^ *p) * kPrime;
    return hash;
}

void TraceRecorder::Append(std::string_view line)
{
    m_lines.emplace_back(line);
    m_hash = Fnv1a("\n", Fnv1a(line, m_hash));
}

std::function<void(std::string_view)> TraceRecorder::Callback()
{
    return [this](std::string_view line)
    {
        Append(line);
    };
}

} // namespace Ruvadi::Combat::Core
