#pragma once
// The newsfeed's repeating poll: a timer that fires every interval (one hour by default) on a worker thread of the
// timer and only posts the tick to the main thread, where the tick runs; so the tick never shares the facade's state
// with another thread. A tick that was posted before Disable, or by a timer replaced since, does nothing when it
// comes to run. Owned by the marketing facade's run state; every member on the main thread.
//
//     Poller poller(std::chrono::hours(1), timers, post);
//     poller.Enable([](std::function<void()> done) { FetchAllNews(std::move(done)); });
//     poller.Restart();                                   // the next tick one full interval from now

#include "telemetry/IPeriodicTimer.h"

#include <chrono>
#include <functional>
#include <memory>

namespace Plexo::Utilities
{

class Poller
{
public:
    using Completion = std::function<void()>;
    using Tick = std::function<void(Completion completion)>;
    using TimerCallback = std::function<void()>;
    // Makes a stopped repeating timer that calls the callback on its own thread.
    using TimerFactory =
        std::function<std::unique_ptr<Corvane::Platform::Analytics::Telemetry::IPeriodicTimer>(TimerCallback callback)>;
    // Hands a task to the main thread (the engine's post queue); callable from any thread.
    using MainThreadPost = std::function<void(std::function<void()> task)>;

    Poller(std::chrono::milliseconds pollingInterval, TimerFactory timers, MainThreadPost post);
    ~Poller();
    Poller(const Poller&) = delete;
    Poller& operator=(const Poller&) = delete;

    // Makes the timer, started at once; each elapse calls the tick with no completion callback. Once per poller.
    void Enable(Tick tick);
    // Without a timer (before Enable, after Disable) these three do nothing.
    void Start();
    void Stop();
    void Restart();
    // Disposes the timer and forgets it; ticks already posted are dropped.
    void Disable();
    [[nodiscard]] bool IsActive() const;
    [[nodiscard]] bool HasTimer() const { return m_pollingTimer != nullptr; }
    // Stores the interval and, when a timer exists, gives it the new interval and restarts it.
    void ChangePollingInterval(std::chrono::milliseconds pollingInterval);
    [[nodiscard]] std::chrono::milliseconds PollingInterval() const { return m_pollingInterval; }

private:
    std::chrono::milliseconds m_pollingInterval;
    TimerFactory m_timers;
    MainThreadPost m_post;
    // Shared with the ticks posted to the main thread: reset by Disable, so a late one finds it gone.
    std::shared_ptr<Tick> m_liveTick;
    std::unique_ptr<Corvane::Platform::Analytics::Telemetry::IPeriodicTimer> m_pollingTimer;
};

} // namespace Plexo::Utilities
