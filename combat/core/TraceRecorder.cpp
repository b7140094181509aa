/*
 * Stores each line and chains its hash onto the last; the newline keeps "ab","c" apart from
 * "a","bc".
 */
#include "combat/core/TraceRecorder.h"

namespace Ruvadi::Combat::Core
{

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
