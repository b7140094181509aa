#pragma once
// The time source of polling waits: now, and an interruptible sleep. The steady clock serves in the client; tests
// pass a clock whose sleeps only move virtual time on. Called on the waits' worker threads.

#include <cstdint>
#include <memory>
#include <stop_token>

namespace Ruvadi::Core
{

class IPollClock
{
public:
    virtual ~IPollClock() = default;
    [[nodiscard]] virtual std::int64_t NowMs() = 0;
    // Sleeps up to ms milliseconds; false when the stop was requested meanwhile.
    virtual bool SleepFor(std::int64_t ms, std::stop_token stop) = 0;

    // The machine's steady clock.
    [[nodiscard]] static std::shared_ptr<IPollClock> Steady();
};

} // namespace Ruvadi::Core
