#pragma once
// Polling waits: a task that finishes when a condition changes, tested every frequency milliseconds on a worker
// thread, failing with a time-out error when timeoutMs passes first (-1: no limit). A timed-out wait stops polling.
// The condition runs on the worker thread, so it may only read state that is safe to read from another thread;
// a condition that throws ends the wait as a success.
//
//     m_wait = Extensions::WaitUntil([&] { return bank.IsLoaded(); }, 250, 3000);
//     m_wait.OnCompleted([this](const Result<void>& r) { if (!r) FailLoad(); });   // on the main thread

#include "core/WaitTask.h"

namespace Ruvadi::Core
{

class Extensions
{
public:
    static WaitTask WaitWhile(std::function<bool()> condition, std::int64_t frequencyMs = 25,
                              std::int64_t timeoutMs = -1, std::shared_ptr<IPollClock> clock = IPollClock::Steady());
    static WaitTask WaitUntil(std::function<bool()> condition, std::int64_t frequencyMs = 25,
                              std::int64_t timeoutMs = -1, std::shared_ptr<IPollClock> clock = IPollClock::Steady());
};

} // namespace Ruvadi::Core
