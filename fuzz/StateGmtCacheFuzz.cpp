// Reads arbitrary bytes as the template cache file "gmt.dat": never a crash; a file that reads is written back to
// the same bytes' meaning (basis, experiments and envelopes), and one that does not is refused whole.

#include "state/GmtCache.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using Ruvadi::State::GmtCache;
    const auto parsed = GmtCache::Parse(std::span(data, size));
    if (!parsed)
        return 0;
    std::vector<const Ruvadi::Protos::Gmt::RuvadiGMTProto*> templates;
    for (const auto& envelope : parsed->Templates)
        templates.push_back(&envelope);
    const auto written = GmtCache::Serialize(parsed->BasisBatchId, parsed->Experiments, templates);
    const auto again =
        GmtCache::Parse(std::span(reinterpret_cast<const std::uint8_t*>(written.data()), written.size()));
    if (!again || again->BasisBatchId != parsed->BasisBatchId || again->Experiments != parsed->Experiments ||
        again->Templates != parsed->Templates)
        std::abort();
    return 0;
}
