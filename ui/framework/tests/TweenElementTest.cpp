// The tween elements: each request of the state notifies the control at once, the finished sequence returns the
// state to INIT between the interaction triggers, and the time-out watch of TweenElement releases a sequence whose
// control never reports, once, unless it was stopped, reset, disposed or finished first.

#include "ui/framework/elements/TweenElement.h"

#include "core/Singleton.h"
#include "core/tests/LogCapture.h"
#include "state/api/IClockManager.h"
#include "ui/framework/elements/DynamicTweenElement.h"
#include "ui/framework/elements/IElementRegistry.h"
#include "ui/framework/tests/ElementOperationTable.h"
#include "ui/framework/tests/ElementProbe.h"
#include "ui/framework/tests/SettableClock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::UI::Framework
{
namespace
{

using Testing::ElementFixture;
using Testing::OperationCase;
using Testing::SettableClock;
using State = TweenElementData::SequenceState;
using Strings = std::vector<std::string>;

// The members are ordered so that the settable clock is in place before the fixture makes any
// element, and the fixture is destroyed before the clock swap and the log.
class TweenElementTest : public testing::Test
{
protected:
    // Each element made here has the same id, so a test that makes several in a row unregisters
    // one before making the next.
    std::shared_ptr<TweenElement> MakeTween(std::function<void()> onFinished = {},
                                            std::shared_ptr<const TweenElementData::ContextualData> context = {})
    {
        return m_fixture.Make<TweenElement>("reward_reveal", std::move(onFinished), std::move(context));
    }
    // Passes of the frame loop with the clock at start + each elapsed second.
    void PassesAt(std::uint64_t start, const std::vector<std::uint64_t>& elapsed)
    {
        for (const std::uint64_t seconds : elapsed)
        {
            // The second is set from start and not added to the last one, so the list holds
            // absolute offsets: {0, 10} means passes at start and at start + 10.
            m_clock->Seconds = start + seconds;
            m_fixture.Pass();
        }
    }
    // Counts over everything captured since the log was last cleared; tests that loop over cases
    // clear it for each case.
    [[nodiscard]] std::size_t TimeOutWarnings() const { return m_log.Containing("did not report its end").size(); }

    Core::Testing::LogCapture m_log;
    std::shared_ptr<SettableClock> m_clock = std::make_shared<SettableClock>();
    Core::Singleton<Ruvadi::State::IClockManager>::Restore m_clockSwap =
        Core::Singleton<Ruvadi::State::IClockManager>::Temp(m_clock);
    ElementFixture m_fixture;
};

TEST_F(TweenElementTest, EachRequestOfTheStateNotifiesAtOnce)
{
    const auto context =
        std::make_shared<const TweenElementData::ContextualData>(TweenElementData::ContextualData{{"fade_in", true}});
    // Builds the check of a row: the returned function compares the state it is shown with the
    // expected one.
    const auto state = [](State expected)
    {
        return [expected](const TweenElementData& seen)
        {
            EXPECT_EQ(seen._sequenceState, expected);
        };
    };
    // A row holds its name, the requests, the notifications they must cause and a check of the
    // data. "immediate" is one notification made at once, so the number of entries is the number
    // of notifications.
    const std::vector<OperationCase<TweenElement>> cases = {
        {"setup", [](TweenElement& e) { e.Setup(); }, {"immediate"}, state(State::SETUP)},
        {"contextual data",
         [&](TweenElement& e) { e.SetContextualData(context); },
         {"immediate"},
         [&](const TweenElementData& seen)
         {
             // Compares the pointers, so a copy with equal entries would fail.
             EXPECT_EQ(seen._contextualData, context) << "shared, not copied";
             // Handing over a context announces itself but does not move the sequence out of INIT.
             EXPECT_EQ(seen._sequenceState, State::INIT);
         }},
        {"start", [](TweenElement& e) { e.StartSequence({}); }, {"immediate"}, state(State::START)},
        {"stop", [](TweenElement& e) { e.StopSequence(); }, {"immediate"}, state(State::STOP)},
        {"reset", [](TweenElement& e) { e.ResetSequence(); }, {"immediate"}, state(State::RESET)},
        {"every request of a frame is heard",
         [](TweenElement& e)
         {
             // Three requests without a frame between them give three notifications. They are not
             // merged into one, and the state checked is STOP, set by the last.
             e.Setup();
             e.StartSequence({});
             e.StopSequence();
         },
         {"immediate", "immediate", "immediate"},
         state(State::STOP)},
    };
    Testing::RunOperations<TweenElement>(
        [](ElementFixture& f) { return f.Make<TweenElement>("reward_reveal", std::function<void()>{}, nullptr); },
        cases);
}

TEST_F(TweenElementTest, StartsInInitWithItsIdAndContextAndNoNotification)
{
    // An empty map behind a pointer that is not null, so the comparison below can tell this
    // context from a missing one.
    const auto context = std::make_shared<const TweenElementData::ContextualData>();
    auto tween = MakeTween({}, context);
    auto& probe = m_fixture.Probe(tween);
    // Gives a notification put off to the frame loop the chance to arrive before its absence is
    // checked.
    m_fixture.Pass();
    EXPECT_TRUE(probe.Notifications.empty());
    const TweenElementData data = tween->GetData();
    EXPECT_EQ(data._elementId, "reward_reveal");
    EXPECT_EQ(data._sequenceState, State::INIT);
    EXPECT_EQ(data._contextualData, context);
    // Zero means that no sequence is being timed.
    EXPECT_EQ(tween->SequenceStartTime(), 0U);
}

TEST_F(TweenElementTest, TheFinishedSequenceReturnsToInitAndRunsItsCallbackBetweenTheTriggers)
{
    Strings order;
    auto tween = MakeTween();
    auto& probe = m_fixture.Probe(tween);
    // The callback notes how many triggers have fired when it runs. One means that "before" is out
    // and "after" is still to come, which fixes its place between them.
    tween->StartSequence([&] { order.push_back("finished after " + std::to_string(m_fixture.TriggerLines().size())); });
    EXPECT_EQ(tween->SequenceStartTime(), m_clock->Seconds);
    // Forgets the notification of START, so that the check below sees just what the finish causes.
    probe.Clear();

    tween->OnInteraction();
    EXPECT_EQ(order, Strings{"finished after 1"});
    const std::string full = std::string(ElementFixture::kController) + ".reward_reveal";
    EXPECT_EQ(m_fixture.TriggerLines(), (Strings{"before " + full, "after " + full}));
    EXPECT_EQ(tween->GetData()._sequenceState, State::INIT);
    EXPECT_TRUE(probe.Notifications.empty()) << "INIT is not announced";
    EXPECT_EQ(tween->SequenceStartTime(), 0U);
    EXPECT_TRUE(m_fixture.Tutorials().Asked.empty()) << "no tutorial gate";
}

TEST_F(TweenElementTest, AFinishWithoutCallbackStillFiresBothTriggers)
{
    // The sequence was never started and the callback is an empty std::function. Calling that
    // would throw, so the finish has to test it first.
    auto tween = MakeTween();
    tween->OnInteraction();
    EXPECT_EQ(m_fixture.TriggerLines().size(), 2U);
    EXPECT_EQ(tween->GetData()._sequenceState, State::INIT);
}

// What happens to a started sequence before its time runs out, and whether the watch then releases it.
struct TimeOutCase
{
    const char* Name;
    // Runs between the passes at 10 and at 179 seconds, while the watch is active.
    std::function<void(TweenElement&)> Before; // at 10 seconds
    int Calls;                                 // of the finish callback by the end
    std::size_t Warnings;
};

TEST_F(TweenElementTest, TheWatchReleasesASequenceOnlyAfterMoreThan180SecondsOnce)
{
    const std::vector<TimeOutCase> cases = {
        {"never reported", [](TweenElement&) {}, 1, 1},
        {"stopped", [](TweenElement& e) { e.StopSequence(); }, 0, 0},
        {"reset", [](TweenElement& e) { e.ResetSequence(); }, 0, 0},
        {"disposed", [](TweenElement& e) { e.Dispose(); }, 0, 0},
    };
    for (const TimeOutCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // The rows share one fixture and one log, so the warnings of an earlier row would
        // otherwise be counted again.
        m_log.Lines.clear();
        int calls = 0;
        auto tween = MakeTween();
        const std::uint64_t start = m_clock->Seconds;
        tween->StartSequence([&] { ++calls; });
        PassesAt(start, {0, 10});
        c.Before(*tween);
        // The limit is exclusive: with a start at second s, the passes at s + 179 and s + 180 must
        // do nothing and the one at s + 181 is the first to release.
        PassesAt(start, {179, 180});
        EXPECT_EQ(calls, 0) << "180 whole seconds are not more than 180";
        // Trigger lines pile up over the rows, so the count is compared with the one taken just
        // before the time-out.
        const std::size_t triggersBefore = m_fixture.TriggerLines().size();
        // The pass at 181 releases the sequence; those at 182 and 500 would show a second release.
        PassesAt(start, {181, 182, 500});
        EXPECT_EQ(calls, c.Calls);
        EXPECT_EQ(TimeOutWarnings(), c.Warnings);
        EXPECT_EQ(m_fixture.TriggerLines().size(), triggersBefore) << "the time-out fires no trigger";
        // Takes the element out before the next row makes another with the same id.
        tween->UnregisterElement();
        // Puts the clock back, so that every row starts from the same second.
        m_clock->Seconds = start;
    }
}

TEST_F(TweenElementTest, TheTimeOutWarningNamesTheElement)
{
    auto tween = MakeTween();
    const std::uint64_t start = m_clock->Seconds;
    tween->StartSequence({});
    // A single pass is enough: the watch compares clock seconds and does not count the passes in
    // between.
    PassesAt(start, {181});
    std::vector<Core::Testing::CapturedLine> warnings;
    // Collects the lines themselves, since the log type is needed here and TimeOutWarnings gives
    // just a number.
    for (const Core::Testing::CapturedLine& line : m_log.Lines)
        if (line.Text.find("did not report its end") != std::string::npos)
            warnings.push_back(line);
    ASSERT_EQ(warnings.size(), 1U);
    EXPECT_EQ(warnings[0].Type, Engine::LogType::Warning);
    EXPECT_NE(warnings[0].Text.find(std::string(ElementFixture::kController) + ".reward_reveal"), std::string::npos)
        << warnings[0].Text;
    // The time-out ends the timing but leaves the state alone, so a start time of zero can go
    // together with START.
    EXPECT_EQ(tween->SequenceStartTime(), 0U);
    EXPECT_EQ(tween->GetData()._sequenceState, State::START) << "the time-out changes no state";
}

TEST_F(TweenElementTest, AFinishReportedBeforeTheTimeEndsTheWatch)
{
    int calls = 0;
    auto tween = MakeTween();
    const std::uint64_t start = m_clock->Seconds;
    tween->StartSequence([&] { ++calls; });
    PassesAt(start, {5});
    tween->OnInteraction();
    // The passes at 200 and 400 lie beyond the limit, so a watch that survived the report would
    // call back again and warn.
    PassesAt(start, {6, 200, 400});
    EXPECT_EQ(calls, 1) << "the report's call alone";
    EXPECT_EQ(TimeOutWarnings(), 0U);
}

TEST_F(TweenElementTest, AControlThatFinishesWithinTheStartLeavesNoWatchBehind)
{
    int calls = 0;
    auto tween = MakeTween();
    auto& probe = m_fixture.Probe(tween);
    // The notification is sent from inside StartSequence, so this finishes the sequence before
    // that call has returned. StartSequence must have stored the callback by then, and must not
    // leave a watch running for a sequence that is already over.
    probe.OnNotified = [&](const TweenElementData& seen)
    {
        if (seen._sequenceState == State::START)
            tween->OnInteraction();
    };
    const std::uint64_t start = m_clock->Seconds;
    tween->StartSequence([&] { ++calls; });
    // The pass at 1 is the first after the start and the one at 181 the first that could time out;
    // a leftover watch would warn there.
    PassesAt(start, {1, 181, 400});
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(TimeOutWarnings(), 0U);
}

TEST_F(TweenElementTest, ASequenceStartedByTheFinishCallbackIsWatchedFromItsOwnStart)
{
    // The callback chains the next sequence, as a reveal of several rewards does, both from the control's report
    // and from the time-out.
    for (const bool byTimeOut : {false, true})
    {
        SCOPED_TRACE(byTimeOut ? "released by the time-out" : "reported by the control");
        m_log.Lines.clear();
        int second = 0;
        auto tween = MakeTween();
        const std::uint64_t start = m_clock->Seconds;
        // The outer callback starts the next sequence on the same element while the first is still
        // being finished. Whatever the finish clears must be cleared before it calls back, or it
        // would wipe the new callback and start time.
        tween->StartSequence([&] { tween->StartSequence([&] { ++second; }); });
        // The second at which the first sequence ends and the next begins: 181 is the earliest
        // that the time-out allows, 50 is any moment before it.
        const std::uint64_t restart = byTimeOut ? 181 : 50;
        if (byTimeOut)
        {
            PassesAt(start, {restart});
        }
        else
        {
            // No pass is made here, so the report alone ends the first sequence.
            m_clock->Seconds = start + restart;
            tween->OnInteraction();
        }
        EXPECT_EQ(tween->SequenceStartTime(), start + restart);
        // For a restart at 50 these are the passes at 51 and 230. The latter is more than 180
        // seconds after the first start, but exactly 180 after the second, so a watch that kept
        // the old start would release too early.
        PassesAt(start, {restart + 1, restart + 180});
        EXPECT_EQ(second, 0);
        // Continuing from 50, the pass at 231 releases the second sequence and the one at 450 must
        // not do so again. After a restart at 181 they are at 362 and 581.
        PassesAt(start, {restart + 181, restart + 400});
        EXPECT_EQ(second, 1);
        tween->UnregisterElement();
        m_clock->Seconds = start;
    }
}

TEST_F(TweenElementTest, TheWatchGoesWithTheElement)
{
    int calls = 0;
    // The constructor's callback and the started one raise the same counter, so zero at the end
    // rules out both.
    auto tween = MakeTween([&] { ++calls; });
    const std::uint64_t start = m_clock->Seconds;
    tween->StartSequence([&] { ++calls; });
    tween->UnregisterElement(); // no table holds it now
    // Drops the test's own reference; with the element unlisted above, this is meant to be the
    // last one.
    tween.reset();
    PassesAt(start, {181, 182}); // a step left behind would run on freed memory
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(TimeOutWarnings(), 0U);
}

TEST_F(TweenElementTest, DisposeUnlistsTheElementAndForgetsTheCallback)
{
    int calls = 0;
    auto tween = MakeTween();
    tween->StartSequence([&] { ++calls; });
    // The cast holds because the fixture's registry is a ListingRegistry; with another registry
    // installed it would be invalid.
    auto& registry = static_cast<Testing::ListingRegistry&>(Core::Singleton<IElementRegistry>::Require());
    // Shows that the element was listed at all, without which the empty list after Dispose would
    // prove nothing.
    ASSERT_EQ(registry.Listed(ElementFixture::kController, "reward_reveal").size(), 1U);
    tween->Dispose();
    EXPECT_TRUE(registry.Listed(ElementFixture::kController, "reward_reveal").empty());
    // A control may still report after Dispose. The callback is gone by then, but the call itself
    // goes through.
    tween->OnInteraction();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(m_fixture.TriggerLines().size(), 2U) << "the triggers still fire";
}

class DynamicTweenElementTest : public testing::Test
{
protected:
    // No settable clock and no log capture: none of the tests of this fixture moves time.
    ElementFixture m_fixture;
};

TEST_F(DynamicTweenElementTest, EachRequestOfTheStateNotifiesAtOnce)
{
    // Checks the state together with the selected index, so a request that should leave the target
    // alone is caught if it changes it.
    const auto state = [](State expected, int index)
    {
        return [expected, index](const DynamicTweenElementData& seen)
        {
            EXPECT_EQ(seen.TweenData._sequenceState, expected);
            EXPECT_EQ(seen.SelectedIndex, index);
        };
    };
    // Two rows differ from TweenElement: a reset ends in STOP instead of RESET, and a context is
    // dropped without a notification. That row has no notification to look at, so its check is the
    // last entry, on the data afterwards. BuildSequence sets index and state under one
    // notification.
    const std::vector<OperationCase<DynamicTweenElement>> cases = {
        {"build for a target",
         [](DynamicTweenElement& e) { e.BuildSequence(3); },
         {"immediate"},
         state(State::SETUP, 3)},
        {"setup", [](DynamicTweenElement& e) { e.Setup(); }, {"immediate"}, state(State::SETUP, 0)},
        {"start", [](DynamicTweenElement& e) { e.StartSequence({}); }, {"immediate"}, state(State::START, 0)},
        {"stop", [](DynamicTweenElement& e) { e.StopSequence(); }, {"immediate"}, state(State::STOP, 0)},
        {"reset stops", [](DynamicTweenElement& e) { e.ResetSequence(); }, {"immediate"}, state(State::STOP, 0)},
        {"contextual data is ignored",
         [](DynamicTweenElement& e)
         { e.SetContextualData(std::make_shared<const TweenElementData::ContextualData>()); },
         {},
         {},
         [](const DynamicTweenElementData& after)
         {
             EXPECT_EQ(after.TweenData._contextualData, nullptr);
         }},
    };
    Testing::RunOperations<DynamicTweenElement>(
        [](ElementFixture& f) { return f.Make<DynamicTweenElement>("carousel", std::function<void()>{}); }, cases);
}

TEST_F(DynamicTweenElementTest, StartsInInitForTargetZeroWithoutNotification)
{
    auto tween = m_fixture.Make<DynamicTweenElement>("carousel", std::function<void()>{});
    auto& probe = m_fixture.Probe(tween);
    // A deferred notification would arrive in this pass.
    m_fixture.Pass();
    EXPECT_TRUE(probe.Notifications.empty());
    const DynamicTweenElementData data = tween->GetData();
    EXPECT_EQ(data.SelectedIndex, 0);
    EXPECT_EQ(data.TweenData._elementId, "carousel");
    EXPECT_EQ(data.TweenData._sequenceState, State::INIT);
    EXPECT_EQ(data.TweenData._contextualData, nullptr);
}

// What the completion runs after the requests of each row: the constructor's callback is the one StartSequence
// has not replaced.
struct CompletionCase
{
    const char* Name;
    // The second argument is the callback that notes "started"; rows that start nothing leave it
    // unused.
    std::function<void(DynamicTweenElement&, std::function<void()>)> Requests;
    Strings Ran;
};

TEST_F(DynamicTweenElementTest, TheFinishedSequenceRunsTheCompletionBetweenTheTriggers)
{
    const std::vector<CompletionCase> cases = {
        {"constructor's callback", [](DynamicTweenElement&, std::function<void()>) {}, {"constructed"}},
        {"started",
         [](DynamicTweenElement& e, std::function<void()> started) { e.StartSequence(std::move(started)); },
         {"started"}},
        {"reset after the start drops it",
         [](DynamicTweenElement& e, std::function<void()> started)
         {
             // StartSequence replaces the constructor's callback for good: once the reset has
             // dropped the new one, the old one does not come back, so nothing runs.
             e.StartSequence(std::move(started));
             e.ResetSequence();
         },
         {}},
        {"stopped keeps it",
         [](DynamicTweenElement& e, std::function<void()> started)
         {
             // Stopping changes the state but keeps the callback, so a later report still
             // completes the sequence.
             e.StartSequence(std::move(started));
             e.StopSequence();
         },
         {"started"}},
        {"disposed drops it", [](DynamicTweenElement& e, std::function<void()>) { e.Dispose(); }, {}},
    };
    for (const CompletionCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // Each row has its own fixture, so the trigger lines can be compared as a whole instead of
        // against an earlier count.
        ElementFixture fixture;
        Strings ran;
        auto tween =
            fixture.Make<DynamicTweenElement>("carousel", std::function<void()>([&] { ran.push_back("constructed"); }));
        c.Requests(*tween, [&] { ran.push_back("started"); });
        // Attached after the requests, so their notifications are not recorded and the empty list
        // below speaks for the finish alone.
        auto& probe = fixture.Probe(tween);
        tween->OnInteraction();
        EXPECT_EQ(ran, c.Ran);
        const std::string full = std::string(ElementFixture::kController) + ".carousel";
        // Both triggers are expected in every row, also where no callback is left and after
        // Dispose.
        EXPECT_EQ(fixture.TriggerLines(), (Strings{"before " + full, "after " + full}));
        EXPECT_EQ(tween->GetData().TweenData._sequenceState, State::INIT);
        EXPECT_TRUE(probe.Notifications.empty());
        EXPECT_TRUE(fixture.Tutorials().Asked.empty());
    }
}

TEST_F(DynamicTweenElementTest, DisposeUnlistsTheElement)
{
    auto tween = m_fixture.Make<DynamicTweenElement>("carousel", std::function<void()>{});
    auto& registry = static_cast<Testing::ListingRegistry&>(Core::Singleton<IElementRegistry>::Require());
    // The element has to be listed first for the empty list after Dispose to mean anything.
    ASSERT_EQ(registry.Listed(ElementFixture::kController, "carousel").size(), 1U);
    tween->Dispose();
    EXPECT_TRUE(registry.Listed(ElementFixture::kController, "carousel").empty());
}

} // namespace
} // namespace Ruvadi::UI::Framework
