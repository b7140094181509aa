#include "platform/promises/PromisesExtensions.h"

#include "platform/promises/PromiseUtil.h"
#include "platform/tests/PromiseTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Corvane::Platform::Promises
{
namespace
{

using Testing::PromiseFixture;

// The main thread's queue, run by the test.
class QueueScheduler final : public ITaskScheduler
{
public:
    void Post(std::function<void()> work) override { m_work.push_back(std::move(work)); }
    void Drain()
    {
        while (!m_work.empty())
        {
            auto work = std::move(m_work.front());
            m_work.erase(m_work.begin());
            work();
        }
    }
    [[nodiscard]] std::size_t Pending() const { return m_work.size(); }

private:
    std::vector<std::function<void()>> m_work;
};

enum class Ended
{
    Value,
    Faulted,
    Cancelled,
};

template <typename T, bool C> Task<void> Await(BasicFuture<T, C> future, QueueScheduler& scheduler, Ended& ended)
{
    try
    {
        co_await PromisesExtensions::GetAwaiter(future, scheduler);
        ended = Ended::Value;
    }
    catch (const TaskCanceledException&)
    {
        ended = Ended::Cancelled;
    }
    catch (const TaskFailure&)
    {
        ended = Ended::Faulted;
    }
}

Task<int> Twice(Future<int> future, QueueScheduler& scheduler)
{
    const int value = co_await PromisesExtensions::GetAwaiter(future, scheduler);
    co_return value * 2;
}

TEST_F(PromiseFixture, AwaitingResumesThroughTheSchedulerNeverInsideTheCompletion)
{
    QueueScheduler scheduler;
    Future<int> future;
    auto promise = Promise<int>::Create(future);
    auto task = Twice(future, scheduler);
    promise.CompleteSucceeded(21);
    EXPECT_EQ(task.Status(), TaskStatus::Running) << "the awaiting code did not run inline";
    scheduler.Drain();
    EXPECT_EQ(task.Status(), TaskStatus::RanToCompletion);
    EXPECT_EQ(task.Result(), 42);
}

TEST_F(PromiseFixture, CancellationEndsOnlyTheUntypedCancellableAwaitCancelled)
{
    QueueScheduler scheduler;
    Ended untyped = Ended::Value;
    (void)Await(PromiseUtil::GetFailedCancellableFuture(MakeException<PromiseCancelledException>()), scheduler,
                untyped);
    Ended typed = Ended::Value;
    (void)Await(PromiseUtil::GetFailedCancellableFuture<int>(MakeException<PromiseCancelledException>()), scheduler,
                typed);
    Ended plain = Ended::Value;
    (void)Await(PromiseUtil::GetFailedFuture(MakeException<std::runtime_error>("x")), scheduler, plain);
    scheduler.Drain();
    EXPECT_EQ(untyped, Ended::Cancelled);
    EXPECT_EQ(typed, Ended::Faulted);
    EXPECT_EQ(plain, Ended::Faulted);
}

TEST_F(PromiseFixture, AsFutureOfAnEndedTaskIsCompleteAtOnce)
{
    QueueScheduler scheduler;
    TaskCompletionSource<std::string> done(scheduler);
    done.TrySetResult("v");
    auto future = PromisesExtensions::AsFuture(done.GetTask());
    EXPECT_EQ(future.SucceededValue(), "v");
    future.Dispose();

    TaskCompletionSource<> later(scheduler);
    auto pending = PromisesExtensions::AsFuture(later.GetTask());
    later.TrySetException(MakeException<std::runtime_error>("late"));
    EXPECT_FALSE(pending.IsCompleted());
    scheduler.Drain();
    EXPECT_EQ(std::string(pending.FailedException()->what()), "late");
    pending.Dispose();
}

TEST_F(PromiseFixture, TokenAsksTheProducerToGiveUpOnlyWhileInProgress)
{
    QueueScheduler scheduler;
    CancellableFuture<int> future;
    auto promise = CancellablePromise<int>::Create(future);
    int cancelRequests = 0;
    promise.OnCancelRequested([&] { ++cancelRequests; });
    CancellationTokenSource source;
    auto task = PromisesExtensions::AsTask(future, source.Token(), scheduler);
    source.Cancel();
    EXPECT_EQ(cancelRequests, 1);
    promise.CompleteCancelled();
    scheduler.Drain();
    EXPECT_EQ(task.Status(), TaskStatus::Faulted) << "the typed form faults with the cancellation";

    CancellableFuture<int> other;
    auto otherPromise = CancellablePromise<int>::Create(other);
    CancellationTokenSource lateSource;
    auto otherTask = PromisesExtensions::AsTask(other, lateSource.Token(), scheduler);
    otherPromise.CompleteSucceeded(1);
    scheduler.Drain();
    ClearLog();
    lateSource.Cancel();
    EXPECT_EQ(otherTask.Result(), 1);
    EXPECT_EQ(AssertCount(), 0) << "a cancellation after the end touches nothing";
}

} // namespace
} // namespace Corvane::Platform::Promises
