/*
 * Runs small coroutines on a real scheduler under a hand-driven clock and checks when each one
 * advances, how it ends and which handlers that calls. The usual path is that a test starts a
 * routine with Run, attaches handlers to the returned promise, ticks frames and compares a counter
 * or a list of calls. Since Run itself already takes a routine to its first yield, a counter
 * stands at 1 before the first frame unless the routine is paused. Two tests call StepQueue in
 * place of Frame, so that an exception from a single pass comes straight back to them. The last
 * group covers high performance mode, which pauses routines that ask for it and notifies
 * listeners.
 */
#include "economy/storescreens/helpers/Scheduler.h"

#include "economy/storescreens/helpers/tests/SchedulerTestSupport.h"
#include "platform/ObjectPool.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Corvane::Helper::Scheduler
{
namespace
{

using Corvane::Platform::ObjectPool;
using Testing::SchedulerFixture;

// Counts its advances; yields the step that `next` makes, `steps` times, then ends.
Routine Counting(int& advances, std::function<ISchedule*()> next, int steps)
{
    for (int i = 0; i < steps; ++i)
    {
        ++advances;
        co_yield next();
    }
    // Counts the advance that ends the routine, so a full run gives steps + 1: with steps = 2 the
    // counter reads 1 after Run, 2 after one frame and 3 once the routine has completed.
    ++advances;
}

ISchedule* NextFrameStep()
{
    return &Schedule::NextFrame;
}

// The argument picks where the exception surfaces: 0 throws inside Run, before anything was
// yielded, while 1 yields one step and throws when the next pass advances the routine.
Routine Throwing(int throwAtAdvance)
{
    for (int i = 0;; ++i)
    {
        if (i == throwAtAdvance)
            throw std::runtime_error("broken routine");
        co_yield &Schedule::NextFrame;
    }
}

Routine Empty()
{
    // The co_return is what makes this function a coroutine; without it there would be no Routine
    // to return.
    co_return;
}

// An exception_ptr can't be read directly, so it is rethrown and caught again to get at the
// message. The pointer must not be null, and an exception not derived from std::exception passes
// through to the caller.
std::string What(const std::exception_ptr& failure)
{
    try
    {
        std::rethrow_exception(failure);
    }
    catch (const std::exception& e)
    {
        return e.what();
    }
}

using SchedulerRuns = SchedulerFixture;

TEST_F(SchedulerRuns, ARoutineThatEndsBeforeItsFirstStepIsCompletedAtOnceAndNeverLinked)
{
    auto promise = Sched.Run(Empty());
    EXPECT_TRUE(promise->Completed());
    EXPECT_EQ(Sched.ActiveRoutineCount(), 0u);
    bool then = false, fin = false, error = false;
    // The routine has already ended, so Then and Finally call their handlers while they are being
    // attached. The error handler must stay silent, both now and after the frame below.
    promise->Then([&] { then = true; }).Finally([&] { fin = true; }).Error([&](const auto&) { error = true; });
    EXPECT_TRUE(then);
    EXPECT_TRUE(fin);
    Frame();
    EXPECT_FALSE(error);
}

TEST_F(SchedulerRuns, ARoutineThatThrowsBeforeItsFirstStepLogsDuringRunAndGivesLaterErrorHandlersItsException)
{
    auto promise = Sched.Run(Throwing(0));
    ASSERT_TRUE(promise->Completed());
    // No handler can be attached before Run returns, so the failure goes to the error log, which
    // the fixture collects in Errors. The exception is also kept: the handler attached below still
    // receives it.
    ASSERT_EQ(Errors.size(), 1u);
    EXPECT_NE(Errors[0].find("broken routine"), std::string::npos);
    std::string seen;
    bool then = false;
    promise->Error([&](const std::exception_ptr& e) { seen = What(e); }).Then([&] { then = true; });
    EXPECT_EQ(seen, "broken routine");
    // Completed() is true for a routine that failed as well, so it does not tell success from
    // failure; that Then is skipped does.
    EXPECT_FALSE(then);
}

TEST_F(SchedulerRuns, CodeUpToTheFirstStepRunsInsideRunAndTheRestOnePerFrame)
{
    int advances = 0;
    auto promise = Sched.Run(Counting(advances, NextFrameStep, 2));
    EXPECT_EQ(advances, 1);
    Frame();
    EXPECT_EQ(advances, 2);
    EXPECT_FALSE(promise->HasFinished());
    Frame();
    EXPECT_EQ(advances, 3);
    EXPECT_TRUE(promise->Completed());
}

TEST_F(SchedulerRuns, AZeroWaitOrNextFrameYieldedInsideAPassGoesOnInTheNextFramesPass)
{
    int outer = 0, inner = 0;
    // Declared outside the coroutine so that the inner promise outlives the starter, which ends in
    // the same pass that starts the inner routine.
    SchedulerPromisePtr innerPromise;
    // Started inside a per-frame pass: its first advance runs in Run, its next one a frame later.
    auto starter = [&]() -> Routine
    {
        co_yield &Schedule::NextFrame;
        innerPromise = Sched.Run(Counting(
            inner, [] { return Schedule::Wait(0.0f); }, 1));
        ++outer;
    };
    Sched.Run(starter());
    Frame();
    EXPECT_EQ(outer, 1);
    // The zero wait is already due when it is yielded, yet the count stays at 1 for the rest of
    // this frame. Stepping the new routine again in the pass that started it would give 2 here.
    EXPECT_EQ(inner, 1);
    Frame();
    EXPECT_EQ(inner, 2);
}

TEST_F(SchedulerRuns, AWaitGoesOnInTheFirstPassAtLeastItsSecondsOfGameTimeLaterAndFollowsTheTimeScale)
{
    Frame(0.1);
    int advances = 0;
    Sched.Run(Counting(
        advances, [] { return Schedule::Wait(1.0f); }, 1));
    for (int i = 0; i < 9; ++i)
        Frame(0.1);
    EXPECT_EQ(advances, 1) << "0.9 s of game time";
    ASSERT_TRUE(RuntimeUnderTest.SetTimeScale(0.0f));
    for (int i = 0; i < 5; ++i)
        Frame(0.1);
    EXPECT_EQ(advances, 1) << "the game clock is paused";
    ASSERT_TRUE(RuntimeUnderTest.SetTimeScale(1.0f));
    // Game time stood still at 0.9 s during the pause. Two more frames bring it to 1.1 s, past the
    // wait by a margin, so the result does not hang on how repeated additions of 0.1 round.
    Frame(0.1);
    Frame(0.1);
    EXPECT_EQ(advances, 2);
}

TEST_F(SchedulerRuns, ANextFixedUpdateStepWaitsForTheNextFixedStep)
{
    Frame(0.05);
    int advances = 0;
    Sched.Run(Counting(
        advances, [] { return &Schedule::NextFixedUpdate; }, 1));
    Frame(0.005); // shorter than one fixed step: no fixed pass
    EXPECT_EQ(advances, 1);
    // Together with the 0.005 s before it, this makes 0.025 s since the routine started, by which
    // time a fixed step has come due and its pass advances the routine.
    Frame(0.02);
    EXPECT_EQ(advances, 2);
}

// The frame number is recorded with each entry because the order alone would look the same if the
// late part ran a frame later. Both entries must carry frame 1.
TEST_F(SchedulerRuns, ANextLateUpdateStepYieldedInThePerFramePassGoesOnInTheSameFramesLatePass)
{
    std::vector<std::string> seen;
    auto routine = [&]() -> Routine
    {
        co_yield &Schedule::NextFrame;
        seen.push_back("update " + std::to_string(RuntimeUnderTest.FrameCount()));
        co_yield &Schedule::NextLateUpdate;
        seen.push_back("late " + std::to_string(RuntimeUnderTest.FrameCount()));
    };
    Sched.Run(routine());
    Frame();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], "update 1");
    EXPECT_EQ(seen[1], "late 1");
}

