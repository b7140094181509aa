#include "platform/promises/Promise.h"

#include "platform/promises/PromisePoolUsageTracker.h"
#include "platform/tests/PromiseTestSupport.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace Corvane::Platform::Promises
{
namespace
{

using Testing::PromiseFixture;
using Testing::Val;

template <typename T> std::size_t FuturePool()
{
    return Internal::FutureCore<T, false>::PoolSize();
}
template <typename T> std::size_t PromisePool()
{
    return Internal::PromiseCore<T, false>::PoolSize();
}

const std::string kMultipleTyped = "Called Promise<T>.Complete multiple times. This is very dangerous because the "
                                   "promise has already been returned to the pool!";

// --- The lifecycle of a future, as its state table gives it -------------------------------------------------------

enum class DisposeAt
{
    Never,
    BeforeCompletion,
    InOwnHandler,
    AfterCompletion,
};

struct LifecycleCase
{
    const char* Name;
    DisposeAt Dispose;
    bool HandlersRun;        // the handler registered before completion
    bool PooledAtCompletion; // back in the pool right after the promise completes
    bool PooledAtEnd;        // back in the pool after the last step
};

class FutureLifecycle : public PromiseFixture, public testing::WithParamInterface<LifecycleCase>
{
};

TEST_P(FutureLifecycle, MovesBetweenHeldDisposedCompletingAndPooled)
{
    using Type = Val<1>;
    const auto& row = GetParam();
    Future<Type> future;
    auto promise = Promise<Type>::Create(future);
    const auto poolBefore = FuturePool<Type>();
    EXPECT_EQ(future.Status(), PromiseStatus::InProgress);

    bool ran = false;
    PromiseStatus seenInHandler = PromiseStatus::InProgress;
    bool pooledInHandler = true;
    future.OnSucceeded(
        [&](const Type&)
        {
            ran = true;
            if (row.Dispose != DisposeAt::BeforeCompletion)
                seenInHandler = future.Status();
            else
                seenInHandler = PromiseStatus::CompletedSucceeded;
            if (row.Dispose == DisposeAt::InOwnHandler)
                future.Dispose();
            pooledInHandler = FuturePool<Type>() != poolBefore;
        });
    if (row.Dispose == DisposeAt::BeforeCompletion)
        future.Dispose();

    promise.CompleteSucceeded({7});
    EXPECT_EQ(ran, row.HandlersRun);
    if (ran)
    {
        EXPECT_EQ(seenInHandler, PromiseStatus::CompletedSucceeded) << "the status is set before any handler runs";
        EXPECT_FALSE(pooledInHandler) << "a future is never pooled in the middle of its completion";
    }
    EXPECT_EQ(FuturePool<Type>() != poolBefore, row.PooledAtCompletion);

    if (row.Dispose == DisposeAt::AfterCompletion)
    {
        EXPECT_EQ(future.SucceededValue(), Type{7});
        future.Dispose();
    }
    EXPECT_EQ(FuturePool<Type>() != poolBefore, row.PooledAtEnd);
    EXPECT_EQ(AssertCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    States, FutureLifecycle,
    testing::Values(LifecycleCase{"HeldNeverDisposed", DisposeAt::Never, true, false, false},
                    LifecycleCase{"DisposedWhileInProgress", DisposeAt::BeforeCompletion, true, true, true},
                    LifecycleCase{"DisposedByItsOwnHandler", DisposeAt::InOwnHandler, true, true, true},
                    LifecycleCase{"CompletedHeldThenDisposed", DisposeAt::AfterCompletion, true, false, true}),
    [](const auto& info) { return std::string(info.param.Name); });

// --- Handlers -------------------------------------------------------------------------------------------------------

TEST_F(PromiseFixture, HandlerOnASucceededFutureRunsAtOnceAndFailureHandlerNever)
{
    Future<int> future;
    auto promise = Promise<int>::Create(future);
    promise.CompleteSucceeded(5);
    int got = 0;
    bool failed = false;
    future.OnSucceeded([&](const int& v) { got = v; }).OnFailed([&](const ExceptionPtr&) { failed = true; });
    EXPECT_EQ(got, 5);
    EXPECT_FALSE(failed);
    future.Dispose();
}

TEST_F(PromiseFixture, CompletesEachFutureInCreationOrderSuccessThenCompletionHandlers)
{
    std::vector<std::string> order;
    Future<int> first;
    auto promise = Promise<int>::Create(first);
    auto second = promise.CreateFuture();
    first.OnCompleted([&] { order.push_back("1.completed"); })
        .OnSucceeded([&](const int&) { order.push_back("1.succeeded"); });
    second.OnSucceeded([&](const int&) { order.push_back("2.succeeded"); })
        .OnCompleted([&] { order.push_back("2.completed"); });
    first.Dispose();
    second.Dispose();
    promise.CompleteSucceeded(1);
    EXPECT_EQ(order, (std::vector<std::string>{"1.succeeded", "1.completed", "2.succeeded", "2.completed"}));
}

TEST_F(PromiseFixture, DisposedFutureIsReusedResetToInProgress)
{
    using Type = Val<2>;
    Future<Type> future;
    auto promise = Promise<Type>::Create(future);
    int calls = 0;
    future.OnSucceeded([&](const Type&) { ++calls; }).Dispose();
    promise.CompleteSucceeded({3});
    EXPECT_EQ(calls, 1);

    Future<Type> next;
    auto nextPromise = Promise<Type>::Create(next);
    EXPECT_EQ(next.Identity(), future.Identity());
    EXPECT_EQ(nextPromise.Identity(), promise.Identity());
    EXPECT_EQ(next.Status(), PromiseStatus::InProgress);
    nextPromise.CompleteSucceeded({4});
    EXPECT_EQ(calls, 1) << "the queues were emptied on the way back to the pool";
    EXPECT_EQ(next.SucceededValue(), Type{4});
    next.Dispose();
    EXPECT_EQ(AssertCount(), 0);
}

TEST_F(PromiseFixture, DisposeAndUnsubscribeDropsEveryHandler)
{
    Future<> future;
    auto promise = Promise<>::Create(future);
    bool ran = false;
    future.OnSucceeded([&] { ran = true; }).OnCompleted([&] { ran = true; }).DisposeAndUnsubscribe();
    promise.CompleteSucceeded();
    EXPECT_FALSE(ran);
}

TEST_F(PromiseFixture, HandlerRegisteredDuringCompletionRunsBeforeQueuedOnes)
{
    std::vector<std::string> order;
    Future<int> future;
    auto promise = Promise<int>::Create(future);
    future.OnSucceeded([&](const int&) { future.OnCompleted([&] { order.push_back("late"); }); })
        .OnCompleted([&] { order.push_back("queued"); });
    promise.CompleteSucceeded(0);
    EXPECT_EQ(order, (std::vector<std::string>{"late", "queued"}));
    future.Dispose();
}

TEST_F(PromiseFixture, ThrowingHandlerIsLoggedAndTheCompletionAndPoolBookkeepingGoOn)
{
    using Type = Val<3>;
    const auto futures = PromisePoolUsageTracker::FutureActiveCount();
    const auto promises = PromisePoolUsageTracker::PromiseActiveCount();
    const auto futurePool = FuturePool<Type>();
    const auto promisePool = PromisePool<Type>();

    Future<Type> first;
    auto promise = Promise<Type>::Create(first);
    auto second = promise.CreateFuture();
    bool laterHandler = false;
    bool secondFuture = false;
    first.OnSucceeded([](const Type&) { throw std::runtime_error("boom"); })
        .OnSucceeded([&](const Type&) { laterHandler = true; })
        .Dispose();
    second.OnSucceeded([&](const Type&) { secondFuture = true; }).Dispose();

    promise.CompleteSucceeded({1});
    EXPECT_TRUE(laterHandler);
    EXPECT_TRUE(secondFuture);
    EXPECT_EQ(Count("std::runtime_error: boom"), 1);
    EXPECT_EQ(PromisePoolUsageTracker::FutureActiveCount(), futures);
    EXPECT_EQ(PromisePoolUsageTracker::PromiseActiveCount(), promises);
    EXPECT_EQ(FuturePool<Type>(), futurePool + 2);
    EXPECT_EQ(PromisePool<Type>(), promisePool + 1);
}

// --- Misuse ---------------------------------------------------------------------------------------------------------

TEST_F(PromiseFixture, SecondCompletionIsReportedAndRunsNoHandler)
{
    Future<int> future;
    auto promise = Promise<int>::Create(future);
    int calls = 0;
    future.OnSucceeded([&](const int&) { ++calls; }).Dispose();
    promise.CompleteSucceeded(1);
    promise.CompleteSucceeded(2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Count(kMultipleTyped), 1);
}

TEST_F(PromiseFixture, StaleCompletionAfterReuseIsReportedAndLeavesTheNewOperationAlone)
{
    using Type = Val<4>;
    Future<Type> oldFuture;
    auto oldPromise = Promise<Type>::Create(oldFuture);
    oldFuture.Dispose();
    oldPromise.CompleteSucceeded({1});

    Future<Type> future;
    auto promise = Promise<Type>::Create(future);
    ASSERT_EQ(promise.Identity(), oldPromise.Identity()) << "the pooled promise serves the next operation";
    bool ran = false;
    future.OnSucceeded([&](const Type&) { ran = true; });

    oldPromise.CompleteSucceeded({99});
    oldPromise.CompleteFailed(MakeException<std::runtime_error>("late"));
    EXPECT_FALSE(ran);
    EXPECT_EQ(future.Status(), PromiseStatus::InProgress);
    EXPECT_EQ(Count(kMultipleTyped), 2);

    promise.CompleteSucceeded({2});
    EXPECT_TRUE(ran);
    EXPECT_EQ(future.SucceededValue(), Type{2});
    future.Dispose();
}

TEST_F(PromiseFixture, StaleDisposeAfterReuseDoesNotPoolTheNewReadersFuture)
{
    using Type = Val<5>;
    Future<Type> oldFuture;
    auto oldPromise = Promise<Type>::Create(oldFuture);
    oldPromise.CompleteSucceeded({1});
    oldFuture.Dispose();

    Future<Type> future;
    auto promise = Promise<Type>::Create(future);
    ASSERT_EQ(future.Identity(), oldFuture.Identity());
    promise.CompleteSucceeded({2});

    const auto pool = FuturePool<Type>();
    oldFuture.Dispose();
    EXPECT_EQ(FuturePool<Type>(), pool) << "the stale dispose changed nothing";
    EXPECT_EQ(oldFuture.Status(), PromiseStatus::InProgress) << "a stale handle reads like a pooled future";
    EXPECT_EQ(future.SucceededValue(), Type{2});
    EXPECT_GE(Count("Attempted access to Future after it was already disposed of"), 1);
    future.Dispose();
    EXPECT_EQ(FuturePool<Type>(), pool + 1);
}

TEST_F(PromiseFixture, CompletionStartedFromAHandlerOfTheSameCompletionIsIgnored)
{
    using Type = Val<6>;
    const auto promisePool = PromisePool<Type>();
    Future<Type> first;
    auto promise = Promise<Type>::Create(first);
    auto second = promise.CreateFuture();
    first.OnSucceeded([&](const Type&) { promise.CompleteSucceeded({9}); }).Dispose();
    Type got;
    second.OnSucceeded([&](const Type& v) { got = v; }).Dispose();
    promise.CompleteSucceeded({1});
    EXPECT_EQ(got, Type{1});
    EXPECT_EQ(Count(kMultipleTyped), 1);
    EXPECT_EQ(PromisePool<Type>(), promisePool + 1) << "pooled exactly once";
}

TEST_F(PromiseFixture, CreateFutureAfterCompletionThrows)
{
    Future<int> typed;
    auto promise = Promise<int>::Create(typed);
    promise.CompleteSucceeded(1);
    typed.Dispose();
    try
    {
        (void)promise.CreateFuture();
        FAIL() << "expected a throw";
    }
    catch (const InvalidOperationException& e)
    {
        EXPECT_STREQ(e.what(), "Called Promise<T>.CreateFuture after completion. This is not allowed because it has "
                               "already been returned to the pool.  Please create any futures before completing the "
                               "promise.");
    }
    Future<> untyped;
    auto plain = Promise<>::Create(untyped);
    plain.CompleteSucceeded();
    untyped.Dispose();
    EXPECT_THROW((void)plain.CreateFuture(), InvalidOperationException);
}

TEST_F(PromiseFixture, ReadsAfterDisposeAreReportedAndStillReturnTheFields)
{
    Future<int> future;
    auto promise = Promise<int>::Create(future);
    future.Dispose();
    EXPECT_EQ(future.Status(), PromiseStatus::InProgress);
    EXPECT_EQ(Count("Attempted access to Future after it was already disposed of"), 1);
    promise.CompleteSucceeded(1);
}

// --- Failures -------------------------------------------------------------------------------------------------------

struct FailureLogCase
{
    const char* Name;
    ExceptionPtr Exception;
    const char* Expected;
};

class FailureLog : public PromiseFixture, public testing::WithParamInterface<FailureLogCase>
{
};

TEST_P(FailureLog, WarnsOncePerFailedFuture)
{
    Future<> first;
    auto promise = Promise<>::Create(first);
    auto second = promise.CreateFuture();
    ExceptionPtr seen;
    first.OnFailed([&](const ExceptionPtr& e) { seen = e; }).Dispose();
    second.Dispose();
    promise.CompleteFailed(GetParam().Exception);
    EXPECT_EQ(seen, GetParam().Exception);
    ASSERT_EQ(Lines().size(), 2u);
    for (const auto& line : Lines())
    {
        EXPECT_EQ(line.Level, Debugging::LogLevel::Warning);
        EXPECT_EQ(line.Channel, "");
        EXPECT_EQ(line.Message, GetParam().Expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, FailureLog,
                         testing::Values(FailureLogCase{"Cancellation", MakeException<PromiseCancelledException>(),
                                                        "Platform promise was force cancelled with exception"},
                                         FailureLogCase{
                                             "Other", MakeException<std::runtime_error>("offline"),
                                             "Platform promise failed with exception: std::runtime_error: offline"}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(PromiseFixture, SucceededValueIsDefaultAfterFailureAndReportedWhileInProgress)
{
    Future<int> future;
    auto promise = Promise<int>::Create(future);
    EXPECT_EQ(future.SucceededValue(), 0);
    EXPECT_EQ(Count("Attempted to access SucceededValue before Promise is completed.  Please check IsCompleted before "
                    "accessing"),
              1);
    ClearLog();
    promise.CompleteFailed(MakeException<std::runtime_error>("x"));
    EXPECT_EQ(future.SucceededValue(), 0);
    EXPECT_EQ(AssertCount(), 0);
    future.Dispose();
}

// --- Clones and counters --------------------------------------------------------------------------------------------

TEST_F(PromiseFixture, CloneOfACompletedFutureCarriesTheResultAndNeverPools)
{
    using Type = Val<7>;
    Future<Type> future;
    auto promise = Promise<Type>::Create(future);
    promise.CompleteSucceeded({8});
    auto clone = future.Clone();
    EXPECT_EQ(clone.Status(), PromiseStatus::CompletedSucceeded);
    EXPECT_EQ(clone.SucceededValue(), Type{8});
    const auto pool = FuturePool<Type>();
    clone.Dispose();
    EXPECT_EQ(FuturePool<Type>(), pool);
    future.Dispose();
    EXPECT_EQ(FuturePool<Type>(), pool + 1);
}

TEST_F(PromiseFixture, CloneOfAnInProgressFutureCompletesInTheSameCompletion)
{
    Future<int> future;
    auto promise = Promise<int>::Create(future);
    auto clone = future.Clone();
    int got = 0;
    clone.OnSucceeded([&](const int& v) { got = v; }).Dispose();
    future.Dispose();
    promise.CompleteSucceeded(3);
    EXPECT_EQ(got, 3);
}

TEST_F(PromiseFixture, CloneOfADisposedFutureIsReported)
{
    Future<int> future;
    auto promise = Promise<int>::Create(future);
    promise.CompleteSucceeded(3);
    future.Dispose();
    (void)future.Clone();
    EXPECT_EQ(Count("Attempted to clone Future after it was already disposed of"), 1);
}

TEST_F(PromiseFixture, CountersFollowAllocationAndReturn)
{
    const auto promises = PromisePoolUsageTracker::PromiseActiveCount();
    const auto futures = PromisePoolUsageTracker::FutureActiveCount();
    Future<int> future;
    auto promise = Promise<int>::Create(future);
    EXPECT_EQ(PromisePoolUsageTracker::PromiseActiveCount(), promises + 1);
    EXPECT_EQ(PromisePoolUsageTracker::FutureActiveCount(), futures + 1);
    promise.CompleteSucceeded(1);
    EXPECT_EQ(PromisePoolUsageTracker::PromiseActiveCount(), promises);
    EXPECT_EQ(PromisePoolUsageTracker::FutureActiveCount(), futures + 1);
    future.Dispose();
    EXPECT_EQ(PromisePoolUsageTracker::FutureActiveCount(), futures);
}

TEST_F(PromiseFixture, UntypedViewsForwardToTheTypedFuture)
{
    Future<int> future;
    auto promise = Promise<int>::Create(future);
    IFuture view = future;
    bool succeeded = false;
    view.OnSucceeded([&] { succeeded = true; }).Dispose();
    IPromise untypedPromise = promise;
    untypedPromise.CompleteFailed(MakeException<std::runtime_error>("no"));
    EXPECT_FALSE(succeeded);
    EXPECT_EQ(future.Status(), PromiseStatus::InProgress) << "disposed through the view and pooled";
}

} // namespace
} // namespace Corvane::Platform::Promises

namespace Corvane::Platform::Promises
{
namespace
{

TEST_F(PromiseFixture, DefaultHandlesReferToNoOperationAndAreReportedNotFollowed)
{
    Future<int> future;
    Promise<int> promise;
    IFuture view;
    IPromise untyped;
    EXPECT_FALSE(future.IsValid());
    EXPECT_FALSE(view.IsValid());
    bool ran = false;
    future.OnSucceeded([&](const int&) { ran = true; }).Dispose();
    view.OnCompleted([&] { ran = true; }).Dispose();
    promise.CompleteSucceeded(1);
    untyped.CompleteFailed(MakeException<std::runtime_error>("x"));
    EXPECT_EQ(future.Status(), PromiseStatus::InProgress);
    EXPECT_THROW((void)promise.CreateFuture(), InvalidOperationException);
    EXPECT_FALSE(ran);
    EXPECT_GE(AssertCount(), 6);
}

} // namespace
} // namespace Corvane::Platform::Promises
