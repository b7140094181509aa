#pragma once
// The shared login's clock: the engine runtime's wall clock (from the service locator), in UTC milliseconds since
// the Unix epoch. Main thread.

#include <cstdint>

namespace Corvane::Platform::SharedLogin
{

class TimeUtil
{
public:
    [[nodiscard]] static std::int64_t GetMsSinceEpoch();
};

} // namespace Corvane::Platform::SharedLogin
