// The store screens' countdown on the scheduler: its texts once a second, its end once, and its stop.

#include "economy/storescreens/StoreCountdownRoutine.h"

#include "economy/storescreens/helpers/Scheduler.h"
#include "economy/storescreens/tests/FakeStoreTexts.h"
#include "engine/GameObject.h"
#include "engine/tests/TestRuntime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Corvane::Store
{
namespace
{

// Runs the countdown on a real scheduler with a clock set by the test, and counts the starts,
// texts and expiries it reports.
class StoreCountdownRoutineTest : public Ruvadi::Engine::TestRuntime
{
protected:
    void SetUp() override
    {
        TestRuntime::SetUp();
        // The routine reads this clock through NowMs, so it has to be set before Start; end times
        // can then be written as offsets from kStart.
        Clock->SetUnixMillis(kStart);
        m_object = &Runtime->CreateObject("tile");
        m_scheduler = &m_object->AddComponent<Corvane::Helper::Scheduler::Scheduler>();
    }

    Corvane::Helper::Scheduler::SchedulerPromisePtr Start(std::int64_t endMs, StoreCountdownText::Style style)
    {
        // The callbacks and the text manager point into the fixture, so the routine must not run
        // on after the test's members are gone.
        return m_scheduler->Run(m_object,
                                StoreCountdownRoutine::Make({.EndTimeMs = endMs,
                                                             .Style = style,
                                                             .Texts = &m_texts,
                                                             .NowMs = [this] { return Clock->UnixMillis(); },
                                                             .OnStart = [this] { ++m_starts; },
                                                             .OnText = [this](const std::string& text, std::int64_t)
                                                             { m_shown.push_back(text); },
                                                             .OnExpired =
                                                                 [this]
                                                             {
                                                                 ++m_expiries;
                                                             }}),
                                Corvane::Helper::Scheduler::SchedulerFlags::NONE);
    }

    static constexpr std::int64_t kStart = 1'767'225'600'000;
    Testing::FakeStoreTexts m_texts;
    Ruvadi::Engine::GameObject* m_object = nullptr;
    Corvane::Helper::Scheduler::Scheduler* m_scheduler = nullptr;
    std::vector<std::string> m_shown;
    int m_starts = 0;
    int m_expiries = 0;
};

TEST_F(StoreCountdownRoutineTest, CountsDownOnceASecondAndEndsOnce)
{
    const auto promise = Start(kStart + 2 * 60 * 1000 + 500, StoreCountdownText::Style::Tile);
    // A frame of no length lets the routine take its first step while the full time still remains.
    // The 120,500 ms left are shown as 0 hours and 2 minutes; the odd half second is dropped.
    Frame(0.0);
    ASSERT_EQ(m_starts, 1);
    ASSERT_FALSE(m_shown.empty());
    EXPECT_EQ(m_shown.back(), "hours_minutes_timer(0,2)");
    // Three minutes of frames: the end passes once.
    for (int i = 0; i < 180 * 10; ++i)
        Frame(0.1);
    // The loop runs 1800 frames of 0.1 s, 180 seconds in all, so nearly a minute of frames follows
    // the end at 120.5 s and would reveal a second expiry.
    EXPECT_EQ(m_expiries, 1);
    EXPECT_EQ(m_shown.back(), "store_item_expired");
    EXPECT_TRUE(promise->HasFinished());
    // Once a second, not once a frame.
    EXPECT_LE(m_shown.size(), 200u);
    // A text is reported each second even while the minutes stay the same, hence at least 120. One
    // text per frame would give about 1200 and break the upper bound.
    EXPECT_GE(m_shown.size(), 120u);
}

TEST_F(StoreCountdownRoutineTest, TheDetailsPageShowsExpiringSoonAtTheEnd)
{
    // The end is already 1 ms past, so the first frame has to report both the expiry and a single
    // text. The Details style has its own end text, unlike the Tile style above.
    Start(kStart - 1, StoreCountdownText::Style::Details);
    Frame(0.0);
    EXPECT_EQ(m_expiries, 1);
    ASSERT_EQ(m_shown.size(), 1u);
    EXPECT_EQ(m_shown[0], "store_item_expires_soon_label");
}

TEST_F(StoreCountdownRoutineTest, AStoppedCountdownNeitherTicksNorEnds)
{
    const auto promise = Start(kStart + 5000, StoreCountdownText::Style::Tile);
    Frame(0.0);
    const auto shown = m_shown.size();
    promise->Stop();
    // Ten seconds of frames pass the end set at five, so both a further tick and the expiry would
    // have had time to show up.
    for (int i = 0; i < 100; ++i)
        Frame(0.1);
    EXPECT_EQ(m_shown.size(), shown);
    EXPECT_EQ(m_expiries, 0);
}

} // namespace
} // namespace Corvane::Store
