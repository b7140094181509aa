#include "core/Ch.h"
#include "core/ChRegistry.h"
#include "core/StaticCh.h"
#include "core/tests/LogCapture.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace Ruvadi::Core
{
namespace
{

// Each test uses its own message types so that channels start empty.
template <int N> struct Msg
{
    int Value = 0;
    [[nodiscard]] std::string ToString() const { return std::to_string(Value); }
    bool operator==(const Msg&) const = default;
};

using Calls = std::vector<std::string>;

template <typename T> auto Record(Calls& calls, std::string name)
{
    return [&calls, name](const T& m)
    {
        calls.push_back(name + ":" + std::to_string(m.Value));
    };
}

TEST(StaticCh, SendWithoutListenersIsLostForLaterSubscribers)
{
    using M = Msg<1>;
    StaticCh<M>::Send({7});
    Calls calls;
    ChList sub = StaticCh<M>::Subscribe(Record<M>(calls, "A"));
    EXPECT_TRUE(calls.empty());
    StaticCh<M>::Send({8});
    EXPECT_EQ(calls, Calls{"A:8"});
}

TEST(StaticCh, NewestSubscriberIsCalledFirst)
{
    using M = Msg<2>;
    Calls calls;
    ChList subs = StaticCh<M>::Subscribe(Record<M>(calls, "A"));
    subs.Move(StaticCh<M>::Subscribe(Record<M>(calls, "B")));
    subs.Move(StaticCh<M>::Subscribe(Record<M>(calls, "C")));
    StaticCh<M>::Send({1});
    EXPECT_EQ(calls, (Calls{"C:1", "B:1", "A:1"}));
    subs.Dispose();
    StaticCh<M>::Send({2});
    EXPECT_EQ(calls.size(), 3u);
}

TEST(StaticCh, StoredValueReachesEachNewSubscriberOnceAtSubscription)
{
    using M = Msg<3>;
    StaticCh<M>::Clear(); // a state outlives a test; start from none
    StaticCh<M>::Set({5});
    Calls calls;
    ChList a = StaticCh<M>::Subscribe(Record<M>(calls, "A"));
    ChList b = StaticCh<M>::Subscribe(Record<M>(calls, "B"));
    EXPECT_EQ(calls, (Calls{"A:5", "B:5"}));
    EXPECT_EQ(StaticCh<M>::Get().Value, 5);

    StaticCh<M>::Clear();
    Calls later;
    ChList c = StaticCh<M>::Subscribe(Record<M>(later, "C"));
    EXPECT_TRUE(later.empty());
    EXPECT_EQ(StaticCh<M>::Get().Value, 0);
    EXPECT_EQ(calls.size(), 2u);
}

TEST(StaticCh, SubscriberRemovingItselfAtReplayGetsAnEmptyHandle)
{
    using M = Msg<4>;
    StaticCh<M>::Clear(); // a state outlives a test; start from none
    StaticCh<M>::Set({1});
    int calls = 0;
    ChList sub = StaticCh<M>::Subscribe(
        [&](const M&)
        {
            ++calls;
            return ChListenerResult::RemoveListener;
        });
    EXPECT_TRUE(sub.IsEmpty());
    StaticCh<M>::Set({2});
    EXPECT_EQ(calls, 1);
}

TEST(StaticCh, ListenerReturningRemoveIsNotCalledAgainAndOthersStillAre)
{
    using M = Msg<5>;
    Calls calls;
    ChList a = StaticCh<M>::Subscribe(Record<M>(calls, "A"));
    ChList b = StaticCh<M>::Subscribe(
        [&](const M& m)
        {
            calls.push_back("B:" + std::to_string(m.Value));
            return ChListenerResult::RemoveListener;
        });
    StaticCh<M>::Send({1});
    StaticCh<M>::Send({2});
    EXPECT_EQ(calls, (Calls{"B:1", "A:1", "A:2"}));

    // The node left the channel but stays with its handle until the handle is disposed; then it is reused.
    b.Dispose();
    const auto created = ChEntry::CreatedCount();
    ChList c = StaticCh<M>::Subscribe(Record<M>(calls, "C"));
    EXPECT_EQ(ChEntry::CreatedCount(), created);
}

TEST(StaticCh, ThrowingListenerIsLoggedAndKeptWhileOthersAreCalled)
{
    using M = Msg<6>;
    Testing::LogCapture capture;
    Calls calls;
    ChList a = StaticCh<M>::Subscribe(Record<M>(calls, "A"));
    ChList bad = StaticCh<M>::Subscribe(
        [&](const M& m)
        {
            calls.push_back("bad:" + std::to_string(m.Value));
            throw std::runtime_error("boom");
        });
    StaticCh<M>::Send({1});
    StaticCh<M>::Send({2});
    EXPECT_EQ(calls, (Calls{"bad:1", "A:1", "bad:2", "A:2"}));
    const auto lines = capture.Containing("[core.static_ch]");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind("E [core.static_ch] std::runtime_error: boom: during call of ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find(" with 1"), std::string::npos) << lines[0];
}

TEST(StaticCh, NestedSendReachesAllListenersBeforeTheOuterMessageGoesOn)
{
    using M = Msg<7>;
    Calls calls;
    ChList a = StaticCh<M>::Subscribe(Record<M>(calls, "A"));
    ChList b = StaticCh<M>::Subscribe(
        [&](const M& m)
        {
            calls.push_back("B:" + std::to_string(m.Value));
            if (m.Value == 1)
                StaticCh<M>::Send({2});
        });
    ChList c = StaticCh<M>::Subscribe(Record<M>(calls, "C"));
    StaticCh<M>::Send({1});
    EXPECT_EQ(calls, (Calls{"C:1", "B:1", "C:2", "B:2", "A:2", "A:1"}));
}

TEST(StaticCh, SetInsideAStatePassReachesAllAtOnceAndLaterListenersGetTheOlderValue)
{
    using M = Msg<8>;
    StaticCh<M>::Clear(); // a state outlives a test; start from none
    Calls calls;
    ChList a = StaticCh<M>::Subscribe(Record<M>(calls, "A"));
    ChList b = StaticCh<M>::Subscribe(
        [&](const M& m)
        {
            calls.push_back("B:" + std::to_string(m.Value));
            if (m.Value == 1)
                StaticCh<M>::Set({2});
        });
    ChList c = StaticCh<M>::Subscribe(Record<M>(calls, "C"));
    StaticCh<M>::Set({1});
    EXPECT_EQ(calls, (Calls{"C:1", "B:1", "C:2", "B:2", "A:2", "A:1"}));
    EXPECT_EQ(StaticCh<M>::Get().Value, 2);
}

TEST(StaticCh, SendOnAnotherChannelFromAListenerIsDeliveredBeforeItReturns)
{
    using X = Msg<9>;
    using Y = Msg<10>;
    Calls calls;
    ChList y = StaticCh<Y>::Subscribe(Record<Y>(calls, "Y"));
    ChList x1 = StaticCh<X>::Subscribe(Record<X>(calls, "X1"));
    ChList x2 = StaticCh<X>::Subscribe(
        [&](const X& m)
        {
            StaticCh<Y>::Send({m.Value * 10});
            calls.push_back("X2 after send");
        });
    StaticCh<X>::Send({3});
    EXPECT_EQ(calls, (Calls{"Y:30", "X2 after send", "X1:3"}));
}

// A listener that unsubscribes a later one, and subscribes a new one, during the walk: the removed listener is not
// called, nobody is called twice, and the one after it still is. Without deferred recycling the new subscription
// would reuse the removed node while the walk still points at it.
TEST(StaticCh, RemovalOfAnotherListenerDuringAWalkIsSafe)
{
    using M = Msg<11>;
    Calls calls;
    ChList c = StaticCh<M>::Subscribe(Record<M>(calls, "C"));
    ChList b = StaticCh<M>::Subscribe(Record<M>(calls, "B"));
    ChList late;
    ChList a = StaticCh<M>::Subscribe(
        [&](const M& m)
        {
            calls.push_back("A:" + std::to_string(m.Value));
            if (m.Value == 1)
            {
                b.Dispose();
                late = StaticCh<M>::Subscribe(Record<M>(calls, "D"));
            }
        });
    StaticCh<M>::Send({1});
    EXPECT_EQ(calls, (Calls{"A:1", "C:1"}));
    calls.clear();
    StaticCh<M>::Send({2});
    EXPECT_EQ(calls, (Calls{"D:2", "A:2", "C:2"}));
}

TEST(StaticCh, RemovalOfSeveralFollowingListenersDuringAWalkStepsOverAll)
{
    using M = Msg<12>;
    Calls calls;
    ChList d = StaticCh<M>::Subscribe(Record<M>(calls, "D"));
    ChList c = StaticCh<M>::Subscribe(Record<M>(calls, "C"));
    ChList b = StaticCh<M>::Subscribe(Record<M>(calls, "B"));
    ChList a = StaticCh<M>::Subscribe(
        [&](const M&)
        {
            calls.push_back("A");
            b.Dispose();
            c.Dispose();
        });
    StaticCh<M>::Send({1});
    EXPECT_EQ(calls, (Calls{"A", "D:1"}));
}

TEST(ChList, MoveGathersSubscriptionsAndTheEmptiedSourceDisposesNothing)
{
    using M = Msg<13>;
    Calls calls;
    ChList all;
    ChList first = StaticCh<M>::Subscribe(Record<M>(calls, "A"));
    ChList second = StaticCh<M>::Subscribe(Record<M>(calls, "B"));
    all.Move(first).Move(second);
    EXPECT_TRUE(first.IsEmpty());
    first.Dispose();
    StaticCh<M>::Send({1});
    EXPECT_EQ(calls, (Calls{"B:1", "A:1"}));
    all.Dispose();
    StaticCh<M>::Send({2});
    EXPECT_EQ(calls.size(), 2u);
}

TEST(ChList, DetachedListenerStaysSubscribed)
{
    using M = Msg<14>;
    Calls calls;
    {
        ChList sub = StaticCh<M>::Subscribe(Record<M>(calls, "A"));
        sub.Detach();
    }
    StaticCh<M>::Send({1});
    EXPECT_EQ(calls, Calls{"A:1"});
    StaticCh<M>::Clear();
}

TEST(ChList, DestroyingTheHandleUnsubscribes)
{
    using M = Msg<15>;
    Calls calls;
    {
        ChList sub = StaticCh<M>::Subscribe(Record<M>(calls, "A"));
    }
    StaticCh<M>::Send({1});
    EXPECT_TRUE(calls.empty());
}

class CountingListener final : public IChListener<Msg<16>>
{
public:
    ChListenerResult OnChannel(const Msg<16>& message) override
    {
        Total += message.Value;
        return Total >= 3 ? ChListenerResult::RemoveListener : ChListenerResult::KeepListener;
    }
    int Total = 0;
};

TEST(StaticCh, InterfaceListenerCanUnsubscribeItself)
{
    CountingListener listener;
    ChList sub = StaticCh<Msg<16>>::Subscribe(listener);
    for (int i = 0; i < 4; ++i)
        StaticCh<Msg<16>>::Send({1});
    EXPECT_EQ(listener.Total, 3);
}

TEST(Ch, AssigningAnEqualValueDeliversNothing)
{
    Ch<int> score(0);
    std::vector<int> seen;
    ChList sub = score.Subscribe([&](const int& v) { seen.push_back(v); });
    score.SetValue(0);
    score.SetValue(5);
    score.SetValue(5);
    EXPECT_EQ(seen, (std::vector<int>{0, 5}));
    EXPECT_EQ(score.Value(), 5);
}

TEST(Ch, FreshChannelStoresNothingWhenAssignedTheDefault)
{
    Ch<int> channel;
    channel.SetValue(0);
    std::vector<int> seen;
    ChList sub = channel.Subscribe([&](const int& v) { seen.push_back(v); });
    EXPECT_TRUE(seen.empty());
}

TEST(Ch, DisposeRemovesEveryListenerAndTheHandleStaysSafeToDispose)
{
    auto channel = std::make_unique<Ch<int>>();
    std::vector<int> seen;
    ChList sub = channel->Subscribe([&](const int& v) { seen.push_back(v); });
    channel->Dispose();
    channel->Send(1);
    channel.reset();
    sub.Dispose();
    EXPECT_TRUE(seen.empty());
}

TEST(StaticCh, EvtLogCarriesInfoAndAboveButNeverTraceOrDebug)
{
    const auto& group = LogGroup::Create("test.evtlog", LogLevel::Trace);
    Testing::LogCapture capture;
    std::vector<LogGroup::EvtLog> seen;
    ChList sub = StaticCh<LogGroup::EvtLog>::Subscribe(
        [&](const LogGroup::EvtLog& e)
        {
            if (e.Group == "test.evtlog")
                seen.push_back(e);
        });
    group.Trace("t");
    group.Debug("d");
    group.Info("i {0}", 1);
    group.Error("e");
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].Level, LogLevel::Info);
    EXPECT_EQ(seen[0].Message, "i 1");
    EXPECT_FALSE(seen[0].Stack.has_value());
    EXPECT_EQ(seen[1].Level, LogLevel::Error);
}

TEST(StaticCh, EvtLogListenerThatLogsIsNotCalledForItsOwnLine)
{
    const auto& group = LogGroup::Create("test.evtlog_recursion", LogLevel::Info);
    Testing::LogCapture capture;
    int calls = 0;
    ChList sub = StaticCh<LogGroup::EvtLog>::Subscribe(
        [&](const LogGroup::EvtLog&)
        {
            ++calls;
            group.Info("seen");
        });
    group.Info("first");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(capture.Containing("[test.evtlog_recursion]").size(), 2u);
}

} // namespace
} // namespace Ruvadi::Core

