/*
 * Runs a timer on a virtual clock that stands still between calls of Advance. Change and Stop only
 * set or clear the next due time. Advance walks from one due time to the next, re-arms before it
 * runs each callback, and finally puts the clock at its target.
 */
#include "telemetry/ManualPeriodicTimer.h"

#include <utility>

namespace Corvane::Platform::Analytics::Telemetry
{

void ManualPeriodicTimer::SetCallback(Callback callback)
{
    std::lock_guard lock(m_lock);
    m_callback = std::move(callback);
}

void ManualPeriodicTimer::Change(std::int64_t dueMs, std::int64_t periodMs)
{
    std::lock_guard lock(m_lock);
    m_nextMs = m_nowMs + dueMs;
    m_periodMs = periodMs;
}

void ManualPeriodicTimer::Stop()
{
    std::lock_guard lock(m_lock);
    m_nextMs.reset();
    m_periodMs = 0;
}

bool ManualPeriodicTimer::IsRunning() const
{
    std::lock_guard lock(m_lock);
    return m_nextMs.has_value();
}

std::optional<std::int64_t> ManualPeriodicTimer::DueInMs() const
{
    std::lock_guard lock(m_lock);
    if (!m_nextMs)
        return std::nullopt;
    return *m_nextMs - m_nowMs;
}

std::int64_t ManualPeriodicTimer::PeriodMs() const
{
    std::lock_guard lock(m_lock);
    return m_periodMs;
}

void ManualPeriodicTimer::Advance(std::int64_t ms)
{
    std::unique_lock lock(m_lock);
    const std::int64_t endMs = m_nowMs + ms;
    while (m_nextMs && *m_nextMs <= endMs)
    {
        // The clock shows the due time during the callback, so a Change made there counts from
        // this firing. Due at 50 with period 100, Advance(250) from 0 fires at 50, 150 and 250 and
        // leaves 350 as next.
        m_nowMs = *m_nextMs;
        if (m_periodMs > 0)
            m_nextMs = *m_nextMs + m_periodMs;
        else
            m_nextMs.reset();
        // Copied under the lock, so SetCallback may replace the original while this one runs.
        const Callback callback = m_callback;
        // The callback may change or stop the timer.
        lock.unlock();
        if (callback)
            callback();
        lock.lock();
    }
    m_nowMs = endMs;
}

} // namespace Corvane::Platform::Analytics::Telemetry
