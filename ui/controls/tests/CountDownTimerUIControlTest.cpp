// The count-down control: the time-left formats, the text shown when an end time arrives and once a second after,
// the end passing during play (the end text, the end action once), the same end time again, an end that has
// already passed when it arrives, and an end of 0.

#include "ui/controls/CountDownTimerUIControl.h"

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/tests/RecordingSystems.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "state/ClockManager.h"
#include "state/api/IClockManager.h"
#include "ui/controls/tests/InteractionTestScene.h"
#include "ui/framework/elements/CountDownElement.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace Ruvadi::UI::Controls
{
namespace
{

using Framework::CountDownElement;

constexpr std::int64_t kStartMs = 1'767'000'000'000; // the test clock's start, a fixed Unix time
constexpr std::int64_t k90061_5s = 90'061'500;

struct SpanCase
{
    const char* Name;
    std::int64_t Milliseconds;
    std::string WithDays;
    std::string WithoutDays;
};

void PrintTo(const SpanCase& c, std::ostream* os)
{
    *os << c.Name;
}

class CountDownFormats : public testing::TestWithParam<SpanCase>
{
};

TEST_P(CountDownFormats, ReadTheSpanTruncated)
{
    const SpanCase& c = GetParam();
    const std::string days =
        std::string(CountDownTimerUIControl::DaysPrefix) + std::string(CountDownTimerUIControl::HoursMinutesSeconds);
    EXPECT_EQ(CountDownTimerUIControl::FormatSpan(c.Milliseconds, days), c.WithDays);
    EXPECT_EQ(CountDownTimerUIControl::FormatSpan(c.Milliseconds, CountDownTimerUIControl::HoursMinutesSeconds),
              c.WithoutDays);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CountDownFormats,
    testing::Values(SpanCase{"OneDayOneHourOneMinuteOneSecondAndAHalf", k90061_5s, "1D:01H:01M:01S", "01H:01M:01S"},
                    SpanCase{"DaysAreDroppedWithoutTheirPrefix", 93'784'900, "1D:02H:03M:04S", "02H:03M:04S"},
                    SpanCase{"ManyDaysHaveNoLeadingZeros", 12 * 86'400'000LL + 59'999, "12D:00H:00M:59S",
                             "00H:00M:59S"},
                    SpanCase{"Zero", 0, "0D:00H:00M:00S", "00H:00M:00S"},
                    SpanCase{"ANegativeSpanReadsZero", -5'000, "0D:00H:00M:00S", "00H:00M:00S"}));

class CountDownControl : public testing::Test
{
protected:
    // A count-down over an element ending `endInMs` after the clock's start (0: no end time).
    CountDownTimerUIControl& Control(std::int64_t endMs, bool showDays)
    {
        m_element = m_ui.Scene.Make<CountDownElement>("Sample_Controller", "Timer", endMs, [this] { ++Ends; });
        m_element->SetDaysVisible(showDays);
        auto& object = m_ui.Object("timer");
        m_text = &object.AddComponent<Engine::Text>();
        m_text->SetText("template");
        auto& control = object.AddComponent<CountDownTimerUIControl>();
        control.SetId("Sample_Controller.Timer");
        EXPECT_TRUE(control.Register(false));
        EXPECT_TRUE(control.IsRegistered());
        m_ui.Tick(0.0);
        return control;
    }
    // Game time and the clock move together.
    void Play(double seconds, int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
        {
            m_nowMs += static_cast<std::int64_t>(seconds * 1000.0);
            m_ui.Tick(seconds);
            m_ui.Scene.Pass();
        }
    }
    // The texts shown after each of `frames` frames, the repeats folded.
    std::vector<std::string> Shown(double seconds, int frames)
    {
        std::vector<std::string> shown{m_text->GetText()};
        for (int i = 0; i < frames; ++i)
        {
            Play(seconds);
            if (shown.back() != m_text->GetText())
                shown.push_back(m_text->GetText());
        }
        return shown;
    }

    const Core::LogGroup& m_group = Core::LogGroup::Create(CountDownTimerUIControl::kLogGroup, Core::LogLevel::Trace);
    Testing::InteractionScene m_ui;
    std::int64_t m_nowMs = kStartMs;
    // The game's clock over a time function of the test; it names its dependencies to a system manager.
    Core::Testing::RecordingSystems m_systems;
    Core::Singleton<Core::ISystemManager>::Restore m_systemsSwap =
        Core::Singleton<Core::ISystemManager>::Temp(m_systems);
    std::shared_ptr<State::ClockManager> m_clock =
        std::make_shared<State::ClockManager>([this] { return m_nowMs; }, [](std::int64_t) { return std::int64_t{0}; });
    Core::Singleton<State::IClockManager>::Restore m_clockSwap = Core::Singleton<State::IClockManager>::Temp(m_clock);
    Framework::Testing::GroupLog m_log{CountDownTimerUIControl::kLogGroup};
    std::shared_ptr<CountDownElement> m_element;
    Engine::Text* m_text = nullptr;
    int Ends = 0;
};

TEST_F(CountDownControl, ShowsTheTimeLeftWhenTheEndArrivesWithAndWithoutDays)
{
    Control(kStartMs + k90061_5s, true);
    EXPECT_EQ(m_text->GetText(), "1D:01H:01M:01S");

    // The days go with the next refresh.
    m_element->SetDaysVisible(false);
    m_ui.Scene.Pass();
    EXPECT_EQ(m_text->GetText(), "1D:01H:01M:01S");
    Play(1.0);
    EXPECT_EQ(m_text->GetText(), "01H:01M:00S");
    EXPECT_TRUE(m_log.Lines.empty());
}

TEST_F(CountDownControl, RefreshesOnceASecondOfGameTime)
{
    auto& control = Control(kStartMs + k90061_5s, false);
    const std::uint64_t first = control.TextsWritten();
    Play(0.25, 3);
    EXPECT_EQ(control.TextsWritten(), first);
    EXPECT_EQ(m_text->GetText(), "01H:01M:01S");
    Play(0.25);
    EXPECT_EQ(control.TextsWritten(), first + 1);
    EXPECT_EQ(m_text->GetText(), "01H:01M:00S");
    Play(0.25, 40);
    EXPECT_EQ(control.TextsWritten(), first + 11);
    EXPECT_EQ(m_text->GetText(), "01H:00M:50S");
}

TEST_F(CountDownControl, TheEndPassingDuringPlayShowsTheEndTextAndRunsTheActionOnce)
{
    Control(kStartMs + 2'500, false);
    EXPECT_EQ(Shown(0.5, 10), (std::vector<std::string>{"00H:00M:02S", "00H:00M:01S", "00H:00M:00S"}));
    EXPECT_EQ(m_text->GetText(), CountDownTimerUIControl::EndText);
    EXPECT_EQ(Ends, 1);
    // The action runs as the element's interaction, between its two interaction triggers.
    EXPECT_EQ(m_ui.Triggers->Activated.size(), 2u);

    // The same end time again changes nothing.
    m_element->SetEndTime(kStartMs + 2'500);
    Play(1.0, 3);
    EXPECT_EQ(Ends, 1);
    EXPECT_EQ(m_text->GetText(), CountDownTimerUIControl::EndText);

    // A new end time counts again.
    m_element->SetEndTime(m_nowMs + 61'000);
    Play(0.0);
    EXPECT_EQ(m_text->GetText(), "00H:01M:01S");
}

TEST_F(CountDownControl, AnEndAlreadyPastWhenItArrivesEndsAtOnceAndOncePerEndTime)
{
    auto& control = Control(kStartMs - 5'000, false);
    EXPECT_EQ(m_text->GetText(), CountDownTimerUIControl::EndText);
    EXPECT_EQ(Ends, 1);
    EXPECT_TRUE(control.FlaggedAsDone());

    // Other records, and the same end time, end nothing again.
    m_element->SetColor(Engine::Color{0.0f, 1.0f, 0.0f, 1.0f});
    m_element->SetEndTime(kStartMs - 5'000);
    Play(1.0, 3);
    EXPECT_EQ(Ends, 1);
    EXPECT_EQ(m_text->Color(), (Engine::Color{0.0f, 1.0f, 0.0f, 1.0f}));

    // A clock correction: another end time that has passed already ends once more.
    m_element->SetEndTime(m_nowMs - 1);
    Play(0.0);
    EXPECT_EQ(Ends, 2);
}

TEST_F(CountDownControl, AnEndOfZeroShowsNothingAndNeverEnds)
{
    auto& control = Control(0, true);
    Play(1.0, 5);
    EXPECT_EQ(m_text->GetText(), "template");
    EXPECT_EQ(Ends, 0);
    EXPECT_EQ(control.TextsWritten(), 0u);
}

} // namespace
} // namespace Ruvadi::UI::Controls
