// The animation events' demo on the app's road, without a login.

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

class AnimEventsDemoRoad : public Testing::RoadTest
{
protected:
    AnimEventsDemoRoad() : RoadTest("ruvadi-anim-events-demo-") {}
    // Runs the demo at that frame time and checks its lines, in order, each once.
    void ExpectTheLines(double frameSeconds);
};

void AnimEventsDemoRoad::ExpectTheLines(double frameSeconds)
{
    Core::Testing::LogCapture capture;
    auto options = Options("none");
    options.AnimEventsDemo = true;
    options.FrameSeconds = frameSeconds;
    EXPECT_EQ(ClientApp(options).Run(), 0);
    // The effects first (the bolt and the beam from the hand to the dummy's spine, the shake), then the sounds, the
    // prop and the cloak's invisibility.
    const std::vector<std::string> expected{"anim-events: bolt fired by AnimEventsHero",
                                            "anim-events: bolt hit AnimEventsDummy, stuck on Prop_Spine3",
                                            "anim-events: beam head hit AnimEventsDummy",
                                            "anim-events: beam tail hit AnimEventsDummy",
                                            "anim-events: camera shook and came back to rest",
                                            "anim-events: dispatch Dispatcher_C_SFX_Hit t=1.00",
                                            "anim-events: filtered Dispatcher_C_SFX_Hit t=1.10",
                                            "anim-events: dispatch Dispatcher_C_SFX_Hit t=1.16",
                                            "anim-events: prop Sword on Prop_R_Hand",
                                            "anim-events: Cloak turning invisible",
                                            "anim-events: Cloak's invisibility ended and took itself off"};
    std::vector<std::string> printed;
    for (const std::string& line : capture.Texts())
        if (line.starts_with("anim-events: "))
            printed.push_back(line);
    ASSERT_EQ(printed.size(), expected.size() + 1);
    EXPECT_EQ(std::vector<std::string>(printed.begin(), printed.end() - 1), expected);
    EXPECT_TRUE(printed.back() == "anim-events: chose A then B" || printed.back() == "anim-events: chose B then A")
        << printed.back();
}

TEST_F(AnimEventsDemoRoad, PrintsTheEffectsTheDispatchedAndFilteredSoundsThePropAndTheTwoChoices)
{
    ExpectTheLines(1.0 / 30);
}

// Whatever the run's frame time, the demo's frames are 0.02 s of game time: the same lines in the same order.
TEST_F(AnimEventsDemoRoad, PrintsTheSameLinesAtAnotherFrameTime)
{
    ExpectTheLines(0.05);
}

} // namespace
} // namespace Ruvadi::App
