#pragma once
// Sent on its StaticCh by the inventory manager after every delta it applied (a refused delta sends none), before
// EvtInventoryReceived and EvtInventoryUpdated. A report for the road and developer tools.

#include <cstddef>
#include <cstdint>

namespace Ruvadi::State
{

struct EvtInventoryDelta
{
    std::int64_t OriginalTimestamp = 0; // 0: a whole inventory
    std::int64_t NewTimestamp = 0;
    std::size_t Records = 0; // entries applied: records added, changed or deleted
    bool First = false;      // the first inventory of the start
};

} // namespace Ruvadi::State