namespace Ruvadi::Core
{
namespace
{

// A message whose copy sends on another channel: that send happens while the outer Send is in progress, so its
// delivery waits until the outermost Send is about to return instead of running inside the copy.
struct SendsWhenCopied
{
    int Value = 0;
    bool* CopyFinished = nullptr;
    SendsWhenCopied(int value, bool* copyFinished) : Value(value), CopyFinished(copyFinished) {}
    SendsWhenCopied(const SendsWhenCopied& other) : Value(other.Value), CopyFinished(other.CopyFinished)
    {
        *CopyFinished = false;
        StaticCh<Msg<19>>::Send({Value});
        *CopyFinished = true;
    }
    SendsWhenCopied(SendsWhenCopied&&) noexcept = default;
    SendsWhenCopied& operator=(const SendsWhenCopied&) = default;
};

TEST(StaticCh, SendDuringAnotherSendIsDeliveredWhenTheOutermostReturns)
{
    bool copyFinished = false;
    std::vector<bool> copyFinishedAtDelivery;
    int outerCalls = 0;
    ChList inner =
        StaticCh<Msg<19>>::Subscribe([&](const Msg<19>&) { copyFinishedAtDelivery.push_back(copyFinished); });
    ChList outer = StaticCh<SendsWhenCopied>::Subscribe([&](const SendsWhenCopied&) { ++outerCalls; });
    const SendsWhenCopied message(1, &copyFinished);
    StaticCh<SendsWhenCopied>::Send(message);
    EXPECT_EQ(copyFinishedAtDelivery, std::vector<bool>{true});
    EXPECT_EQ(outerCalls, 1);
}

TEST(ChRegistry, SendsOnTheChannelOfTheRegisteredRunTimeType)
{
    using M = Msg<17>;
    ChRegistry::Register<M>();
    Calls calls;
    ChList sub = StaticCh<M>::Subscribe(Record<M>(calls, "A"));
    const M message{4};
    EXPECT_TRUE(ChRegistry::Send(typeid(M), &message));
    EXPECT_FALSE(ChRegistry::Send(typeid(Msg<18>), &message));
    EXPECT_EQ(calls, Calls{"A:4"});
}

} // namespace
} // namespace Ruvadi::Core

