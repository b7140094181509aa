#include "combat/core/TraceRecorder.h"

namespace Ruvadi::Combat::Core
{

std::uint64_t TraceRecorder::Fnv1a(std::string_view bytes, std::uint64_t hash)
{
    for (const char c : bytes)
    {
        hash ^= static_cast<std::uint8_t>(c);
        hash *= kPrime;
    }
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
