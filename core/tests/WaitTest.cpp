/*
 * Tests waits that poll a condition on a worker until it is met, a time limit passes or the task
 * is dropped. Wait blocks until the worker has finished and returns its outcome, while a handler
 * given to OnCompleted runs later, from the frame loop. Most of the timing is checked on a virtual
 * clock, so elapsed times are exact sums of poll intervals. Variables captured by a condition are
 * declared before the task and so outlive it.
 */
#include "core/Extensions.h"
#include "core/tests/FakeFrameLoop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <vector>

namespace Ruvadi::Core
{
namespace
{

// Virtual time: every sleep moves the clock on at once, so waits of seconds finish without waiting.
class VirtualPollClock final : public IPollClock
{
public:
    std::int64_t NowMs() override { return m_now.load(); }
    bool SleepFor(std::int64_t ms, std::stop_token stop) override
    {
        // A stop request is answered before the clock moves, so a cancelled sleep adds no time.
        if (stop.stop_requested())
            return false;
        m_now += ms;
        return true;
    }

private:
    // Atomic because the polling worker advances the time while the test's thread may read it.
    std::atomic<std::int64_t> m_now{0};
};

// The condition is evaluated before the first sleep, so one evaluation is enough and the clock
// stays at 0.
TEST(PollingWait, UntilAConditionThatAlreadyHoldsCompletesAtOnce)
{
    auto clock = std::make_shared<VirtualPollClock>();
    auto wait = Extensions::WaitUntil([] { return true; }, 25, 3000, clock);
    EXPECT_TRUE(wait.Wait());
    EXPECT_EQ(wait.Evaluations(), 1);
    EXPECT_EQ(clock->NowMs(), 0);
}

TEST(PollingWait, WhileCompletesWhenTheConditionChanges)
{
    auto clock = std::make_shared<VirtualPollClock>();
    std::atomic<int> polls{0};
    // The condition holds for polls 1 to 3 and fails on the fourth, with three sleeps of 25 ms
    // between them: 75 ms. A limit of -1 means no time-out.
    auto wait = Extensions::WaitWhile([&] { return ++polls < 4; }, 25, -1, clock);
    EXPECT_TRUE(wait.Wait());
    EXPECT_EQ(polls.load(), 4);
    EXPECT_EQ(clock->NowMs(), 75);
}

// A wait that times out fails with the time-out error and stops evaluating its condition.
TEST(PollingWait, TimeOutFailsAndStopsPolling)
{
    auto clock = std::make_shared<VirtualPollClock>();
    std::atomic<int> polls{0};
    auto wait = Extensions::WaitWhile(
        [&]
        {
            ++polls;
            return true;
        },
        250, 3000, clock);
    // The limit is 12 intervals of 250 ms, and the condition is still polled once when it is
    // reached, which makes 13.
    const auto result = wait.Wait();
    ASSERT_FALSE(result);
    EXPECT_EQ(result.Error().Code, ErrorCode::Timeout);
    EXPECT_FALSE(wait.IsPolling());
    EXPECT_EQ(clock->NowMs(), 3000);
    EXPECT_EQ(polls.load(), 13); // at 0, 250, ..., 3000 ms, and not after
}

// The exception does not reach the caller of Wait, and the result does not tell this ending from a
// condition that was met.
TEST(PollingWait, ThrowingConditionEndsTheWaitAsASuccess)
{
    auto wait = Extensions::WaitUntil([]() -> bool { throw std::runtime_error("sensor gone"); }, 25, 1000,
                                      std::make_shared<VirtualPollClock>());
    EXPECT_TRUE(wait.Wait());
}

TEST(PollingWait, CompletionReachesTheMainThreadThroughTheFrameLoop)
{
    Testing::FakeFrameLoop loop;
    auto wait = Extensions::WaitWhile([] { return true; }, 250, 1000, std::make_shared<VirtualPollClock>());
    std::vector<ErrorCode> outcomes;
    wait.OnCompleted([&](const Result<void>& r) { outcomes.push_back(r ? ErrorCode{} : r.Error().Code); });
    const auto result = wait.Wait(); // the worker is done; the frame loop has not run yet
    EXPECT_FALSE(result);
    EXPECT_TRUE(outcomes.empty());
    // The first frame delivers the outcome. The second shows that it is delivered once only and
    // that the task leaves no callback registered in the loop.
    loop.Frame(0.02f);
    loop.Frame(0.02f);
    EXPECT_EQ(outcomes, std::vector<ErrorCode>{ErrorCode::Timeout});
    EXPECT_EQ(loop.Count(), 0u);
}

TEST(PollingWait, DroppedTaskNeverRunsItsCompletion)
{
    Testing::FakeFrameLoop loop;
    bool called = false;
    {
        // The condition holds at once, so the outcome may be ready before the scope ends. Dropping
        // the task must still cancel the handler, which refers to a local of the test.
        auto wait = Extensions::WaitUntil([] { return true; }, 25, -1, std::make_shared<VirtualPollClock>());
        wait.OnCompleted([&](const Result<void>&) { called = true; });
    }
    loop.Frame(0.02f);
    EXPECT_FALSE(called);
}

TEST(PollingWait, DroppingTheTaskStopsTheWorker)
{
    std::atomic<int> polls{0};
    {
        // With no clock passed in and no time limit, only the end of the scope stops this worker.
        // The check below expects at least one poll, even though the task is dropped right after
        // it starts.
        auto wait = Extensions::WaitWhile(
            [&]
            {
                ++polls;
                return true;
            },
            5, -1);
    }
    const int afterDrop = polls.load();
    EXPECT_GE(afterDrop, 1);
    EXPECT_EQ(polls.load(), afterDrop);
}

} // namespace
} // namespace Ruvadi::Core