namespace Ruvadi::Core
{
namespace
{

TEST(StaticCh, EvtLogOfAnotherThreadIsPublishedOnTheMainThread)
{
    const auto& group = LogGroup::Create("test.evtlog_thread", LogLevel::Info);
    Testing::LogCapture capture;
    std::vector<std::function<void()>> mainQueue;
    LogGroup::RegisterLogHandler(); // this thread is the main one from here on
    LogGroup::SetMainThreadPoster([&](std::function<void()> task) { mainQueue.push_back(std::move(task)); });
    std::vector<std::thread::id> publishedOn;
    ChList sub = StaticCh<LogGroup::EvtLog>::Subscribe(
        [&](const LogGroup::EvtLog& e)
        {
            if (e.Group == "test.evtlog_thread")
                publishedOn.push_back(std::this_thread::get_id());
        });
    std::thread worker([&] { group.Info("from the worker"); });
    worker.join();
    EXPECT_TRUE(publishedOn.empty());
    EXPECT_EQ(capture.Containing("I [test.evtlog_thread] from the worker").size(), 1u);
    for (auto& task : mainQueue)
        task();
    LogGroup::SetMainThreadPoster(nullptr);
    LogGroup::UnregisterLogHandler();
    EXPECT_EQ(publishedOn, std::vector<std::thread::id>{std::this_thread::get_id()});
}

} // namespace
} // namespace Ruvadi::Core

