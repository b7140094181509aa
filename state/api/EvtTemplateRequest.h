#pragma once
// Sent on its StaticCh by the template manager for every template download request it sends: the first of a
// download (the held basis), each page request and a request for everything. A report for the road and developer
// tools.

#include <cstdint>

namespace Ruvadi::State
{

struct EvtTemplateRequest
{
    std::int64_t BasisBatchId = 0; // the batch the held set corresponds to; 0 asks for everything
    std::int64_t BatchId = 0;      // the batch being paged through; 0 on the first request
    std::int32_t PageOffset = 0;
};

} // namespace Ruvadi::State