// All three routines are parked on their first step before the frame begins, so the recorded order
// is purely the order of the visit: started as 1, 2, 3, visited as 3, 2, 1. Several tests below
// rely on this to know which routine is stepped first.
TEST_F(SchedulerRuns, RoutinesAreVisitedNewestFirst)
{
    std::vector<int> order;
    auto tagged = [&](int tag) -> Routine
    {
        co_yield &Schedule::NextFrame;
        order.push_back(tag);
    };
    Sched.Run(tagged(1));
    Sched.Run(tagged(2));
    Sched.Run(tagged(3));
    Frame();
    EXPECT_EQ(order, (std::vector<int>{3, 2, 1}));
}

TEST_F(SchedulerRuns, RunOnMainThreadCalledDuringAPassRunsInTheNextFramesPassNotTheCurrentOne)
{
    int ran = 0;
    std::int64_t ranInFrame = 0;
    auto routine = [&]() -> Routine
    {
        co_yield &Schedule::NextFrame;
        Sched.RunOnMainThread(
            [&]
            {
                ++ran;
                ranInFrame = RuntimeUnderTest.FrameCount();
            });
    };
    Sched.Run(routine());
    Frame();
    // The callback was handed over during frame 1's per-frame pass and must not run in it. The
    // frame number stored by the callback then shows that it ran in frame 2, and the count shows
    // that it ran once.
    EXPECT_EQ(ran, 0);
    Frame();
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(ranInFrame, 2);
}