namespace Ruvadi::Core
{
namespace
{

TEST(Ch, DisposedByItsOwnListenerStopsTheWalkSafely)
{
    Ch<int> channel;
    std::vector<std::string> calls;
    ChList c = channel.Subscribe([&](const int&) { calls.push_back("C"); });
    ChList b = channel.Subscribe(
        [&](const int&)
        {
            calls.push_back("B");
            channel.Dispose();
        });
    ChList a = channel.Subscribe(
        [&](const int&)
        {
            calls.push_back("A");
            return ChListenerResult::RemoveListener;
        });
    channel.Send(1);
    channel.Send(2);
    a.Dispose();
    b.Dispose();
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "B"}));
}

TEST(StaticCh, ListenerDisposingItsOwnHandleDuringItsCallIsSafe)
{
    using M = Msg<20>;
    int calls = 0;
    ChList self;
    self = StaticCh<M>::Subscribe(
        [&, big = std::vector<int>(64, 7)](const M&)
        {
            ++calls;
            self.Dispose(); // the callback's captured state must outlive this call
            return big.front() == 7 ? ChListenerResult::RemoveListener : ChListenerResult::KeepListener;
        });
    StaticCh<M>::Send({1});
    StaticCh<M>::Send({2});
    EXPECT_EQ(calls, 1);
}

} // namespace
} // namespace Ruvadi::Core

