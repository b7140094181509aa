// The newsfeed poll: the timer's thread only posts the tick, which then runs where the posted tasks run; restarts
// push the next tick a full interval away; a disposed timer drops ticks already posted.

#include "device/marketing/Poller.h"

#include "telemetry/ManualPeriodicTimer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace Plexo::Utilities
{
namespace
{
using Corvane::Platform::Analytics::Telemetry::ManualPeriodicTimer;
using namespace std::chrono_literals;

// The poller under test takes two functions from this fixture: one builds its timer, the other
// receives the tasks it posts. Both capture the fixture, so each test keeps its poller in a local
// variable that ends before the fixture does.
class PollerTest : public testing::Test
{
protected:
    Poller Make(std::chrono::milliseconds interval)
    {
        return Poller(
            interval,
            [this](Poller::TimerCallback callback)
            {
                auto timer = std::make_unique<ManualPeriodicTimer>();
                timer->SetCallback(std::move(callback));
                // Kept before ownership leaves with the return. The pointer is good only while the
                // poller holds the timer, so no test uses it after Disable().
                Timer = timer.get();
                return timer;
            },
            [this](std::function<void()> task)
            {
                // The timer may post from another thread while Drain() runs on the main one.
                std::lock_guard lock(Mutex);
                Posted.push_back(std::move(task));
            });
    }
    // Runs the posted tasks as the main thread's queue does.
    void Drain()
    {
        std::vector<std::function<void()>> tasks;
        {
            // The lock covers the swap alone. The mutex is not recursive, so a task that posted
            // while it was held would deadlock; with the swap, such a task waits for the next
            // Drain().
            std::lock_guard lock(Mutex);
            tasks.swap(Posted);
        }
        for (auto& task : tasks)
            task();
    }

    ManualPeriodicTimer* Timer = nullptr;
    std::mutex Mutex;
    std::vector<std::function<void()>> Posted;
    int Ticks = 0;
};

TEST_F(PollerTest, TheTimerPostsTheTickWhichRunsOnlyWhenThePostedTasksRun)
{
    auto poller = Make(1h);
    poller.Enable(
        [this](Poller::Completion completion)
        {
            EXPECT_FALSE(completion);
            ++Ticks;
        });
    ASSERT_NE(Timer, nullptr);
    EXPECT_TRUE(poller.IsActive());
    EXPECT_EQ(Timer->DueInMs(), 3'600'000);
    Timer->Advance(3'600'000);
    EXPECT_EQ(Ticks, 0);
    Drain();
    EXPECT_EQ(Ticks, 1);
    Timer->Advance(3'600'000);
    Drain();
    EXPECT_EQ(Ticks, 2);
}

TEST_F(PollerTest, ARestartPutsTheNextTickOneFullIntervalAway)
{
    auto poller = Make(1h);
    poller.Enable([this](Poller::Completion) { ++Ticks; });
    // 50 of the 60 minutes pass before the restart, which makes the tick due at minute 110. The
    // next advance reaches minute 100, so nothing runs; the last 600,000 ms reach 110 exactly.
    Timer->Advance(3'000'000);
    poller.Restart();
    Timer->Advance(3'000'000);
    Drain();
    EXPECT_EQ(Ticks, 0);
    Timer->Advance(600'000);
    Drain();
    EXPECT_EQ(Ticks, 1);
}

TEST_F(PollerTest, DisableDropsTicksAlreadyPostedAndLaterCallsDoNothing)
{
    auto poller = Make(1h);
    poller.Enable([this](Poller::Completion) { ++Ticks; });
    // The tick is in Posted before Disable() is called, so the posted task itself has to notice on
    // running that it is no longer wanted.
    Timer->Advance(3'600'000);
    poller.Disable();
    Drain();
    EXPECT_EQ(Ticks, 0);
    EXPECT_FALSE(poller.IsActive());
    EXPECT_FALSE(poller.HasTimer());
    poller.Start();
    poller.Restart();
    poller.ChangePollingInterval(30min);
    EXPECT_FALSE(poller.IsActive());
    EXPECT_EQ(poller.PollingInterval(), 30min) << "the interval is kept for no timer to use";
}

TEST_F(PollerTest, ChangingTheIntervalRestartsTheTimerWithIt)
{
    auto poller = Make(1h);
    poller.Enable([this](Poller::Completion) { ++Ticks; });
    poller.ChangePollingInterval(30min);
    EXPECT_EQ(Timer->DueInMs(), 1'800'000);
    EXPECT_EQ(Timer->PeriodMs(), 1'800'000);
    poller.Stop();
    EXPECT_FALSE(poller.IsActive());
}

// Run under TSan: the timer fires on its own thread while the main thread drains and the ticks run.
TEST_F(PollerTest, TicksFiredFromAnotherThreadRunOnTheDrainingThreadOnly)
{
    auto poller = Make(1h);
    const auto mainThread = std::this_thread::get_id();
    std::atomic<int> offMain{0};
    poller.Enable(
        [&](Poller::Completion)
        {
            ++Ticks;
            if (std::this_thread::get_id() != mainThread)
                ++offMain;
        });
    std::thread timerThread([this] { Timer->Advance(3'600'000 * 50); });
    // The bound keeps a lost tick from hanging the test. Ticks still unposted when the loop ends
    // are picked up by the Drain() after the join, when no more can arrive.
    for (int i = 0; i < 200 && Ticks < 50; ++i)
        Drain();
    timerThread.join();
    Drain();
    EXPECT_EQ(Ticks, 50);
    EXPECT_EQ(offMain.load(), 0);
}

} // namespace
} // namespace Plexo::Utilities
