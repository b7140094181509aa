#pragma once
// Sent on its StaticCh by the template manager after it wrote its cache file "gmt.dat". A report for the road and
// developer tools.

#include <cstddef>
#include <cstdint>

namespace Ruvadi::State
{

struct EvtGmtCacheWritten
{
    std::size_t Templates = 0;
    std::int64_t BasisBatchId = 0;
};

} // namespace Ruvadi::State
