/*
 * Polls a condition on a worker thread until its value changes, the time limit passes or a stop is
 * requested, then publishes one outcome. Worker and task share a State whose mutex guards the
 * outcome, the polling flag and the evaluation count. Callers learn the result by blocking in
 * Wait, by asking, or through a frame callback that runs the completion action once.
 */
#include "core/WaitTask.h"

#include "core/Extensions.h"
#include "core/Format.h"
#include "core/ScopedUpdate.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>

namespace Ruvadi::Core
{
namespace
{

class SteadyPollClock final : public IPollClock
{
public:
    std::int64_t NowMs() override
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }

    bool SleepFor(std::int64_t ms, std::stop_token stop) override
    {
        std::mutex mutex;
        std::condition_variable_any wake;
        std::unique_lock lock(mutex);
        // Wakes early only when the stop is requested.
        (void)wake.wait_for(lock, stop, std::chrono::milliseconds(ms), [] { return false; });
        // The token decides, not the wait's result, so a stop arriving just as the full time ends
        // still answers false.
        return !stop.stop_requested();
    }
};

} // namespace

std::shared_ptr<IPollClock> IPollClock::Steady()
{
    return std::make_shared<SteadyPollClock>();
}

// The thread passes its stop token as Poll's first argument, and the worker's own state pointer
// stays valid when the task is moved.
WaitTask::WaitTask(std::function<bool()> condition, bool whileValue, Options options, std::shared_ptr<IPollClock> clock)
    : m_state(std::make_shared<State>()),
      m_worker(&WaitTask::Poll, m_state, std::move(condition), whileValue, options, std::move(clock))
{
}

// Runs the completion action on the main thread: a frame callback that waits for the outcome, then answers Done.
class WaitTask::Continuation
{
public:
    Continuation(std::shared_ptr<State> state, std::function<void(const Result<void>&)> onDone)
        : m_state(std::move(state)), m_onDone(std::move(onDone)),
          m_registration(UpdateFunc::Of<&Continuation::Step>(*this))
    {
    }

    RepeatCall Step(float /*frameTime*/)
    {
        // Copied so that the action runs without the mutex, which IsDone or TryResult would lock
        // again.
        std::optional<Result<void>> outcome;
        {
            const std::lock_guard lock(m_state->Mutex);
            outcome = m_state->Outcome;
        }
        if (!outcome)
            return RepeatCall::Again;
        // The action moves to a local, which outlives this object if the action replaces it
        // through OnCompleted.
        auto onDone = std::move(m_onDone);
        m_onDone = nullptr;
        if (onDone)
            onDone(*outcome);
        return RepeatCall::Done;
    }

private:
    std::shared_ptr<State> m_state;
    std::function<void(const Result<void>&)> m_onDone;
    ScopedUpdate m_registration; // last: removed before the members it reads go
};

// Defaulted here because destroying the held Continuation needs its complete type.
WaitTask::WaitTask(WaitTask&&) noexcept = default;
WaitTask& WaitTask::operator=(WaitTask&&) noexcept = default;

// The outcome stays in the state, so an action set after the wait ended still runs; a new one
// replaces an action still pending.
void WaitTask::OnCompleted(std::function<void(const Result<void>&)> onDone)
{
    m_continuation = std::make_unique<Continuation>(m_state, std::move(onDone));
}

WaitTask::~WaitTask()
{
    // Goes first, so no action starts once the join below waits for the worker; a stop cuts a
    // sleep short but not a running condition.
    m_continuation.reset();
    if (m_worker.joinable())
    {
        m_worker.request_stop();
        m_worker.join();
    }
}

void WaitTask::Poll(std::stop_token stop, std::shared_ptr<State> state, std::function<bool()> condition,
                    bool whileValue, Options options, std::shared_ptr<IPollClock> clock)
{
    const auto finish = [&](Result<void> outcome)
    {
        const std::lock_guard lock(state->Mutex);
        state->Polling = false;
        state->Outcome.emplace(std::move(outcome));
        state->Done.notify_all();
    };
    const std::int64_t start = clock->NowMs();
    // Zero or a negative value would make the loop spin without sleeping.
    const std::int64_t frequency = std::max<std::int64_t>(options.FrequencyMs, 1);
    while (true)
    {
        bool keepWaiting = false;
        try
        {
            // Evaluated without the mutex; WaitWhile passes true as whileValue and WaitUntil
            // false.
            keepWaiting = condition() == whileValue;
        }
        catch (...)
        {
            // A throwing condition ends the wait; its error is not passed on.
            keepWaiting = false;
        }
        {
            const std::lock_guard lock(state->Mutex);
            ++state->Evaluations;
        }
        if (!keepWaiting)
        {
            finish(Result<void>::Ok());
            return;
        }
        std::int64_t sleep = frequency;
        // Negative means no limit. With frequency 100 and timeout 250 an instant condition runs at
        // about 0, 100, 200 and 250 ms, the last sleep cut to 50; timeout 0 allows one evaluation.
        if (options.TimeoutMs >= 0)
        {
            const std::int64_t left = options.TimeoutMs - (clock->NowMs() - start);
            if (left <= 0)
            {
                // Past the limit the condition is no longer evaluated.
                finish(Result<void>::Fail(ErrorCode::Timeout,
                                          Format("condition still unchanged after {0} ms", options.TimeoutMs)));
                return;
            }
            sleep = std::min(sleep, left);
        }
        // A stop is noticed only here, so the condition runs at least once and an outcome reached
        // first wins over Cancelled.
        if (!clock->SleepFor(sleep, stop))
        {
            finish(Result<void>::Fail(ErrorCode::Cancelled, "wait stopped"));
            return;
        }
    }
}

bool WaitTask::IsDone() const
{
    const std::lock_guard lock(m_state->Mutex);
    return m_state->Outcome.has_value();
}

std::optional<Result<void>> WaitTask::TryResult() const
{
    const std::lock_guard lock(m_state->Mutex);
    return m_state->Outcome;
}

Result<void> WaitTask::Wait() const
{
    std::unique_lock lock(m_state->Mutex);
    // The predicate covers an outcome published before this call, and spurious wakeups.
    m_state->Done.wait(lock, [this] { return m_state->Outcome.has_value(); });
    return *m_state->Outcome;
}

bool WaitTask::IsPolling() const
{
    const std::lock_guard lock(m_state->Mutex);
    return m_state->Polling;
}

int WaitTask::Evaluations() const
{
    const std::lock_guard lock(m_state->Mutex);
    return m_state->Evaluations;
}

WaitTask Extensions::WaitWhile(std::function<bool()> condition, std::int64_t frequencyMs, std::int64_t timeoutMs,
                               std::shared_ptr<IPollClock> clock)
{
    return WaitTask(std::move(condition), true, WaitTask::Options{frequencyMs, timeoutMs}, std::move(clock));
}

WaitTask Extensions::WaitUntil(std::function<bool()> condition, std::int64_t frequencyMs, std::int64_t timeoutMs,
                               std::shared_ptr<IPollClock> clock)
{
    return WaitTask(std::move(condition), false, WaitTask::Options{frequencyMs, timeoutMs}, std::move(clock));
}

} // namespace Ruvadi::Core