TEST_F(SchedulerRuns, RoutinesHandedInAreTakenOverByEveryPassSoTheyStandBehindRoutinesStartedLater)
{
    std::vector<std::string> order;
    auto handing = [&]() -> Routine
    {
        co_yield &Schedule::NextFrame;
        Sched.RunOnMainThread([&] { order.push_back("handed"); });
    };
    Sched.Run(handing());
    Frame(); // the late and fixed passes of this frame take the handed routine over
    auto later = [&]() -> Routine
    {
        co_yield &Schedule::NextFrame;
        order.push_back("run");
    };
    // By now the handed routine is already in the scheduler's list, so this one is the newer of
    // the two and is visited first. Had the handover waited for frame 2's per-frame pass, the
    // handed routine would have been the newer one and the order would be reversed.
    Sched.Run(later());
    Frame();
    EXPECT_EQ(order, (std::vector<std::string>{"run", "handed"}));
}

TEST_F(SchedulerRuns, AYieldedNullStepEndsTheRoutineWithAnError)
{
    auto routine = []() -> Routine
    {
        co_yield static_cast<ISchedule*>(nullptr);
    };
    std::string seen;
    auto promise = Sched.Run(routine());
    // The null is met while Run advances the routine, so the failure exists before this handler is
    // attached, and the handler is called at once.
    promise->Error([&](const std::exception_ptr& e) { seen = What(e); });
    EXPECT_TRUE(promise->Completed());
    EXPECT_NE(seen.find("no step"), std::string::npos);
}

TEST_F(SchedulerRuns, AThrowingRoutineRunsItsErrorAndFinallyHandlersButNotThenAndSparesTheOthers)
{
    int others = 0;
    // Started first, so it is older and stands behind the throwing routine in the pass. Its count
    // shows that the pass went on after the throw: 1 from Run and one for each of three frames
    // makes 4.
    Sched.Run(Counting(others, NextFrameStep, 3));
    auto promise = Sched.Run(Throwing(1));
    std::vector<std::string> calls;
    promise->Then([&] { calls.push_back("then"); })
        .Error([&](const std::exception_ptr& e) { calls.push_back("error " + What(e)); })
        .Finally([&] { calls.push_back("finally"); });
    Frame();
    // The error handler runs before the finally handler, and the then handler is left out
    // altogether.
    EXPECT_EQ(calls, (std::vector<std::string>{"error broken routine", "finally"}));
    EXPECT_TRUE(Errors.empty()) << "an error handler was there: no log line";
    Frame();
    Frame();
    EXPECT_EQ(others, 4);
}

