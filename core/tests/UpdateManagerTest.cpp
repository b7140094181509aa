/*
 * Exercises the frame loop, which keeps callbacks in slots and calls them on each pass. Add
 * appends a callback that is not yet registered, Remove empties its slot, and Pass walks the slots
 * from the front. A slot that is empty, finished or has thrown is refilled with the last one,
 * which is visited before the walk moves on, so call order can differ from the order of adding.
 * Counter objects record the calls and decide how each one ends. The last tests cover registration
 * bound to a scope and the manager driven by an engine runtime with a manual clock.
 */
#include "core/UpdateManager.h"

#include "core/ScopedUpdate.h"
#include "core/Singleton.h"
#include "core/tests/FakeFrameLoop.h"
#include "core/tests/LogCapture.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Ruvadi::Core
{
namespace
{

// Stands in for client code with an Update callback. Times counts the calls of this one object,
// while Log, when given, is shared between several counters and so shows the order of calls across
// them. Answer and Throw are read at call time, so a test may set them after registering the
// callback.
struct Counter
{
    explicit Counter(std::string name, std::vector<std::string>* log = nullptr) : Name(std::move(name)), Log(log) {}
    std::string Name;
    std::vector<std::string>* Log;
    RepeatCall Answer = RepeatCall::Again;
    bool Throw = false;
    std::vector<float> Times;
    RepeatCall Step(float frameTime)
    {
        // The call is recorded before the throw, so a failing call still appears in Times and in
        // the log, and tests can tell a callback that ran and failed from one that was never
        // reached.
        Times.push_back(frameTime);
        if (Log != nullptr)
            Log->push_back(Name);
        if (Throw)
            throw std::runtime_error("step failed");
        return Answer;
    }
};

// Name becomes the suffix of the generated test's name, so it must be unique among the cases and
// use only characters that GoogleTest accepts in names.
struct ClampCase
{
    const char* Name;
    float Input;
    float Expected;
};

class FrameTimeClamp : public testing::TestWithParam<ClampCase>
{
};

// The range runs from 0 to 0.1 seconds: -0.5 is raised to 0, 0.5 is cut to 0.1, and 0.016 passes
// unchanged.
TEST_P(FrameTimeClamp, KeepsFrameTimeInRange)
{
    EXPECT_FLOAT_EQ(UpdateManager::ClampFrameTime(GetParam().Input), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, FrameTimeClamp,
                         testing::Values(ClampCase{"Negative", -0.5f, 0.0f}, ClampCase{"Inside", 0.016f, 0.016f},
                                         ClampCase{"Long", 0.5f, 0.1f}),
                         [](const auto& info) { return std::string(info.param.Name); });

// GoogleTest builds a new fixture for each test, so the slots and the shared call log start out
// empty. All three counters write to m_calls, but none is registered until a test adds it.
class FramePass : public testing::Test
{
protected:
    UpdateManager::Impl m_loop;
    std::vector<std::string> m_calls;
    Counter a{"a", &m_calls}, b{"b", &m_calls}, c{"c", &m_calls};
    // Builds a new UpdateFunc on each call. Two built from the same counter compare equal, which
    // is why Remove(F(a)) finds what Add(F(a)) registered.
    static UpdateFunc F(Counter& counter) { return UpdateFunc::Of<&Counter::Step>(counter); }
};

// With slots a, b, c, a finishes in slot 0, so c moves from the end into slot 0 and is called
// next, then b in slot 1: a, c, b. The new order stays, so the second pass calls c, b.
TEST_F(FramePass, DoneCallbackIsReplacedByTheLastOneInTheSamePass)
{
    m_loop.Add(F(a));
    m_loop.Add(F(b));
    m_loop.Add(F(c));
    a.Answer = RepeatCall::Done;
    m_loop.Pass(0.02f);
    EXPECT_EQ(m_calls, (std::vector<std::string>{"a", "c", "b"}));
    m_calls.clear();
    m_loop.Pass(0.02f);
    EXPECT_EQ(m_calls, (std::vector<std::string>{"c", "b"}));
}

// A second registration would call a twice in the one pass; the single entry in the log shows that
// Add ignores a callback already held.
TEST_F(FramePass, AddingARegisteredCallbackChangesNothing)
{
    m_loop.Add(F(a));
    m_loop.Add(F(a));
    m_loop.Pass(0.01f);
    EXPECT_EQ(m_calls, std::vector<std::string>{"a"});
}

// Remove leaves an empty slot and Add appends, so the loop briefly holds two slots: empty, a. The
// first pass fills the empty slot with a and calls it once. Had the emptied slot still counted as
// a registration, the second Add would have been ignored and a lost.
TEST_F(FramePass, RemoveThenAddInOneFrameLeavesOneRegistration)
{
    m_loop.Add(F(a));
    m_loop.Remove(F(a));
    m_loop.Add(F(a));
    m_loop.Pass(0.01f);
    m_loop.Pass(0.01f);
    EXPECT_EQ(m_calls, (std::vector<std::string>{"a", "a"}));
    EXPECT_EQ(m_loop.Slots().size(), 1u);
}

// The adder sits in slot 0 and appends b to slot 1. Once it is done, b takes slot 0 and is called
// there, so the pass must compare against the current number of slots and not the number it
// started with.
TEST_F(FramePass, CallbackAddedDuringAPassRunsInThatPass)
{
    struct Adder
    {
        UpdateManager::Impl* Loop;
        UpdateFunc Late;
        RepeatCall operator()(float)
        {
            Loop->Add(Late);
            return RepeatCall::Done;
        }
    } adder{&m_loop, F(b)};
    m_loop.Add(UpdateFunc::Of(adder));
    m_loop.Pass(0.01f);
    EXPECT_EQ(m_calls, std::vector<std::string>{"b"});
}

TEST_F(FramePass, ThrowingCallbackIsLoggedWithItsNameAndDropped)
{
    // The capture has to exist before the pass that throws, or the line would not be collected.
    Testing::LogCapture capture;
    m_loop.Add(F(a));
    m_loop.Add(F(b));
    a.Throw = true;
    // In the first pass a throws and b moves into its slot and still runs. The second pass calls b
    // alone, and one log line in total shows that a was not tried again.
    m_loop.Pass(0.01f);
    m_loop.Pass(0.01f);
    EXPECT_EQ(m_calls, (std::vector<std::string>{"a", "b", "b"}));
    ASSERT_EQ(capture.Lines.size(), 1u);
    // The callback is named by its function (compilers spell the enclosing anonymous namespace differently).
    const auto& text = capture.Lines[0].Text;
    // Searching backwards from position 0 can match only at the start, so this checks the prefix
    // and leaves the end of the line, where the function's name stands, to the next check.
    EXPECT_EQ(text.rfind("E [core.update_manager] std::runtime_error: step failed: during IUpdateManager call of ", 0),
              0u)
        << text;
    EXPECT_TRUE(text.ends_with("Counter::Step")) << text;
}

// A callback that adds so many callbacks that the slots move, and is then done: each added one runs once in that
// pass, and the slot dropped is the adder's own.
TEST_F(FramePass, CallbackAddingManyDuringAPassIsDroppedAndTheAddedOnesRunOnce)
{
    // The counters are all built before any callback refers to one, so no callback is left
    // pointing at an element that the vector has since moved.
    std::vector<Counter> added;
    added.reserve(100);
    for (int i = 0; i < 100; ++i)
        added.emplace_back(std::string("n").append(std::to_string(i)), &m_calls);
    struct Adder
    {
        UpdateManager::Impl* Loop;
        std::vector<Counter>* Added;
        RepeatCall operator()(float)
        {
            for (auto& counter : *Added)
                Loop->Add(UpdateFunc::Of<&Counter::Step>(counter));
            return RepeatCall::Done;
        }
    } adder{&m_loop, &added};
    m_loop.Add(F(a));
    m_loop.Add(UpdateFunc::Of(adder));
    m_loop.Add(F(b));
    m_loop.Pass(0.01f);
    // The three first callbacks and the 100 added ones make 103, less the adder itself. Dropping
    // by a stale reference or the wrong index after the slots moved would leave the adder in place
    // or lose another callback.
    EXPECT_EQ(m_loop.Slots().size(), 102u);
    EXPECT_EQ(std::count(m_loop.Slots().begin(), m_loop.Slots().end(), UpdateFunc::Of(adder)), 0);
    for (const auto& counter : added)
        EXPECT_EQ(counter.Times.size(), 1u) << counter.Name;
    EXPECT_EQ(a.Times.size(), 1u);
    EXPECT_EQ(b.Times.size(), 1u);
}

// A callback that removes itself and then throws, after moving the slots: it is logged by its own name and gone.
TEST_F(FramePass, CallbackRemovingItselfAndThrowingIsLoggedByItsName)
{
    // The leaver appends 50 callbacks, empties its own slot and then throws. By then the slot no
    // longer holds the callback, so the name for the log has to come from something kept before
    // the call.
    Testing::LogCapture capture;
    std::vector<Counter> added;
    added.reserve(50);
    for (int i = 0; i < 50; ++i)
        added.emplace_back(std::string("n").append(std::to_string(i)));
    struct Leaver
    {
        UpdateManager::Impl* Loop;
        std::vector<Counter>* Added;
        RepeatCall Step(float)
        {
            for (auto& counter : *Added)
                Loop->Add(UpdateFunc::Of<&Counter::Step>(counter));
            Loop->Remove(UpdateFunc::Of<&Leaver::Step>(*this));
            throw std::runtime_error("leaving");
        }
    } leaver{&m_loop, &added};
    m_loop.Add(UpdateFunc::Of<&Leaver::Step>(leaver));
    m_loop.Pass(0.01f);
    m_loop.Pass(0.01f);
    ASSERT_EQ(capture.Lines.size(), 1u);
    EXPECT_TRUE(capture.Lines[0].Text.ends_with("Leaver::Step")) << capture.Lines[0].Text;
    // The emptied slot is refilled during the first pass, which leaves just the 50 added
    // callbacks. Each of them runs in both passes, so the first one has two recorded times.
    EXPECT_EQ(m_loop.Slots().size(), 50u);
    EXPECT_EQ(added.front().Times.size(), 2u);
}

// Several callbacks throwing in one pass: each is logged once and dropped, and every other callback is still called
// in its turn (the pass resumes after each failure).
struct ThrowingCase
{
    const char* Name;
    std::vector<int> Throwing; // indexes of a, b, c
    std::vector<std::string> FirstPass;
    std::vector<std::string> SecondPass;
};

class FramePassThrowing : public testing::TestWithParam<ThrowingCase>
{
};

TEST_P(FramePassThrowing, EachFailureIsLoggedAndDroppedAndTheOthersRun)
{
    Testing::LogCapture capture;
    UpdateManager::Impl loop;
    std::vector<std::string> calls;
    // The vector is complete before the loop below takes references to its elements, and it does
    // not grow afterwards, so the callbacks stay bound to live counters.
    std::vector<Counter> counters{Counter("a", &calls), Counter("b", &calls), Counter("c", &calls)};
    for (auto& counter : counters)
        loop.Add(UpdateFunc::Of<&Counter::Step>(counter));
    for (const int index : GetParam().Throwing)
        counters[static_cast<std::size_t>(index)].Throw = true;
    loop.Pass(0.01f);
    EXPECT_EQ(calls, GetParam().FirstPass);
    calls.clear();
    loop.Pass(0.01f);
    EXPECT_EQ(calls, GetParam().SecondPass);
    // The number of matching lines over both passes equals the number of throwing counters, so a
    // failure that was logged twice, or retried in the second pass, would show here.
    EXPECT_EQ(capture.Containing("step failed: during IUpdateManager call of ").size(), GetParam().Throwing.size());
}

// In FirstAndSecond, a throws in slot 0 and c moves there and runs, then b throws in slot 1 and is
// dropped as the last slot. That gives a, c, b, and leaves only c for the second pass. All goes
// the same way, but c throws too, so b takes slot 0 and the loop ends empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, FramePassThrowing,
    testing::Values(ThrowingCase{"Last", {2}, {"a", "b", "c"}, {"a", "b"}},
                    // The last callback takes the slot of a dropped one and is called next in the same pass.
                    ThrowingCase{"FirstAndSecond", {0, 1}, {"a", "c", "b"}, {"c"}},
                    ThrowingCase{"All", {0, 1, 2}, {"a", "c", "b"}, {}}),
    [](const auto& info) { return std::string(info.param.Name); });

// A callback that removes a later one during the pass: the removed one is not called, the others are.
TEST_F(FramePass, CallbackRemovedByAnEarlierOneDuringThePassIsNotCalled)
{
    struct Remover
    {
        UpdateManager::Impl* Loop;
        UpdateFunc Victim;
        RepeatCall operator()(float)
        {
            Loop->Remove(Victim);
            return RepeatCall::Again;
        }
    } remover{&m_loop, F(b)};
    // The slots are remover, a, b, c. The remover empties slot 2, a runs in slot 1, and at slot 2
    // the pass moves c into the gap and calls it. Three slots are left because the remover answers
    // Again.
    m_loop.Add(UpdateFunc::Of(remover));
    m_loop.Add(F(a));
    m_loop.Add(F(b));
    m_loop.Add(F(c));
    m_loop.Pass(0.01f);
    EXPECT_EQ(m_calls, (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(m_loop.Slots().size(), 3u);
}

// A script of adds, removes and passes over many callbacks, some finishing in each pass, played on the loop and on a
// plain list that finds every callback by a search: both must hold the same callbacks in the same slots and call
// the same ones in the same order, whatever the number registered.
TEST(FramePassScript, KeepsEveryCallbackInItsSlotAsAListSearchedEachTimeWould)
{
    constexpr int kCallbacks = 64;
    std::vector<std::string> calls;
    std::vector<std::unique_ptr<Counter>> counters;
    for (int i = 0; i < kCallbacks; ++i)
        counters.push_back(std::make_unique<Counter>(std::to_string(i), &calls));
    const auto callbackOf = [&](int i)
    {
        return UpdateFunc::Of<&Counter::Step>(*counters[static_cast<std::size_t>(i)]);
    };

    // The reference: the same rules, each callback found by a search of the list.
    std::vector<int> reference; // callback numbers, -1 for an emptied slot
    std::vector<std::string> referenceCalls;
    // The last entry overwrites the dropped one and the list shrinks by one. If the dropped entry
    // is itself the last, it is copied onto itself and then removed.
    const auto referenceDrop = [&](std::size_t at)
    {
        reference[at] = reference.back();
        reference.pop_back();
    };
    // The position advances only after a callback that stays. After a drop the same position holds
    // the entry moved in from the end, which would be skipped in this pass if the position
    // advanced too.
    const auto referencePass = [&]
    {
        for (std::size_t at = 0; at < reference.size();)
        {
            const int n = reference[at];
            if (n < 0)
            {
                referenceDrop(at);
                continue;
            }
            referenceCalls.push_back(std::to_string(n));
            if (counters[static_cast<std::size_t>(n)]->Answer == RepeatCall::Again)
                ++at;
            else
                referenceDrop(at);
        }
    };

    UpdateManager::Impl loop;
    // A fixed seed makes the script the same on every run, so a failing step number can be
    // reproduced.
    std::uint32_t seed = 12345;
    const auto next = [&seed](std::uint32_t bound)
    {
        // Unsigned arithmetic wraps by definition, which the generator relies on. The lowest bits
        // of such a generator repeat after few steps, so they are shifted out before the remainder
        // is taken.
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % bound;
    };
    for (int step = 0; step < 4000; ++step)
    {
        // Two numbers are drawn in every step, even when the action does not use n. Of eight
        // draws, three add, two remove, one flips an answer and two run a pass, so registrations
        // build up between passes.
        const int n = static_cast<int>(next(kCallbacks));
        switch (next(8))
        {
        case 0:
        case 1:
        case 2:
            loop.Add(callbackOf(n));
            if (std::find(reference.begin(), reference.end(), n) == reference.end())
                reference.push_back(n);
            break;
        case 3:
        case 4:
            loop.Remove(callbackOf(n));
            if (const auto at = std::find(reference.begin(), reference.end(), n); at != reference.end())
                *at = -1;
            break;
        // Flips the counter's answer whether or not it is registered. The loop's callback and the
        // reference both read this same field, so they agree on which callbacks finish.
        case 5:
            counters[static_cast<std::size_t>(n)]->Answer =
                counters[static_cast<std::size_t>(n)]->Answer == RepeatCall::Again ? RepeatCall::Done
                                                                                   : RepeatCall::Again;
            break;
        default:
            loop.Pass(0.01f);
            referencePass();
            break;
        }
        // Translates the loop's slots into callback numbers, with -1 for an empty slot as in the
        // reference. Comparing after every step, not just at the end, stops the script at the
        // first action that makes the two differ.
        std::vector<int> slots;
        for (const UpdateFunc& slot : loop.Slots())
        {
            int number = -1;
            for (int i = 0; i < kCallbacks && slot; ++i)
                if (slot == callbackOf(i))
                    number = i;
            slots.push_back(number);
        }
        ASSERT_EQ(slots, reference) << "after step " << step;
    }
    EXPECT_EQ(calls, referenceCalls);
    EXPECT_GT(calls.size(), 1000u); // the script ran many passes over many callbacks
}

// The frame inside the scope calls the counter once. The one after it does not, since the
// destructor has taken the callback out.
TEST(ScopedUpdate, RegistersForItsLifetime)
{
    Testing::FakeFrameLoop loop;
    Counter counter("scoped");
    {
        ScopedUpdate registration(UpdateFunc::Of<&Counter::Step>(counter));
        loop.Frame(0.01f);
    }
    loop.Frame(0.01f);
    EXPECT_EQ(counter.Times.size(), 1u);
    EXPECT_EQ(loop.Count(), 0u);
}

TEST(ScopedUpdate, AssignedAgainTheSameCallbackStaysRegisteredAndAnotherReplacesIt)
{
    Testing::FakeFrameLoop loop;
    Counter first("first");
    Counter second("second");
    ScopedUpdate registration(UpdateFunc::Of<&Counter::Step>(first));
    // The temporary on the right is built while the old registration still holds the same
    // callback. The assignment must not let the old one's release remove the callback that the new
    // one relies on, or the count below would be 0.
    registration = ScopedUpdate(UpdateFunc::Of<&Counter::Step>(first));
    loop.Frame(0.01f);
    EXPECT_EQ(first.Times.size(), 1u) << "the same callback, registered once and kept";
    EXPECT_EQ(loop.Count(), 1u);

    registration = ScopedUpdate(UpdateFunc::Of<&Counter::Step>(second));
    loop.Frame(0.01f);
    EXPECT_EQ(first.Times.size(), 1u) << "the old callback went";
    EXPECT_EQ(second.Times.size(), 1u);
    EXPECT_EQ(loop.Count(), 1u);

    // Assigning an empty ScopedUpdate is the way to unregister before the end of the scope.
    registration = ScopedUpdate();
    loop.Frame(0.01f);
    EXPECT_EQ(second.Times.size(), 1u);
    EXPECT_EQ(loop.Count(), 0u);
}

TEST(UpdateManagerComponent, RunsOnThePersistentObjectWithTheClampedEngineFrameTime)
{
    auto clock = std::make_shared<Engine::ManualClock>();
    auto runtime = std::make_shared<Engine::Runtime>(clock, Engine::AppInfo{}, Engine::DeviceInfo{});
    // The runtime has to be in place before Create, since the manager puts its object into the
    // current runtime and is called from its ticks.
    auto runtimeSwap = Singleton<Engine::Runtime>::Temp(runtime);
    UpdateManager::Create();
    auto* loop = Singleton<IUpdateManager>::Get();
    ASSERT_NE(loop, nullptr);
    Counter counter{"x"};
    loop->Add(UpdateFunc::Of<&Counter::Step>(counter));
    runtime->Tick();
    clock->Advance(0.5);
    runtime->Tick();
    clock->Advance(0.0625);
    runtime->Tick();
    // The first tick has no elapsed time and gives 0, the step of 0.5 is clamped to 0.1, and
    // 0.0625 is in range. As a power of two, 0.0625 is exact in a float, so the exact comparison
    // of the vectors holds.
    EXPECT_EQ(counter.Times, (std::vector<float>{0.0f, 0.1f, 0.0625f}));
    auto* object = runtime->Find(UpdateManager::kObjectName);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetScene(), &runtime->PersistentScene());
    // The counter is a local, so its callback is taken out before it goes. The singleton outlasts
    // the test and is cleared so that later tests do not find this manager.
    loop->Remove(UpdateFunc::Of<&Counter::Step>(counter));
    Singleton<IUpdateManager>::Set(nullptr);
}

} // namespace
} // namespace Ruvadi::Core
