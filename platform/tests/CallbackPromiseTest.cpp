/*
 * Exercises the callback promises, their groups, receipts and the thread check through their
 * public calls. Handlers are registered before or after completion and count or record what
 * reaches them. Failure tests make a handler throw, then use CatchWrapped to take the
 * HandlerException apart and MessageOf to read the cause inside it. Group tests drive the child
 * promises and watch the group react. Two of the objects used are process-wide, the empty receipt
 * and the wrong-thread subscriptions, so what a test does to them outlasts it unless undone.
 */
#include "platform/promises/callback/MultipleCompletable.h"
#include "platform/promises/callback/MultiplePromise.h"
#include "platform/promises/callback/Promise.h"
#include "platform/promises/callback/Receipt.h"
#include "platform/promises/callback/ThreadChecker.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace Corvane::Platform::Promises::Callback
{
namespace
{

// The message and the cause of a wrapped failure.
struct Caught
{
    std::string Message;
    // Shares ownership of the cause, so it can still be rethrown after the wrapper is gone.
    std::exception_ptr Inner;
};

// Runs the call and copies the message and cause out of the HandlerException it throws. An
// exception of another type passes through and fails the test; a call that throws nothing is
// recorded as a failure and yields empty fields.
template <typename Call> Caught CatchWrapped(Call&& call)
{
    try
    {
        call();
    }
    catch (const HandlerException& e)
    {
        return {e.what(), e.InnerException()};
    }
    ADD_FAILURE() << "expected a wrapped failure";
    return {};
}

// An exception_ptr gives no direct access to its exception, so the text is read by rethrowing and
// catching it. The pointer must not be null, which std::rethrow_exception does not allow.
std::string MessageOf(const std::exception_ptr& e)
{
    try
    {
        std::rethrow_exception(e);
    }
    catch (const std::exception& ex)
    {
        return ex.what();
    }
    return {};
}

// A Then handler added to a completed promise is called immediately and also kept, so the second
// Complete calls it again: the count goes from 1 to 2.
TEST(CallbackPromise, ThenAfterCompletionRunsAtOnceAndAgainOnASecondComplete)
{
    Promise<> promise;
    promise.Complete();
    int calls = 0;
    promise.Then([&] { ++calls; });
    EXPECT_EQ(calls, 1);
    promise.Complete();
    EXPECT_EQ(calls, 2);
}

TEST(CallbackPromise, FinallyRunsOnceWhateverFollows)
{
    Promise<> completed;
    int finallyCalls = 0;
    // Unlike Then, a Finally handler is used up by the first outcome: two Complete calls still
    // leave the count at 1.
    completed.Finally([&] { ++finallyCalls; });
    completed.Complete();
    completed.Complete();
    EXPECT_EQ(finallyCalls, 1);

    Promise<> failed;
    int failedFinally = 0;
    std::string error;
    failed.Finally([&] { ++failedFinally; }).Error([&](const std::string& e) { error = e; });
    // Passing a string reports a failure, whereas passing a callable, as above, registers an error
    // handler.
    failed.Error("E");
    // Completing after an error still sets the completed flag, yet the Finally handler is not run
    // a second time.
    failed.Complete();
    EXPECT_EQ(failedFinally, 1);
    EXPECT_EQ(error, "E");
    EXPECT_TRUE(failed.Completed());
}

TEST(CallbackPromise, WhenRunsOnlyForItsValue)
{
    Promise<int> promise;
    // Completed before any When is registered, so the matching handler runs during registration;
    // the pair below covers the opposite order.
    promise.Complete(5);
    bool five = false;
    bool six = false;
    promise.When(5, [&] { five = true; }).When(6, [&] { six = true; });
    EXPECT_TRUE(five);
    EXPECT_FALSE(six);

    Promise<int, std::string> pair;
    std::string got;
    // In a two-value promise the first value selects the handler and the second is passed to it:
    // Complete(1, "payload") matches 1 and delivers "payload".
    pair.When(1, [&](const std::string& payload) { got = payload; });
    pair.Complete(1, "payload");
    EXPECT_EQ(got, "payload");
}

// A throwing Then does not stop Finally from running. When both throw, only the later failure
// leaves Complete, so the "then" exception appears neither in the message nor as the cause.
TEST(CallbackPromise, LaterHandlerFailureReplacesTheEarlierOne)
{
    Promise<int> promise;
    promise.Then([] { throw std::runtime_error("then"); }).Finally([] { throw std::runtime_error("finally"); });
    const auto caught = CatchWrapped([&] { promise.Complete(1); });
    EXPECT_EQ(caught.Message, "Promise<T>.Finally threw an exception");
    EXPECT_EQ(MessageOf(caught.Inner), "finally");
    EXPECT_TRUE(promise.Completed()) << "the flags are set before any handler runs";
}

struct WrapCase
{
    // Used as the test's suffix, so it must be unique within the table.
    const char* Name;
    void (*Run)();
    const char* Expected;
};

class HandlerFailureWrapping : public testing::TestWithParam<WrapCase>
{
};

// Every case fails with the same inner text, so the outer message is the only thing that tells the
// steps apart.
TEST_P(HandlerFailureWrapping, NamesTheStep)
{
    const auto caught = CatchWrapped(GetParam().Run);
    EXPECT_EQ(caught.Message, GetParam().Expected);
    EXPECT_EQ(MessageOf(caught.Inner), "inner");
}

// Passed directly as a handler or called from one; its text must stay "inner", which NamesTheStep
// compares with the cause.
void Throw()
{
    throw std::runtime_error("inner");
}

// The prefix in the expected text follows the number of value types: Promise, Promise<T> or
// Promise<T, U>. Each case registers its handler first and then triggers it, so the exception
// comes out of Complete or Error and not out of the registration.
INSTANTIATE_TEST_SUITE_P(Steps, HandlerFailureWrapping,
                         testing::Values(WrapCase{"PlainThen",
                                                  []
                                                  {
                                                      Promise<> p;
                                                      p.Then(Throw);
                                                      p.Complete();
                                                  },
                                                  "Promise.Then threw an exception"},
                                         WrapCase{"PlainError",
                                                  []
                                                  {
                                                      Promise<> p;
                                                      p.Error([](const std::string&) { Throw(); });
                                                      p.Error("e");
                                                  },
                                                  "Promise.Error threw an exception"},
                                         WrapCase{"PlainFinally",
                                                  []
                                                  {
                                                      Promise<> p;
                                                      p.Finally(Throw);
                                                      p.Complete();
                                                  },
                                                  "Promise.Finally threw an exception"},
                                         WrapCase{"TypedPayloadThen",
                                                  []
                                                  {
                                                      Promise<int> p;
                                                      // Taking the value as a parameter picks the payload
                                                      // form of Then, which reports itself as "Then<T>".
                                                      p.Then([](const int&) { Throw(); });
                                                      p.Complete(1);
                                                  },
                                                  "Promise<T>.Then<T> threw an exception"},
                                         WrapCase{"TypedError",
                                                  []
                                                  {
                                                      Promise<int> p;
                                                      p.Error([](const std::string&) { Throw(); });
                                                      p.Error("e");
                                                  },
                                                  "Promise<T>.Error threw an exception"},
                                         WrapCase{"PairWhen",
                                                  []
                                                  {
                                                      Promise<int, int> p;
                                                      p.When(1, [](const int&) { Throw(); });
                                                      p.Complete(1, 2);
                                                  },
                                                  "Promise<T, U>.When threw an exception"},
                                         WrapCase{"PairFinallyAfterError",
                                                  []
                                                  {
                                                      Promise<int, int> p;
                                                      p.Finally(Throw);
                                                      // Finally follows an error as well as a completion,
                                                      // so Error alone is enough to trigger the handler.
                                                      p.Error("e");
                                                  },
                                                  "Promise<T, U>.Finally threw an exception"}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(CallbackPromise, TypedWhenAndFinallyAfterErrorFailuresAreNotWrapped)
{
    Promise<int> when;
    bool thenRan = false;
    when.When(1, [] { throw std::runtime_error("when"); }).Then([&] { thenRan = true; });
    EXPECT_THROW(when.Complete(1), std::runtime_error);
    // A throwing When ends Complete before the Then handler is reached, whereas a throwing Then
    // still lets Finally run.
    EXPECT_FALSE(thenRan) << "the later steps do not run";

    Promise<int> failed;
    failed.Finally([] { throw std::runtime_error("finally"); });
    EXPECT_THROW(failed.Error("e"), std::runtime_error);
}

TEST(CallbackPromise, AbsentCallbackIsRefusedNamingTheParameter)
{
    Promise<> promise;
    try
    {
        // An empty std::function is refused at registration, so the mistake surfaces here and not
        // when the promise completes.
        promise.Then(std::function<void()>());
        FAIL();
    }
    catch (const ArgumentNullException& e)
    {
        EXPECT_EQ(e.ParamName(), "onComplete");
    }
    // nullptr converts to an empty std::function and is refused in the same way.
    EXPECT_THROW(promise.Finally(nullptr), ArgumentNullException);
    EXPECT_THROW(Receipt(nullptr), ArgumentNullException);
}

// The group settles once no child is pending, whether children completed or failed. With one of
// each, Finally runs once but Completed stays false, because one child failed.
TEST(MultiplePromise, OneChildFailedAndOneCompletedRunsFinallyOnceAndReplaysTheError)
{
    auto group = std::make_shared<MultiplePromise<>>();
    auto a = std::make_shared<Promise<>>();
    auto b = std::make_shared<Promise<>>();
    int finallyCalls = 0;
    group->AddPromise(a).AddPromise(b).Finally([&] { ++finallyCalls; });
    a->Complete();
    b->Error("E");
    EXPECT_FALSE(group->Completed());
    EXPECT_EQ(finallyCalls, 1);
    std::vector<std::string> errors;
    // Registered after the failure, so the handler receives the stored "E" during this call.
    group->Error([&](const std::string& e) { errors.push_back(e); });
    EXPECT_EQ(errors, std::vector<std::string>{"E"});
    // A failed child no longer counts as pending, but it still counts in the total: 0 pending of
    // 2.
    EXPECT_EQ(group->PendingPromises(), 0);
    EXPECT_EQ(group->TotalPromises(), 2);
}

// The group calls all its Then handlers even when they throw, and reports only the first failure.
// That failure is wrapped twice on its way out: "first" goes into the group's HandleThen
// exception, which goes into the child's "Promise.Then" exception.
TEST(MultiplePromise, EveryThenHandlerRunsAndTheFirstFailureIsNestedTwice)
{
    auto group = std::make_shared<MultiplePromise<>>();
    auto child = std::make_shared<Promise<>>();
    int calls = 0;
    group->AddPromise(child);
    group->Then(
        [&]
        {
            ++calls;
            throw std::runtime_error("first");
        });
    group->Then(
        [&]
        {
            ++calls;
            throw std::runtime_error("second");
        });
    group->Then(
        [&]
        {
            ++calls;
            throw std::runtime_error("third");
        });
    // The group has a single child, so completing it runs the group's handlers inside this call,
    // and their failure comes out of the child's Complete.
    const auto caught = CatchWrapped([&] { child->Complete(); });
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(caught.Message, "Promise.Then threw an exception");
    try
    {
        // Unwraps the outer layer to reach the group's own exception, whose cause is the
        // handler's.
        std::rethrow_exception(caught.Inner);
    }
    catch (const HandlerException& middle)
    {
        EXPECT_STREQ(middle.what(), "MultiplePromise.HandleThen() ... encountered exception calling then(): ");
        EXPECT_EQ(MessageOf(middle.InnerException()), "first");
    }
}

TEST(MultiplePromise, TypedChildrenAndEmptyGroups)
{
    auto group = std::make_shared<MultiplePromise<int>>();
    EXPECT_FALSE(group->Completed()) << "a group without children never completes";
    auto child = std::make_shared<Promise<int>>();
    // Completed before it joins the group, to show that an already finished child counts at once
    // and the Then below runs without another event.
    child->Complete(3);
    bool ran = false;
    group->AddPromise(child).Then([&] { ran = true; });
    EXPECT_TRUE(ran);
    EXPECT_TRUE(group->Completed());
    EXPECT_THROW(group->AddPromise(nullptr), ArgumentNullException);

    // The opposite rule to the empty group above: with nothing to wait for, this one reports
    // completed, until an unfinished item is added.
    MultipleCompletable completables;
    EXPECT_TRUE(completables.Completed());
    completables.AddCompletable(std::make_shared<Promise<>>());
    EXPECT_FALSE(completables.Completed());
}

TEST(MultiplePromise, FailingImmediateHandlerIsWrappedAndNotKept)
{
    auto group = std::make_shared<MultiplePromise<>>();
    auto child = std::make_shared<Promise<>>();
    group->AddPromise(child);
    child->Complete();
    // The group is already complete, so Then calls the handler on the spot. The failure comes
    // straight out of Then with the group's wrapper alone, not through a child.
    const auto caught = CatchWrapped([&] { group->Then([] { throw std::runtime_error("x"); }); });
    EXPECT_EQ(caught.Message, "MultiplePromise.Then() ... encountered exception: ");
    // A handler that had been kept would throw again, and the escaping exception would fail the
    // test, so no assertion is needed.
    child->Complete(); // the refused handler is not called again
}

TEST(CallbackReceipt, EmptyReceiptOnlySetsItsFlag)
{
    // Receipt has no way to clear its flag, so the shared object stays completed for the rest of
    // the process.
    Receipt::Empty.Complete();
    EXPECT_TRUE(Receipt::Empty.Completed());
}

TEST(ThreadChecker, ReportsAnotherThreadThroughTheEvent)
{
    const auto mainToken = ThreadChecker::CurrentThreadToken();
    EXPECT_EQ(mainToken, ThreadChecker::CurrentThreadToken());
    // Atomic because the handler runs on the thread that makes the wrong call, here the spawned
    // one.
    std::atomic<int> reports{0};
    const auto id = ThreadChecker::SubscribeInvokedFromWrongThread([&] { ++reports; });
    // Token and caller match, so this adds no report; the single report expected later comes from
    // the spawned thread.
    ThreadChecker::CheckThread(mainToken);
    ThreadCheckerToken otherToken;
    // The join ends the thread before otherToken is read, so the plain variable needs no lock.
    std::thread(
        [&]
        {
            otherToken = ThreadChecker::CurrentThreadToken();
            ThreadChecker::CheckThread(mainToken);
        })
        .join();
    EXPECT_NE(otherToken, mainToken);
    EXPECT_EQ(reports.load(), 1);
    // The handler refers to the local counter while the subscription list is static, so it has to
    // be removed before the test returns.
    ThreadChecker::UnsubscribeInvokedFromWrongThread(id);
    // The main thread checks against the other thread's token, a mismatch that would raise the
    // count to 2 if the handler were still subscribed.
    ThreadChecker::CheckThread(otherToken);
    EXPECT_EQ(reports.load(), 1);
}

} // namespace
} // namespace Corvane::Platform::Promises::Callback