TEST_F(SchedulerRuns, StopEndsAsCompletedAndCancelAsCancelledWithTheirHandlers)
{
    struct Case
    {
        const char* Name;
        bool Stop;
        std::vector<std::string> Expected;
        bool Completed;
    };
    // Both cases attach their handlers in the same mixed order, with Finally between the two
    // Thens. Stop must still call both Thens first and Finally last, while Cancel calls Finally
    // alone.
    for (const auto& c :
         {Case{"stop", true, {"then 1", "then 2", "finally"}, true}, Case{"cancel", false, {"finally"}, false}})
    {
        int advances = 0;
        auto promise = Sched.Run(Counting(advances, NextFrameStep, 5));
        std::vector<std::string> calls;
        promise->Then([&] { calls.push_back("then 1"); })
            .Finally([&] { calls.push_back("finally"); })
            .Then([&] { calls.push_back("then 2"); });
        if (c.Stop)
            promise->Stop();
        else
            promise->Cancel();
        EXPECT_EQ(calls, c.Expected) << c.Name;
        EXPECT_EQ(promise->Completed(), c.Completed) << c.Name;
        EXPECT_TRUE(promise->HasFinished()) << c.Name;
        // Ending a routine that has already ended does nothing: no handler is called a second
        // time, and a stopped routine does not turn into a cancelled one or the other way round.
        promise->Cancel();
        promise->Stop();
        EXPECT_EQ(calls, c.Expected) << c.Name << ": both end states are final";
        Frame();
        EXPECT_EQ(advances, 1) << c.Name << ": never advanced again";
    }
    EXPECT_EQ(Sched.ActiveRoutineCount(), 0u);
}

TEST_F(SchedulerRuns, AHandlerThatThrowsInStopReachesTheCallerAfterTheRoutineHasFullyEnded)
{
    int advances = 0;
    auto promise = Sched.Run(Counting(advances, NextFrameStep, 5));
    bool fin = false;
    promise->Then([] { throw std::runtime_error("bad handler"); }).Finally([&] { fin = true; });
    // The exception leaves Stop only after the remaining work is done, so the finally handler has
    // run and the promise reads as completed by the time the caller catches it.
    EXPECT_THROW(promise->Stop(), std::runtime_error);
    EXPECT_TRUE(fin);
    EXPECT_TRUE(promise->Completed());
}

TEST_F(SchedulerRuns, AHandlerThatThrowsDuringAPassEndsThePassAndTheRoutinesBehindWaitForTheNext)
{
    int behind = 0;
    Sched.Run(Counting(behind, NextFrameStep, 5));
    auto failing = Sched.Run(Counting(behind, NextFrameStep, 0));
    // Not linked (ended in Run); this one, newer, is stepped first and ends in the pass.
    auto ending = Sched.Run(
        []() -> Routine
        {
            co_yield &Schedule::NextFrame;
        }());
    ending->Then([] { throw std::runtime_error("bad handler"); });
    // Two advances have been counted so far, one from each Run above, as both routines share this
    // counter. Starting again from 0 makes the checks below count what the passes do.
    behind = 0;
    EXPECT_THROW(Sched.StepQueue(SchedulerQueue::Update), std::runtime_error);
    EXPECT_EQ(behind, 0) << "the older routine waits";
    // The routine that ended is gone from the list, so its handler can't throw again and this pass
    // reaches the older routine.
    Sched.StepQueue(SchedulerQueue::Update);
    EXPECT_EQ(behind, 1);
}

// Here the exception comes from the step's own check of whether it is done, not from the routine's
// body. The routine is therefore not ended as failed but keeps its step, and the next pass asks
// the same step again.
TEST_F(SchedulerRuns, AnExceptionFromAStepsResumeEndsThePassAndLeavesTheRoutineLinked)
{
    bool throwNow = true;
    int advances = 0;
    auto promise = Sched.Run(Counting(
        advances,
        [&]
        {
            return Schedule::Func(
                [&]
                {
                    if (throwNow)
                        throw std::runtime_error("bad predicate");
                    return true;
                });
        },
        1));
    EXPECT_THROW(Sched.StepQueue(SchedulerQueue::Update), std::runtime_error);
    EXPECT_FALSE(promise->HasFinished());
    throwNow = false;
    Sched.StepQueue(SchedulerQueue::Update);
    EXPECT_TRUE(promise->Completed());
}

// Three frames pass between the start and the resumption. In frame 1 the waiter is polled and then
// the awaited routine ends, in frame 2 the poll finds it completed, and in frame 3 the waiter's
// body goes on.
TEST_F(SchedulerRuns, AWaitingRoutineGoesOnOnePollAfterTheAwaitedRoutineCompleted)
{
    int awaitedAdvances = 0;
    auto awaited = Sched.Run(Counting(awaitedAdvances, NextFrameStep, 1));
    bool resumed = false;
    auto waiter = [&]() -> Routine
    {
        co_yield awaited;
        resumed = true;
    };
    Sched.Run(waiter());
    Frame(); // the waiter, newer, is polled before the awaited one ends
    EXPECT_TRUE(awaited->Completed());
    EXPECT_FALSE(resumed);
    Frame(); // the first poll that sees it completed
    EXPECT_FALSE(resumed);
    Frame();
    EXPECT_TRUE(resumed);
}

