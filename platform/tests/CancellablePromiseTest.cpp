/*
 * Covers promises whose readers can ask for cancellation. A request made through a future only
 * notifies the producer's handlers; the operation ends when the producer completes the promise.
 * The tests follow both halves of that exchange, then the reuse of a pooled promise, the sharing
 * of a request by clones, and the messages for misuse. Futures are disposed at the end of each
 * use, because the promise objects are pooled.
 */
#include "platform/promises/Promise.h"
#include "platform/tests/PromiseTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Corvane::Platform::Promises
{
namespace
{

using Testing::PromiseFixture;
using Testing::Val;

TEST_F(PromiseFixture, CancelRequestRunsProducerHandlersInOrderAndCompletesNothing)
{
    CancellableFuture<int> future;
    auto promise = CancellablePromise<int>::Create(future);
    std::vector<int> order;
    promise.OnCancelRequested([&] { order.push_back(1); });
    promise.OnCancelRequested([&] { order.push_back(2); });
    future.RequestCancel();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_TRUE(promise.IsCancelRequested());
    EXPECT_EQ(future.Status(), PromiseStatus::InProgress);

    // Both futures belong to the same promise, so neither this request nor the repeated one runs
    // the handlers again: the order stays at two entries.
    auto other = promise.CreateFuture();
    other.RequestCancel();
    future.RequestCancel();
    EXPECT_EQ(order.size(), 2u) << "one request per promise";

    bool late = false;
    promise.OnCancelRequested([&] { late = true; });
    EXPECT_TRUE(late) << "a handler registered after the request runs at once";

    // The request left the promise in progress, so the producer still has to finish it before the
    // futures are disposed.
    promise.CompleteCancelled();
    future.Dispose();
    other.Dispose();
}

TEST_F(PromiseFixture, CancelHandlerRegisteredAfterCompletionIsIgnored)
{
    CancellableFuture<> future;
    auto promise = CancellablePromise<>::Create(future);
    promise.CompleteSucceeded();
    bool ran = false;
    // Dropped because the operation is already over; even the later request does not run it.
    promise.OnCancelRequested([&] { ran = true; });
    future.RequestCancel();
    EXPECT_FALSE(ran);
    future.Dispose();
}

TEST_F(PromiseFixture, CompleteCancelledFailsEveryFutureWithOneCancellation)
{
    CancellableFuture<int> first;
    auto promise = CancellablePromise<int>::Create(first);
    auto second = promise.CreateFuture();
    ExceptionPtr a;
    ExceptionPtr b;
    first.OnFailed([&](const ExceptionPtr& e) { a = e; });
    second.OnFailed([&](const ExceptionPtr& e) { b = e; });
    promise.CompleteCancelled();
    ASSERT_NE(a, nullptr);
    // Compares the pointers, not the messages: both futures hand out the same exception object.
    EXPECT_EQ(a, b);
    EXPECT_TRUE(IsCancellation(a));
    EXPECT_EQ(first.FailedException(), a);
    // Two futures were failed, and the message is counted twice.
    EXPECT_EQ(Count("Platform promise was force cancelled with exception"), 2);
    first.Dispose();
    second.Dispose();
}

TEST_F(PromiseFixture, PromiseCompletedAfterACancelRequestDeliversAndIsReusedClean)
{
    using Type = Val<20>;
    CancellableFuture<Type> future;
    auto promise = CancellablePromise<Type>::Create(future);
    promise.OnCancelRequested([] {});
    future.RequestCancel();
    Type got;
    // Disposing straight after registering does not drop the handler: the completion below still
    // delivers 5.
    future.OnSucceeded([&](const Type& v) { got = v; }).Dispose();
    promise.CompleteSucceeded({5});
    EXPECT_EQ(got, Type{5});

    CancellableFuture<Type> next;
    auto reused = CancellablePromise<Type>::Create(next);
    // The checks that follow mean something only if the pool returned the same object, so the test
    // stops here otherwise.
    ASSERT_EQ(reused.Identity(), promise.Identity());
    // The request made during the first use must not carry over into the second.
    EXPECT_FALSE(reused.IsCancelRequested());
    bool ran = false;
    reused.OnCancelRequested([&] { ran = true; });
    future.RequestCancel(); // stale: the old reader's future went back to the pool
    EXPECT_FALSE(ran) << "a request through an earlier use never reaches the new operation";
    next.RequestCancel();
    EXPECT_TRUE(ran);
    reused.CompleteCancelled();
    next.Dispose();
    EXPECT_EQ(AssertCount(), 1) << "only the stale request is reported";
}

TEST_F(PromiseFixture, CloneOfAnInProgressCancellableFutureSharesTheRequest)
{
    CancellableFuture<int> future;
    auto promise = CancellablePromise<int>::Create(future);
    bool requested = false;
    promise.OnCancelRequested([&] { requested = true; });
    // Cloned while still in progress, so the clone is tied to the same running operation and its
    // request reaches the producer's handler. It is a future of its own and is disposed
    // separately.
    auto clone = future.Clone();
    clone.RequestCancel();
    EXPECT_TRUE(requested);
    promise.CompleteCancelled();
    future.Dispose();
    clone.Dispose();
}

TEST_F(PromiseFixture, CancellableKindHasItsOwnMessages)
{
    CancellableFuture<int> typed;
    auto promise = CancellablePromise<int>::Create(typed);
    (void)typed.SucceededValue();
    EXPECT_EQ(Count("Attempted to access SucceededValue before Future is completed.  Please check IsCompleted before "
                    "accessing"),
              1);
    promise.CompleteSucceeded(1);
    // A second completion is reported in the log and does not throw, unlike CreateFuture after
    // completion, which throws below.
    promise.CompleteSucceeded(2);
    EXPECT_EQ(Count("Called CancellablePromise<T>.Complete multiple times. This is very dangerous because the promise "
                    "has already been returned to the pool!"),
              1);
    typed.Dispose();
    try
    {
        (void)promise.CreateFuture();
        FAIL() << "expected a throw";
    }
    catch (const InvalidOperationException& e)
    {
        EXPECT_STREQ(e.what(), "Called CancellablePromise<T>.CreateFuture after completion. This is not allowed "
                               "because it has already been returned to the pool.  Please create any futures before "
                               "completing the promise.");
    }

    // The variant without a value names itself without "<T>" in its message, so it is checked
    // separately. CompleteCancelled counts as a completion too, and repeating it gives the same
    // report.
    CancellableFuture<> untyped;
    auto plain = CancellablePromise<>::Create(untyped);
    plain.CompleteCancelled();
    plain.CompleteCancelled();
    EXPECT_EQ(Count("Called CancellablePromise.Complete multiple times."), 1);
    untyped.Dispose();
}

} // namespace
} // namespace Corvane::Platform::Promises
