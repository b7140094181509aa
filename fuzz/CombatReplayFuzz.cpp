// Damaged fight traces: the bytes are read as a trace's lines (split at "\n") and replayed on the fixture the header
// names, as `ruvadi-fight --replay` does. A trace that is no trace, names no fixture, holds a call out of range or
// differs from its replay is refused with its reason; none may crash, loop without end or reach undefined behaviour.
// The seeds are the golden traces, of fixtures and of fights built from templates.

#include "combat/core/FightDriver.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Ruvadi::Combat::Core;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size())
    {
        const std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
        {
            if (start < text.size())
                lines.emplace_back(text.substr(start));
            break;
        }
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    (void)FightDriver::Replay(lines, RUVADI_COMBAT_FIXTURE_DIR);
    return 0;
}