TEST_F(SchedulerRuns, ARoutineWaitingOnACancelledRoutineStaysPutUntilItIsEndedItself)
{
    int awaitedAdvances = 0;
    auto awaited = Sched.Run(Counting(awaitedAdvances, NextFrameStep, 10));
    bool resumed = false;
    auto waiter = [&]() -> Routine
    {
        co_yield awaited;
        resumed = true;
    };
    auto waiting = Sched.Run(waiter());
    awaited->Cancel();
    // Four frames are one more than a waiter needs after a normal completion, as in the test
    // above, so a waiter still parked here is really stuck. Waiting looks for completion, and a
    // cancelled routine does not count as completed.
    for (int i = 0; i < 4; ++i)
        Frame();
    EXPECT_FALSE(resumed);
    EXPECT_FALSE(waiting->HasFinished());
    waiting->Cancel();
    EXPECT_TRUE(waiting->HasFinished());
}

TEST_F(SchedulerRuns, StoppingAWaitingRoutineCancelsTheAwaitedOne)
{
    int awaitedAdvances = 0;
    auto awaited = Sched.Run(Counting(awaitedAdvances, NextFrameStep, 10));
    std::vector<std::string> calls;
    awaited->Then([&] { calls.push_back("then"); }).Finally([&] { calls.push_back("finally"); });
    auto waiting = Sched.Run(
        [&]() -> Routine
        {
            co_yield awaited;
        }());
    waiting->Stop();
    // The awaited routine is cancelled rather than stopped along with its waiter, so its then
    // handler is skipped and it does not read as completed.
    EXPECT_EQ(calls, (std::vector<std::string>{"finally"}));
    EXPECT_TRUE(awaited->HasFinished());
    EXPECT_FALSE(awaited->Completed());
}

TEST_F(SchedulerRuns, ARoutineWithAnInactiveContextWaitsUnlessToldNotToPause)
{
    auto& context = RuntimeUnderTest.CreateObject("tile");
    context.SetActive(false);
    int paused = 0, unpaused = 0;
    Sched.Run(&context, Counting(paused, NextFrameStep, 3), SchedulerFlags::NONE);
    Sched.Run(&context, Counting(unpaused, NextFrameStep, 3), SchedulerFlags::DO_NOT_PAUSE_WITH_CONTEXT);
    // The inactive context holds back even the advance that Run would make, so the count is 0 and
    // not 1. Once the context is active again, the next frame makes that first advance.
    EXPECT_EQ(paused, 0);
    EXPECT_EQ(unpaused, 1);
    Frame();
    EXPECT_EQ(paused, 0);
    context.SetActive(true);
    Frame();
    EXPECT_EQ(paused, 1);
}

TEST_F(SchedulerRuns, AnInactiveParentPausesOnlyTheRoutinesThatAskToFollowTheHierarchy)
{
    auto& parent = RuntimeUnderTest.CreateObject("list");
    auto& child = RuntimeUnderTest.CreateObject("tile");
    child.GetTransform().SetParent(&parent.GetTransform());
    parent.SetActive(false);
    int self = 0, hierarchy = 0;
    Sched.Run(&child, Counting(self, NextFrameStep, 3), SchedulerFlags::NONE);
    Sched.Run(&child, Counting(hierarchy, NextFrameStep, 3), SchedulerFlags::PAUSE_WHEN_CONTEXT_INACTIVE_IN_HIERARCHY);
    // The child itself is active and only its parent is not. With no flags the child's own state
    // decides, so Run advances the routine; the hierarchy flag takes the parent into account and
    // holds it back. Run alone shows the difference, so no frame is needed.
    EXPECT_EQ(self, 1);
    EXPECT_EQ(hierarchy, 0);
}

