// The effects demo's printed run.

#include "samples/VfxDemo.h"

#include "app/CommandLine.h"
#include "app/common/AppOptions.h"
#include "engine/EngineLog.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::App
{
namespace
{

using Engine::EngineLog;
using Engine::LogType;

// Collects each console line the demo prints, in order and without its log type. The writer set
// here refers to the fixture, so TearDown has to restore the previous one.
class VfxDemoRun : public testing::Test
{
protected:
    void SetUp() override
    {
        m_previous = EngineLog::SetConsoleWriter([this](LogType, std::string_view line) { Lines.emplace_back(line); });
    }
    void TearDown() override { EngineLog::SetConsoleWriter(std::move(m_previous)); }

    std::vector<std::string> Lines;

private:
    EngineLog::ConsoleWriter m_previous;
};

TEST_F(VfxDemoRun, PrintsTheImpactOnceThenTheCameraBackAtItsPose)
{
    EXPECT_EQ(VfxDemo(1.0 / 30.0, std::nullopt).Run(), 0);
    // The whole list is compared, so a second impact, an extra line or a camera that ends off its
    // starting pose fails.
    EXPECT_EQ(Lines, (std::vector<std::string>{"vfx-demo: impact at (10.000, 0.000, 0.000)",
                                               "vfx-demo: shake done camera (0.000, 0.000, -10.000)"}));
}

TEST_F(VfxDemoRun, AFrameBudgetTooShortForTheShakeFails)
{
    // Ten frames at a thirtieth of a second are a third of a second, which ends before the shake
    // does; running out of frames gives exit code 1.
    EXPECT_EQ(VfxDemo(1.0 / 30.0, 10).Run(), 1);
}

TEST(VfxDemoOption, IsAFlag)
{
    const std::vector<std::string_view> args{"--vfx-demo"};
    const auto options = CommandLine::Parse(args);
    ASSERT_TRUE(options);
    EXPECT_TRUE(options->VfxDemo);
}

} // namespace
} // namespace Ruvadi::App
