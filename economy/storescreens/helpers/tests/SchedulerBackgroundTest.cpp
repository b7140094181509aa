/*
 * Checks how work and its results cross between threads: pool workers run the work, and the
 * promise holds the outcome until a scheduler frame delivers it to the handlers on the main
 * thread. The tests therefore have to run frames themselves, either until a promise reports
 * completion or just once when the outcome is known to be stored. Because handlers run inside
 * those frames, they write to plain variables, while values written by workers are atomic. The
 * last tests cover the opposite direction, actions handed to the main thread by many threads at
 * once.
 */
#include "economy/storescreens/helpers/Scheduler.h"
#include "economy/storescreens/helpers/SchedulerThreadedPromise.h"
#include "economy/storescreens/helpers/tests/SchedulerTestSupport.h"
#include "platform/promises/callback/ThreadChecker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace Corvane::Helper::Scheduler
{
namespace
{

using Corvane::Platform::Promises::Callback::ThreadChecker;

class SchedulerBackground : public Testing::SchedulerFixture
{
protected:
    // Frames until the condition holds; the work runs on pool threads, so this waits for them (bounded).
    bool PumpUntil(const std::function<bool()>& done)
    {
        // The limit turns work that never finishes into a failed assertion instead of a hang. Each
        // frame gives pending outcomes a chance to be delivered, and the yield gives the workers a
        // chance to run.
        for (int i = 0; i < 200'000; ++i)
        {
            if (done())
                return true;
            Frame(0.01);
            std::this_thread::yield();
        }
        // One more look, as the last frame may have been the one that met the condition.
        return done();
    }

    // GoogleTest creates the fixture on the thread that runs the test, which is the thread that
    // also runs the frames.
    const std::thread::id m_mainThread = std::this_thread::get_id();
};

TEST_F(SchedulerBackground, WorkRunsOffTheMainThreadAndItsHandlersRunOnIt)
{
    // Starts as true so that the check below also fails if the work never ran.
    std::atomic<bool> workOnMain{true};
    std::vector<std::string> calls;
    std::thread::id handlerThread;
    auto promise = Sched.RunOnBackgroundThread([&] { workOnMain = std::this_thread::get_id() == m_mainThread; });
    promise
        ->Then(
            [&]
            {
                handlerThread = std::this_thread::get_id();
                calls.push_back("then");
            })
        .Finally([&] { calls.push_back("finally"); });
    // Completion is reported on delivery, not when the work ends, so the handlers have run once
    // this loop stops.
    ASSERT_TRUE(PumpUntil([&] { return promise->Completed(); }));
    EXPECT_FALSE(workOnMain);
    EXPECT_EQ(handlerThread, m_mainThread);
    EXPECT_EQ(calls, (std::vector<std::string>{"then", "finally"}));
}

TEST_F(SchedulerBackground, WorkThatThrowsGivesItsMessageToTheErrorHandlersThenRunsFinally)
{
    std::vector<std::string> calls;
    // The exception does not escape the worker: its what() text becomes the error message. Then is
    // skipped, and Finally runs after the error handler.
    auto promise = Sched.RunOnBackgroundThread<int>([]() -> int { throw std::runtime_error("decode failed"); });
    promise->Then([&](const int&) { calls.push_back("then"); })
        .Error([&](const std::string& message) { calls.push_back("error " + message); })
        .Finally([&] { calls.push_back("finally"); });
    ASSERT_TRUE(PumpUntil([&] { return promise->Completed(); }));
    EXPECT_EQ(calls, (std::vector<std::string>{"error decode failed", "finally"}));
}

TEST_F(SchedulerBackground, TheFormsWithAContextReceiveExactlyThatObject)
{
    const auto context = std::make_shared<int>(7);
    std::atomic<const void*> seenByAction{nullptr};
    // Only the address is recorded, which proves that the work got the caller's object and not a
    // copy. It is atomic because a worker writes it.
    auto action = Sched.RunOnBackgroundThread([&](const BackgroundContext& c) { seenByAction = c.get(); }, context);
    auto function = Sched.RunOnBackgroundThread<int>(
        [](const BackgroundContext& c) { return *static_cast<int*>(c.get()) * 6; }, context);
    int result = 0;
    function->Then([&](const int& value) { result = value; });
    // The two jobs may finish in either order, so both are awaited. The second one yields 7 * 6 =
    // 42.
    ASSERT_TRUE(PumpUntil([&] { return action->Completed() && function->Completed(); }));
    EXPECT_EQ(seenByAction.load(), context.get());
    EXPECT_EQ(result, 42);
}

TEST_F(SchedulerBackground, TheTypedFormDeliversItsResultToThenAndToMatchingWhenHandlers)
{
    auto promise = Sched.RunOnBackgroundThread<std::string>([] { return std::string("ready"); });
    std::vector<std::string> calls;
    // When runs its handler only if the result equals the given value, so "other" stays silent;
    // Then receives whatever the result is.
    promise->When("ready", [&] { calls.push_back("when ready"); })
        .When("other", [&] { calls.push_back("when other"); })
        .Then([&](const std::string& value) { calls.push_back("then " + value); });
    ASSERT_TRUE(PumpUntil([&] { return promise->Completed(); }));
    EXPECT_EQ(calls, (std::vector<std::string>{"when ready", "then ready"}));
}

TEST_F(SchedulerBackground, HandlersAddedAfterTheOutcomeButBeforeDeliveryRunWhenItIsDelivered)
{
    SchedulerThreadedPromise<int> promise(Sched);
    // Even when called on the main thread, Complete only stores the outcome; the next frame
    // delivers it.
    promise.Complete(5);
    int seen = 0;
    promise.Then([&](const int& value) { seen = value; });
    EXPECT_EQ(seen, 0) << "not delivered yet";
    EXPECT_FALSE(promise.Completed());
    Frame();
    EXPECT_EQ(seen, 5);
    int late = 0;
    promise.Then([&](const int& value) { late = value; });
    EXPECT_EQ(late, 5) << "after delivery a handler runs at once";
}

TEST_F(SchedulerBackground, ASecondCompleteDoesNothingAndAnErrorAfterACompleteIsStillDelivered)
{
    SchedulerThreadedPromise<int> promise(Sched);
    std::vector<std::string> calls;
    promise.Then([&](const int& value) { calls.push_back("then " + std::to_string(value)); })
        .Error([&](const std::string& message) { calls.push_back("error " + message); });
    // The first value wins and 2 is dropped, but an error is kept apart from the value. One frame
    // then delivers both, so a caller must not treat Then and Error as excluding each other.
    promise.Complete(1);
    promise.Complete(2);
    promise.Error("late failure");
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"then 1", "error late failure"}));
}