namespace Ruvadi::Core
{
namespace
{

// A message whose copy sends on another channel, recording both deliveries in order.
struct CopySendsFirst
{
    int Value = 0;
    std::vector<std::string>* Calls = nullptr;
    CopySendsFirst(int value, std::vector<std::string>* calls) : Value(value), Calls(calls) {}
    CopySendsFirst(const CopySendsFirst& other) : Value(other.Value), Calls(other.Calls)
    {
        StaticCh<Msg<21>>::Send({Value});
    }
    CopySendsFirst(CopySendsFirst&&) noexcept = default;
    CopySendsFirst& operator=(const CopySendsFirst&) = default;
};

// A pass that waits when a Send begins keeps its place: the message sent while the outer message was copied is
// delivered first, then the outer one.
TEST(StaticCh, PassQueuedDuringTheOuterSendRunsBeforeTheOuterMessage)
{
    std::vector<std::string> calls;
    ChList inner = StaticCh<Msg<21>>::Subscribe([&](const Msg<21>& m) { calls.push_back("inner:" + m.ToString()); });
    ChList outer = StaticCh<CopySendsFirst>::Subscribe([&](const CopySendsFirst& m)
                                                       { calls.push_back("outer:" + std::to_string(m.Value)); });
    const CopySendsFirst message(4, &calls);
    StaticCh<CopySendsFirst>::Send(message);
    EXPECT_EQ(calls, (std::vector<std::string>{"inner:4", "outer:4"}));
}

// Every listener sees the message as it was sent, also when an earlier listener changes the sender's object.
TEST(StaticCh, ListenersSeeTheMessageAsSentWhenAListenerChangesTheSendersObject)
{
    using M = Msg<22>;
    M sent{1};
    Calls calls;
    ChList later = StaticCh<M>::Subscribe(Record<M>(calls, "later"));
    ChList changer = StaticCh<M>::Subscribe(
        [&](const M& m)
        {
            calls.push_back("changer:" + m.ToString());
            sent.Value = 99;
        });
    StaticCh<M>::Send(sent);
    EXPECT_EQ(calls, (Calls{"changer:1", "later:1"}));
    EXPECT_EQ(sent.Value, 99);
}

// A listener that sends on its own channel and on another: the other channel's message is delivered at once, its own
// channel's message right after the other, before the outer walk goes on; then the walk reaches every later listener.
TEST(StaticCh, ListenerSendingOnItsOwnAndAnotherChannelKeepsTheOrder)
{
    using X = Msg<23>;
    using Y = Msg<24>;
    Calls calls;
    ChList y = StaticCh<Y>::Subscribe(Record<Y>(calls, "Y"));
    ChList last = StaticCh<X>::Subscribe(Record<X>(calls, "last"));
    ChList sender = StaticCh<X>::Subscribe(
        [&](const X& m)
        {
            calls.push_back("sender:" + m.ToString());
            if (m.Value == 1)
            {
                StaticCh<Y>::Send({10});
                StaticCh<X>::Send({2});
                calls.push_back("sender done");
            }
        });
    StaticCh<X>::Send({1});
    EXPECT_EQ(calls, (Calls{"sender:1", "Y:10", "sender:2", "last:2", "sender done", "last:1"}));
}

// A reply sent from inside another channel's walk, as a listener answers what it was told: the reply's whole pass
// (the replies to the reply, on another channel and its own, then a listener leaving it during its walk) runs before
// the outer walk goes on, and the channels work on as before afterwards.
TEST(StaticCh, ReplyFromInsideAWalkRunsItsWholePassBeforeTheWalkGoesOn)
{
    using Told = Msg<40>;
    using Reply = Msg<41>;
    using Aside = Msg<42>;
    Calls calls;
    ChList aside = StaticCh<Aside>::Subscribe(Record<Aside>(calls, "aside"));
    ChList leaving;
    ChList lastReply = StaticCh<Reply>::Subscribe(Record<Reply>(calls, "last reply"));
    leaving = StaticCh<Reply>::Subscribe(Record<Reply>(calls, "leaving"));
    ChList firstReply = StaticCh<Reply>::Subscribe(
        [&](const Reply& m)
        {
            calls.push_back("reply:" + m.ToString());
            if (m.Value == 1)
            {
                StaticCh<Aside>::Send({7});
                StaticCh<Reply>::Send({2});
                leaving.Dispose();
                calls.push_back("replied");
            }
        });
    ChList lastTold = StaticCh<Told>::Subscribe(Record<Told>(calls, "last told"));
    ChList told = StaticCh<Told>::Subscribe(
        [&](const Told& m)
        {
            calls.push_back("told:" + m.ToString());
            StaticCh<Reply>::Send({1});
            calls.push_back("answered");
        });
    StaticCh<Told>::Send({5});
    EXPECT_EQ(calls, (Calls{"told:5", "reply:1", "aside:7", "reply:2", "leaving:2", "last reply:2", "replied",
                            "last reply:1", "answered", "last told:5"}));
    calls.clear();
    StaticCh<Told>::Send({6});
    EXPECT_EQ(calls, (Calls{"told:6", "reply:1", "aside:7", "reply:2", "last reply:2", "replied", "last reply:1",
                            "answered", "last told:6"}))
        << "the same again, the node freed in the first walk recycled";
    EXPECT_TRUE(ChHelper::IsIdle());
}

// A throwing listener removed by its own handle during its call: the walk goes on and the failure is logged once.
TEST(StaticCh, ListenerThatRemovesItselfAndThrowsIsLoggedAndTheWalkGoesOn)
{
    using M = Msg<25>;
    Testing::LogCapture capture;
    Calls calls;
    ChList after = StaticCh<M>::Subscribe(Record<M>(calls, "after"));
    ChList self;
    self = StaticCh<M>::Subscribe(
        [&](const M&)
        {
            calls.push_back("self");
            self.Dispose();
            throw std::runtime_error("gone");
        });
    StaticCh<M>::Send({1});
    StaticCh<M>::Send({2});
    EXPECT_EQ(calls, (Calls{"self", "after:1", "after:2"}));
    EXPECT_EQ(capture.Containing("std::runtime_error: gone").size(), 1u);
}

} // namespace
} // namespace Ruvadi::Core