TEST_F(SchedulerRuns, DestroyingTheContextEndsTheRoutineAsCompletedTheNextTimeItWouldStep)
{
    auto& context = RuntimeUnderTest.CreateObject("tile");
    int advances = 0;
    auto promise = Sched.Run(&context, Counting(advances, NextFrameStep, 10), SchedulerFlags::NONE);
    std::vector<std::string> calls;
    promise->Then([&] { calls.push_back("then"); }).Finally([&] { calls.push_back("finally"); });
    RuntimeUnderTest.Destroy(context);
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"then", "finally"}));
    EXPECT_TRUE(promise->Completed());
    // The routine's body is not advanced again: the count stays at the 1 from Run, although the
    // promise ends as completed and its then handler is called.
    EXPECT_EQ(advances, 1);
}

TEST_F(SchedulerRuns, ARunWithAContextAlreadyDestroyedInThisFrameHasNoContext)
{
    auto& context = RuntimeUnderTest.CreateObject("tile");
    int advances = 0;
    SchedulerPromisePtr promise;
    auto destroyThenRun = [&]() -> Routine
    {
        co_yield &Schedule::NextFrame;
        RuntimeUnderTest.Destroy(context); // marked now, freed at the end of the frame
        // The pointer is still valid here because the object is freed at the end of the frame. If
        // the scheduler kept it as the context, the next frame would end the routine with the
        // count at 1, so the 2 below proves it was dropped.
        promise = Sched.Run(&context, Counting(advances, NextFrameStep, 1), SchedulerFlags::NONE);
    };
    Sched.Run(destroyThenRun());
    Frame();
    ASSERT_NE(promise, nullptr);
    EXPECT_EQ(advances, 1);
    Frame();
    EXPECT_EQ(advances, 2) << "not ended with the context: it never had one";
    EXPECT_TRUE(promise->Completed());
}

TEST_F(SchedulerRuns, PooledStepsGoBackToTheirPoolsAndAreTakenAgain)
{
    // The pool's idle objects outlast a single test, so they are cleared to make the counts below
    // start from zero.
    ObjectPool::Clear();
    int advances = 0;
    Sched.Run(Counting(
        advances, [] { return Schedule::Wait(0.0f); }, 4));
    EXPECT_EQ(ObjectPool::IdleCount<Wait>(), 0u);
    Frame();
    EXPECT_EQ(ObjectPool::IdleCount<Wait>(), 1u) << "the new step is taken before the old one goes back";
    // The four yields take objects A, B, A and B in turn. The routine ends in the fourth frame
    // overall, when the last object goes back; this loop brings the total to five, one frame to
    // spare.
    for (int i = 0; i < 4; ++i)
        Frame();
    EXPECT_EQ(advances, 5);
    EXPECT_EQ(ObjectPool::IdleCount<Wait>(), 2u) << "two objects served every step, and both went back";
}

TEST_F(SchedulerRuns, ARoutineThatCancelsItselfGivesBackTheStepItYields)
{
    ObjectPool::Clear();
    SchedulerPromisePtr self;
    auto routine = [&]() -> Routine
    {
        // This first yield lets Run return and fill in self before the body uses it; without it,
        // self would still be null at the Cancel below.
        co_yield &Schedule::NextFrame;
        self->Cancel();
        // The routine is already cancelled when it yields this step, so nothing will ever wait on
        // it. The scheduler must still hand it back to its pool, which the idle count of 1
        // confirms.
        co_yield Schedule::Wait(5.0f);
    };
    self = Sched.Run(routine());
    Frame();
    EXPECT_TRUE(self->HasFinished());
    EXPECT_EQ(ObjectPool::IdleCount<Wait>(), 1u);
}

using HighPerformanceMode = SchedulerFixture;

TEST_F(HighPerformanceMode, PausesTheRoutinesThatAskForIt)
{
    int pausing = 0, other = 0;
    Sched.Run(Counting(pausing, NextFrameStep, 5), SchedulerFlags::PAUSE_IN_HIGH_PERFORMANCE_MODE);
    Sched.Run(Counting(other, NextFrameStep, 5));
    Sched.SetHighPerformanceMode(true);
    Frame();
    // The pausing routine keeps the 1 from Run while the other one moves on to 2. Pausing does not
    // end it: after the mode is switched off, the next frame takes it to 2.
    EXPECT_EQ(pausing, 1);
    EXPECT_EQ(other, 2);
    Sched.SetHighPerformanceMode(false);
    Frame();
    EXPECT_EQ(pausing, 2);
}

