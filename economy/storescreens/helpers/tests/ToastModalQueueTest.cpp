/*
 * Drives a toast queue with fake displays and checks what is shown, in which order and when. Each
 * fake display is a routine on the fixture's scheduler that records its name in Shown and stays on
 * screen until the test closes that name. The queue waits for the display's promise to finish
 * before it moves on, so a test alternates between closing a name and ticking frames. Most tests
 * first move game time past the startup hold, as ordinary entries are not shown during it.
 */
#include "economy/storescreens/helpers/ToastModalQueue.h"

#include "core/LogGroup.h"
#include "economy/storescreens/helpers/Schedule.h"
#include "economy/storescreens/helpers/ToastModalQueueItem.h"
#include "economy/storescreens/helpers/tests/SchedulerTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Corvane::Helper::ToastModalQueue
{
namespace
{

using Scheduler::Routine;
using Scheduler::Schedule;
using Scheduler::SchedulerPromisePtr;
using Tessaly::ToastModalQueueItem;

class ToastModalQueueTest : public Scheduler::Testing::SchedulerFixture
{
protected:
    // The scheduler belongs to the base class, so it exists before Init is called and outlives the
    // queue. The frame has no length, which ticks the runtime without using up any of the startup
    // hold.
    ToastModalQueueTest()
    {
        Queue.Init(Sched);
        Frame(0.0);
    }

    // Past the startup hold.
    void SkipStartup()
    {
        // The loop goes by game time, not by a number of frames, and stops one second beyond the
        // fifteen that the hold is tested for.
        while (RuntimeUnderTest.GameTime() < 16.0)
            Frame(1.0);
    }

    // An entry whose display stays on screen until Close(name).
    std::shared_ptr<ToastModalQueueItem> Entry(const std::string& name,
                                               ToastModalQueuePriority priority = ToastModalQueuePriority::Default,
                                               const std::string& noDupesId = "")
    {
        return std::make_shared<ToastModalQueueItem>(
            [this, name]() -> SchedulerPromisePtr
            {
                Shown.push_back(name);
                // Must be set before the routine starts: a name missing from the map reads as
                // false, which means closed, and the display would end at its first poll.
                m_open[name] = true;
                return Sched.Run(StayOpen(name));
            },
            priority, noDupesId, false, name);
    }
    // Takes effect when the display's step is next polled, so a frame has to follow. Entries that
    // share a name share this flag and are closed together.
    void Close(const std::string& name) { m_open[name] = false; }
    // The name is taken by value so that the coroutine keeps its own copy; the routine goes on
    // long after the callback that started it has returned.
    Routine StayOpen(std::string name)
    {
        co_yield Schedule::Func([this, name] { return !m_open[name]; });
    }

    // The queue reads its time from the same runtime that Frame advances, so its startup hold and
    // the scheduler's waits move together.
    ToastModalQueue Queue{[this]
                          {
                              return RuntimeUnderTest.GameTime();
                          }};
    std::vector<std::string> Shown;

private:
    std::map<std::string, bool> m_open;
};

TEST_F(ToastModalQueueTest, ShowsOneEntryAtATimeAndTheNextOnePassAfterTheLastEnded)
{
    SkipStartup();
    Queue.EnqueueMessage(Entry("a"));
    Queue.EnqueueMessage(Entry("b"));
    EXPECT_TRUE(Shown.empty()) << "a cycle begins with a step";
    Frame();
    EXPECT_EQ(Shown, (std::vector<std::string>{"a"}));
    Frame();
    EXPECT_EQ(Shown, (std::vector<std::string>{"a"}));
    Close("a");
    Frame();
    // Two frames are needed after a close: the display ends in the first, and the queue, which was
    // waiting on it, goes on in the second.
    Frame();
    EXPECT_EQ(Shown, (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(Queue.IsEmpty()) << "the last entry is still on screen";
    Close("b");
    Frame();
    Frame();
    EXPECT_TRUE(Queue.IsEmpty());
    EXPECT_FALSE(Queue.IsQueueRunning());
}

TEST_F(ToastModalQueueTest, ADuplicateKeyIsDroppedWhileTheFirstWaitsOrShowsAndAcceptedOnceItIsGone)
{
    SkipStartup();
    Queue.EnqueueMessage(Entry("first", ToastModalQueuePriority::Default, "buy"));
    Queue.EnqueueMessage(Entry("waiting copy", ToastModalQueuePriority::Default, "buy"));
    Frame();
    // The entry with this key has left the waiting line and is on screen, and the key is still
    // taken. It becomes free when the display has ended, which is why "later" is accepted below.
    Queue.EnqueueMessage(Entry("showing copy", ToastModalQueuePriority::Default, "buy"));
    Close("first");
    Frame();
    Frame();
    EXPECT_TRUE(Queue.IsEmpty());
    Queue.EnqueueMessage(Entry("later", ToastModalQueuePriority::Default, "buy"));
    Frame();
    EXPECT_EQ(Shown, (std::vector<std::string>{"first", "later"}));
}

TEST_F(ToastModalQueueTest, EntriesWithoutAKeyAreNeverDropped)
{
    SkipStartup();
    Queue.EnqueueMessage(Entry("x"));
    Queue.EnqueueMessage(Entry("x"));
    Frame();
    // Closes the first display; when the second entry is shown, its callback marks the same name
    // as open again.
    Close("x");
    Frame();
    Frame();
    EXPECT_EQ(Shown, (std::vector<std::string>{"x", "x"}));
}

TEST_F(ToastModalQueueTest, DuringTheFirstFifteenSecondsOnlyIgnoreStartupDelayEntriesAreShown)
{
    while (RuntimeUnderTest.GameTime() < 3.0)
        Frame(0.5);
    Queue.EnqueueMessage(Entry("held"));
    Queue.EnqueueMessage(Entry("error", ToastModalQueuePriority::IgnoreStartupDelay));
    Frame(0.5);
    EXPECT_EQ(Shown, (std::vector<std::string>{"error"}));
    Close("error");
    // The held entry does not appear the moment game time passes fifteen seconds: it must still be
    // waiting when this loop ends, at 17.9 or later, and be on screen within four frames after
    // that.
    while (RuntimeUnderTest.GameTime() < 17.9)
    {
        Frame(0.5);
        ASSERT_EQ(Shown.size(), 1u) << "at game time " << RuntimeUnderTest.GameTime();
    }
    for (int i = 0; i < 4; ++i)
        Frame(0.5);
    EXPECT_EQ(Shown, (std::vector<std::string>{"error", "held"}));
}

TEST_F(ToastModalQueueTest, WaitingEntriesAreShownByPriorityAndInArrivalOrderAmongEquals)
{
    SkipStartup();
    // This entry occupies the screen so that the next three wait together; with nothing showing,
    // the first of them could start before the others had arrived.
    Queue.EnqueueMessage(Entry("current"));
    Frame();
    Queue.EnqueueMessage(Entry("default 1"));
    Queue.EnqueueMessage(Entry("head", ToastModalQueuePriority::HeadOfQueue));
    Queue.EnqueueMessage(Entry("default 2"));
    // Each round ends one display and makes room for the next. "head" arrived second but goes
    // first, and the two default entries keep their order, so "default 2" is the one left open.
    for (const auto* name : {"current", "head", "default 1"})
    {
        Close(name);
        Frame();
        Frame();
    }
    EXPECT_EQ(Shown, (std::vector<std::string>{"current", "head", "default 1", "default 2"}));
}

TEST_F(ToastModalQueueTest, APausedQueueLetsTheDisplayEndAndStartsTheNextOnlyWhenUnpaused)
{
    SkipStartup();
    Queue.EnqueueMessage(Entry("a"));
    Queue.EnqueueMessage(Entry("b"));
    Frame();
    Queue.SetPause(true);
    Close("a");
    // Far more than the two frames a change of display needs, so "b" is being held back by the
    // pause and is not just late. A single frame after unpausing is enough to show it.
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_EQ(Shown, (std::vector<std::string>{"a"}));
    Queue.SetPause(false);
    Frame();
    EXPECT_EQ(Shown, (std::vector<std::string>{"a", "b"}));
}

// The queue used to stay marked running, and showed nothing more, after one bad display callback.
TEST_F(ToastModalQueueTest, AnEntryWhoseDisplayThrowsOrShowsNothingIsDroppedAndTheQueueGoesOn)
{
    SkipStartup();
    // Two kinds of bad entry come before the good one: a callback that throws, and one that
    // returns a null promise and so gives the queue nothing to wait for. Both must be passed over
    // within four frames.
    Queue.EnqueueMessage(
        std::make_shared<ToastModalQueueItem>([]() -> SchedulerPromisePtr { throw std::runtime_error("no canvas"); },
                                              ToastModalQueuePriority::Default, "", false, "throwing"));
    Queue.EnqueueMessage(std::make_shared<ToastModalQueueItem>([]() -> SchedulerPromisePtr { return nullptr; },
                                                               ToastModalQueuePriority::Default, "", false, "empty"));
    Queue.EnqueueMessage(Entry("good"));
    for (int i = 0; i < 4; ++i)
        Frame();
    EXPECT_EQ(Shown, (std::vector<std::string>{"good"}));
    Close("good");
    Frame();
    Frame();
    EXPECT_TRUE(Queue.IsEmpty());
    EXPECT_FALSE(Queue.IsQueueRunning());
}

TEST_F(ToastModalQueueTest, AQueueDestroyedWhileShowingLeavesTheDisplayAlone)
{
    SkipStartup();
    // Uses a queue of its own, because the fixture's member can't be destroyed in the middle of a
    // test. Both queues share the scheduler, which keeps running the display of "a" after this
    // queue is gone.
    auto queue = std::make_unique<ToastModalQueue>([this] { return RuntimeUnderTest.GameTime(); });
    queue->Init(Sched);
    queue->EnqueueMessage(Entry("a"));
    queue->EnqueueMessage(Entry("b"));
    Frame();
    queue.reset();
    Close("a");
    // These frames let the display of "a" end with no queue behind it. Anything of the destroyed
    // queue still running in the scheduler would go on to show "b" here.
    Frame();
    Frame();
    EXPECT_EQ(Shown, (std::vector<std::string>{"a"}));
}

} // namespace
} // namespace Corvane::Helper::ToastModalQueue
