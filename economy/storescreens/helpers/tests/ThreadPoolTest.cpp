// The scheduler's worker pool (platform/ThreadPool): items run on several workers at once, and a throwing item is
// caught without taking its worker down. Waits on the workers are bounded so that a fault fails instead of hanging.

#include "platform/ThreadPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <stdexcept>

namespace Corvane::Platform
{
namespace
{

constexpr auto kBound = std::chrono::seconds(30);

TEST(ThreadPool, RunsItemsOnSeveralWorkersAtOnce)
{
    ThreadPool pool(2);
    EXPECT_EQ(pool.WorkerCount(), 2);
    // Each item waits for the other to have started: both finish only if two workers run them together.
    auto firstStarted = std::make_shared<std::promise<void>>();
    auto secondStarted = std::make_shared<std::promise<void>>();
    std::promise<void> firstDone, secondDone;
    // Every future is taken before the workers can set its value.
    auto firstDoneFuture = firstDone.get_future();
    auto secondDoneFuture = secondDone.get_future();
    auto firstStartedFuture = std::make_shared<std::future<void>>(firstStarted->get_future());
    auto secondStartedFuture = std::make_shared<std::future<void>>(secondStarted->get_future());
    pool.Queue(
        [&, firstStarted, secondStartedFuture]
        {
            firstStarted->set_value();
            if (secondStartedFuture->wait_for(kBound) == std::future_status::ready)
                firstDone.set_value();
        });
    pool.Queue(
        [&, secondStarted, firstStartedFuture]
        {
            secondStarted->set_value();
            if (firstStartedFuture->wait_for(kBound) == std::future_status::ready)
                secondDone.set_value();
        });
    EXPECT_EQ(firstDoneFuture.wait_for(kBound), std::future_status::ready);
    EXPECT_EQ(secondDoneFuture.wait_for(kBound), std::future_status::ready);
}

TEST(ThreadPool, AThrowingItemIsCaughtAndItsWorkerGoesOn)
{
    ThreadPool pool(1);
    pool.Queue([] { throw std::runtime_error("bad item"); });
    std::promise<void> next;
    auto nextFuture = next.get_future();
    pool.Queue([&] { next.set_value(); });
    EXPECT_EQ(nextFuture.wait_for(kBound), std::future_status::ready);
}

TEST(ThreadPool, HasAtLeastOneWorker)
{
    ThreadPool pool(0);
    EXPECT_EQ(pool.WorkerCount(), 1);
}

} // namespace
} // namespace Corvane::Platform
