// The executor that its owner closes: queued items run at the close on the closing thread, the pool's later steps
// find nothing, items handed over after the close run at once, and a close waits for an item in progress.

#include "telemetry/DrainingExecutor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <deque>
#include <thread>
#include <vector>

namespace Corvane::Platform::Analytics::Telemetry
{
namespace
{

using Action = Corvane::Platform::Mirrin::Tasks::Action;

TEST(DrainingExecutorTest, CloseRunsWhatThePoolHasNotAndThePoolsStepsAreEmptyAfterwards)
{
    std::deque<Action> pool;
    std::vector<int> ran;
    DrainingExecutor work([&pool](Action step) { pool.push_back(std::move(step)); });
    const auto executor = work.AsExecutor();
    for (int i = 1; i <= 3; ++i)
        executor([&ran, i] { ran.push_back(i); });
    pool.front()(); // the pool runs one step: the oldest item
    pool.pop_front();
    EXPECT_EQ(ran, (std::vector<int>{1}));

    work.Close();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    for (auto& step : pool)
        step();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));

    executor([&ran] { ran.push_back(4); }); // after the close: at once, on this thread
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_TRUE(work.IsClosed());
}

TEST(DrainingExecutorTest, WithoutAPoolItemsRunAtOnce)
{
    int ran = 0;
    DrainingExecutor work({});
    work.AsExecutor()([&ran] { ++ran; });
    EXPECT_EQ(ran, 1);
}

TEST(DrainingExecutorTest, CloseWaitsForAnItemInProgress)
{
    std::deque<Action> pool;
    std::atomic<bool> started{false};
    std::atomic<bool> release{false};
    std::atomic<bool> finished{false};
    DrainingExecutor work([&pool](Action step) { pool.push_back(std::move(step)); });
    work.AsExecutor()(
        [&]
        {
            started.store(true);
            while (!release.load())
                std::this_thread::yield();
            finished.store(true);
        });
    std::thread worker([step = pool.front()] { step(); });
    while (!started.load())
        std::this_thread::yield();
    std::thread closer(
        [&]
        {
            work.Close();
            EXPECT_TRUE(finished.load());
        });
    release.store(true);
    closer.join();
    worker.join();
    EXPECT_TRUE(finished.load());
}

} // namespace
} // namespace Corvane::Platform::Analytics::Telemetry
