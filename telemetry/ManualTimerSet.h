#pragma once
// A family of ManualPeriodicTimers on one virtual clock: Advance moves them all forward together and runs every
// firing that falls due, earliest first, on the calling thread. The app drives it from its frame clock and the
// tests from their own hand, so batching windows and retry waits are the same in every run. Factory() may be
// called from any thread; a timer may be destroyed while the set is advancing (the firing in progress ends first
// on its own copy).
//
//     ManualTimerSet timers;
//     PreLoginRpcManager transport(options, executor, timers.Factory(), log);
//     timers.Advance(1000);   // the retry wait is over: the next attempt starts

#include "telemetry/ManualPeriodicTimer.h"
#include "telemetry/TimerFactory.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace Corvane::Platform::Analytics::Telemetry
{

class ManualTimerSet final
{
public:
    ManualTimerSet();
    ManualTimerSet(const ManualTimerSet&) = delete;
    ManualTimerSet& operator=(const ManualTimerSet&) = delete;

    // Makes timers of this set; the factory may outlive the set (its timers then never fire).
    [[nodiscard]] TimerFactory Factory() const;
    // Moves the clock ms forward, stopping at each due time on the way.
    void Advance(std::int64_t ms);
    // The earliest firing of any timer, in ms from now; none when every timer is stopped.
    [[nodiscard]] std::optional<std::int64_t> NextDueInMs() const;
    // Timers that will fire (running), for tests and the app's wait for its uploads.
    [[nodiscard]] std::size_t RunningTimers() const;

private:
    struct Family
    {
        mutable std::mutex Lock; // guards Timers; never held while a firing runs
        std::vector<std::weak_ptr<ManualPeriodicTimer>> Timers;
        [[nodiscard]] std::vector<std::shared_ptr<ManualPeriodicTimer>> Live();
    };
    std::shared_ptr<Family> m_family;
};

} // namespace Corvane::Platform::Analytics::Telemetry
