#pragma once
// The engine's time source: a monotonic clock for frame times and the wall clock for instants. Injected into the
// Runtime so that tests and scripted runs control time; any thread may read it.

#include <cstdint>

namespace Ruvadi::Engine
{

class IClock
{
public:
    virtual ~IClock() = default;
    // Seconds on a monotonic clock with an arbitrary origin.
    [[nodiscard]] virtual double MonotonicSeconds() const = 0;
    // Milliseconds since the Unix epoch (UTC).
    [[nodiscard]] virtual std::int64_t UnixMillis() const = 0;
};

} // namespace Ruvadi::Engine