TEST_F(HighPerformanceMode, ListenersAreCalledOnAddAndOnEachChangeOnly)
{
    std::vector<bool> seen;
    const auto listener = HighPerformanceModeListener::Of([&](bool mode) { seen.push_back(mode); });
    Sched.AddWhenHighPerformanceModeChanges(listener);
    Sched.AddWhenHighPerformanceModeChanges(listener);
    Sched.SetHighPerformanceMode(false);
    Sched.SetHighPerformanceMode(true);
    Sched.RemoveWhenHighPerformanceModeChanges(listener);
    Sched.SetHighPerformanceMode(false);
    // The first add calls the listener with the current mode, false. The second add and the change
    // from false to false give no call, the switch to true gives one, and the last change comes
    // after the removal.
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

TEST_F(HighPerformanceMode, AListenerAddedByAListenerJoinsAfterTheOthersAndIsCalledOnceWithTheMode)
{
    std::vector<std::string> calls;
    const auto late =
        HighPerformanceModeListener::Of([&](bool mode) { calls.push_back(mode ? "late on" : "late off"); });
    const auto first = HighPerformanceModeListener::Of(
        [&](bool mode)
        {
            calls.push_back(mode ? "first on" : "first off");
            Sched.AddWhenHighPerformanceModeChanges(late);
        });
    const auto second =
        HighPerformanceModeListener::Of([&](bool mode) { calls.push_back(mode ? "second on" : "second off"); });
    Sched.AddWhenHighPerformanceModeChanges(first); // adds late at once too, outside a change
    // Adding first called it at once, and that call added late. It is taken out again so that the
    // change below is what adds it, while the scheduler is going through its listeners.
    Sched.RemoveWhenHighPerformanceModeChanges(late);
    Sched.AddWhenHighPerformanceModeChanges(second);
    calls.clear();
    Sched.SetHighPerformanceMode(true);
    // The listener added during the change gets the new mode once, not once for being added and
    // again for the change.
    EXPECT_EQ(calls, (std::vector<std::string>{"first on", "second on", "late on"}));
}

TEST_F(HighPerformanceMode, AListenerThrowingDoesNotKeepTheOthersFromBeingCalled)
{
    int calledAfter = 0;
    Sched.AddWhenHighPerformanceModeChanges(HighPerformanceModeListener::Of(
        [](bool mode)
        {
            // Adding a listener calls it with the current mode, which is false here, so it must
            // not throw then; it throws on the switch to true.
            if (mode)
                throw std::runtime_error("bad listener");
        }));
    Sched.AddWhenHighPerformanceModeChanges(HighPerformanceModeListener::Of([&](bool) { ++calledAfter; }));
    EXPECT_THROW(Sched.SetHighPerformanceMode(true), std::runtime_error);
    // One call came from being added and one from the change, although the listener before it
    // threw. The exception is passed on after that, and the new mode stays set.
    EXPECT_EQ(calledAfter, 2);
    EXPECT_TRUE(Sched.HighPerformanceMode());
}

TEST_F(HighPerformanceMode, AListenerOnADestroyedComponentIsNeverCalledAndIsDropped)
{
    auto& owner = RuntimeUnderTest.CreateObject("listener");
    auto& component = owner.AddComponent<Ruvadi::Engine::Component>();
    (void)component;
    const auto target = owner.GetComponentShared<Ruvadi::Engine::Component>();
    int calls = 0;
    const auto listener = HighPerformanceModeListener::Of([&](bool) { ++calls; }, target);
    Sched.AddWhenHighPerformanceModeChanges(listener);
    EXPECT_EQ(calls, 1);
    RuntimeUnderTest.Destroy(owner);
    // Destroy only marks the object; ticking a frame carries out the destruction before the
    // listener is checked.
    Frame();
    EXPECT_TRUE(Scheduler::CallbackIsOnDestroyedObject(listener));
    Sched.SetHighPerformanceMode(true);
    Sched.SetHighPerformanceMode(false);
    // The single call dates from when the listener was added. Neither of the two mode changes
    // after the destruction reaches it.
    EXPECT_EQ(calls, 1);
}

} // namespace
} // namespace Corvane::Helper::Scheduler
