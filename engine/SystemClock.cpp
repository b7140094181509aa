/*
 * Reads steady_clock, which never goes back, for intervals, and system_clock, which can be
 * adjusted, for Unix time in whole milliseconds.
 */
#include "engine/SystemClock.h"

#include <chrono>

namespace Ruvadi::Engine
{

double SystemClock::MonotonicSeconds() const
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::int64_t SystemClock::UnixMillis() const
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

} // namespace Ruvadi::Engine
