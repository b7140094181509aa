#pragma once
// The handle of one polling wait (Extensions::WaitWhile / WaitUntil): succeeds when the condition changes, fails
// with ErrorCode::Timeout when its limit passes first. Move-only; destroying it stops the polling and joins the
// worker. Its result may be read from any thread; OnCompleted hands it to main-thread code through the frame loop.

#include "core/IPollClock.h"
#include "core/Result.h"

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace Ruvadi::Core
{

class [[nodiscard]] WaitTask
{
public:
    struct Options
    {
        std::int64_t FrequencyMs = 25; // polling interval
        std::int64_t TimeoutMs = -1;   // -1: no limit
    };

    // Polls condition on a worker thread while it equals whileValue.
    WaitTask(std::function<bool()> condition, bool whileValue, Options options, std::shared_ptr<IPollClock> clock);
    WaitTask(WaitTask&&) noexcept;
    WaitTask& operator=(WaitTask&&) noexcept;
    ~WaitTask();

    [[nodiscard]] bool IsDone() const;
    // The outcome once done, without blocking.
    [[nodiscard]] std::optional<Result<void>> TryResult() const;
    // Blocks until done. Not for the main thread, which polls TryResult from a frame callback.
    [[nodiscard]] Result<void> Wait() const;
    // How many times the condition was evaluated (debug views and tests).
    [[nodiscard]] int Evaluations() const;
    // True while the worker may still evaluate the condition; false from the moment the outcome is known.
    [[nodiscard]] bool IsPolling() const;

    // Main thread: onDone gets the outcome on the main thread, from the frame loop in the locator, in the first frame
    // after the wait is done. Dropping the task before then means onDone is never called.
    void OnCompleted(std::function<void(const Result<void>&)> onDone);

private:
    class Continuation;
    struct State
    {
        mutable std::mutex Mutex;
        mutable std::condition_variable Done;
        std::optional<Result<void>> Outcome;
        int Evaluations = 0;
        bool Polling = true;
    };
    static void Poll(std::stop_token stop, std::shared_ptr<State> state, std::function<bool()> condition,
                     bool whileValue, Options options, std::shared_ptr<IPollClock> clock);

    std::shared_ptr<State> m_state;
    std::jthread m_worker;
    std::unique_ptr<Continuation> m_continuation;
};

} // namespace Ruvadi::Core
