// The animation demo's printed run.

#include "samples/AnimDemo.h"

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

// Swaps the engine's console writer for one that keeps the lines starting with "anim-demo" and
// drops the rest, so a test compares the demo's output alone.
class AnimDemoRun : public testing::Test
{
protected:
    void SetUp() override
    {
        // The previous writer is kept for TearDown. The lambda holds this fixture's address, so it
        // must be taken off before the fixture is destroyed.
        m_previous = EngineLog::SetConsoleWriter(
            [this](LogType, std::string_view line)
            {
                if (line.starts_with("anim-demo"))
                    Lines.emplace_back(line);
            });
    }
    void TearDown() override { EngineLog::SetConsoleWriter(std::move(m_previous)); }

    std::vector<std::string> Lines;

private:
    EngineLog::ConsoleWriter m_previous;
};

TEST_F(AnimDemoRun, PrintsTheGraphsFrontTheTwistJobTheStartUpPlayersTheOneShotAndTheRootMotionsEnd)
{
    EXPECT_EQ(AnimDemo(1.0 / 30, std::nullopt).Run(), 0);
    // The whole vector is compared, so an added, missing or reordered line fails. The tentacle
    // entry is two adjacent literals that join into one line, which makes eight lines.
    EXPECT_EQ(Lines, (std::vector<std::string>{
                         "anim-demo: graph Hero output Animation <- AnimationJointLockJob <- LayerMixer(2)",
                         "anim-demo: twist job Medium->Tall arm 1.100 leg 1.200",
                         "anim-demo: start-up Banner Flutter 0.400 Idle 0.600, Glow shown",
                         "anim-demo: tentacle TentacleIdle, Tentacle_A_01 -> Tentacle_A_Prop, Tentacle_B -> "
                         "Tentacle_B_Prop, Fin -> none",
                         "anim-demo: delayed Stretch waiting at 0.4 s, playing at 0.7 s",
                         "anim-demo: Wave end 1",
                         "anim-demo: root-motion end (3.000, 0.000, 0.000) yaw 45.0",
                         "anim-demo: layers default 1.000 oneshot 0.000",
                     }));
}

TEST_F(AnimDemoRun, ATooShortRunSaysSoAndFails)
{
    // Three frames of 1/30 s are 0.1 s, well before the 0.4 s at which the delayed player is
    // reported.
    EXPECT_EQ(AnimDemo(1.0 / 30, 3).Run(), 1);
    // The graph, the twist job, the start-up players (their first frame) and the failure; no ends yet.
    EXPECT_EQ(Lines.size(), 5u);
    EXPECT_EQ(Lines.back(), "anim-demo: not every part ended within the frame budget");
}

} // namespace
} // namespace Ruvadi::App
