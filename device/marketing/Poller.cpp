/*
 * Runs a repeating tick in two hops: the timer's callback only posts a task, and the task calls
 * the tick. Enable builds and starts the timer, which Start, Stop and Restart act on until Disable
 * drops it. Tasks hold the shared tick weakly, so releasing it cancels them.
 */
#include "device/marketing/Poller.h"

#include <cstdint>
#include <utility>

namespace Plexo::Utilities
{

Poller::Poller(std::chrono::milliseconds pollingInterval, TimerFactory timers, MainThreadPost post)
    : m_pollingInterval(pollingInterval), m_timers(std::move(timers)), m_post(std::move(post))
{
}

Poller::~Poller()
{
    Disable();
}

void Poller::Enable(Tick tick)
{
    if (m_pollingTimer != nullptr || !m_timers || !m_post)
        return;
    m_liveTick = std::make_shared<Tick>(std::move(tick));
    // The timer's thread holds only a weak view of the tick and the post queue's copy; the tick itself runs where
    // the facade's state lives.
    m_pollingTimer = m_timers(
        [post = m_post, weakTick = std::weak_ptr<Tick>(m_liveTick)]
        {
            post(
                [weakTick]
                {
                    // The lock keeps the tick alive for the whole call, even if the tick itself
                    // calls Disable.
                    if (const auto tick = weakTick.lock(); tick && *tick)
                        (*tick)(Completion());
                });
        });
    Start();
}

void Poller::Start()
{
    if (m_pollingTimer == nullptr)
        return;
    const auto ms = static_cast<std::int64_t>(m_pollingInterval.count());
    // Equal delay and period put the first tick one full interval after the start.
    m_pollingTimer->Change(ms, ms);
}

void Poller::Stop()
{
    if (m_pollingTimer == nullptr)
        return;
    m_pollingTimer->Stop();
}

void Poller::Restart()
{
    Stop();
    Start();
}

void Poller::Disable()
{
    // Dropped before the timer stops, so a callback firing in between posts a task that does
    // nothing.
    m_liveTick.reset();
    if (m_pollingTimer != nullptr)
    {
        m_pollingTimer->Stop();
        m_pollingTimer.reset();
    }
}

bool Poller::IsActive() const
{
    return m_pollingTimer != nullptr && m_pollingTimer->IsRunning();
}

void Poller::ChangePollingInterval(std::chrono::milliseconds pollingInterval)
{
    m_pollingInterval = pollingInterval;
    if (m_pollingTimer != nullptr)
        Restart();
}

} // namespace Plexo::Utilities
