/*
 * Runs small coroutines on a Runtime whose frames pass only when a test calls Frame, and checks
 * when they go on, what they return and when they are destroyed. A coroutine runs at once up to
 * its first unfinished wait. Ending a source or an operation only queues the resumption, which the
 * next Tick carries out. If what it waits for is dropped unfinished, the coroutine is destroyed
 * without resuming: Unwound counts the destroyed locals and IsAbandoned reports the end.
 */
#include "engine/Awaitable.h"

#include "engine/ManualClock.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
namespace
{

class AwaitableTest : public testing::Test
{
protected:
    void Frame()
    {
        m_clock->Advance(0.1);
        m_runtime.Tick();
    }

    // Declared before m_runtime, which is built from it; both share the one clock.
    std::shared_ptr<ManualClock> m_clock = std::make_shared<ManualClock>();
    Runtime m_runtime{m_clock, AppInfo{}, DeviceInfo{}};
};

// Counts its destruction, to see a frame's locals unwound.
struct Unwound
{
    explicit Unwound(int& count) : Count(count) {}
    // A copy would be destroyed too and count the same frame twice.
    Unwound(const Unwound&) = delete;
    Unwound& operator=(const Unwound&) = delete;
    ~Unwound() { ++Count; }
    // Refers to the test's counter, which must outlive the coroutine holding this object.
    int& Count;
};

// The coroutine keeps references to source and trace while suspended, so both must outlive it; add
// is copied into its frame.
Awaitable<int> AddAfter(AwaitableSource<int>& source, int add, std::vector<std::string>& trace)
{
    trace.push_back("start " + std::to_string(add));
    const int value = co_await source.Get();
    trace.push_back("resumed " + std::to_string(add));
    co_return value + add;
}

TEST_F(AwaitableTest, RunsToTheFirstWaitAtOnceAndResumesInTheNextFrameNotInsideTheCallThatEndedIt)
{
    std::vector<std::string> trace;
    AwaitableSource<int> source(m_runtime);
    const auto result = AddAfter(source, 1, trace);
    EXPECT_EQ(trace, (std::vector<std::string>{"start 1"}));
    EXPECT_FALSE(result.IsDone());

    EXPECT_TRUE(source.SetResult(41));
    // Ending the source from within other code must not run the waiter's code in the middle of it.
    EXPECT_EQ(trace.size(), 1u) << "the continuation must not run inside SetResult";
    EXPECT_FALSE(result.IsDone());

    Frame();
    EXPECT_EQ(trace, (std::vector<std::string>{"start 1", "resumed 1"}));
    ASSERT_TRUE(result.IsDone());
    EXPECT_EQ(result.Result(), 42);
}

TEST_F(AwaitableTest, KeepsEveryPendingStepWithItsOwnStateAndFinishesThemInTheOrderTheirWaitsEnd)
{
    std::vector<std::string> trace;
    AwaitableSource<int> first(m_runtime);
    AwaitableSource<int> second(m_runtime);
    // Two suspended runs of one function, each with its own add.
    const auto a = AddAfter(first, 10, trace);
    const auto b = AddAfter(second, 20, trace);

    second.SetResult(2);
    Frame();
    EXPECT_TRUE(b.IsDone());
    EXPECT_FALSE(a.IsDone());
    first.SetResult(1);
    // The 5 is dropped although the waiter has not resumed yet, so a ends with 1 + 10 = 11.
    EXPECT_FALSE(first.SetResult(5)) << "the first result wins";
    Frame();

    EXPECT_EQ(trace, (std::vector<std::string>{"start 10", "start 20", "resumed 20", "resumed 10"}));
    EXPECT_EQ(a.Result(), 11);
    EXPECT_EQ(b.Result(), 22);
}

TEST_F(AwaitableTest, AwaitingAnEndedSourceGoesOnWithoutSuspending)
{
    std::vector<std::string> trace;
    AwaitableSource<int> source(m_runtime);
    source.SetResult(1);
    // No Frame follows: the coroutine has run to its end by the time the call returns.
    const auto result = AddAfter(source, 2, trace);
    ASSERT_TRUE(result.IsDone());
    EXPECT_EQ(result.Result(), 3);
}

Awaitable<int> Chain(AwaitableSource<int>& source, std::vector<std::string>& trace)
{
    const int inner = co_await AddAfter(source, 1, trace);
    trace.push_back("outer " + std::to_string(inner));
    co_return inner * 2;
}

TEST_F(AwaitableTest, ACoroutineAwaitingAnotherResumesAsTheInnerOneReturns)
{
    std::vector<std::string> trace;
    AwaitableSource<int> source(m_runtime);
    const auto outer = Chain(source, trace);
    source.SetResult(4);
    // One frame ends both coroutines: the inner returns 4 + 1 = 5 and the outer goes on right then
    // to 10. Only the wait on the source costs a frame.
    Frame();
    EXPECT_EQ(trace, (std::vector<std::string>{"start 1", "resumed 1", "outer 5"}));
    ASSERT_TRUE(outer.IsDone());
    EXPECT_EQ(outer.Result(), 10);
}

// Takes the awaitable by value, so the frame keeps its own copy while suspended. The local is
// built before the wait and is therefore counted even if the wait never ends.
Awaitable<int> HoldWhileWaiting(Awaitable<int> wait, int& unwound, bool& resumed)
{
    const Unwound local(unwound);
    const int value = co_await wait;
    resumed = true;
    co_return value;
}

TEST_F(AwaitableTest, ASourceDestroyedUnfinishedDestroysItsWaitersAndTheirWaitersWithoutResuming)
{
    int unwound = 0;
    bool resumed = false;
    // Held in an optional so that the test can destroy it at a chosen moment.
    std::optional<AwaitableSource<int>> source(std::in_place, m_runtime);
    const auto inner = HoldWhileWaiting(source->Get(), unwound, resumed);
    const auto outer = HoldWhileWaiting(inner, unwound, resumed);

    source.reset();
    Frame();

    // One for each coroutine: outer waits on inner, and goes down with it.
    EXPECT_EQ(unwound, 2);
    EXPECT_FALSE(resumed);
    EXPECT_TRUE(inner.IsAbandoned());
    EXPECT_TRUE(outer.IsAbandoned());
    // Abandoned and done are separate ends; there is no result to read here.
    EXPECT_FALSE(outer.IsDone());
}

TEST_F(AwaitableTest, AwaitingAnAbandonedAwaitableEndsTheAwaitingCoroutineAtOnce)
{
    int unwound = 0;
    bool resumed = false;
    Awaitable<int> abandoned = [this]
    {
        AwaitableSource<int> gone(m_runtime);
        // The source dies as the lambda returns, leaving an awaitable that can never be finished.
        return gone.Get();
    }();
    const auto late = HoldWhileWaiting(abandoned, unwound, resumed);
    // Checked without a Frame: the new coroutine is already gone when the call returns.
    EXPECT_EQ(unwound, 1);
    EXPECT_FALSE(resumed);
    EXPECT_TRUE(late.IsAbandoned());
}

TEST(AwaitableWithoutFrames, ARuntimeGoneWithTheResumptionQueuedDestroysTheWaiter)
{
    int unwound = 0;
    bool resumed = false;
    std::optional<Awaitable<int>> result;
    {
        // The source is destroyed first but has already ended. The runtime then goes with the
        // resumption still queued, as no Tick has run.
        Runtime runtime(std::make_shared<ManualClock>(), AppInfo{}, DeviceInfo{});
        AwaitableSource<int> source(runtime);
        result.emplace(HoldWhileWaiting(source.Get(), unwound, resumed));
        source.SetResult(3);
    }
    EXPECT_EQ(unwound, 1);
    EXPECT_FALSE(resumed);
    EXPECT_TRUE(result->IsAbandoned());
}

struct OperationCase
{
    const char* Name;
    std::string Error;
    bool Expected;
};
// Joins the parameter to the existing fixture, which brings the clock, the runtime and Frame.
class AwaitOperationCases : public AwaitableTest, public testing::WithParamInterface<OperationCase>
{
};

// Puts a real coroutine between the operation and the test, so that the moment of its resumption
// can be seen.
Awaitable<bool> Relay(Awaitable<bool> wait)
{
    co_return co_await wait;
}

TEST_P(AwaitOperationCases, AnswersWhetherTheOperationSucceededInTheFrameAfterItCompletes)
{
    AsyncOperation operation;
    const auto succeeded = Relay(AwaitOperation(m_runtime, operation));
    operation.Complete(nullptr, GetParam().Error);
    EXPECT_FALSE(succeeded.IsDone()) << "the waiting coroutine must not resume inside Complete";
    Frame();
    ASSERT_TRUE(succeeded.IsDone());
    EXPECT_EQ(succeeded.Result(), GetParam().Expected);
}
// The lambda names each test after its case; gtest needs these names to be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Outcomes, AwaitOperationCases,
                         testing::Values(OperationCase{"Succeeded", "", true},
                                         OperationCase{"Failed", "no model", false}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(AwaitableTest, AnOperationDroppedBeforeItCompletesAbandonsTheWait)
{
    int unwound = 0;
    bool resumed = false;
    std::optional<Awaitable<int>> result;
    {
        AsyncOperation operation;
        // The lambda captures nothing and gets all it needs as parameters. Captures would live in
        // the lambda object, which is gone after this statement, while parameters are kept in the
        // coroutine's frame.
        result.emplace(
            [](Awaitable<bool> done, int& count, bool& flag) -> Awaitable<int>
            {
                const Unwound local(count);
                co_await done;
                flag = true;
                co_return 1;
            }(AwaitOperation(m_runtime, operation), unwound, resumed));
    }
    Frame();
    EXPECT_EQ(unwound, 1);
    EXPECT_FALSE(resumed);
    EXPECT_TRUE(result->IsAbandoned());
}

TEST_F(AwaitableTest, WhenAllEndsOnceTheLastOfItsAwaitablesEnds)
{
    AwaitableSource<> first(m_runtime);
    AwaitableSource<> second(m_runtime);
    std::vector<Awaitable<>> both{first.Get(), second.Get()};
    const auto all = WhenAll(std::move(both));
    // The later of the two ends first, so one ended awaitable is not enough, whatever its place in
    // the list.
    second.SetResult();
    Frame();
    EXPECT_FALSE(all.IsDone());
    first.SetResult();
    Frame();
    EXPECT_TRUE(all.IsDone());
}

Awaitable<int> Throws(AwaitableSource<int>& source)
{
    // This wait also makes the function a coroutine, as it has no co_return.
    co_await source.Get();
    throw std::runtime_error("broken step");
}

TEST_F(AwaitableTest, AStepThatThrowsIsAbandonedAndTheFrameGoesOn)
{
    AwaitableSource<int> source(m_runtime);
    const auto result = Throws(source);
    source.SetResult(1);
    // The exception is thrown during this Tick and must not leave it; the failed step only shows
    // as abandoned.
    Frame();
    EXPECT_TRUE(result.IsAbandoned());
    EXPECT_FALSE(result.IsDone());
}

} // namespace
} // namespace Ruvadi::Engine