TEST_F(SchedulerBackground, ThePairFormDeliversThePayloadToMatchingWhenAndThenHandlers)
{
    SchedulerThreadedPromise<int, std::string> promise(Sched);
    std::vector<std::string> calls;
    // The first value of the pair only selects which When handlers run; the handlers themselves
    // receive the second, the payload.
    promise.When(1, [&](const std::string& payload) { calls.push_back("when 1 " + payload); })
        .When(2, [&](const std::string& payload) { calls.push_back("when 2 " + payload); })
        .Then([&](const std::string& payload) { calls.push_back("then " + payload); });
    // Joining first makes sure the outcome is stored before the frame, so one frame is enough and
    // no pumping is needed.
    std::thread([&] { promise.Complete(1, "gems"); }).join();
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"when 1 gems", "then gems"}));
    EXPECT_TRUE(promise.Completed());
}

TEST_F(SchedulerBackground, ASuccessHandlerThatThrowsIsLoggedOnTheMainThreadAndReachesNoWorker)
{
    auto promise = Sched.RunOnBackgroundThread([] {});
    promise->Then([] { throw std::runtime_error("handler broke"); });
    // The promise still completes although its handler threw; the exception ends up in the log,
    // not with the worker or the code running the frame.
    ASSERT_TRUE(PumpUntil([&] { return promise->Completed(); }));
    ASSERT_FALSE(Errors.empty());
    EXPECT_NE(Errors.back().find("Promise.Then threw an exception"), std::string::npos);
}

TEST_F(SchedulerBackground, RegisteringFromAnotherThreadIsReportedToTheWrongThreadHook)
{
    // Atomic because the hook may be called on the thread that registers the handler.
    std::atomic<int> reports{0};
    const auto subscription = ThreadChecker::SubscribeInvokedFromWrongThread([&] { ++reports; });
    SchedulerThreadedPromise<> promise(Sched);
    std::thread([&] { promise.Then([] {}); }).join();
    // The hook refers to the local counter, so it has to be removed before the counter goes out of
    // scope.
    ThreadChecker::UnsubscribeInvokedFromWrongThread(subscription);
    // At least one, since a single registration may be reported more than once.
    EXPECT_GE(reports.load(), 1);
}

TEST_F(SchedulerBackground, RunOnMainThreadFromEightThreadsRunsEveryActionInTheNextPerFramePass)
{
    constexpr int kThreads = 8;
    constexpr int kPerThread = 100;
    int ran = 0; // main thread only
    std::atomic<bool> ranOffMain{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back(
            [&]
            {
                for (int i = 0; i < kPerThread; ++i)
                    Sched.RunOnMainThread(
                        [&]
                        {
                            if (std::this_thread::get_id() != m_mainThread)
                                ranOffMain = true;
                            ++ran;
                        });
            });
    // With all threads joined, every action has been handed in before the first frame runs.
    for (auto& thread : threads)
        thread.join();
    // Handing in an action does not run it on the calling thread.
    EXPECT_EQ(ran, 0);
    Frame();
    // 8 threads with 100 actions each: all 800 run in one frame, with none lost to simultaneous
    // calls and none put off to a later frame.
    EXPECT_EQ(ran, kThreads * kPerThread);
    EXPECT_FALSE(ranOffMain);
    // The actions are finished and unlinked within the same pass, leaving no routines behind.
    EXPECT_EQ(Sched.ActiveRoutineCount(), 0u);
}

TEST_F(SchedulerBackground, RoutinesHandedInWhileFramesRunAllRunOnTheMainThread)
{
    constexpr int kThreads = 4;
    std::atomic<int> handedIn{0};
    int ran = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back(
            [&]
            {
                for (int i = 0; i < 200; ++i)
                {
                    Sched.RunOnMainThread([&] { ++ran; });
                    // Counted after the action is handed in, so a total of 800 means that the
                    // scheduler has received all of them.
                    ++handedIn;
                }
            });
    ASSERT_TRUE(PumpUntil([&] { return handedIn.load() == kThreads * 200; }));
    for (auto& thread : threads)
        thread.join();
    // The last actions may have arrived after the final pumped frame had taken its share, so one
    // more frame runs the rest.
    Frame();
    EXPECT_EQ(ran, kThreads * 200);
}

// Needs no scheduler instance, as the worker count belongs to the class; both bounds are
// inclusive.
TEST(SchedulerWorkers, ThePoolHasTwoToFourWorkers)
{
    EXPECT_GE(Scheduler::BackgroundWorkerCount(), 2);
    EXPECT_LE(Scheduler::BackgroundWorkerCount(), 4);
}

} // namespace
} // namespace Corvane::Helper::Scheduler