namespace Ruvadi::Core
{
namespace
{

// A listener keeps its captured state for as long as it is subscribed, also while it disposes its own handle during
// its call, and loses it once unsubscribed: whether the state fits in the node or is kept apart from it.
struct CaptureCase
{
    const char* Name;
    std::size_t Padding; // bytes captured besides the shared state
};

class ListenerState : public testing::TestWithParam<CaptureCase>
{
};

// N bytes captured besides the shared state, with a content the listener checks.
template <std::size_t N> struct Padded
{
    Padded() { Bytes.fill('p'); }
    std::array<char, N> Bytes;
};

template <std::size_t N> ChList SubscribeHolding(std::shared_ptr<int> state, ChList& self, std::vector<long>& seen)
{
    auto listener = [state, &self, &seen, pad = Padded<N>()](const Msg<26>& m)
    {
        if (m.Value == 2)
            self.Dispose();
        seen.push_back(pad.Bytes.back() == 'p' ? state.use_count() : -1);
    };
    static_assert((sizeof(listener) <= ChEntry::kInlineSize) == (N < 8), "one case for each kind of storage");
    return StaticCh<Msg<26>>::Subscribe(std::move(listener));
}

TEST_P(ListenerState, LivesWhileSubscribedAndThroughItsOwnDisposalAndGoesAfter)
{
    auto state = std::make_shared<int>(1);
    ChList self;
    std::vector<long> seen;
    self = GetParam().Padding < 8 ? SubscribeHolding<1>(state, self, seen) : SubscribeHolding<200>(state, self, seen);
    EXPECT_EQ(state.use_count(), 2);
    StaticCh<Msg<26>>::Send({1});
    StaticCh<Msg<26>>::Send({2}); // disposes its own handle, then reads its state
    StaticCh<Msg<26>>::Send({3});
    EXPECT_EQ(seen, (std::vector<long>{2, 2}));
    EXPECT_EQ(state.use_count(), 1);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ListenerState,
                         testing::Values(CaptureCase{"InTheNode", 1}, CaptureCase{"ApartFromTheNode", 200}),
                         [](const auto& info) { return std::string(info.param.Name); });

// A node freed by another listener while a send delivers keeps its listener until the send returns; then the
// listener's state goes and the next subscription takes the node.
TEST(StaticCh, NodeFreedDuringASendIsRecycledWhenItReturns)
{
    using M = Msg<27>;
    Calls calls;
    auto token = std::make_shared<int>(0);
    long countInWalk = 0;
    ChList victim = StaticCh<M>::Subscribe([&calls, token](const M& m) { calls.push_back("victim:" + m.ToString()); });
    ChList killer = StaticCh<M>::Subscribe(
        [&](const M& m)
        {
            calls.push_back("killer:" + m.ToString());
            victim.Dispose();
            countInWalk = token.use_count();
        });
    StaticCh<M>::Send({1});
    EXPECT_EQ(countInWalk, 2);
    EXPECT_EQ(token.use_count(), 1);
    ChList next = StaticCh<M>::Subscribe(Record<M>(calls, "next"));
    StaticCh<M>::Send({2});
    EXPECT_EQ(calls, (Calls{"killer:1", "next:2", "killer:2"}));
}

// A channel whose listeners all left delivers nothing, and a later listener gets the later messages.
TEST(StaticCh, ChannelWhoseListenersAllLeftTakesNewOnes)
{
    using M = Msg<28>;
    Calls calls;
    {
        ChList first = StaticCh<M>::Subscribe(Record<M>(calls, "first"));
        StaticCh<M>::Send({1});
    }
    StaticCh<M>::Send({2});
    ChList second = StaticCh<M>::Subscribe(Record<M>(calls, "second"));
    StaticCh<M>::Send({3});
    EXPECT_EQ(calls, (Calls{"first:1", "second:3"}));
}

// Captured state that counts its copies and throws at a chosen one.
struct ThrowingCopy
{
    int* Copies = nullptr;
    int ThrowAt = 0; // 0: never
    ThrowingCopy(int* copies, int throwAt) : Copies(copies), ThrowAt(throwAt) {}
    ThrowingCopy(const ThrowingCopy& other) : Copies(other.Copies), ThrowAt(other.ThrowAt)
    {
        if (++*Copies == ThrowAt)
            throw std::runtime_error("copy failed");
    }
};

// A listener that cannot be stored in its node (its last copy, the one into the node, throws) fails the Subscribe
// and changes nothing: the channel keeps its listeners and the node goes back (a thousand failures make no node).
TEST(StaticCh, SubscribeWhoseListenerCannotBeStoredChangesNothing)
{
    using M = Msg<31>;
    Calls calls;
    ChList kept = StaticCh<M>::Subscribe(Record<M>(calls, "kept"));
    const auto subscribe = [&](int throwAt, int& copies)
    {
        const ThrowingCopy state(&copies, throwAt);
        copies = 0;
        return StaticCh<M>::Subscribe([&calls, state](const M&) { calls.push_back("added"); });
    };
    int copies = 0;
    {
        ChList probe = subscribe(0, copies);
    }
    const int copiesToTheNode = copies;
    ASSERT_GT(copiesToTheNode, 0);
    const auto created = ChEntry::CreatedCount();
    for (int i = 0; i < 1000; ++i)
        EXPECT_THROW(static_cast<void>(subscribe(copiesToTheNode, copies)), std::runtime_error);
    EXPECT_LE(ChEntry::CreatedCount(), created + 1);
    StaticCh<M>::Send({1});
    EXPECT_EQ(calls, Calls{"kept:1"});
}

// A message whose copy can fail: first it sends on another channel (that send waits, as it happens inside this
// one), then it throws when told to.
struct FailingCopy
{
    int Value = 0;
    bool* Fail = nullptr;
    FailingCopy(int value, bool* fail) : Value(value), Fail(fail) {}
    FailingCopy(const FailingCopy& other) : Value(other.Value), Fail(other.Fail)
    {
        StaticCh<Msg<29>>::Send({Value});
        if (*Fail)
            throw std::runtime_error("copy failed");
    }
    FailingCopy(FailingCopy&&) noexcept = default;
    FailingCopy& operator=(const FailingCopy&) = default;
};

// The failure reaches the sender and nothing else is lost: the message the copy sent is delivered before the
// failure leaves Send, and the channels go on delivering.
TEST(StaticCh, SendWhoseCopyThrowsFailsToTheSenderAndTheChannelsGoOn)
{
    bool fail = true;
    Calls calls;
    ChList inner = StaticCh<Msg<29>>::Subscribe(Record<Msg<29>>(calls, "inner"));
    ChList outer = StaticCh<FailingCopy>::Subscribe([&](const FailingCopy& m)
                                                    { calls.push_back("outer:" + std::to_string(m.Value)); });
    for (int value : {1, 2})
    {
        const FailingCopy message(value, &fail);
        EXPECT_THROW(StaticCh<FailingCopy>::Send(message), std::runtime_error);
    }
    EXPECT_EQ(calls, (Calls{"inner:1", "inner:2"}));
    fail = false;
    const FailingCopy last(3, &fail);
    StaticCh<FailingCopy>::Send(last);
    StaticCh<Msg<29>>::Send({4});
    EXPECT_EQ(calls, (Calls{"inner:1", "inner:2", "inner:3", "outer:3", "inner:4"}));
}

// The same inside a listener: the message queued by the failed copy arrives before the failure reaches the
// listener, and the walk goes on.
TEST(StaticCh, ListenersSendWhoseCopyThrowsDeliversWhatTheCopySentFirst)
{
    using M = Msg<30>;
    bool fail = true;
    Calls calls;
    ChList inner = StaticCh<Msg<29>>::Subscribe(Record<Msg<29>>(calls, "inner"));
    ChList outer = StaticCh<FailingCopy>::Subscribe([&](const FailingCopy&) { calls.push_back("outer"); });
    ChList last = StaticCh<M>::Subscribe(Record<M>(calls, "last"));
    ChList listener = StaticCh<M>::Subscribe(
        [&](const M& m)
        {
            try
            {
                const FailingCopy message(m.Value * 10, &fail);
                StaticCh<FailingCopy>::Send(message);
            }
            catch (const std::runtime_error&)
            {
                calls.push_back("failed");
            }
        });
    StaticCh<M>::Send({4});
    EXPECT_EQ(calls, (Calls{"inner:40", "failed", "last:4"}));
}

} // namespace
} // namespace Ruvadi::Core

