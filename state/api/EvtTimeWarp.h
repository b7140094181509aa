#pragma once
// Sent on its StaticCh by the clock manager when it takes the server's time warp from the player record: for the
// first record of a start and whenever a record changes it. A report for the road and developer tools.

#include <cstdint>

namespace Ruvadi::State
{

struct EvtTimeWarp
{
    std::int64_t TimeWarpMs = 0; // added to the device clock; may be negative
};

} // namespace Ruvadi::State
