// The basic animated actor's demo on the app's road, without a login.

#include "app/ClientApp.h"
#include "app/tests/FreshDataDir.h"
#include "core/tests/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Ruvadi::App
{
namespace
{

class ActorDemoRoad : public Testing::RoadTest
{
protected:
    ActorDemoRoad() : RoadTest("ruvadi-actor-demo-") {}

    // The demo's lines at that frame time; the run exits 0.
    std::vector<std::string> Lines(double frameSeconds)
    {
        Core::Testing::LogCapture capture;
        auto options = Options("none");
        options.ActorDemo = true;
        options.FrameSeconds = frameSeconds;
        EXPECT_EQ(ClientApp(options).Run(), 0);
        std::vector<std::string> printed;
        for (const std::string& line : capture.Texts())
            if (line.starts_with("actor-demo: "))
                printed.push_back(line);
        return printed;
    }
};

TEST_F(ActorDemoRoad, PrintsEachStateEnteredIdlesAndFidgetsFromTheWeightings)
{
    const std::vector<std::string> lines = Lines(1.0 / 30);
    ASSERT_FALSE(lines.empty());
    bool idle = false;
    bool fidget = false;
    for (const std::string& line : lines)
    {
        const bool isIdle = line == "actor-demo: Hero1 Idle Idle1" || line == "actor-demo: Hero1 Idle Idle2";
        const bool isFidget = line == "actor-demo: Hero1 Fidget Fidget1";
        EXPECT_TRUE(isIdle || isFidget) << line;
        idle = idle || isIdle;
        fidget = fidget || isFidget;
    }
    EXPECT_TRUE(idle);
    EXPECT_TRUE(fidget);
    EXPECT_TRUE(lines.front().starts_with("actor-demo: Hero1 Idle ")) << "the cycle starts in idle";
    // Clips of 1.5 s and more over 10 s: no more than seven states after the first.
    EXPECT_LE(lines.size(), 8u);
}

TEST_F(ActorDemoRoad, TheFixedSeedGivesTheSameLinesAtAnotherFrameTime)
{
    const std::vector<std::string> first = Lines(1.0 / 30);
    EXPECT_EQ(Lines(0.05), first);
}

} // namespace
} // namespace Ruvadi::App
