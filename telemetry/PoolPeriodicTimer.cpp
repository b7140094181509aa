#include "telemetry/PoolPeriodicTimer.h"

#include "platform/mirrin/LogApi.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace Corvane::Platform::Analytics::Telemetry
{

using Clock = std::chrono::steady_clock;

// Shared with the work items on the pool, which hold it weakly: an item of a gone timer, or of an earlier Change
// (an older generation), does nothing.
struct PoolPeriodicTimer::State
{
    Corvane::Platform::Mirrin::Tasks::TimedExecutor Executor;
    Callback Action;
    mutable std::mutex Lock; // guards the fields below; never held while the callback runs
    std::condition_variable Idle;
    std::uint64_t Generation = 0;
    bool Running = false;
    std::int64_t PeriodMs = 0;
    bool InCallback = false;
    std::thread::id CallbackThread;
    std::optional<Clock::time_point> Deferred; // a firing that fell due while a callback ran

    static void Schedule(const std::shared_ptr<State>& state, Clock::time_point due, std::uint64_t generation)
    {
        state->Executor(due, [weak = std::weak_ptr<State>(state), due, generation] { Fire(weak, due, generation); });
    }

    static void Fire(const std::weak_ptr<State>& weak, Clock::time_point due, std::uint64_t generation)
    {
        const auto state = weak.lock();
        if (!state)
            return;
        Callback action;
        {
            std::lock_guard lock(state->Lock);
            if (!state->Running || state->Generation != generation)
                return;
            if (state->InCallback)
            {
                state->Deferred = due;
                return;
            }
            if (state->PeriodMs <= 0)
                state->Running = false;
            state->InCallback = true;
            state->CallbackThread = std::this_thread::get_id();
            action = state->Action;
        }
        // A failing callback ends neither the pool's worker nor the timer.
        try
        {
            if (action)
                action();
        }
        catch (...)
        {
            Corvane::Platform::Mirrin::LogApi::LogError(std::current_exception());
        }
        std::lock_guard lock(state->Lock);
        state->InCallback = false;
        state->CallbackThread = {};
        state->Idle.notify_all();
        if (!state->Running)
            return;
        if (const auto deferred = std::exchange(state->Deferred, std::nullopt))
            Schedule(state, *deferred, state->Generation);
        else if (state->Generation == generation && state->PeriodMs > 0)
            Schedule(state, std::max(due + std::chrono::milliseconds(state->PeriodMs), Clock::now()), generation);
    }
};

PoolPeriodicTimer::PoolPeriodicTimer(Corvane::Platform::Mirrin::Tasks::TimedExecutor executor, Callback callback)
    : m_state(std::make_shared<State>())
{
    m_state->Executor = std::move(executor);
    m_state->Action = std::move(callback);
}

PoolPeriodicTimer::~PoolPeriodicTimer()
{
    std::unique_lock lock(m_state->Lock);
    ++m_state->Generation;
    m_state->Running = false;
    if (m_state->CallbackThread != std::this_thread::get_id())
        m_state->Idle.wait(lock, [this] { return !m_state->InCallback; });
}

void PoolPeriodicTimer::Change(std::int64_t dueMs, std::int64_t periodMs)
{
    std::lock_guard lock(m_state->Lock);
    const std::uint64_t generation = ++m_state->Generation;
    m_state->Running = true;
    m_state->PeriodMs = periodMs;
    if (!m_state->Executor)
        return; // no pool: nothing ever falls due
    m_state->Deferred.reset();
    State::Schedule(m_state, Clock::now() + std::chrono::milliseconds(std::max<std::int64_t>(dueMs, 0)), generation);
}

void PoolPeriodicTimer::Stop()
{
    std::lock_guard lock(m_state->Lock);
    ++m_state->Generation;
    m_state->Running = false;
    m_state->PeriodMs = 0;
    m_state->Deferred.reset();
}

bool PoolPeriodicTimer::IsRunning() const
{
    std::lock_guard lock(m_state->Lock);
    return m_state->Running;
}

} // namespace Corvane::Platform::Analytics::Telemetry
