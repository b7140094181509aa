#include "telemetry/PoolPeriodicTimer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace Corvane::Platform::Analytics::Telemetry
{
namespace
{

using Corvane::Platform::Mirrin::Tasks::AsyncTaskQueueImpl;

class StillClock final : public Corvane::Platform::Mirrin::Tasks::IElapsedTime
{
public:
    [[nodiscard]] double Seconds() const override { return 0; }
    [[nodiscard]] double Milliseconds() const override { return 0; }
};

// Counts firings and lets the test wait for a number of them, without sleeping.
class Firings
{
public:
    void Fire()
    {
        if (m_inside.fetch_add(1) != 0)
            m_overlapped.store(true);
        std::this_thread::yield(); // gives a second worker the chance to overlap
        m_inside.fetch_sub(1);
        {
            std::lock_guard lock(m_lock);
            ++m_count;
        }
        m_changed.notify_all();
    }
    void WaitFor(int count)
    {
        std::unique_lock lock(m_lock);
        m_changed.wait(lock, [&] { return m_count >= count; });
    }
    [[nodiscard]] int Count()
    {
        std::lock_guard lock(m_lock);
        return m_count;
    }
    [[nodiscard]] bool Overlapped() const { return m_overlapped.load(); }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    int m_count = 0;
    std::atomic<int> m_inside{0};
    std::atomic<bool> m_overlapped{false};
};

class PoolPeriodicTimerTest : public testing::Test
{
protected:
    // The plug-in client's queue with its own pool: the timer's firings run there.
    AsyncTaskQueueImpl m_queue{std::make_shared<StillClock>()};
    Firings m_firings;
};

TEST_F(PoolPeriodicTimerTest, AOneShotTimerFiresOnceOnThePoolAndStops)
{
    PoolPeriodicTimer timer(m_queue.TimedBackgroundExecutor(), [this] { m_firings.Fire(); });
    EXPECT_FALSE(timer.IsRunning());
    timer.Change(0, 0);
    m_firings.WaitFor(1);
    // A second one-shot after the first has fired: the first did not repeat in between.
    timer.Change(0, 0);
    m_firings.WaitFor(2);
    EXPECT_EQ(m_firings.Count(), 2);
}

TEST_F(PoolPeriodicTimerTest, APeriodicTimerFiresUntilStoppedWithoutOverlappingCallbacks)
{
    PoolPeriodicTimer timer(m_queue.TimedBackgroundExecutor(), [this] { m_firings.Fire(); });
    timer.Change(0, 1);
    EXPECT_TRUE(timer.IsRunning());
    m_firings.WaitFor(20);
    timer.Stop();
    EXPECT_FALSE(timer.IsRunning());
    EXPECT_FALSE(m_firings.Overlapped());
}

TEST_F(PoolPeriodicTimerTest, ACallbackMayChangeItsOwnTimer)
{
    // The settings download moves its timer from inside its own tick.
    std::unique_ptr<PoolPeriodicTimer> timer;
    timer = std::make_unique<PoolPeriodicTimer>(m_queue.TimedBackgroundExecutor(),
                                                [&]
                                                {
                                                    const bool first = m_firings.Count() == 0;
                                                    m_firings.Fire();
                                                    if (first)
                                                        timer->Change(0, 0);
                                                });
    timer->Change(0, 0);
    m_firings.WaitFor(2);
    EXPECT_EQ(m_firings.Count(), 2);
}

TEST_F(PoolPeriodicTimerTest, ATimerThatWentIsNeverCalledAgain)
{
    Firings gone;
    {
        PoolPeriodicTimer timer(m_queue.TimedBackgroundExecutor(), [&gone] { gone.Fire(); });
        timer.Change(0, 1);
        gone.WaitFor(3);
    }
    const int firedBeforeItWent = gone.Count();
    // A later firing of another timer comes due after any the first one had queued.
    PoolPeriodicTimer probe(m_queue.TimedBackgroundExecutor(), [this] { m_firings.Fire(); });
    probe.Change(5, 0);
    m_firings.WaitFor(1);
    EXPECT_EQ(gone.Count(), firedBeforeItWent);
}

TEST_F(PoolPeriodicTimerTest, AQueueGivenAnExecutorHasNoPoolForTimers)
{
    AsyncTaskQueueImpl inlineQueue(std::make_shared<StillClock>(), &AsyncTaskQueueImpl::RunInline);
    EXPECT_FALSE(inlineQueue.TimedBackgroundExecutor());
    PoolPeriodicTimer timer(inlineQueue.TimedBackgroundExecutor(), [this] { m_firings.Fire(); });
    timer.Change(0, 0);
    EXPECT_TRUE(timer.IsRunning());
    EXPECT_EQ(m_firings.Count(), 0);
}

} // namespace
} // namespace Corvane::Platform::Analytics::Telemetry
