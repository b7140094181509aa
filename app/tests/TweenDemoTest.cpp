// The tween demo's printed run.

#include "samples/TweenDemo.h"

#include "app/CommandLine.h"
#include "app/common/AppOptions.h"
#include "engine/EngineLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::App
{
namespace
{

using Engine::EngineLog;
using Engine::LogType;

class TweenDemoRun : public testing::Test
{
protected:
    void SetUp() override
    {
        // The writer is shared by the whole process and this one captures the fixture, so the
        // previous writer is kept and TearDown puts it back before the fixture goes.
        m_previous = EngineLog::SetConsoleWriter([this](LogType, std::string_view line) { Lines.emplace_back(line); });
    }
    void TearDown() override { EngineLog::SetConsoleWriter(std::move(m_previous)); }

    [[nodiscard]] bool Has(const std::string& line) const
    {
        return std::find(Lines.begin(), Lines.end(), line) != Lines.end();
    }

    std::vector<std::string> Lines;

private:
    EngineLog::ConsoleWriter m_previous;
};

TEST_F(TweenDemoRun, PrintsTheSequenceFrameByFrameAndEndsAfterItsCompletion)
{
    // An eighth of a second is exact in binary, so the times add up without rounding: 2.5 s /
    // 0.125 s = 20 frames.
    EXPECT_EQ(TweenDemo(0.125, std::nullopt).Run(), 0);
    EXPECT_TRUE(Has("tween-demo t=0.500 x=75.000 alpha=0.000"));
    EXPECT_TRUE(Has("tween-demo t=1.250 x=100.000 alpha=0.000"));
    EXPECT_TRUE(Has("tween-demo t=2.250 x=43.750 alpha=0.500"));
    ASSERT_FALSE(Lines.empty());
    EXPECT_EQ(Lines.back(), "tween-demo complete t=2.500 x=0.000 alpha=1.000");
    EXPECT_EQ(std::count_if(Lines.begin(), Lines.end(),
                            [](const std::string& line) { return line.starts_with("tween-demo complete"); }),
              1);
    // The first frame eases out: 100 * (1 - (1 - 0.125)^2) = 23.4375, printed as 23.438; the same
    // curve gives 75 at t=0.500. Alpha drops by 0.25 a frame and is at 0 by then.
    EXPECT_EQ(Lines.front(), "tween-demo t=0.125 x=23.438 alpha=0.750");
    EXPECT_EQ(Lines.size(), 20u); // 19 frames of play, then the completion
}

TEST_F(TweenDemoRun, AFrameTimeOfZeroEndsAtTheFrameBudgetWithAFailure)
{
    // With no time passing the sequence cannot complete, so only the budget of 10 frames ends the
    // run.
    EXPECT_EQ(TweenDemo(0.0, 10).Run(), 1);
}

TEST(TweenDemoOption, IsAFlag)
{
    const std::vector<std::string_view> args{"--tween-demo", "--dt", "0.125"};
    const auto options = CommandLine::Parse(args);
    ASSERT_TRUE(options);
    EXPECT_TRUE(options->TweenDemo);
    EXPECT_EQ(options->FrameSeconds, 0.125);
}

} // namespace
} // namespace Ruvadi::App