namespace Ruvadi::Core
{
namespace
{

// How a message reaches the channel that one of its listeners destroys.
enum class Reach
{
    PlainSend,               // a Send while the channels idle
    SendFromAnotherListener, // a Send made inside another channel's delivery
    QueuedDuringAnotherSend, // the first of two messages queued while another channel's Send copied its message
    SetValue,                // a stored value delivered by its pass
    StoredValueOnSubscribe,  // the stored value given to a new subscriber
};

// A message whose copy runs a hook, as a message that sends while it is copied.
struct HookOnCopy
{
    std::function<void()>* Hook = nullptr;
    explicit HookOnCopy(std::function<void()>* hook) : Hook(hook) {}
    HookOnCopy(const HookOnCopy& other) : Hook(other.Hook) { (*Hook)(); }
    HookOnCopy(HookOnCopy&&) noexcept = default;
    HookOnCopy& operator=(const HookOnCopy&) = default;
    [[nodiscard]] std::string ToString() const { return "hook"; }
};

struct DestroyedByListenerCase
{
    const char* Name;
    Reach How;
    bool ThrowsAfterwards;
    Calls Expected;
};

class ChannelDestroyedByItsListener : public ::testing::TestWithParam<DestroyedByListenerCase>
{
};

// Whatever way the message came, the walk stops at the listener that destroyed its channel, nothing reads the freed
// channel (the sanitizers watch), a failure after the destruction is still reported, and the channels go on working.
TEST_P(ChannelDestroyedByItsListener, StopsTheWalkAndLeavesTheChannelsWorking)
{
    const DestroyedByListenerCase& c = GetParam();
    Testing::LogCapture capture;
    Calls calls;
    auto channel = std::make_unique<Ch<int>>();
    auto destroyer = [&](const int& value)
    {
        calls.push_back("destroyer:" + std::to_string(value));
        channel.reset();
        if (c.ThrowsAfterwards)
            throw std::runtime_error("after the destruction");
    };
    auto record = [&calls](std::string name)
    {
        return [&calls, name](const int& value)
        {
            calls.push_back(name + ":" + std::to_string(value));
        };
    };

    ChList subscriptions;
    Ch<int> outer;
    Ch<HookOnCopy> copied;
    std::function<void()> sendTwo = [&]
    {
        channel->Send(1);
        channel->Send(2);
    };
    if (c.How == Reach::StoredValueOnSubscribe)
    {
        channel->Set(5);
        subscriptions.Move(channel->Subscribe(destroyer));
    }
    else
    {
        subscriptions.Move(channel->Subscribe(record("after")));
        subscriptions.Move(channel->Subscribe(destroyer));
        subscriptions.Move(channel->Subscribe(record("before")));
        subscriptions.Move(outer.Subscribe([&](const int& value) { channel->Send(value); }));
        subscriptions.Move(copied.Subscribe([&](const HookOnCopy&) { calls.push_back("copied"); }));
        switch (c.How)
        {
        case Reach::PlainSend:
            channel->Send(1);
            break;
        case Reach::QueuedDuringAnotherSend:
        {
            const HookOnCopy message(&sendTwo);
            copied.Send(message);
            break;
        }
        case Reach::SendFromAnotherListener:
            outer.Send(1);
            break;
        case Reach::SetValue:
            channel->Set(3);
            break;
        case Reach::StoredValueOnSubscribe:
            break;
        }
    }

    EXPECT_EQ(channel, nullptr);
    EXPECT_EQ(calls, c.Expected);
    EXPECT_EQ(capture.Containing("[core.ch]").size(), c.ThrowsAfterwards ? 1u : 0u);
    Ch<int> later;
    Calls laterCalls;
    ChList laterSubscription = later.Subscribe([&](const int& value) { laterCalls.push_back(std::to_string(value)); });
    later.Send(9);
    EXPECT_EQ(laterCalls, Calls{"9"});
}

INSTANTIATE_TEST_SUITE_P(
    Ch, ChannelDestroyedByItsListener,
    ::testing::Values(
        DestroyedByListenerCase{"PlainSend", Reach::PlainSend, false, {"before:1", "destroyer:1"}},
        DestroyedByListenerCase{"PlainSendThrowing", Reach::PlainSend, true, {"before:1", "destroyer:1"}},
        DestroyedByListenerCase{
            "FromAnotherListener", Reach::SendFromAnotherListener, false, {"before:1", "destroyer:1"}},
        DestroyedByListenerCase{
            "FromAnotherListenerThrowing", Reach::SendFromAnotherListener, true, {"before:1", "destroyer:1"}},
        DestroyedByListenerCase{"Queued", Reach::QueuedDuringAnotherSend, false, {"before:1", "destroyer:1", "copied"}},
        DestroyedByListenerCase{
            "QueuedThrowing", Reach::QueuedDuringAnotherSend, true, {"before:1", "destroyer:1", "copied"}},
        DestroyedByListenerCase{"SetValue", Reach::SetValue, false, {"before:3", "destroyer:3"}},
        DestroyedByListenerCase{"SetValueThrowing", Reach::SetValue, true, {"before:3", "destroyer:3"}},
        DestroyedByListenerCase{"StoredValueOnSubscribe", Reach::StoredValueOnSubscribe, false, {"destroyer:5"}},
        DestroyedByListenerCase{
            "StoredValueOnSubscribeThrowing", Reach::StoredValueOnSubscribe, true, {"destroyer:5"}}),
    [](const ::testing::TestParamInfo<DestroyedByListenerCase>& info) { return std::string(info.param.Name); });

// A message that counts how often it is copied and moved; a moved-from one reads -1.
struct CountsCopies
{
    int Value = 0;
    static inline int Copies = 0;
    explicit CountsCopies(int value) : Value(value) {}
    CountsCopies(const CountsCopies& other) : Value(other.Value) { ++Copies; }
    CountsCopies(CountsCopies&& other) noexcept : Value(other.Value) { other.Value = -1; }
    CountsCopies& operator=(const CountsCopies&) = default;
    [[nodiscard]] std::string ToString() const { return std::to_string(Value); }
};

struct MovingSendCase
{
    const char* Name;
    Reach How; // PlainSend, SendFromAnotherListener or QueuedDuringAnotherSend
    bool Moved;
};

class ChannelSendOfATemporary : public ::testing::TestWithParam<MovingSendCase>
{
};

// A message the sender gives up (std::move or a temporary) is moved into the listeners' copy on every path, even
// the queued one: its listeners see it as sent and nothing copies it. A message the sender keeps is copied once for
// the listeners and is left as it was.
TEST_P(ChannelSendOfATemporary, IsMovedOnEveryPathAndAKeptMessageIsCopied)
{
    const MovingSendCase& c = GetParam();
    CountsCopies::Copies = 0;
    Calls calls;
    Ch<CountsCopies> channel;
    Ch<int> outer;
    Ch<HookOnCopy> copied;
    CountsCopies sent(7);
    const auto send = [&]
    {
        if (c.Moved)
            channel.Send(std::move(sent));
        else
            channel.Send(sent);
    };
    std::function<void()> hook = send;
    ChList subscriptions = channel.Subscribe([&](const CountsCopies& m) { calls.push_back("after:" + m.ToString()); });
    subscriptions.Move(channel.Subscribe([&](const CountsCopies& m) { calls.push_back("first:" + m.ToString()); }));
    subscriptions.Move(outer.Subscribe([&](const int&) { send(); }));
    subscriptions.Move(copied.Subscribe([&](const HookOnCopy&) { calls.push_back("copied"); }));
    switch (c.How)
    {
    case Reach::SendFromAnotherListener:
        outer.Send(1);
        break;
    case Reach::QueuedDuringAnotherSend:
    {
        const HookOnCopy message(&hook);
        copied.Send(message);
        break;
    }
    default:
        send();
        break;
    }
    const Calls delivered{"first:7", "after:7"};
    Calls expected = delivered;
    if (c.How == Reach::QueuedDuringAnotherSend)
        expected.push_back("copied");
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(CountsCopies::Copies, c.Moved ? 0 : 1);
    EXPECT_EQ(sent.Value, c.Moved ? -1 : 7);
    // The channel goes on with a later temporary.
    calls.clear();
    channel.Send(CountsCopies(8));
    EXPECT_EQ(calls, (Calls{"first:8", "after:8"}));
    EXPECT_EQ(CountsCopies::Copies, c.Moved ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Ch, ChannelSendOfATemporary,
    ::testing::Values(MovingSendCase{"IdleKept", Reach::PlainSend, false},
                      MovingSendCase{"IdleMoved", Reach::PlainSend, true},
                      MovingSendCase{"FromAnotherListenerKept", Reach::SendFromAnotherListener, false},
                      MovingSendCase{"FromAnotherListenerMoved", Reach::SendFromAnotherListener, true},
                      MovingSendCase{"QueuedDuringAnotherSendKept", Reach::QueuedDuringAnotherSend, false},
                      MovingSendCase{"QueuedDuringAnotherSendMoved", Reach::QueuedDuringAnotherSend, true}),
    [](const ::testing::TestParamInfo<MovingSendCase>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Ruvadi::Core
